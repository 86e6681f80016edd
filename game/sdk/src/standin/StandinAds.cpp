/*
 * Simulates the ad network as a small state machine. Initialization starts a load for both kinds,
 * a finished load makes an ad ready, a show uses it up and opens a screen, ticks count that screen
 * down, and closing it starts the next load. Each step reports itself as a text message to the
 * receiver object and passes visible changes to the view, if one is set. The bridge drives all
 * this through the methods on javaObject, while the view calls closeAd. Delays run on real time
 * and hold weak pointers, so a late one does nothing once the object is gone.
 */
#include "game/sdk/standin/StandinAds.h"

#include "engine/platform/Log.h"
#include "engine/time/Messages.h"
#include "engine/time/Tasks.h"

namespace OrbelSDK::Standin {
namespace {

using engine::java::Args;
using engine::java::Kind;
using engine::java::Value;

constexpr const char* kClassName = "com.lumiq.ads.AdsManager";

} // namespace

// The object must be owned by a shared_ptr: the delays and Java handlers use weak_from_this, which
// otherwise yields an empty pointer and turns them into no-ops.
StandinAds::StandinAds(StandinSettings settings, std::string receiverObject)
    : settings_(settings), receiverObject_(std::move(receiverObject)) {}

void StandinAds::send(const char* message) {
    engine::messages::send(receiverObject_, "Callback", message);
}

// Brings a new view up to date at once, even in the middle of an ad. Null detaches the view, and
// refreshView then does nothing.
void StandinAds::setView(AdOverlayView* view) {
    view_ = view;
    refreshView();
}

// Pushes the whole state, not a change, so a view must accept the same call repeatedly.
void StandinAds::refreshView() {
    if (view_ == nullptr) {
        return;
    }
    if (screen_) {
        view_->showAd(*screen_);
    } else {
        view_->hideAd();
    }
    if (bannerVisible_) {
        view_->showBanner(bannerTop_);
    } else {
        view_->hideBanner();
    }
}

void StandinAds::initAds() {
    if (initialized_) {
        return;
    }
    // Set before the delay, so a second call during the wait starts nothing. It also stays set
    // after INIT_FAIL, so a failed start is not tried again.
    initialized_ = true;
    std::weak_ptr<StandinAds> weak = weak_from_this();
    engine::Tasks::delay(
        settings_.loadDelaySeconds,
        [weak] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            if (!self->settings_.initSucceeds) {
                self->send("INIT_FAIL");
                return;
            }
            self->send("INIT_SUCCEED");
            // With the default delay of 1 second, INIT_SUCCEED and both requests come at 1 second,
            // and the load results at 2 seconds.
            self->load(AdKind::Interstitial);
            self->load(AdKind::Reward);
        },
        weak, engine::TimeBase::Unscaled);
}

void StandinAds::load(AdKind kind) {
    bool interstitial = kind == AdKind::Interstitial;
    send(interstitial ? "INTERSTITIAL_REQUESTING" : "REWARD_REQUESTING");
    std::weak_ptr<StandinAds> weak = weak_from_this();
    engine::Tasks::delay(
        settings_.loadDelaySeconds,
        [weak, interstitial] {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            // The ready flag is stored before the message goes out, so a receiver that asks for
            // availability at once gets the new state. A failed load is not repeated here;
            // loadInterstitialAd and loadRewardedAd can ask again.
            bool fills = interstitial ? self->settings_.interstitialFills : self->settings_.rewardFills;
            (interstitial ? self->interstitialReady_ : self->rewardReady_) = fills;
            if (interstitial) {
                self->send(fills ? "INTERSTITIAL_LOADED" : "INTERSTITIAL_FAILED");
            } else {
                self->send(fills ? "REWARD_LOADED" : "REWARD_FAILED");
            }
        },
        weak, engine::TimeBase::Unscaled);
}

void StandinAds::show(AdKind kind) {
    bool interstitial = kind == AdKind::Interstitial;
    if (screen_) {
        engine::log::warning("Ad stand-in: an ad is on screen already; show ignored");
        return;
    }
    // Tested before readiness, so the simulated error occurs with or without a loaded video, and a
    // loaded one stays ready.
    if (!interstitial && settings_.rewardPlayError) {
        send("REWARD_PLAY_ERROR");
        return;
    }
    bool& ready = interstitial ? interstitialReady_ : rewardReady_;
    if (!ready) {
        engine::log::warning("Ad stand-in: no ad loaded; show ignored");
        // A reward request that cannot start reports a play error; for an interstitial the log
        // line is the only trace.
        if (!interstitial) {
            send("REWARD_PLAY_ERROR");
        }
        return;
    }
    // One load serves one show. The next ad of this kind comes from the load that closeAd starts.
    ready = false;
    int seconds = interstitial ? settings_.interstitialSeconds : settings_.rewardSeconds;
    // A rewarded video may be closed at once, at the cost of the reward. An interstitial stays
    // locked until its countdown ends, unless that is zero.
    screen_ = AdScreen{kind, seconds, !interstitial || seconds == 0, false};
    send(interstitial ? "INTERSTITIAL_OPEN" : "REWARD_OPEN");
    // A zero countdown finishes here without a delay, but after the open message, so the receiver
    // still sees open before complete.
    if (seconds == 0) {
        tick();
    } else {
        scheduleTick();
    }
    refreshView();
}

void StandinAds::scheduleTick() {
    // The countdown runs on real time: an ad plays on even while the game's clock is paused.
    std::weak_ptr<StandinAds> weak = weak_from_this();
    engine::Tasks::delay(
        1.0,
        [weak] {
            if (auto self = weak.lock()) {
                self->tick();
            }
        },
        weak, engine::TimeBase::Unscaled);
}

// An interstitial of 3 seconds goes 3, 2, 1, 0 and becomes closable on the third tick. Zero
// schedules no further tick, which ends the countdown.
void StandinAds::tick() {
    // The ad may have been closed after this tick was scheduled.
    if (!screen_) {
        return;
    }
    if (screen_->secondsLeft > 0) {
        --screen_->secondsLeft;
    }
    if (screen_->secondsLeft == 0) {
        screen_->closable = true;
        // The flag limits each show to one REWARD_COMPLETE, sent when the countdown ends and not
        // when the video is closed.
        if (screen_->kind == AdKind::Reward && !screen_->rewardEarned) {
            screen_->rewardEarned = true;
            send("REWARD_COMPLETE");
        }
    } else {
        scheduleTick();
    }
    refreshView();
}

void StandinAds::closeAd() {
    if (!screen_ || !screen_->closable) {
        return;
    }
    // The copy allows the screen to be cleared before the message is sent, so a receiver reacting
    // to the close finds no ad on screen.
    AdScreen closed = *screen_;
    screen_.reset();
    if (closed.kind == AdKind::Interstitial) {
        send("INTERSTITIAL_CLOSE");
    } else if (!closed.rewardEarned) {
        // Sent for a video closed early. An earned one has already reported REWARD_COMPLETE, so
        // closing it sends nothing more.
        send("REWARD_CLOSE");
    }
    refreshView();
    load(closed.kind);
}

void StandinAds::showBanner(bool isTop) {
    // Remembered even without a view, so that refreshView can show the banner when one is
    // attached.
    bannerVisible_ = true;
    bannerTop_ = isTop;
    if (view_ != nullptr) {
        view_->showBanner(isTop);
    }
    send("BANNER_IMPRESSION");
}

void StandinAds::hideBanner() {
    bannerVisible_ = false;
    if (view_ != nullptr) {
        view_->hideBanner();
    }
}

// Built on the first call and then shared. This object owns it, so a strong pointer back from a
// handler would form a cycle and keep both alive.
engine::java::ObjectRef StandinAds::javaObject() {
    if (object_) {
        return object_;
    }
    object_ = std::make_shared<engine::java::Object>(kClassName);
    auto& m = object_->methods();
    std::weak_ptr<StandinAds> weak = weak_from_this();
    // Each handler reaches the stand-in through a weak pointer: the Java object may be
    // held by the bridge after the stand-in is gone, and then calls do nothing.
    auto with = [weak](auto fn) {
        return [weak, fn](const Args& a) -> Value {
            if (auto self = weak.lock()) {
                return fn(*self, a);
            }
            return Value{};
        };
    };
    const Kind O = Kind::Object, S = Kind::String, B = Kind::Bool, D = Kind::Double;
    // The comma expression runs the void call and then yields the empty Value a handler has to
    // return.
    m.add("initAds", {O}, with([](StandinAds& s, const Args&) { return s.initAds(), Value{}; }));
    // An ad on screen hides availability of both kinds, matching show, which refuses a second ad.
    m.add("hasInterstitial", {O},
          with([](StandinAds& s, const Args&) { return Value{s.interstitialReady_ && !s.screen_}; }));
    m.add("showInterstitial", {O, S},
          with([](StandinAds& s, const Args&) { return s.show(AdKind::Interstitial), Value{}; }));
    m.add("hasRewardVideo", {O},
          with([](StandinAds& s, const Args&) { return Value{s.rewardReady_ && !s.screen_}; }));
    m.add("showRewardVideo", {O, S},
          with([](StandinAds& s, const Args&) { return s.show(AdKind::Reward), Value{}; }));
    // The Java object is argument 0, so the position flag is read from index 1.
    m.add("showBanner", {O, B},
          with([](StandinAds& s, const Args& a) { return s.showBanner(std::get<bool>(a[1])), Value{}; }));
    m.add("hideBanner", {}, with([](StandinAds& s, const Args&) { return s.hideBanner(), Value{}; }));
    m.add("loadInterstitialAd", {O},
          with([](StandinAds& s, const Args&) { return s.load(AdKind::Interstitial), Value{}; }));
    m.add("loadRewardedAd", {O},
          with([](StandinAds& s, const Args&) { return s.load(AdKind::Reward), Value{}; }));
    m.add("getRealCountry", {}, [](const Args&) { return Value{std::string("US")}; });
    m.add("isValidUser", {}, [](const Args&) { return Value{true}; });
    // Kinds of ad the desktop does not offer: never available, and their calls only log.
    for (const char* name : {"getGDPRStatus", "hasNative"}) {
        m.add(name, {}, [](const Args&) { return Value{false}; });
    }
    m.add("hasIntersPage", {O}, [](const Args&) { return Value{false}; });
    auto ignored = [](const char* name) {
        return [name](const Args&) {
            engine::log::info(std::string("Ad stand-in: ") + name + " is not offered on the desktop");
            return Value{};
        };
    };
    const std::pair<const char*, std::vector<Kind>> unsupported[] = {
        {"loadSplash", {O, B}},      {"showSplash", {O}},    {"showIntersPage", {O, S}},
        {"agreeGDPR", {B}},          {"agreeCOPPA", {B}},    {"loadNativeAd", {O, D, D}},
        {"showNativeAd", {O, D, D}}, {"hideNative", {}},     {"setAdSoundEnable", {B}},
        {"setChannel", {S}},         {"setSubChannel", {S}}, {"showOpenOrInstallAppDialog", {}},
        {"showAppDialog", {B}},
    };
    for (const auto& [name, kinds] : unsupported) {
        m.add(name, kinds, ignored(name));
    }
    return object_;
}

} // namespace OrbelSDK::Standin
