/*
 * Plays timed levels until their clock is out and checks what the time-up window then offers: more
 * time for a rewarded ad, or a restart of the same level. The first fixture stops the clock by
 * hand and opens the time-up window itself, so each test controls its opening arguments. The
 * second installs the hand-over and steps frames, so the play window has to notice the end of its
 * clock and pass the right arguments on. Both windows and the save records are shared between a
 * test and the code it drives, so results are read straight from them.
 */
#include "ActivityFixture.h"

#include "TestPaths.h"
#include "engine/platform/Log.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "game/activity/ActivityHandOvers.h"
#include "game/activity/ActivityOutTimesWindow.h"
#include "game/config/WCFGDataAsset.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/UIListener.h"
#include "game/data/ActivityDataAsset.h"
#include "game/play/GameWindow.h"
#include "game/play/PlayMode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace VantyrGame;
using namespace VantyrGame::Games;

// The time-up window over the play window of each timed mode, with the ads answered by the
// SDK facade's pass switch (rewarded ads granted, or failing without an ad network).
class ActivityOutTimesWindowTest : public activitytest::ActivityFixture {
protected:
    // The base SetUp comes first because it prepares the manager that LoadTables and the save
    // records go through.
    void SetUp() override {
        ActivityFixture::SetUp();
        auto cfg = TablesWithOneLevel();
        // This month and the day 5 below form the date that the tests open as "20260605".
        DailyChallangeData june(2026, 6, "trophy");
        DailyChallangeDayCFGInfo fifth;
        fifth.day = 5;
        fifth.card1ID = fifth.card2ID = fifth.card3ID = "ClickArea_Daily";
        june.dailyChallangeDayInfo.push_back(fifth);
        cfg->dailyChallangeCFG.dailyChallangeDatas.push_back(june);
        StringStringDictionary texts{
            {"1002", "Level {0}"}, {"1019", "Time's up"}, {"1020", "+60"}, {"19", "Again"}};
        LoadTables(cfg, std::move(texts));
        levels = manager->GetDataManager().GetSaveDataAsset<GameDataAsset>();
        activities = manager->GetDataManager().GetSaveDataAsset<ActivityDataAsset>();
        play = GameWindow::Get();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
        // use both window pointers without checking them.
        ASSERT_NE(play, nullptr);
        timeUp = ActivityOutTimesWindow::Get();
        ASSERT_NE(timeUp, nullptr);
    }

    // Starts the play window's game on a template from the source tree, so the level's contents
    // don't depend on the area names in the tables.
    void LoadTwoSpots() {
        auto level =
            engine::Template::load(testsupport::sourceDir().string() + "/tests/game/play/ClickArea_Two.json");
        ASSERT_TRUE(level.ok());
        play->game->StartGame(level.result->instantiate(scene));
    }

    // The clock of the running level runs out as the play window sees it.
    void RunOutOfTime() {
        // Both fields are set because no frame runs in these tests, so nothing would turn an empty
        // clock into a stopped game.
        play->clock.totalTime = 0.0f;
        play->isGamePlaying = false;
    }

    // The name must belong to a node inside the time-up window that carries a UIListener, as
    // neither lookup is checked. The click is handled within the call, so a test can look at the
    // outcome on its next line.
    void Tap(const char* name) {
        timeUp->node().findDescendant(name)->get<UIListener>()->pointerClick(engine::PointerEvent{});
    }

    // Each call returns the same shared record, so a finishCount set through it is what the
    // windows see, and the tests can compare it by pointer.
    std::shared_ptr<OneDayGameLevelInMonth> Day() const { return levels->GetDailyLevelData("20260605"); }

    std::shared_ptr<GameDataAsset> levels;
    std::shared_ptr<ActivityDataAsset> activities;
    GameWindow* play = nullptr;
    ActivityOutTimesWindow* timeUp = nullptr;
};

TEST_F(ActivityOutTimesWindowTest, MoreTimeAfterAnAdContinuesAtSixtySecondsInTheSameWindow) {
    Day()->finishCount = 1;
    play->OpenWindow({GameType::DailyGame, std::string("20260605")});
    LoadTwoSpots();
    // One click reports two positions, the matching places in the two pictures, and counts as one
    // spot. The level has another left, so it is still unfinished when the time runs out.
    play->OnGameChange(DifferenceEvent::OnClickDifference,
                       {std::vector<engine::Vec3>{{300, 600, 0}, {300, 1400, 0}}, 0, 0});
    RunOutOfTime();
    timeUp->OpenWindow({GameType::DailyGame, Day()});
    EXPECT_TRUE(timeUp->IsOpen());
    EXPECT_EQ(timeUp->txt_Title->text(), "Time's up");
    // The switch has to be set before the tap, because the ad is answered during it.
    manager->GetSDKManager().isPassRewardAd = true;
    Tap("obj_GetSeconds");
    EXPECT_FALSE(timeUp->IsOpen());
    EXPECT_TRUE(play->IsOpen());
    EXPECT_TRUE(play->isGamePlaying);
    EXPECT_FLOAT_EQ(play->clock.totalTime, 60.0f);
    EXPECT_EQ(play->nowScore, 1) << "the same level goes on";
    // Buying time is no win, so the day's count stays where it was.
    EXPECT_EQ(Day()->finishCount, 1);
}

TEST_F(ActivityOutTimesWindowTest, AFailedAdLeavesTheWindowOpenAndTheClockStopped) {
    play->OpenWindow({GameType::DailyGame, std::string("20260605")});
    LoadTwoSpots();
    RunOutOfTime();
    timeUp->OpenWindow({GameType::DailyGame, Day()});
    manager->GetSDKManager().isPassRewardAd = false;
    Tap("obj_GetSeconds");
    EXPECT_TRUE(timeUp->IsOpen());
    EXPECT_FALSE(play->isGamePlaying);
    EXPECT_FLOAT_EQ(play->clock.totalTime, 0.0f);
}

TEST_F(ActivityOutTimesWindowTest, RestartReplaysTheSameDaysTurnOnAFreshClock) {
    Day()->finishCount = 2;
    play->OpenWindow({GameType::DailyGame, std::string("20260605")});
    LoadTwoSpots();
    RunOutOfTime();
    timeUp->OpenWindow({GameType::DailyGame, Day()});
    Tap("obj_Restart");
    EXPECT_FALSE(timeUp->IsOpen());
    EXPECT_TRUE(play->IsOpen());
    EXPECT_EQ(play->gameType, GameType::DailyGame);
    EXPECT_EQ(play->nowDayLevel, Day());
    EXPECT_EQ(Day()->finishCount, 2) << "no turn was won";
    // RunOutOfTime left the clock at 0, so 180 can come only from the restart.
    EXPECT_FLOAT_EQ(play->clock.totalTime, 180.0f);
    EXPECT_TRUE(play->isGamePlaying);
}

TEST_F(ActivityOutTimesWindowTest, ATowerRestartPlaysTheSameFloorsSameLevel) {
    auto tower = std::make_shared<ActivityTowerDataInfo>();
    tower->activityID = "3";
    // This tower is never added to the saved activities, so the restart has to work from the
    // pointer handed to the window.
    tower->towers.push_back(std::make_shared<ActivityTowerData>(1, ActivityTowerInfo("T1", "", "0,1", "")));
    tower->towers[0]->finishCount = 1;
    play->OpenWindow({GameType::Activity, tower, ActivityType::Tower, 0});
    // Taken before the restart, which sets nowGameLevel anew; comparing afterwards shows that the
    // same level was chosen.
    const auto level = play->nowGameLevel;
    RunOutOfTime();
    // The time-up window takes the activity type before the tower, whereas the play window above
    // takes the tower first. The arguments are an untyped list, so a swapped order would still
    // compile.
    timeUp->OpenWindow({GameType::Activity, ActivityType::Tower, tower});
    Tap("obj_Restart");
    EXPECT_FALSE(timeUp->IsOpen());
    EXPECT_EQ(play->activityType, ActivityType::Tower);
    EXPECT_EQ(play->nowTowerLevel, tower->towers[0]);
    EXPECT_EQ(play->nowGameLevel, level);
    EXPECT_FLOAT_EQ(play->clock.totalTime, 180.0f);
}

TEST_F(ActivityOutTimesWindowTest, APostcardRestartReplaysThePieceTheClockRanOutOn) {
    auto card = activities->GetCardData(7);
    for (int i = 0; i < 3; ++i) {
        card->cardChipInfos.push_back(std::make_shared<ActivityCardChipData>(7));
    }
    card->cardChipInfos[0]->finishCount = 3;
    card->cardChipInfos[2]->finishCount = 1;
    // The pieces have counts 3, 0 and 1, and 3 counts as finished. With index 2 given, the restart
    // must stay on piece 2 although piece 1 is the first unfinished one; with -1 the index is left
    // out and piece 1 is expected.
    for (const int piece : {2, -1}) {
        play->OpenWindow({GameType::Activity, 7, ActivityType::Card, piece < 0 ? 1 : piece});
        RunOutOfTime();
        // The chips were all built with the postcard's number 7, so this ID names the card and
        // can't tell its pieces apart. That is why the piece index travels as an extra argument.
        ObjectArray opening{GameType::Activity, ActivityType::Card, card->cardChipInfos[0]->chipID};
        if (piece >= 0) {
            opening.emplace_back(piece);
        }
        timeUp->OpenWindow(opening);
        Tap("obj_Restart");
        // Without the piece index the postcard's first unfinished piece is taken.
        const auto expected = card->cardChipInfos[static_cast<std::size_t>(piece < 0 ? 1 : piece)];
        EXPECT_EQ(play->nowCardChipLevel, expected) << piece;
        EXPECT_EQ(play->nowGameLevel, expected->GetNowGameLevel()) << piece;
        EXPECT_FLOAT_EQ(play->clock.totalTime, 180.0f);
    }
}

// The play window's clock running out, with the time-up window installed as its hand-over.
class TimeUpHandOverTest : public ActivityOutTimesWindowTest {
protected:
    void SetUp() override {
        ActivityOutTimesWindowTest::SetUp();
        // Installed after the base SetUp, once the time-up window is known to exist.
        InstallTimeUpWindow();
    }
    void TearDown() override {
        // The hand-over is global and would outlive this fixture, so it is cleared before the base
        // TearDown takes the windows down.
        SetTimeUpHandOver({});
        ActivityOutTimesWindowTest::TearDown();
    }
    // Steps scene, tweens and end of frame in that order at 60 frames a second. The small slack
    // absorbs rounding in the summed float, so 0.2 seconds gives 12 frames and not a thirteenth.
    void RunFor(float seconds) {
        constexpr float frame = 1.0f / 60.0f;
        for (float t = 0.0f; t + 1e-4f < seconds; t += frame) {
            scene.update(frame);
            engine::Tweens::update(frame, frame);
            scene.endFrame();
        }
    }
};

TEST_F(TimeUpHandOverTest, ADailyClockThatRunsOutOpensTheTimeUpWindowOverTheStoppedLevel) {
    Day()->finishCount = 1;
    play->Open(GameWindowOpening::Daily("20260605"));
    LoadTwoSpots();
    // About three frames' worth of time, so the clock runs out well within the 12 frames that
    // follow.
    play->clock.totalTime = 0.05f;
    RunFor(0.2f);
    EXPECT_TRUE(timeUp->IsOpen());
    EXPECT_TRUE(play->IsOpen()) << "the level stays under the time-up window";
    EXPECT_FALSE(play->isGamePlaying);
    EXPECT_EQ(timeUp->gameType, GameType::DailyGame);
    EXPECT_EQ(timeUp->nowDayGameLevel, Day());
    RunFor(1.0f);
    EXPECT_LE(play->clock.totalTime, 0.0f) << "the clock stands still while the window is open";
    // The last frame may carry the clock slightly below zero, but had it kept running through the
    // extra second it would stand near -1.
    EXPECT_GT(play->clock.totalTime, -0.1f);
    manager->GetSDKManager().isPassRewardAd = true;
    Tap("obj_GetSeconds");
    RunFor(1.0f);
    // A second of frames after the ad leaves 60 - 1 = 59; the tolerance allows for frame rounding.
    EXPECT_NEAR(play->clock.totalTime, 59.0f, 0.05f) << "sixty seconds, running again";
}

TEST_F(TimeUpHandOverTest, TheTimeUpWindowOfAPostcardLevelKnowsItsPieceAndATowerLevelItsTower) {
    auto card = activities->GetCardData(7);
    for (int i = 0; i < 3; ++i) {
        card->cardChipInfos.push_back(std::make_shared<ActivityCardChipData>(7));
    }
    // No piece has been played, so a fallback to the first unfinished one would give piece 0.
    // Finding 2 below shows that the index was really passed on.
    play->Open(GameWindowOpening::Postcard(7, 2));
    play->clock.totalTime = 0.05f;
    RunFor(0.2f);
    ASSERT_TRUE(timeUp->IsOpen());
    EXPECT_EQ(timeUp->activityType, ActivityType::Card);
    EXPECT_EQ(timeUp->nowCardChipID, 7);
    EXPECT_EQ(timeUp->pieceIndex, 2);
    Tap("obj_Restart");
    EXPECT_EQ(play->nowCardChipLevel, card->cardChipInfos[2]);

    auto tower = std::make_shared<ActivityTowerDataInfo>();
    tower->towers.push_back(std::make_shared<ActivityTowerData>(1, ActivityTowerInfo("T1", "", "0,1", "")));
    // The restart above closed the time-up window, so finding it open again below is the work of
    // this second level's clock. The play window is reopened here without being closed first.
    play->Open(GameWindowOpening::Tower(tower));
    play->clock.totalTime = 0.05f;
    RunFor(0.2f);
    ASSERT_TRUE(timeUp->IsOpen());
    EXPECT_EQ(timeUp->activityType, ActivityType::Tower);
    EXPECT_EQ(timeUp->info, tower);
}

} // namespace
