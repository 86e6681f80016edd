#pragma once

#include "engine/platform/JavaInterop.h"
#include "game/sdk/standin/StandinSettings.h"

#include <memory>
#include <optional>
#include <string>

namespace OrbelSDK::Standin {

enum class AdKind { Interstitial, Reward };

/// What a showing ad looks like at this moment.
struct AdScreen {
    AdKind kind = AdKind::Interstitial;
    int secondsLeft = 0;
    bool closable = false;
    bool rewardEarned = false;
};

/// Draws the stand-in's ads; the stand-in tells it what to show and its close button
/// calls StandinAds::closeAd. Owned outside; must outlive its registration.
class AdOverlayView {
public:
    virtual ~AdOverlayView() = default;
    /// Shows or refreshes the full-screen ad.
    virtual void showAd(const AdScreen& screen) = 0;
    virtual void hideAd() = 0;
    virtual void showBanner(bool isTop) = 0;
    virtual void hideBanner() = 0;
};

/// The stand-in's ad manager: the Java object "com.lumiq.ads.AdsManager" answers with.
/// Ads fill (or not) after the load delay, show for their countdown on real time, and
/// report through the plug-in's messages to the receiver object. Main thread only; the
/// timers it starts end with it.
class StandinAds : public std::enable_shared_from_this<StandinAds> {
public:
    StandinAds(StandinSettings settings, std::string receiverObject);

    /// The Java object whose methods the bridge calls.
    engine::java::ObjectRef javaObject();

    /// The close button of the overlay: ends the ad; a rewarded video closed before its
    /// countdown ended earns nothing. Ignored while nothing can be closed.
    void closeAd();

    /// The ad on screen now, if any.
    const std::optional<AdScreen>& screen() const { return screen_; }
    bool bannerVisible() const { return bannerVisible_; }
    bool interstitialReady() const { return interstitialReady_; }
    bool rewardReady() const { return rewardReady_; }

    /// The view to draw on; null draws nothing (the logic runs the same).
    void setView(AdOverlayView* view);

private:
    void initAds();
    void load(AdKind kind);
    void show(AdKind kind);
    void scheduleTick();
    void tick();
    void showBanner(bool isTop);
    void hideBanner();
    void send(const char* message);
    void refreshView();

    StandinSettings settings_;
    std::string receiverObject_;
    engine::java::ObjectRef object_;
    AdOverlayView* view_ = nullptr;
    bool initialized_ = false;
    bool interstitialReady_ = false;
    bool rewardReady_ = false;
    bool bannerVisible_ = false;
    bool bannerTop_ = false;
    std::optional<AdScreen> screen_;
};

} // namespace OrbelSDK::Standin
