#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/sdk/standin/StandinAds.h"

#include <memory>

namespace OrbelSDK::Standin {

/// Draws the stand-in's ads as scene nodes: a full-screen overlay above every other root
/// (a dimmed page, a stand-in "video", a countdown and a close button that catches
/// touches) and a bottom banner. The roots survive scene loads. Registers itself as the
/// ads' view for as long as it lives; the scene and the ads must outlive it. Main thread.
class SceneAdOverlay final : public AdOverlayView {
public:
    static constexpr const char* kOverlayName = "SdkStandinAd";
    static constexpr const char* kBannerName = "SdkStandinBanner";
    static constexpr const char* kCloseButtonName = "btn_Close";
    static constexpr const char* kCountdownName = "txt_Countdown";

    SceneAdOverlay(engine::Scene& scene, StandinAds& ads);
    ~SceneAdOverlay() override;
    SceneAdOverlay(const SceneAdOverlay&) = delete;
    SceneAdOverlay& operator=(const SceneAdOverlay&) = delete;

    void showAd(const AdScreen& screen) override;
    void hideAd() override;
    void showBanner(bool isTop) override;
    void hideBanner() override;

    /// The overlay's root (inactive while no ad shows).
    engine::Node& overlay() { return *overlay_; }
    engine::Node& banner() { return *banner_; }

private:
    void buildOverlay();
    void buildBanner();

    engine::Scene& scene_;
    StandinAds& ads_;
    std::shared_ptr<engine::Node> overlay_;
    std::shared_ptr<engine::Node> banner_;
};

} // namespace OrbelSDK::Standin
