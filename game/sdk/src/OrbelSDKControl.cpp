/*
 * Sits between the game's ad requests and the ad bridge in AdsManager. Init subscribes to the
 * bridge's events; a show call then stores the caller's callback, reports a task event and either
 * starts an ad or reports why none is shown. An interstitial request is answered inside the show
 * call itself, while a started rewarded video is answered later, by its complete or play-error
 * event. The two stored callbacks and the last interstitial time are the state these paths share,
 * so Init has to run before the first rewarded request.
 */
#include "game/sdk/OrbelSDKControl.h"

#include "engine/platform/Log.h"
#include "game/core/TimeHelper.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/Analytics.h"
#include "game/sdk/CVAnalytics.h"

#include <utility>

namespace VantyrGame {
namespace {

using OrbelSDK::AdsManager;

// Takes the stored callback out before calling it, so that the answer is given once and
// a callback that starts the next request stores its own callback undisturbed.
void answerOnce(AdCallback& stored, bool value) {
    // A request made without a callback, or a second event after the answer, finds nothing stored
    // and passes silently.
    if (AdCallback callback = std::exchange(stored, nullptr)) {
        callback(value);
    }
}

} // namespace

// A clock left empty is replaced by the game's UTC time, so ShowInterstitiaAd can call it
// unchecked. The interstitial switch gets no default: left empty, it counts as off there.
OrbelSDKControl::OrbelSDKControl(Environment environment) : environment_(std::move(environment)) {
    if (!environment_.utcSeconds) {
        environment_.utcSeconds = [] { return TimeHelper::GetUTCTimeSpanUtick(); };
    }
}

void OrbelSDKControl::Init() {
    AdsManager* ads = AdsManager::instance;
    if (ads == nullptr) {
        engine::log::error("OrbelSDKControl: no ad bridge; ads stay off");
        return;
    }
    ads->Init();
    // The lambda keeps just the pointer to the text, which is fine for string literals but not for
    // text built at run time.
    auto logOn = [this](OrbelSDK::Event<>& event, const char* text) {
        subscriptions_.push_back(event.subscribe([text] { engine::log::info(text); }));
    };
    logOn(ads->onInitAdsSucceed, "广告初始化完成");
    logOn(ads->onInitAdsFailed, "广告初始化失败");
    logOn(ads->onInterstitialLoaded, "插屏广告加载成功");
    logOn(ads->onInterstitialLoadedFailed, "插屏广告加载失败");
    // The pointer to member lets one helper drive both on-screen flags. A reward flag has three
    // ways to be cleared: complete, interrupt and play error.
    auto onScreen = [this](OrbelSDK::Event<>& event, bool OrbelSDKControl::*flag, bool shown) {
        subscriptions_.push_back(event.subscribe([this, flag, shown] { this->*flag = shown; }));
    };
    onScreen(ads->onInterstitialOpen, &OrbelSDKControl::interstitialOnScreen_, true);
    onScreen(ads->onInterstitialClose, &OrbelSDKControl::interstitialOnScreen_, false);
    onScreen(ads->onRewardOpen, &OrbelSDKControl::rewardOnScreen_, true);
    onScreen(ads->onRewardComplete, &OrbelSDKControl::rewardOnScreen_, false);
    onScreen(ads->onRewardInterrupt, &OrbelSDKControl::rewardOnScreen_, false);
    onScreen(ads->onRewardPlayError, &OrbelSDKControl::rewardOnScreen_, false);
    logOn(ads->onInterstitialOpen, "插屏广告打开");
    logOn(ads->onInterstitialClick, "插屏广告点击");
    subscriptions_.push_back(ads->onInterstitialClose.subscribe([this] {
        engine::log::info("插屏广告关闭");
        answerInterstitialClose();
    }));
    logOn(ads->onRewardLoadFialed, "激励视频加载失败");
    logOn(ads->onRewardLoaded, "激励加载成功");
    logOn(ads->onRewardInterrupt, "中途关闭广告");
    logOn(ads->onRewardOpen, "激励打开");
    logOn(ads->onRewardClick, "激励点击");
    subscriptions_.push_back(ads->onRewardPlayError.subscribe([this] {
        engine::log::info("激励视频播放失败");
        answerReward(false);
        ActivityTaskFailReward(2);
    }));
    subscriptions_.push_back(ads->onRewardComplete.subscribe([this] {
        engine::log::info("激励用户");
        answerReward(true);
    }));
    logOn(ads->onBannerLoadedFailed, "Banner加载失败");
    logOn(ads->onBannerImpression, "banner展示成功");
    logOn(ads->onBannerClick, "Banner点击");
}

// Uses answerOnce, so a close event that arrives after ShowInterstitiaAd has already answered
// changes nothing.
void OrbelSDKControl::answerInterstitialClose() {
    answerOnce(onInterstitalADReward, true);
}

void OrbelSDKControl::answerReward(bool earned) {
    answerOnce(onRewardADReward, earned);
}

// Tests in order the switch, the minimum interval and whether an ad is loaded. Whichever test ends
// the request, the callback gets true, because the game goes on with or without an interstitial.
void OrbelSDKControl::ShowInterstitiaAd(AdCallback callback) {
    bool switchOn = environment_.interstitialSwitch && environment_.interstitialSwitch();
    if (!switchOn) {
        if (callback) {
            callback(true);
        }
        ActivityTaskRequireInterial(1);
        engine::log::info("Ad Interstial Not Need!");
        return;
    }
    onInterstitalADReward = std::move(callback);
    ActivityTaskRequireInterial(0);
    std::int64_t now = environment_.utcSeconds();
    // The interval counts in seconds and ends exactly at the limit: with a limit of 60 and a last
    // time of 1000, a request at 1059 is skipped and one at 1060 passes.
    if (now - lastSeeAdTime < interstatialAdvLimitTimeTime) {
        answerOnce(onInterstitalADReward, true);
        ActivityTaskNotShowInterial();
        engine::log::info("Not Need Play AD!");
        return;
    }
    // Moved before availability is known, so an attempt that finds no loaded ad also starts a new
    // interval.
    lastSeeAdTime = now;
    AdsManager* ads = AdsManager::instance;
    if (ads != nullptr && ads->IsAvailableInterstitial()) {
        answerOnce(onInterstitalADReward, true);
        ActivityTaskShowInterial();
        ads->ShowInterstitial("");
        return;
    }
    answerOnce(onInterstitalADReward, true);
    ActivityTaskInterialShowFail();
    engine::log::info("AD Interstital Load Not Ready!");
}

// The match is exact and case-sensitive. "DailyGetTimes" and "NormalGetLives" share code 2, and
// any unlisted name, including an empty one, is reported as 0.
int OrbelSDKControl::RewardSource(std::string_view adType) {
    if (adType == "GetTips") {
        return 1;
    }
    if (adType == "DailyGetTimes" || adType == "NormalGetLives") {
        return 2;
    }
    return 0;
}

void OrbelSDKControl::ShowRewardAd(AdCallback callback, const std::string& adType) {
    onRewardADReward = std::move(callback);
    ActivityTaskClickReward(RewardSource(adType));
    AdsManager* ads = AdsManager::instance;
    if (ads != nullptr && ads->IsAvailableRewardVideo()) {
        // The callback is already stored at this point, so an event raised while ShowRewardVideo
        // is still running can find it.
        ActivityTaskShowReward();
        ads->ShowRewardVideo("");
        return;
    }
    // Reason 1 means that no video was available; the play-error handler in Init reports reason 2.
    ActivityTaskFailReward(1);
    engine::log::info("AD Reward Load Not Ready!");
}

void OrbelSDKControl::ShowBanner() {
    if (AdsManager::instance != nullptr) {
        AdsManager::instance->ShowBanner(false);
    }
}

void OrbelSDKControl::HideBanner() {
    if (AdsManager::instance != nullptr) {
        AdsManager::instance->HideBanenr();
    }
}

void OrbelSDKControl::SetAFEvent(const std::string& eventToken) {
    OrbelSDK::Analytics::LogAppsFlyerEvent(eventToken);
}

void OrbelSDKControl::NormalTaskAskPoint(int score) {
    // The nested braces build a list of one group that holds one key and value pair, the shape
    // SDKManager::ReturnValue reads.
    taskEvent("game_main", "score", {{{"get", score}}});
}

void OrbelSDKControl::taskEvent(const char* page, const char* action, const Corvane::ParamList& args) {
    Corvane::CVAnalytics::LogTaskEventWithPageNew(page, "content", action, true, args);
}

// Reason 0 is a request that goes on to the interval test, and 1 is one stopped by the switch.
// After a 0, exactly one of show, should_not_show or fail follows.
void OrbelSDKControl::ActivityTaskRequireInterial(int reason) {
    taskEvent("full", "should_show", {{{"reason", reason}}});
}
void OrbelSDKControl::ActivityTaskShowInterial() {
    taskEvent("full", "show");
}
void OrbelSDKControl::ActivityTaskNotShowInterial() {
    taskEvent("full", "should_not_show");
}
void OrbelSDKControl::ActivityTaskInterialShowFail() {
    taskEvent("full", "fail", {{{"reason", 2}}});
}
void OrbelSDKControl::ActivityTaskClickReward(int type) {
    taskEvent("reward", "ask", {{{"from", type}}});
}
void OrbelSDKControl::ActivityTaskShowReward() {
    taskEvent("reward", "show");
}
void OrbelSDKControl::ActivityTaskFailReward(int reason) {
    taskEvent("reward", "fail", {{{"reason", reason}}});
}

} // namespace VantyrGame
