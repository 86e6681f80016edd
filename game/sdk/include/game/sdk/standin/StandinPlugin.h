#pragma once

#include "game/sdk/standin/AnalyticsFile.h"
#include "game/sdk/standin/StandinAds.h"
#include "game/sdk/standin/StandinSettings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace OrbelSDK::Standin {

/// One vibration the game asked for.
struct Vibration {
    std::int64_t milliseconds = 0;
    /// Real time of the frame clock when it was asked for.
    double atRealSeconds = 0.0;
};

/// The desktop stand-in of the native plug-in and of the game's tool class, registered
/// under their Java class names (and the engine's player class) for as long as it lives.
/// Install it before the bridges are created. Main thread only.
class StandinPlugin {
public:
    /// Registers every class; analytics lines go to `analyticsFile` (by default
    /// "analytics.jsonl" in the data folder).
    static std::unique_ptr<StandinPlugin> install(StandinSettings settings,
                                                  std::filesystem::path analyticsFile = {});
    /// Unregisters every class; bridges holding objects of it then reach nothing.
    ~StandinPlugin();
    StandinPlugin(const StandinPlugin&) = delete;
    StandinPlugin& operator=(const StandinPlugin&) = delete;

    StandinAds& ads() { return *ads_; }
    const AnalyticsFile& analytics() const { return *analytics_; }
    const std::vector<Vibration>& vibrations() const { return *vibrations_; }

    /// The version name and code the build gives the app.
    static std::string versionName();
    static std::int32_t versionCode();

private:
    StandinPlugin(StandinSettings settings, std::filesystem::path analyticsFile);
    void registerPlayer();
    void registerAnalytics();
    void registerTool();
    void registerCommonUtils();

    std::shared_ptr<StandinAds> ads_;
    std::shared_ptr<AnalyticsFile> analytics_;
    std::shared_ptr<std::vector<Vibration>> vibrations_;
    std::vector<std::string> classes_;
};

} // namespace OrbelSDK::Standin
