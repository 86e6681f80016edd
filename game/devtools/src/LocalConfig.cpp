/*
 * Turns a file path or URL into the address stored as the "remoteConfig" setting; parsing only
 * fills the caller's string, so UseLocalConfig takes effect only when called with it afterwards.
 */
#include "game/devtools/LocalConfig.h"

#include "engine/app/Settings.h"
#include "engine/platform/Log.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <system_error>

namespace VantyrGame::Games::Cheater {

std::string LocalConfigAddress(const std::string& fileOrUrl) {
    if (fileOrUrl.empty() || fileOrUrl.find("://") != std::string::npos) {
        return fileOrUrl;
    }
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(fileOrUrl, ec);
    return "file://" + (ec ? fileOrUrl : absolute.lexically_normal().string());
}

void AddLocalConfigOption(CLI::App& cli, std::string& value) {
    // `value` is bound by reference and must outlive parsing; the environment variable counts only
    // without the flag.
    cli.add_option("--remote-config", value,
                   "Read the remote switches (cheat window, log console, logging) from this JSON file "
                   "or URL instead of the content server's document")
        ->envname("DIFF_REMOTE_CONFIG");
}

void UseLocalConfig(const std::string& fileOrUrl) {
    const std::string address = LocalConfigAddress(fileOrUrl);
    if (!address.empty()) {
        engine::log::info("the remote switches are read from " + address);
    }
    // An empty address is stored too, just without the log line.
    engine::settings::set("remoteConfig", address);
}

} // namespace VantyrGame::Games::Cheater
