/*
 * Decides where writable data and built-in resources live, and reads files from them. Each folder
 * is settled once, on first use, unless its setter has named it before. Built-in reads check the
 * relative path before joining it to the folder.
 */
#include "engine/platform/Paths.h"

#include "engine/platform/Log.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace engine::paths {
namespace {

std::filesystem::path g_data;
std::filesystem::path g_builtin;
std::once_flag g_dataOnce;
std::once_flag g_builtinOnce;

// An environment variable that is set but empty counts as unset, so the search moves on to the
// next choice.
std::filesystem::path defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "Difference";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "Difference";
    }
    return std::filesystem::temp_directory_path() / "Difference";
}

std::filesystem::path defaultBuiltinFolder() {
    if (const char* env = std::getenv("DIFF_RESOURCES"); env && *env) {
        return env;
    }
    std::error_code ec;
    // On Linux this link names the running program, so /opt/app/bin/game gives
    // /opt/app/bin/resources whatever the working directory is.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return "resources";
    }
    return exe.parent_path() / "resources";
}

} // namespace

const std::filesystem::path& dataFolder() {
    std::call_once(g_dataOnce, [] {
        if (g_data.empty()) {
            g_data = defaultDataFolder();
        }
        std::error_code ec;
        std::filesystem::create_directories(g_data, ec);
        // A failure is only logged; the path is still returned, and later file operations in it
        // report their own errors.
        if (ec) {
            log::error("cannot create the data folder " + g_data.string() + ": " + ec.message());
        }
    });
    return g_data;
}

// Callers hold references to the variable changed here, so call this before other threads use the
// folder.
void setDataFolder(std::filesystem::path folder) {
    g_data = std::move(folder);
    std::error_code ec;
    std::filesystem::create_directories(g_data, ec);
    if (ec) {
        log::error("cannot create the data folder " + g_data.string() + ": " + ec.message());
    }
    // Uses up the flag, so a first dataFolder() call does not run its own set-up afterwards.
    std::call_once(g_dataOnce, [] {});
}

const std::filesystem::path& builtinFolder() {
    std::call_once(g_builtinOnce, [] {
        if (g_builtin.empty()) {
            g_builtin = defaultBuiltinFolder();
        }
    });
    return g_builtin;
}

void setBuiltinFolder(std::filesystem::path folder) {
    g_builtin = std::move(folder);
    std::call_once(g_builtinOnce, [] {});
}

// Judges the text alone, without touching the disk. An embedded null is refused because system
// calls would stop reading the path there.
bool isSafeRelativePath(const std::string& relative) {
    if (relative.empty() || relative.find('\\') != std::string::npos ||
        relative.find('\0') != std::string::npos) {
        return false;
    }
    std::filesystem::path p(relative);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) {
        return false;
    }
    // A drive prefix such as "C:x" is an ordinary name to the path class on Linux, so it is caught
    // by hand.
    if (relative.size() >= 2 && relative[1] == ':') {
        return false;
    }
    for (const auto& part : p) {
        // Whole components are compared: "a..b/c" passes, while "a/../b" is refused even though it
        // stays inside.
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// An empty file gives an empty string; nullopt means the file could not be opened.
std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::optional<std::string> readBuiltin(const std::string& relativePath) {
    if (!isSafeRelativePath(relativePath)) {
        log::warning("built-in resource path refused: " + relativePath);
        return std::nullopt;
    }
    auto content = readFile(builtinFolder() / relativePath);
    if (!content) {
        log::warning("built-in resource not found: " + relativePath);
    }
    return content;
}

} // namespace engine::paths
