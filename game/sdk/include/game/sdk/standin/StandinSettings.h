#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace OrbelSDK::Standin {

/// How the desktop stand-in of the plug-in behaves, so the ad policy can be exercised:
/// whether ads fill, how long loading takes, whether playing fails. Plain value.
struct StandinSettings {
    bool initSucceeds = true;
    bool interstitialFills = true;
    bool rewardFills = true;
    bool rewardPlayError = false;
    /// Seconds (real time) from initialization or the last show until an ad is ready.
    double loadDelaySeconds = 1.0;
    /// Seconds before an interstitial can be closed.
    int interstitialSeconds = 3;
    /// Seconds a rewarded video runs before the reward is earned.
    int rewardSeconds = 5;
    /// The analytics file is rotated once it would grow past this size.
    std::uintmax_t analyticsFileLimitBytes = 1024 * 1024;

    /// Defaults, then the JSON file (DIFF_STANDIN_SETTINGS, else "sdk_standin.json" in the
    /// data folder, when it exists), then the environment variables DIFF_STANDIN_<NAME>
    /// (e.g. DIFF_STANDIN_REWARD_FILLS=0). A bad value is logged and keeps the earlier one.
    static StandinSettings load();

    /// Applies one JSON object's members over these settings (unknown members are logged).
    void applyJson(const std::string& text, const std::string& source);
    /// Applies the DIFF_STANDIN_<NAME> environment variables that are set.
    void applyEnvironment();
};

} // namespace OrbelSDK::Standin
