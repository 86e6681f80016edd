#include "engine/app/Application.h"
#include "engine/platform/Paths.h"
#include "game/sdk/AdsManagerHost.h"
#include "game/sdk/SDKManager.h"
#include "game/sdk/standin/SceneAdOverlay.h"
#include "game/sdk/standin/StandinPlugin.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

using OrbelSDK::Standin::SceneAdOverlay;
using OrbelSDK::Standin::StandinPlugin;

// The desktop program headless: the application's frame loop, its scene and input, the
// stand-in installed as the game installs it, the ad bridge on its scene object.
class StandinHeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = dir.string();
        options.realm = "http://127.0.0.1:9/content";
        app = std::make_unique<engine::Application>(options);
        // A failed start ends SetUp here and GoogleTest skips the test body, so nothing runs on a
        // scene that never started.
        ASSERT_TRUE(app->start());

        OrbelSDK::Standin::StandinSettings settings;
        settings.loadDelaySeconds = 0.5;
        settings.rewardSeconds = 2;
        plugin = StandinPlugin::install(settings);
        host = &OrbelSDK::AdsManagerHost::create(app->scene());
        sdk.Init({[] { return std::int64_t{1'700'000'000}; }, [] { return true; }});
        sdk.LogPageViewBeginEventWithPage();
        overlay = std::make_unique<SceneAdOverlay>(app->scene(), plugin->ads());
        // Sixty frames are one second, which covers the 0.5 s initialisation and the 0.5 s ad
        // load.
        frames(60);
    }
    void TearDown() override {
        // The overlay holds on to the application's scene, so it has to go first.
        overlay.reset();
        app.reset();
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            app->frame();
        }
    }

    // Queues press and release in the input; the frames that follow deliver them and let the
    // resulting close take effect.
    void tapClose() {
        app->scene().updateTransforms();
        auto centre = overlay->overlay().find(SceneAdOverlay::kCloseButtonName)->worldRect().center();
        app->input().pointerDown(engine::kMousePointerId, centre, false);
        app->input().pointerUp(engine::kMousePointerId, centre);
        frames(2);
    }

    // The test's name is part of the folder name, so tests running side by side don't share an
    // analytics file.
    testsupport::TempFolder scratch{std::string("standin_headless_") +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    // Initialised from scratch, so it must stay declared after it.
    std::filesystem::path dir = scratch.path();
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<StandinPlugin> plugin;
    // Not owned: the host is created in the application's scene and must not be used after the
    // application is reset.
    OrbelSDK::AdsManagerHost* host = nullptr;
    VantyrGame::SDKManager sdk;
    std::unique_ptr<SceneAdOverlay> overlay;
    std::vector<bool> answers;
};

TEST_F(StandinHeadlessRun, RewardOnlyAfterTheCountdownAndTheOverlayIsDrawn) {
    ASSERT_TRUE(host->bridge()->IsAdsInitSucceed());
    sdk.PlayRewardAd([this](bool v) { answers.push_back(v); }, "GetTips");
    frames(90);
    EXPECT_TRUE(answers.empty()) << "1.5 s of a 2 s video";
    EXPECT_TRUE(app->screenshot(dir / "reward.png"));
    EXPECT_GT(std::filesystem::file_size(dir / "reward.png"), 0u);
    // 90 + 40 = 130 frames, about 2.17 s, which is just past the 2 s video.
    frames(40);
    EXPECT_EQ(answers, std::vector<bool>{true});
    tapClose();
    EXPECT_FALSE(overlay->overlay().activeSelf());
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(StandinHeadlessRun, ClosingEarlyGivesNoReward) {
    sdk.PlayRewardAd([this](bool v) { answers.push_back(v); }, "GetTips");
    frames(30);
    tapClose();
    // Three more seconds, so the 2 s countdown would have ended had it gone on after the close at
    // 0.5 s.
    frames(180);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(overlay->overlay().activeSelf());
}

// SetUp sends the page view before any frame runs, so it must be the first line, ahead of whatever
// the ads log. No path was given to install(), hence the file in the data folder.
TEST_F(StandinHeadlessRun, AnalyticsFileInTheDataFolderStartsWithThePageView) {
    std::ifstream in(engine::paths::dataFolder() / "analytics.jsonl");
    std::string first;
    ASSERT_TRUE(std::getline(in, first));
    auto line = nlohmann::json::parse(first);
    EXPECT_EQ(line["method"], "logPageViewBeginEventWithPage");
    EXPECT_EQ(line["args"][0], "loding");
}

} // namespace
