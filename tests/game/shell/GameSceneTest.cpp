/*
 * Checks what a game scene does when the application pauses and resumes, and that it is the
 * manager's window opener only while it lives. Time comes from a source the test moves by hand, so
 * no case waits. An ad request is recognised by the line the ad policy logs for it.
 */
#include "CaseNames.h"
#include "GameManagerFixture.h"

#include "game/core/TimeHelper.h"
#include "game/shell/GameScene.h"

namespace {

using managertest::GameManagerTest;
using VantyrGame::GameScene;
using VantyrGame::TimeHelper;

struct AwayCase {
    const char* name;
    int secondsAway;
    bool requestsInterstitial;
};

void PrintTo(const AwayCase& c, std::ostream* os) {
    *os << c.name << " (" << c.secondsAway << " s away)";
}

class BackStageReturn : public GameManagerTest, public ::testing::WithParamInterface<AwayCase> {
protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        now_ = TimeHelper::Clock::now();
        // The clock stands still until a test moves now_, so the time away is exact.
        TimeHelper::SetNowSource([this] { return now_; });
    }
    void TearDown() override {
        // The source captures this test object, so it is removed before the object goes.
        TimeHelper::SetNowSource({});
        GameManagerTest::TearDown();
    }
    TimeHelper::Clock::time_point now_;
};

// With the player's interstitial switch off, the ad policy answers every request with its
// "not needed" line, so the line counts the requests that reached it.
constexpr const char* kRequestLine = "Ad Interstial Not Need!";

TEST_P(BackStageReturn, RequestsAnInterstitialOnlyAfterMoreThanThirtySeconds) {
    VantyrGame::GameManager& manager = create("http://127.0.0.1:9");
    ASSERT_TRUE(runUntilConfigured());
    // The failed fetch has switched logging off, and the request line could not be seen without
    // it.
    engine::log::setEnabled(true);
    scene_->createRoot("Game").add<GameScene>();
    frame();
    // Leaves only lines logged by the pause and the return.
    log_.clear();

    manager.OnApplicationPause(true);
    EXPECT_EQ(GameScene::Instance()->departureTime, TimeHelper::GetUTCTimeSpanUtick());
    now_ += std::chrono::seconds(GetParam().secondsAway);
    manager.OnApplicationPause(false);
    // The limit is strict: 30 seconds away requests nothing, 31 does.
    EXPECT_EQ(log_.contains(kRequestLine), GetParam().requestsInterstitial);
    EXPECT_TRUE(managertest::fs::exists(folder_ / "userdatar.dat")) << "going away saves";
}

INSTANTIATE_TEST_SUITE_P(Cases, BackStageReturn,
                         ::testing::Values(AwayCase{"AtOnce", 0, false}, AwayCase{"ExactlyThirty", 30, false},
                                           AwayCase{"ThirtyOne", 31, true}, AwayCase{"AnHour", 3600, true}),
                         testsupport::CaseName{});

TEST_F(GameManagerTest, TheGameSceneIsTheWindowOpenerWhileItLives) {
    VantyrGame::GameManager& manager = create("http://127.0.0.1:9");
    auto& scene = scene_->createRoot("Game").add<GameScene>();
    EXPECT_EQ(manager.WindowOpener(), &scene);
    EXPECT_TRUE(static_cast<bool>(manager.onApplicationPause));
    scene_->unload();
    EXPECT_EQ(manager.WindowOpener(), nullptr);
    EXPECT_FALSE(static_cast<bool>(manager.onApplicationPause));
    // With no handler left, a resume must simply do nothing.
    manager.OnApplicationPause(false);
}

} // namespace
