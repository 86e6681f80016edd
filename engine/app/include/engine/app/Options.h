#pragma once

#include <optional>
#include <string>

// Declared only: CLI11 is one large header, and only the sources that parse need it.
namespace CLI {
class App;
} // namespace CLI

namespace engine {

/// The executable's engine options. Plain value.
struct AppOptions {
    bool headless = false;       ///< no window, no sound device; software canvas
    std::string dataDir;         ///< persistent data folder; empty = the default
    std::string realm;           ///< content server base address; empty = the bundled pack
    double fixedDt = 1.0 / 60.0; ///< headless frame time in seconds
    long frames = 0;             ///< quit after this many frames; 0 = no limit
    std::string script;          ///< input script to run
    std::string screenshot;      ///< PNG of the last frame at exit
    std::string dump;            ///< scene dump at exit
    std::string culture;         ///< the player's language; empty = from the environment
    int windowWidth = 540;
    int windowHeight = 960;
};

/// Declares the engine's options (and their environment variables DIFF_HEADLESS,
/// DIFF_DATA_DIR, DIFF_REALM, DIFF_CULTURE) on `cli`, writing into `options`; the game may
/// add its own options to the same `cli` before parsing. `options` must outlive parsing.
void addAppOptions(CLI::App& cli, AppOptions& options);

/// Parses the command line; gives an exit code when the program should end at once
/// (0 after --help, 2 after a usage error, with the message printed), none otherwise.
std::optional<int> parseCommandLine(CLI::App& cli, int argc, const char* const* argv);

/// Stores the parsed options as run settings (engine/app/Settings.h) and applies the data
/// folder; `realm` defaults to the content pack beside the build ("file://.../pack").
void applyAppOptions(const AppOptions& options);

/// The content pack folder of the build tree, as a file URL; empty when there is none.
std::string bundledRealm();

} // namespace engine
