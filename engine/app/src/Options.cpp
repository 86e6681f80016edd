/*
 * Turns the command line and a few environment variables into an AppOptions and publishes the
 * result as settings. The calls go in order: addAppOptions binds the options to fields,
 * parseCommandLine fills those fields or gives an exit code, and applyAppOptions stores them under
 * string keys. Where no realm was given, a pack folder found relative to the executable is used
 * instead.
 */
#include "engine/app/Options.h"

#include "engine/app/Settings.h"
#include "engine/platform/Paths.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>

namespace engine {
namespace {

// CLI11's range check compares, and every comparison with NaN is false: NaN would pass it.
const CLI::Validator kFiniteNumber(
    [](std::string& text) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value)) {
            return "'" + text + "' is not a finite number";
        }
        // To CLI11 an empty string means the value passed; a non-empty one is the error text.
        return {};
    },
    "FINITE");

// A count must fit its type: a longer one would be wrapped or clamped without a word.
const CLI::Validator kFrameCount(
    [](std::string& text) -> std::string {
        long value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops at the first character it cannot use: "12x" gives 12 with `end` at the
        // x, and is refused here.
        if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
            return "'" + text + "' is not a whole number from 0 to " +
                   std::to_string(std::numeric_limits<long>::max());
        }
        return {};
    },
    "COUNT");

} // namespace

// CLI11 keeps references to the fields, so `options` must outlive the parse. An environment
// variable counts only when its option is absent from the command line.
void addAppOptions(CLI::App& cli, AppOptions& options) {
    cli.add_flag("--headless", options.headless,
                 "No window and no sound device: draw offscreen, frame time --fixed-dt")
        ->envname("DIFF_HEADLESS");
    cli.add_option("--data-dir", options.dataDir, "Persistent data folder (save file, preferences, cache)")
        ->envname("DIFF_DATA_DIR");
    cli.add_option("--realm", options.realm,
                   "Content server base address (http(s):// or file://); default the bundled pack")
        ->envname("DIFF_REALM");
    cli.add_option("--fixed-dt", options.fixedDt, "Frame time in seconds of a headless run")
        ->check(kFiniteNumber)
        ->check(CLI::Range(1e-4, 1.0))
        ->capture_default_str();
    cli.add_option("--frames", options.frames, "Quit after N frames (0: no limit)")->check(kFrameCount);
    cli.add_option("--script", options.script, "Input script to run (see engine/app/README.md)")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame at exit");
    cli.add_option("--dump", options.dump, "Write the live scene as JSON at exit");
    cli.add_option("--culture", options.culture, "Language of the texts (e.g. ru-RU); default from LANG")
        ->envname("DIFF_CULTURE");
    cli.add_option("--window-width", options.windowWidth, "Window width in pixels")
        ->check(CLI::Range(120, 8192));
    cli.add_option("--window-height", options.windowHeight, "Window height in pixels")
        ->check(CLI::Range(200, 8192));
}

std::optional<int> parseCommandLine(CLI::App& cli, int argc, const char* const* argv) {
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help arrives here as an exception too: exit prints the help and gives 0, which is
        // passed on. Any other code becomes 2.
        int code = cli.exit(e, std::cout, std::cerr);
        return code == 0 ? 0 : 2;
    }
    return std::nullopt;
}

std::string bundledRealm() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    // The executable lives in <build>/app; the content pack in <build>/pack.
    auto pack = std::filesystem::weakly_canonical(exe.parent_path() / ".." / "pack", ec);
    if (ec || !std::filesystem::is_directory(pack, ec)) {
        return {};
    }
    return "file://" + pack.string();
}

void applyAppOptions(const AppOptions& options) {
    // Must come before dataFolder() is read below, so that the setting records the folder chosen
    // here.
    if (!options.dataDir.empty()) {
        paths::setDataFolder(options.dataDir);
    }
    settings::set("dataDir", paths::dataFolder().string());
    settings::set("realm", options.realm.empty() ? bundledRealm() : options.realm);
    settings::set("culture", options.culture);
    settings::set("headless", options.headless ? "1" : "0");
}

} // namespace engine
