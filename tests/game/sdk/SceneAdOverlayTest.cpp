#include "game/sdk/standin/SceneAdOverlay.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/input/PointerListener.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/sdk/AdsManager.h"
#include "game/sdk/SDKManager.h"
#include "game/sdk/standin/StandinPlugin.h"

#include "FrameLoop.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using OrbelSDK::Standin::SceneAdOverlay;
using OrbelSDK::Standin::StandinPlugin;

// A game scene with a button of its own, the stand-in drawing into it, and the game's frame
// step over an input and a dispatcher of the test's own.
class SceneAdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        OrbelSDK::Standin::StandinSettings settings;
        settings.loadDelaySeconds = 0.5;
        settings.rewardSeconds = 3;
        plugin = StandinPlugin::install(settings, scratch / "overlay_analytics.jsonl");
        ads = std::make_unique<OrbelSDK::AdsManager>();
        sdk.Init({[] { return std::int64_t{1'700'000'000}; }, [] { return true; }});

        // Anchors from 0 to 1 with zero offsets stretch the window over its whole parent, so a tap
        // that no ad stops lands on it wherever it falls.
        engine::Node& game = scene.createRoot("GameWindow");
        game.setAnchors({0, 0}, {1, 1});
        game.setOffsets({0, 0}, {0, 0});
        game.add<engine::Image>();
        game.add<engine::PointerCallbacks>().onClick = [this](const engine::PointerEvent&) { ++gameClicks; };
        overlay = std::make_unique<SceneAdOverlay>(scene, plugin->ads());
        // Longer than two load delays of 0.5 s, one for the initialisation and one for loading the
        // ads, so each test starts with ads ready.
        runFor(1.2);
    }

    // Runs whole frames of 0.05 s. The small margin absorbs rounding in the repeated addition:
    // without it, a sum ending just below the target would add one more frame.
    void runFor(double seconds) {
        auto& clock = engine::FrameClock::current();
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            testsupport::stepFrame(scene, clock, 0.05, input, dispatcher);
        }
    }

    // Press and release within one input frame, dispatched at once. No game time passes, so a tap
    // doesn't move a countdown; effects that wait for the frame loop need a runFor() afterwards.
    void tap(engine::Vec2 point) {
        input.beginFrame();
        input.pointerDown(engine::kMousePointerId, point, false);
        input.pointerUp(engine::kMousePointerId, point);
        dispatcher.dispatch(input, scene);
    }

    engine::Vec2 centreOf(const char* path) {
        // World rectangles are derived from the transforms, so these are brought up to date first;
        // otherwise a node just shown could give an outdated position.
        scene.updateTransforms();
        engine::Node* node = scene.find(SceneAdOverlay::kOverlayName)->find(path);
        return node->worldRect().center();
    }

    std::string countdown() {
        return scene.find(SceneAdOverlay::kOverlayName)
            ->find(SceneAdOverlay::kCountdownName)
            ->get<engine::Text>()
            ->text();
    }

    // Members are destroyed in reverse order, so the overlay goes before the plug-in and the scene
    // it was built on.
    engine::Scene scene;
    engine::Input input;
    engine::PointerDispatcher dispatcher;
    testsupport::TempFolder scratch{"overlay_analytics"};
    std::unique_ptr<StandinPlugin> plugin;
    std::unique_ptr<OrbelSDK::AdsManager> ads;
    VantyrGame::SDKManager sdk;
    std::unique_ptr<SceneAdOverlay> overlay;
    std::vector<bool> answers;
    int gameClicks = 0;
};

TEST_F(SceneAdOverlayTest, RewardedVideoCoversTheGameAndRewardsOnlyAfterItsCountdown) {
    sdk.PlayRewardAd([this](bool v) { answers.push_back(v); }, "GetTips");
    ASSERT_TRUE(overlay->overlay().activeSelf());
    // The last root is the topmost one, so this holds the overlay above the game window.
    EXPECT_EQ(&scene.root(scene.rootCount() - 1), &overlay->overlay()) << "drawn above everything";
    EXPECT_EQ(countdown(), "Reward in 3 s");

    tap({540, 960});
    EXPECT_EQ(gameClicks, 0) << "the game under the ad gets no touch";

    // 2.0 s of the 3 s countdown brings no answer; 1.1 s more makes 3.1 s and brings exactly one.
    runFor(2.0);
    EXPECT_TRUE(answers.empty());
    runFor(1.1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(countdown(), "Reward earned - close the video");

    tap(centreOf(SceneAdOverlay::kCloseButtonName));
    runFor(0.1);
    EXPECT_FALSE(overlay->overlay().activeSelf());
    // Closing after the reward must not answer a second time.
    EXPECT_EQ(answers, std::vector<bool>{true});
    tap({540, 960});
    EXPECT_EQ(gameClicks, 1) << "the game gets its touches back";
}

TEST_F(SceneAdOverlayTest, ClosingTheVideoEarlyGivesNoReward) {
    sdk.PlayRewardAd([this](bool v) { answers.push_back(v); }, "NormalGetLives");
    runFor(1.0);
    tap(centreOf(SceneAdOverlay::kCloseButtonName));
    // Together with the first second this goes well past the 3 s countdown, so a timer left
    // running after the close would show up as an answer.
    runFor(4.0);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(overlay->overlay().activeSelf());
}

TEST_F(SceneAdOverlayTest, InterstitialCloseButtonAppearsAfterItsCountdown) {
    int closes = 0;
    auto s = ads->onInterstitialClose.subscribe([&] { ++closes; });
    sdk.PlayInterstitialAd([](bool) {}, "NormalCompleted");
    engine::Node* close = scene.find(SceneAdOverlay::kOverlayName)->find(SceneAdOverlay::kCloseButtonName);
    EXPECT_FALSE(close->activeSelf());
    runFor(3.1);
    ASSERT_TRUE(close->activeSelf());
    tap(centreOf(SceneAdOverlay::kCloseButtonName));
    runFor(0.1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(overlay->overlay().activeSelf());
}

TEST_F(SceneAdOverlayTest, BannerSitsAtTheBottomUntilHidden) {
    sdk.ShowBanner();
    scene.updateTransforms();
    ASSERT_TRUE(overlay->banner().activeSelf());
    auto r = overlay->banner().worldRect();
    // The banner's largest y equals the canvas height, which puts it on the bottom edge.
    EXPECT_FLOAT_EQ(r.max().y, scene.canvasSize().y);
    EXPECT_FLOAT_EQ(r.width, scene.canvasSize().x);
    sdk.HideBanner();
    EXPECT_FALSE(overlay->banner().activeSelf());
}

TEST_F(SceneAdOverlayTest, OverlaySurvivesASceneLoad) {
    // Unloading removes the game's own roots, but the overlay's nodes must live on and still be
    // able to show an ad.
    scene.unload();
    EXPECT_EQ(scene.find("GameWindow"), nullptr);
    EXPECT_FALSE(overlay->banner().destroyed());
    sdk.PlayRewardAd([this](bool v) { answers.push_back(v); }, "GetTips");
    EXPECT_TRUE(overlay->overlay().activeSelf());
    EXPECT_FALSE(overlay->overlay().destroyed());
}

} // namespace
