/*
 * Passes ad requests from the game to a Java plug-in object and turns the plug-in's text messages
 * back into typed events. The constructor fetches that object and binds named receivers; requests
 * then go through callPlugin, or through askPlugin when a yes or no is wanted. Messages arrive in
 * Callback, which looks the text up in one table and raises the matching event, while data such as
 * impressions or attribution has receivers of its own. One bridge at a time is registered in the
 * static instance. Without a plug-in object, requests do nothing and questions answer false or
 * nullopt.
 */
#include "game/sdk/AdsManager.h"

#include "engine/platform/Log.h"
#include "game/sdk/AndroidManager.h"

#include <array>
#include <utility>

namespace OrbelSDK {
namespace {

using engine::java::Value;

// One row of the lookup table below. The event is a pointer to member, so the table can be
// constexpr and serve whichever bridge got the message. The array size must equal the number of
// rows: too many rows fail to compile, while a missing one leaves an empty text with a null event
// pointer.
struct MessageEvent {
    std::string_view message;
    Event<> AdsManager::*event;
};

// Every message with its event; "NEED_SHOW_GDPR" deliberately has none.
constexpr std::array<MessageEvent, 33> kMessageEvents{{
    {AdsManager::INIT_SUCCEED, &AdsManager::onInitAdsSucceed},
    {AdsManager::INIT_FAIL, &AdsManager::onInitAdsFailed},
    {AdsManager::SPLASH_REQUEST, &AdsManager::onSplashRequest},
    {AdsManager::SPLASH_LOADED, &AdsManager::onSplashLoaded},
    {AdsManager::SPLASH_FAILED, &AdsManager::onSplashLoadedFailed},
    {AdsManager::SPLASH_IMPRESSION, &AdsManager::onSplashImpression},
    {AdsManager::BANNER_IM, &AdsManager::onBannerImpression},
    {AdsManager::BANNER_CLICK, &AdsManager::onBannerClick},
    {AdsManager::BANNER_FAILED, &AdsManager::onBannerLoadedFailed},
    {AdsManager::INTERSTITIAL_REQUESTING, &AdsManager::onInterstitialRequest},
    {AdsManager::INTERSTITIAL_LOADED, &AdsManager::onInterstitialLoaded},
    {AdsManager::INTERSTITIAL_FAILED, &AdsManager::onInterstitialLoadedFailed},
    {AdsManager::INTERSTITIAL_OPEN, &AdsManager::onInterstitialOpen},
    {AdsManager::INTERSTITIAL_CLOSE, &AdsManager::onInterstitialClose},
    {AdsManager::INTERSTITIAL_CLICK, &AdsManager::onInterstitialClick},
    {AdsManager::REWARD_REQUESTING, &AdsManager::onRewardRequest},
    {AdsManager::REWARD_LOADED, &AdsManager::onRewardLoaded},
    {AdsManager::REWARD_FAILED, &AdsManager::onRewardLoadFialed},
    {AdsManager::REWARD_OPEN, &AdsManager::onRewardOpen},
    {AdsManager::REWARD_CLOSE, &AdsManager::onRewardInterrupt},
    {AdsManager::REWARD_PLAY_ERROR, &AdsManager::onRewardPlayError},
    {AdsManager::REWARD_COMPLETE, &AdsManager::onRewardComplete},
    {AdsManager::REWARD_CLICK, &AdsManager::onRewardClick},
    {AdsManager::NATIVE_LOADED, &AdsManager::onNativeLoaded},
    {AdsManager::NATIVE_FAILED, &AdsManager::onNativeLoadedFailed},
    {AdsManager::NATIVE_CLICK, &AdsManager::onNativeClick},
    {AdsManager::NATIVE_OPEN, &AdsManager::onNativeOpen},
    {AdsManager::NATIVE_CLOSE, &AdsManager::onNativeClose},
    {AdsManager::INTERSPAGE_LOADED, &AdsManager::onIntersPageLoaded},
    {AdsManager::INTERSPAGE_FAILED, &AdsManager::onIntersPageLoadedFailed},
    {AdsManager::INTERSPAGE_OPEN, &AdsManager::onIntersPageOpen},
    {AdsManager::INTERSPAGE_CLOSE, &AdsManager::onIntersPageClose},
    {AdsManager::INTERSPAGE_CLICK, &AdsManager::onIntersPageClick},
}};

} // namespace

AdsManager* AdsManager::instance = nullptr;

AdsManager::AdsManager(std::string receiverObject) {
    // Leaving here keeps the first bridge registered and binds no second set of receivers, so
    // messages go on raising the first bridge's events alone.
    if (instance != nullptr) {
        engine::log::warning("AdsManager: a bridge is registered already; this one stays inert");
        return;
    }
    instance = this;
    engine::java::JavaClass ads(kJavaClass);
    // No result, or one that is not an object, leaves the bridge without a plug-in object. The
    // receivers are bound all the same, and Init later logs the error.
    if (auto manager = ads.callStatic("instance")) {
        AndroidAdsManager = engine::java::as<engine::java::ObjectRef>(*manager).value_or(nullptr);
    }
    using Method = void (AdsManager::*)(const std::string&);
    // Senders address a receiver by these texts together with receiverObject, so renaming a C++
    // method must leave its text as it is.
    const std::pair<const char*, Method> receivers[] = {
        {"Callback", &AdsManager::Callback},
        {"GetIDCallback", &AdsManager::GetIDCallback},
        {"ImpressionCallback", &AdsManager::ImpressionCallback},
        {"AnalyticsCallback", &AdsManager::AnalyticsCallback},
        {"ReyunAttributionCallback", &AdsManager::ReyunAttributionCallback},
        {"RewardSecretKeyCallback", &AdsManager::RewardSecretKeyCallback},
    };
    for (const auto& [name, method] : receivers) {
        // The init capture copies the method pointer, because a structured binding cannot be
        // captured by name before C++20 and the local array is gone after the constructor. The
        // captured this ties each binding to this bridge's address.
        bindings_.emplace_back(receiverObject, name,
                               [this, m = method](const std::string& arg) { (this->*m)(arg); });
    }
}

// Only the registered bridge clears the pointer; destroying an inert second one must leave the
// first reachable.
AdsManager::~AdsManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

// Asked for on each request rather than kept, so an activity replaced by AndroidManager::Reload is
// used from the next request on.
Value AdsManager::activity() {
    return AndroidManager::GetCurrentlyActivity();
}

// Returns nullopt when there is no plug-in object, else the result of the Java call as it stands.
// The show and load methods drop that result, so their callers learn the outcome through events.
std::optional<Value> AdsManager::callPlugin(std::string_view method, const engine::java::Args& args) {
    if (!AndroidAdsManager) {
        return std::nullopt;
    }
    return engine::java::call(AndroidAdsManager, method, args);
}

// Folds three cases into false: no plug-in object, no answer, and an answer that is not a bool. A
// false from IsAvailableRewardVideo can therefore mean a missing plug-in as well as no ad.
bool AdsManager::askPlugin(std::string_view method, const engine::java::Args& args) {
    auto answer = callPlugin(method, args);
    return answer && engine::java::as<bool>(*answer).value_or(false);
}

void AdsManager::Init() {
    engine::log::info("初始化广告");
    // callPlugin makes the same check, but silently; this one leaves an error in the log.
    if (!AndroidAdsManager) {
        engine::log::error("聚合初始化异常");
        return;
    }
    // The outcome is not returned here: isInitAdsSucceed changes when INIT_SUCCEED or INIT_FAIL
    // reaches Callback.
    callPlugin("initAds", {activity()});
}

bool AdsManager::IsAvailableInterstitial() {
    return askPlugin("hasInterstitial", {activity()});
}
void AdsManager::ShowInterstitial(const std::string& scenes) {
    callPlugin("showInterstitial", {activity(), scenes});
}
bool AdsManager::IsAvailableRewardVideo() {
    return askPlugin("hasRewardVideo", {activity()});
}
void AdsManager::ShowRewardVideo(const std::string& scenes) {
    callPlugin("showRewardVideo", {activity(), scenes});
}
void AdsManager::ShowBanner(bool isTop) {
    callPlugin("showBanner", {activity(), isTop});
}
void AdsManager::HideBanenr() {
    callPlugin("hideBanner");
}

// Gives back the text of the plug-in's getRealCountry; nullopt covers a missing plug-in object, no
// answer and an answer that is not text.
std::optional<std::string> AdsManager::GetIPAddress() {
    auto answer = callPlugin("getRealCountry");
    return answer ? engine::java::as<std::string>(*answer) : std::nullopt;
}

bool AdsManager::CheckGdprStatus() {
    return askPlugin("getGDPRStatus", {});
}
void AdsManager::LoadSplash(bool isTop) {
    callPlugin("loadSplash", {activity(), isTop});
}
void AdsManager::ShowSplash() {
    callPlugin("showSplash", {activity()});
}
bool AdsManager::IsAvailableIntersPage() {
    return askPlugin("hasIntersPage", {activity()});
}
void AdsManager::ShowIntersPage(const std::string& scenes) {
    callPlugin("showIntersPage", {activity(), scenes});
}
void AdsManager::AgreeGDPR(bool isAuthorization) {
    callPlugin("agreeGDPR", {isAuthorization});
}
void AdsManager::AgreeCOPPA(bool state) {
    callPlugin("agreeCOPPA", {state});
}
void AdsManager::LoadInterstitialAD() {
    callPlugin("loadInterstitialAd", {activity()});
}
void AdsManager::LoadRewardedAD() {
    callPlugin("loadRewardedAd", {activity()});
}
void AdsManager::LoadNative(double weight, double height) {
    callPlugin("loadNativeAd", {activity(), weight, height});
}
bool AdsManager::IsAvailableNative() {
    return askPlugin("hasNative", {});
}
void AdsManager::ShowNative(double x, double y) {
    callPlugin("showNativeAd", {activity(), x, y});
}
void AdsManager::HideNative() {
    callPlugin("hideNative");
}
void AdsManager::SetAdSoundEnable(bool isEnable) {
    callPlugin("setAdSoundEnable", {isEnable});
}
void AdsManager::SetTopOnChannel(const std::string& channel) {
    callPlugin("setChannel", {channel});
}
void AdsManager::SetTopOnSupChannel(const std::string& channel) {
    callPlugin("setSubChannel", {channel});
}
void AdsManager::ShowOpenOrInstallAppDialog() {
    callPlugin("showOpenOrInstallAppDialog");
}
void AdsManager::SetDownloadDialog(bool isShow) {
    callPlugin("showAppDialog", {isShow});
}
bool AdsManager::IsValidUser() {
    return askPlugin("isValidUser", {});
}

void AdsManager::ShowRewardVideoVerify(const std::string&) const {}

// The whole text must equal a row's text, case included. A message without a row ends the loop
// with no event and no log line.
void AdsManager::Callback(const std::string& message) {
    for (const auto& entry : kMessageEvents) {
        if (entry.message != message) {
            continue;
        }
        // The flag is set before the event is raised, so a subscriber that reads it in its handler
        // sees the new state.
        if (message == INIT_SUCCEED) {
            isInitAdsSucceed = true;
        } else if (message == INIT_FAIL) {
            isInitAdsSucceed = false;
        }
        (this->*entry.event).raise();
        return;
    }
}

// This is a single callback slot rather than an Event: while it is empty the id is dropped, and
// the id is not logged.
void AdsManager::GetIDCallback(const std::string& id) {
    if (onGetAdvertismentID) {
        onGetAdvertismentID(id);
    }
}

// The data is neither parsed nor checked; subscribers get the same text that goes to the log.
void AdsManager::ImpressionCallback(const std::string& data) {
    engine::log::info("用户级别的数据返回" + data);
    onImpressionDataCallback.raise(data);
}

void AdsManager::AnalyticsCallback(const std::string& network) {
    engine::log::info("adjustnetwork返回" + network);
    onAnalyticsCallback.raise(network);
}

void AdsManager::ReyunAttributionCallback(const std::string& attribution) {
    engine::log::info("热云归因数据返回" + attribution);
    onReyunAttributionCallback.raise(attribution);
}

void AdsManager::RewardSecretKeyCallback(const std::string& secretKey) {
    // The key is a secret of the reward verification: it never reaches the log.
    engine::log::info("激励密钥返回");
    onRewardSecretKeyCallback.raise(secretKey);
}

} // namespace OrbelSDK
