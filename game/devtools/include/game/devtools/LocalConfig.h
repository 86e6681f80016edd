#pragma once

#include <string>

// Declared only: the option is added where the command line is parsed, which includes CLI11.
namespace CLI {
class App;
} // namespace CLI

namespace VantyrGame::Games::Cheater {

/// The address of a configuration document of one's own: a URL ("http://127.0.0.1:8000/x.json",
/// "file:///...") as it is, a file path as the file URL of its absolute path. Pure function.
std::string LocalConfigAddress(const std::string& fileOrUrl);

/// Declares `--remote-config FILE|URL` (environment DIFF_REMOTE_CONFIG) on `cli`: the
/// document the remote switches are read from instead of the content server's, so a
/// developer can switch the cheat window and the log console on without a server. `value`
/// must outlive parsing.
void AddLocalConfigOption(CLI::App& cli, std::string& value);

/// Makes the game manager fetch its switches from `fileOrUrl` (LocalConfigAddress); an
/// empty text leaves the content server's document. Call after the engine's options are
/// applied and before the game manager starts.
void UseLocalConfig(const std::string& fileOrUrl);

} // namespace VantyrGame::Games::Cheater
