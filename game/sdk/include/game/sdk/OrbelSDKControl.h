#pragma once

#include "game/sdk/Event.h"
#include "game/sdk/EventParams.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame {

/// An ad request's answer: true when the caller may go on (or earned its reward).
using AdCallback = std::function<void(bool)>;

/// The ad policy: interstitial spacing, the rewarded flow and the ad analytics events.
/// Owned by SDKManager; talks to OrbelSDK::AdsManager::instance. Main thread only.
class OrbelSDKControl {
public:
    /// What the policy reads from outside: the UTC clock in whole seconds (TimeHelper's when
    /// not given) and the player's interstitial switch (isOpenInterstialAd of the player
    /// record; off when not given).
    struct Environment {
        std::function<std::int64_t()> utcSeconds;
        std::function<bool()> interstitialSwitch;
    };

    static constexpr int interstatialAdvLimitTimeTime = 90;

    explicit OrbelSDKControl(Environment environment);
    OrbelSDKControl(const OrbelSDKControl&) = delete;
    OrbelSDKControl& operator=(const OrbelSDKControl&) = delete;

    /// Starts the plug-in's initialization and subscribes to the bridge's events.
    void Init();
    /// Answers true exactly once, during the call; shows an interstitial when the switch,
    /// the spacing and the plug-in allow it.
    void ShowInterstitiaAd(AdCallback callback);
    /// Answers later: true on completion, false on a play error, never when closed early
    /// or when no video is ready. Each request is answered at most once.
    void ShowRewardAd(AdCallback callback, const std::string& adType);
    void ShowBanner();
    void HideBanner();
    void InitSC() {}
    void InitAF() {}
    void SetAFEvent(const std::string& eventToken);
    void NormalTaskAskPoint(int score);

    void ActivityTaskRequireInterial(int reason);
    void ActivityTaskShowInterial();
    void ActivityTaskNotShowInterial();
    void ActivityTaskInterialShowFail();
    void ActivityTaskClickReward(int type);
    void ActivityTaskShowReward();
    void ActivityTaskFailReward(int reason);

    /// The rewarded source number of a descriptor ("GetTips" 1, "DailyGetTimes" and
    /// "NormalGetLives" 2, anything else 0).
    static int RewardSource(std::string_view adType);

    /// True while the plug-in reports a full-screen ad in front of the game: from an
    /// interstitial's open to its close, from a rewarded video's open to its completion, early
    /// close or play error (the plug-in sends nothing when an earned video is closed).
    bool AdOnScreen() const { return interstitialOnScreen_ || rewardOnScreen_; }

    AdCallback onInterstitalADReward;
    std::int64_t lastSeeAdTime = 0;
    AdCallback onRewardADReward;

private:
    void taskEvent(const char* page, const char* action, const Corvane::ParamList& args = {});
    void answerInterstitialClose();
    void answerReward(bool earned);

    Environment environment_;
    std::vector<OrbelSDK::Subscription> subscriptions_;
    bool interstitialOnScreen_ = false;
    bool rewardOnScreen_ = false;
};

} // namespace VantyrGame
