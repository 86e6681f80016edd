#pragma once

#include "game/sdk/EventParams.h"
#include "game/sdk/OrbelSDKControl.h"

#include <memory>
#include <string>

namespace VantyrGame {

class DataManager;

/// The one door of game code to ads and analytics. Owned by the game manager for the
/// whole run; every call is made on the main thread.
class SDKManager {
public:
    static constexpr const char* projectName = "plimsto";

    /// Creates the ad policy with what it reads from outside and starts it.
    void Init(OrbelSDKControl::Environment environment);

    /// The game's environment: TimeHelper's UTC clock and the interstitial switch of the
    /// player record, read through the data manager at each request (so a delete-all's new
    /// tree counts). The data manager must outlive the policy.
    static OrbelSDKControl::Environment EnvironmentOf(const DataManager& data);

    /// Answers true at once when rewarded ads are passed; otherwise asks the policy.
    void PlayRewardAd(AdCallback adIsReward, const std::string& adDes);
    /// Answers true at once when interstitials are passed; otherwise asks the policy.
    void PlayInterstitialAd(AdCallback adIsReward, const std::string& adDes);
    void ShowBanner();
    void HideBanner();
    /// True while a full-screen ad covers the game (see OrbelSDKControl::AdOnScreen); false
    /// before Init.
    bool AdOnScreen() const { return control_ && control_->AdOnScreen(); }

    void LogPageViewBeginEventWithPage();
    void LogPageViewEndEventWithPage();
    void LogShowEventWithPage(const std::string& page, const std::string& container,
                              const std::string& action, const Corvane::ParamList& args = {});
    void LogClickEventWithPage(const std::string& page, const std::string& container,
                               const std::string& action, const Corvane::ParamList& args = {});
    void LogTaskEventWithPageNew(const std::string& page, const std::string& container,
                                 const std::string& action, bool status, const Corvane::ParamList& args = {});

    /// The first value of the first dictionary read by ExtensionTool::StringToInt; 0 when
    /// there is none.
    static int ReturnValue(const Corvane::ParamList& list);
    /// "Params:" and each key and value of the first dictionary; "" for no parameters.
    static std::string GetArrListInfo(const Corvane::ParamList& arr);

    /// The policy; null before Init.
    OrbelSDKControl* control() { return control_.get(); }

    bool isPassRewardAd = false;
    bool isPassInterstitialAd = false;

private:
    std::unique_ptr<OrbelSDKControl> control_;
};

} // namespace VantyrGame
