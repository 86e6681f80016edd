/*
 * Links the game with the Java ad plug-in in both directions. Requests go out as Java method calls
 * by name; the plug-in's reports come back as messages to the receiver object and are raised as
 * events, which OrbelSDKControl subscribes to for its ad policy. Callers reach the bridge through
 * the static instance, which can be null and has to be tested first. An ad request therefore gives
 * no result at the call itself: the outcome arrives later through the events.
 */
#pragma once

#include "engine/platform/JavaInterop.h"
#include "engine/time/Messages.h"
#include "game/sdk/Event.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrbelSDK {

/// The wire to the plug-in's ad manager: calls its Java methods by name and turns its
/// messages into events. The first bridge created is the one the game uses; it lives as
/// long as the object that carries it. Main thread only.
class AdsManager {
public:
    /// The scene object name the plug-in sends its messages to.
    static constexpr const char* kReceiverObject = "AdsManager";
    static constexpr const char* kJavaClass = "com.lumiq.ads.AdsManager";

    // These texts are the contract with the plug-in. Changing a value breaks the match with what
    // the Java side sends, while renaming a constant does not.
    static constexpr std::string_view INIT_SUCCEED = "INIT_SUCCEED";
    static constexpr std::string_view INIT_FAIL = "INIT_FAIL";
    static constexpr std::string_view NEED_SHOW_GDPR = "NEED_SHOW_GDPR";
    static constexpr std::string_view SPLASH_REQUEST = "SPLASH_REQUEST";
    static constexpr std::string_view SPLASH_LOADED = "SPLASH_LOADED";
    static constexpr std::string_view SPLASH_FAILED = "SPLASH_FAILED";
    static constexpr std::string_view SPLASH_IMPRESSION = "SPLASH_IMPRESSION";
    // The constant's name is shorter than its text here; the text is what has to match.
    static constexpr std::string_view BANNER_IM = "BANNER_IMPRESSION";
    static constexpr std::string_view BANNER_CLICK = "BANNER_CLICK";
    static constexpr std::string_view BANNER_FAILED = "BANNER_FAILED";
    static constexpr std::string_view INTERSTITIAL_REQUESTING = "INTERSTITIAL_REQUESTING";
    static constexpr std::string_view INTERSTITIAL_LOADED = "INTERSTITIAL_LOADED";
    static constexpr std::string_view INTERSTITIAL_FAILED = "INTERSTITIAL_FAILED";
    static constexpr std::string_view INTERSTITIAL_OPEN = "INTERSTITIAL_OPEN";
    static constexpr std::string_view INTERSTITIAL_CLOSE = "INTERSTITIAL_CLOSE";
    static constexpr std::string_view INTERSTITIAL_CLICK = "INTERSTITIAL_CLICK";
    static constexpr std::string_view REWARD_REQUESTING = "REWARD_REQUESTING";
    static constexpr std::string_view REWARD_LOADED = "REWARD_LOADED";
    static constexpr std::string_view REWARD_FAILED = "REWARD_FAILED";
    static constexpr std::string_view REWARD_OPEN = "REWARD_OPEN";
    // Stands for a video closed early. The plug-in sends nothing when an earned video is closed,
    // so code must not wait for this message after REWARD_COMPLETE.
    static constexpr std::string_view REWARD_CLOSE = "REWARD_CLOSE";
    static constexpr std::string_view REWARD_PLAY_ERROR = "REWARD_PLAY_ERROR";
    static constexpr std::string_view REWARD_COMPLETE = "REWARD_COMPLETE";
    static constexpr std::string_view REWARD_CLICK = "REWARD_CLICK";
    static constexpr std::string_view NATIVE_LOADED = "NATIVE_LOADED";
    static constexpr std::string_view NATIVE_FAILED = "NATIVE_FAILED";
    static constexpr std::string_view NATIVE_CLICK = "NATIVE_CLICK";
    static constexpr std::string_view NATIVE_OPEN = "NATIVE_OPEN";
    static constexpr std::string_view NATIVE_CLOSE = "NATIVE_CLOSE";
    static constexpr std::string_view INTERSPAGE_LOADED = "INTERSPAGE_LOADED";
    static constexpr std::string_view INTERSPAGE_FAILED = "INTERSPAGE_FAILED";
    static constexpr std::string_view INTERSPAGE_OPEN = "INTERSPAGE_OPEN";
    static constexpr std::string_view INTERSPAGE_CLOSE = "INTERSPAGE_CLOSE";
    static constexpr std::string_view INTERSPAGE_CLICK = "INTERSPAGE_CLICK";

    /// The bridge the game uses; null until one exists and after it ends.
    static AdsManager* instance;

    /// Registers itself unless a bridge is registered already (then it stays inert), and
    /// obtains the plug-in's ad manager through the static "instance" of its Java class.
    explicit AdsManager(std::string receiverObject = kReceiverObject);
    ~AdsManager();
    // The static instance points at one particular object, so a copy would be a second bridge that
    // nobody reaches through it. Deleting the copy operations also rules out moving, which is why
    // AdsManagerHost holds the bridge by unique_ptr.
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // Calls into the plug-in; each does nothing (queries answer false or none) without it.
    void Init();
    // False can mean that no ad is ready or that there is no plug-in; the caller cannot tell the
    // two apart.
    bool IsAvailableInterstitial();
    void ShowInterstitial(const std::string& scenes);
    bool IsAvailableRewardVideo();
    void ShowRewardVideo(const std::string& scenes);
    void ShowBanner(bool isTop);
    void HideBanenr();
    std::optional<std::string> GetIPAddress();
    bool CheckGdprStatus();
    void LoadSplash(bool isTop);
    void ShowSplash();
    bool IsAvailableIntersPage();
    void ShowIntersPage(const std::string& scenes);
    void AgreeGDPR(bool isAuthorization);
    void AgreeCOPPA(bool state);
    void LoadInterstitialAD();
    void LoadRewardedAD();
    void LoadNative(double weight, double height);
    bool IsAvailableNative();
    void ShowNative(double x, double y);
    void HideNative();
    void SetAdSoundEnable(bool isEnable);
    void SetTopOnChannel(const std::string& channel);
    void SetTopOnSupChannel(const std::string& channel);
    void ShowOpenOrInstallAppDialog();
    void SetDownloadDialog(bool isShow);
    bool IsValidUser();

    // Local operations.
    bool IsAdsInitSucceed() const { return isInitAdsSucceed; }
    std::string GetIOSIDFA() const { return ""; }
    void ShowRewardVideoVerify(const std::string& customString) const;

    // Methods the plug-in calls by message.
    void Callback(const std::string& message);
    void GetIDCallback(const std::string& id);
    void ImpressionCallback(const std::string& data);
    void AnalyticsCallback(const std::string& network);
    void ReyunAttributionCallback(const std::string& attribution);
    void RewardSecretKeyCallback(const std::string& secretKey);

    // A single slot, not an Event: assigning a function replaces the previous one, and calling it
    // while empty throws std::bad_function_call.
    std::function<void(const std::string&)> onGetAdvertismentID;
    // Starts false, and IsAdsInitSucceed reads it without a call into Java.
    bool isInitAdsSucceed = false;
    engine::java::ObjectRef AndroidAdsManager;

    // Keep the Subscription that subscribe returns, since dropping it removes the handler at once.
    // Raising works on a copy of the handler list: if the first handler cancels the second, the
    // second still runs in that round, and a handler added meanwhile waits for the next one.
    Event<> onInitAdsSucceed, onInitAdsFailed;
    Event<> onSplashRequest, onSplashLoaded, onSplashLoadedFailed, onSplashImpression;
    Event<> onBannerImpression, onBannerClick, onBannerLoadedFailed;
    Event<> onInterstitialRequest, onInterstitialLoaded, onInterstitialLoadedFailed, onInterstitialOpen,
        onInterstitialClose, onInterstitialClick;
    // Unlike the interstitial events, these include no close event. A listener that pauses
    // something on onRewardOpen has to resume it on onRewardInterrupt, onRewardPlayError and
    // onRewardComplete alike.
    Event<> onRewardRequest, onRewardLoaded, onRewardLoadFialed, onRewardOpen, onRewardInterrupt,
        onRewardPlayError, onRewardComplete, onRewardClick;
    Event<> onNativeLoaded, onNativeLoadedFailed, onNativeClick, onNativeOpen, onNativeClose;
    Event<> onIntersPageLoaded, onIntersPageLoadedFailed, onIntersPageOpen, onIntersPageClose,
        onIntersPageClick;
    // Each handler receives its own copy of the text, so changing it does not affect the next
    // handler.
    Event<std::string> onImpressionDataCallback, onAnalyticsCallback, onReyunAttributionCallback,
        onRewardSecretKeyCallback;

private:
    // The method name is plain text, so the compiler cannot catch a misspelt one. An empty
    // optional means no answer and has to be tested before the value is read.
    std::optional<engine::java::Value> callPlugin(std::string_view method,
                                                  const engine::java::Args& args = {});
    bool askPlugin(std::string_view method, const engine::java::Args& args);
    static engine::java::Value activity();

    // Declared last, so it is destroyed first, while the events and callbacks above still exist.
    std::vector<engine::messages::Binding> bindings_;
};

} // namespace OrbelSDK
