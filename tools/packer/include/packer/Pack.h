#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools::packer {

/// Where the pack is and what it must hold.
struct PackOptions {
    std::filesystem::path contentDir;   // the content address folder ({base}/Difference/<version>/Google)
    std::filesystem::path resourcesDir; // the built-in resources (sprites "ui/<name>" as ui/<name>.png)
    int minStageLevels = 200;
    int minPoolLevels = 150;
};

/// What the packer found: the problems (an empty list means the pack is sound) and a summary.
struct PackReport {
    std::vector<std::string> problems;
    int stageLevels = 0;
    int poolLevels = 0;
    int audioClips = 0;
    int tables = 0;
    std::uintmax_t totalBytes = 0;
    bool ok() const { return problems.empty(); }
};

/// The remote configuration document: every switch off for release builds, on for debug builds.
std::string remoteConfigDocument();

/// Checks every level, sound and table of the content folder, writes Config/DifferenceConfig.json,
/// catalog.json and catalog.hash (only where the bytes change) and reports what is wrong. A pack
/// with problems gets no new catalog, so a broken build never replaces a sound one.
PackReport buildPack(const PackOptions& options);

} // namespace tools::packer
