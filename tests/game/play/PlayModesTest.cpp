/*
 * Runs the play window through daily, card and tower levels and checks the clock, the labels, the
 * saved progress, the rewards and the analytics. The fixture fills the configuration tables with a
 * few entries and keeps the save data that the window changes. A test opens the window in a mode,
 * hands it a two-spot level, sends find or wrong-tap events straight to the window and steps
 * frames until the outcome is due. The level must be loaded after the window is opened and before
 * it is won. A derived fixture reads back the analytics log, and the final test swaps in a mode of
 * its own to check how the window treats a refused start.
 */
#include "../ui/ShellFixture.h"

#include "TestPaths.h"
#include "engine/platform/Log.h"
#include "engine/scene/Template.h"
#include "engine/time/FrameClock.h"
#include "engine/tween/Tweens.h"
#include "game/config/WCFGDataAsset.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/PoolCaCheObj.h"
#include "game/core/UIListener.h"
#include "game/data/ActivityDataAsset.h"
#include "game/play/GameWindow.h"
#include "game/sdk/standin/StandinPlugin.h"

#include "FrameLoop.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace VantyrGame;
using namespace VantyrGame::Games;

constexpr float kFrame = 1.0f / 60.0f;

// The play window in the daily and activity modes over a two-spot level. The level-download
// window is never pumped here: the tests hand the level to the level object themselves.
class PlayModesTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        engine::log::setStderrMuted(true);
        RegisterCoreBehaviours();
        RegisterPlayBehaviours();
        ShellFixture::SetUp();
        manager->setEnabled(false);
        // The tables go in before the window is fetched and before a test opens a level, since
        // names, days and texts are looked up in them.
        InstallModeTables();
        player = manager->GetDataManager().GetSaveDataAsset<PlayerDataAsset>();
        levels = manager->GetDataManager().GetSaveDataAsset<GameDataAsset>();
        activities = manager->GetDataManager().GetSaveDataAsset<ActivityDataAsset>();
        window = GameWindow::Get();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        ShellFixture::TearDown();
        engine::log::setStderrMuted(false);
    }

    // Builds the smallest configuration the tests need: one main level, one daily challenge on day
    // 5 of June 2026, which the tests address as "20260605", and a few texts.
    void InstallModeTables() {
        auto cfg = std::make_shared<WCFGDataAsset>();
        cfg->levelCFG.levelItems.emplace_back("Stage_1", "ClickArea_Stage_1");
        DailyChallangeData june(2026, 6, "trophy");
        DailyChallangeDayCFGInfo fifth;
        fifth.day = 5;
        // The day's three turns share one level, so the turn number is what tells them apart.
        fifth.card1ID = fifth.card2ID = fifth.card3ID = "ClickArea_Daily";
        june.dailyChallangeDayInfo.push_back(fifth);
        cfg->dailyChallangeCFG.dailyChallangeDatas.push_back(june);
        // Text 1002 is the pattern behind the level labels: with 2 put in for {0} it gives "Level
        // 2".
        StringStringDictionary texts{{"1002", "Level {0}"}, {"18", "T18"}, {"22", "T22"}};
        auto table = std::make_shared<std::vector<LocalizationLanguage>>();
        table->emplace_back(0, 0, texts);
        manager->InitCFG(cfg, table);
    }

    // Hands the level object the two-spot layout, as the level-download window would.
    void LoadTwoSpots() {
        auto level =
            engine::Template::load(testsupport::sourceDir().string() + "/tests/game/play/ClickArea_Two.json");
        // On failure this leaves the helper only, and the test goes on without a level.
        ASSERT_TRUE(level.ok());
        window->game->StartGame(level.result->instantiate(scene));
    }

    // Sends the window the event of a found spot without going through the level object. The id
    // tells the spots apart; the two positions stand in for where it lies.
    void Find(int id) {
        window->OnGameChange(DifferenceEvent::OnClickDifference,
                             {std::vector<engine::Vec3>{{300, 600, 0}, {300, 1400, 0}}, 0, id});
    }

    // Finds ids from 0 up to the window's own target, so the two-spot level takes ids 0 and 1. The
    // level has to be loaded first.
    void WinLevel() {
        for (int id = 0; id < window->targetScore; ++id) {
            Find(id);
        }
    }

    void RunFor(float seconds) {
        // The small margin absorbs float error, so the count of frames is exact: RunFor(kFrame)
        // steps one frame and RunFor(2 * kFrame) steps two.
        for (float t = 0.0f; t + 1e-4f < seconds; t += kFrame) {
            testsupport::stepFrame(scene, engine::FrameClock::current(), kFrame);
        }
    }

    // The node must exist and carry a Text, as neither is checked.
    std::string Text(const char* name) const {
        return window->node().findDescendant(name)->get<engine::Text>()->text();
    }

    std::shared_ptr<OneDayGameLevelInMonth> Day() const { return levels->GetDailyLevelData("20260605"); }

    // Adds a new piece to card 7 and returns it. On a card without pieces it gets index 0, which
    // is the index the tests open.
    std::shared_ptr<ActivityCardChipData> CardPiece() {
        auto card = activities->GetCardData(7);
        card->cardChipInfos.push_back(std::make_shared<ActivityCardChipData>(7));
        return card->cardChipInfos.back();
    }

    // Builds a tower of three floors. The caller picks the rewards of floor 2, the one to be
    // played.
    static std::shared_ptr<ActivityTowerDataInfo> Tower(const std::string& clip, const std::string& normal) {
        auto tower = std::make_shared<ActivityTowerDataInfo>();
        tower->activityID = "3";
        tower->towers.push_back(
            std::make_shared<ActivityTowerData>(1, ActivityTowerInfo("T1", "", "0,1", "")));
        tower->towers.push_back(
            std::make_shared<ActivityTowerData>(2, ActivityTowerInfo("T2", clip, normal, "7")));
        tower->towers.push_back(
            std::make_shared<ActivityTowerData>(3, ActivityTowerInfo("T3", "1,4", "", "7")));
        // Three finishes complete floor 1, so opening the tower leads to floor 2.
        tower->towers[0]->finishCount = 3;
        return tower;
    }

    std::shared_ptr<PlayerDataAsset> player;
    std::shared_ptr<GameDataAsset> levels;
    std::shared_ptr<ActivityDataAsset> activities;
    GameWindow* window = nullptr;
};

TEST_F(PlayModesTest, ADailyTurnIsNamedByItsNumberAndItsWinCountsTheTurn) {
    // One turn is already done, so the label must name the second, and the win must raise the
    // count from 1 to 2.
    Day()->finishCount = 1;
    const int wins = player->completedGameCount;
    window->OpenWindow({GameType::DailyGame, std::string("20260605")});
    EXPECT_EQ(Text("txt_LevelName"), "Level 2");
    EXPECT_FALSE(window->node().findDescendant("txt_Progress")->activeSelf());
    LoadTwoSpots();
    WinLevel();
    // The hand-over follows a completion run, so the window closes some time after the last find.
    RunFor(1.5f);
    EXPECT_EQ(Day()->finishCount, 2);
    EXPECT_EQ(player->completedGameCount, wins + 1);
    EXPECT_FALSE(window->IsOpen()) << "the daily hand-over closes the play window";
}

TEST_F(PlayModesTest, AMainLevelOutsideAPreloadBlockSaysThereIsNothingToFetch) {
    // The level table holds Stage_1 alone, so Stage_3 lies outside it.
    levels->SetNormalLevelData("Stage_3");
    // The capture has to exist before the window opens, because the message is written during
    // opening.
    engine::LogCapture log;
    window->OpenWindow({GameType::NormalGame});
    EXPECT_TRUE(log.contains("无可下载资源"));
}

TEST_F(PlayModesTest, APenaltyShowsMinusThirtyThatRisesFadesAndGoesBackToRest) {
    window->OpenWindow({GameType::DailyGame, std::string("20260605")});
    LoadTwoSpots();
    engine::Node& penalty = *window->node().findDescendant("txt_LoseTime");
    window->OnGameChange(DifferenceEvent::OnClickBG, {});
    // The clock starts at 180 seconds and a wrong tap takes 30, which leaves 150, shown as 2:30.
    EXPECT_FLOAT_EQ(window->clock.totalTime, 150.0f);
    EXPECT_EQ(Text("txt_NowTime"), "2:30");
    EXPECT_TRUE(penalty.activeSelf());
    EXPECT_EQ(Text("txt_LoseTime"), "-30");
    EXPECT_FLOAT_EQ(penalty.anchoredPosition().y, -25.0f);
    RunFor(0.5f);
    // Half a second is half of the run: the label has moved 20 units from its rest at -25 and lost
    // half its opacity.
    EXPECT_NEAR(penalty.anchoredPosition().y, -45.0f, 1.0f);
    EXPECT_NEAR(penalty.get<engine::Text>()->color().a, 0.5f, 0.03f);
    // A second penalty mid-way starts its rise again from where the first left it, opaque.
    window->OnGameChange(DifferenceEvent::OnClickBG, {});
    EXPECT_FLOAT_EQ(penalty.get<engine::Text>()->color().a, 1.0f);
    // The second run lasts a full second from the second tap. The extra frame lets it finish, hide
    // the label and put it back at -25, although it began near -45.
    RunFor(1.0f + kFrame);
    EXPECT_FALSE(penalty.activeSelf());
    EXPECT_FLOAT_EQ(penalty.anchoredPosition().y, -25.0f);
    // Two penalties leave 120 of the 180 seconds, and the clock has also run for the 1.5 seconds
    // stepped above.
    EXPECT_NEAR(window->clock.totalTime, 120.0f - 1.5f, 0.1f);
}

TEST_F(PlayModesTest, AWrongTapWithTwentySecondsLeftEndsTheLevelOnTheNextFrame) {
    window->OpenWindow({GameType::DailyGame, std::string("20260605")});
    LoadTwoSpots();
    // Less than the 30 second penalty, so the tap uses up all the time that is left.
    window->clock.totalTime = 20.0f;
    window->OnGameChange(DifferenceEvent::OnClickBG, {});
    EXPECT_TRUE(window->IsOpen()) << "the penalty itself never ends the level";
    EXPECT_TRUE(window->isGamePlaying);
    // Captured from here on, so the message must come from the frames and not from the tap itself.
    engine::LogCapture log;
    RunFor(2 * kFrame);
    EXPECT_FALSE(window->isGamePlaying);
    EXPECT_TRUE(log.contains("out of time"));
    // The time shown stops at zero, although the penalty was larger than the time left.
    EXPECT_EQ(Text("txt_NowTime"), "0:00");
}

TEST_F(PlayModesTest, ThePiecesFirstTwoLevelsFollowOnOneClockAndTheThirdEndsThePiece) {
    auto piece = CardPiece();
    // A tower level before it leaves its name and progress behind, which the piece replaces.
    window->Open(GameWindowOpening::Tower(Tower("", "0,1")));
    // Card 7, piece 0. The labels checked below must belong to the piece and not to the tower
    // opened just before.
    window->OpenWindow({GameType::Activity, 7, ActivityType::Card, 0});
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(window->nowGameLevel, piece->GetGameLevel(0));
    for (int level = 0; level < 2; ++level) {
        // The next level's layout is handed over by hand each round, since no download runs here.
        LoadTwoSpots();
        EXPECT_EQ(Text("txt_LevelName"), "Level " + std::to_string(level + 1));
        EXPECT_EQ(Text("txt_Progress"), std::to_string(level + 1) + "/3");
        RunFor(1.0f);
        WinLevel();
        // Long enough for the completion run and the change to the next level, which keeps the
        // same window open.
        RunFor(2.0f);
        EXPECT_EQ(piece->finishCount, level + 1);
        ASSERT_TRUE(window->IsOpen());
        EXPECT_EQ(window->nowGameLevel, piece->GetGameLevel(level + 1));
        // The score starts again with each level, while the clock does not.
        EXPECT_EQ(window->nowScore, 0);
        EXPECT_TRUE(window->isGamePlaying);
        EXPECT_FALSE(window->node().findDescendant("zhezhao")->activeSelf()) << "the next level takes taps";
    }
    // Two rounds of 1 second of play and 2 seconds after the win make 6, so 174 seconds are left.
    // The completion run counts against the clock too.
    EXPECT_NEAR(window->clock.totalTime, 180.0f - 6.0f, 0.1f) << "the clock runs on across the levels";
    LoadTwoSpots();
    WinLevel();
    // The third win completes the piece, so this time the window closes instead of moving on.
    RunFor(2.0f);
    EXPECT_TRUE(piece->GetIsCardChipCompleted());
    EXPECT_FALSE(window->IsOpen());
}

// One floor win: the rewards set on floor 2, how often it was finished before, and the reward text
// expected in the log.
struct TowerCase {
    const char* name;
    std::string clipRewards;
    std::string normalRewards;
    int finishedBefore;
    const char* rewards;
};

// Found by gtest through the argument's namespace; it makes failure messages show the case's name
// instead of raw bytes.
void PrintTo(const TowerCase& c, std::ostream* os) {
    *os << c.name;
}

class TowerWinTest : public PlayModesTest, public ::testing::WithParamInterface<TowerCase> {};

TEST_P(TowerWinTest, AFloorWinCountsAndGrantsOnlyWhenTheFloorIsDone) {
    const TowerCase& c = GetParam();
    auto tower = Tower(c.clipRewards, c.normalRewards);
    tower->towers[1]->finishCount = c.finishedBefore;
    window->OpenWindow({GameType::Activity, tower, ActivityType::Tower, ActivityType::Tower});
    ASSERT_TRUE(window->IsOpen());
    // Floor 1 is complete, so the window must pick the entry at index 1 by itself.
    EXPECT_EQ(window->nowTowerLevel, tower->towers[1]);
    EXPECT_EQ(Text("txt_LevelName"), "Level 2");
    EXPECT_TRUE(window->node().findDescendant("txt_Progress")->activeSelf());
    // The label counts the run being played: 2 earlier finishes show "3/3", none shows "1/3".
    EXPECT_EQ(Text("txt_Progress"), std::to_string(c.finishedBefore + 1) + "/3");
    LoadTwoSpots();
    engine::LogCapture log;
    WinLevel();
    // A single frame is enough: the count and the rewards are settled well before the window
    // closes.
    RunFor(kFrame);
    EXPECT_EQ(tower->towers[1]->finishCount, c.finishedBefore + 1);
    EXPECT_EQ(window->nextDistance, 1) << "floor 3 holds the next piece";
    EXPECT_TRUE(log.contains(std::string("rewards ") + c.rewards));
    RunFor(2.0f);
    EXPECT_FALSE(window->IsOpen()) << "the tower hand-over closes the play window";
}

// With 2 earlier finishes the win is the third and grants: "0,3" gives three of 0, while the piece
// reward "1,4" gives one of 1. With none before, the win is the first of three and the log says
// "none".
INSTANTIATE_TEST_SUITE_P(Floors, TowerWinTest,
                         ::testing::Values(TowerCase{"hint_floor_done", "", "0,3", 2, "{0: 3}"},
                                           TowerCase{"piece_floor_done", "1,4", "", 2, "{1: 1}"},
                                           TowerCase{"floor_not_done", "", "0,3", 0, "none"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlayModesTest, AFlightStillGoingWhenTheLevelRestartsLandsNowhere) {
    // The pool gets the effect's template, so that the find below has something to send flying.
    window->node().findDescendant("pointEffect")->get<PoolCaCheObj>()->template_ =
        engine::Template::load(testsupport::sourceDir().string() + "/content/templates/PointEffect.json")
            .result;
    window->OpenWindow({GameType::DailyGame, std::string("20260605")});
    LoadTwoSpots();
    Find(0);
    // Opened again with no frame stepped since the find, so the flight is still under way when the
    // level is replaced.
    window->OpenWindow({GameType::DailyGame, std::string("20260605")});
    LoadTwoSpots();
    RunFor(1.0f);
    engine::Node* row = window->node().findDescendant("obj_CompletedState");
    // The new level has no finds, so no marker in use may be lit once the old flight has had its
    // second. Markers that are switched off are passed over.
    for (const auto& marker : row->children()) {
        if (marker->activeSelf()) {
            EXPECT_FALSE(marker->findDescendant("img_Lu")->activeSelf()) << marker->name();
        }
    }
}

TEST_F(PlayModesTest, ALaterCompletionRunReplacesAnEarlierOne) {
    int first = 0;
    int second = 0;
    // Started twice with no frame between. The first callback must be dropped rather than run
    // late, or one win could be handled twice.
    window->ShowCompletedAni([&] { ++first; });
    window->ShowCompletedAni([&] { ++second; });
    RunFor(1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The play window's analytics, through the desktop stand-in of the plug-in.
class PlayEventsTest : public PlayModesTest {
protected:
    void SetUp() override {
        PlayModesTest::SetUp();
        // The plug-in is installed before the SDK manager starts, so the start already finds it.
        // It writes its events to a file in the fixture's folder.
        plugin = OrbelSDK::Standin::StandinPlugin::install({}, folder / "analytics.jsonl");
        manager->GetSDKManager().Init(SDKManager::EnvironmentOf(manager->GetDataManager()));
    }
    void TearDown() override {
        // The plug-in goes before the base tear-down, while the fixture it was set up on still
        // stands.
        plugin.reset();
        PlayModesTest::TearDown();
    }
    // The arguments of every click and show event the game's pages sent.
    std::vector<nlohmann::json> Events() const {
        // Reads the whole file on each call, one JSON object per line, in the order written. The
        // list therefore covers the test so far, and its last entry is the newest event.
        std::vector<nlohmann::json> events;
        std::ifstream in(plugin->analytics().path());
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line);
            if (event["method"] == "logClickEventWithPage" || event["method"] == "logShowEventWithPage") {
                events.push_back(event["args"]);
            }
        }
        return events;
    }
    void Click(const char* name) {
        // The named node must carry a UIListener, as nothing is checked here.
        window->node().findDescendant(name)->get<UIListener>()->pointerClick(engine::PointerEvent{});
    }
    std::unique_ptr<OrbelSDK::Standin::StandinPlugin> plugin;
};

TEST_F(PlayEventsTest, ADailyWrongTapNamesTheDayAndItsTurn) {
    Day()->finishCount = 2;
    window->OpenWindow({GameType::DailyGame, std::string("20260605")});
    LoadTwoSpots();
    window->OnGameChange(DifferenceEvent::OnClickBG, {});
    const auto events = Events();
    ASSERT_FALSE(events.empty());
    // The level is the day followed by the count of finished turns: 20260605 and 2 give 202606052.
    // The label, in contrast, shows the count plus one. The last argument is JSON held in a
    // string, so its text must match exactly.
    EXPECT_EQ(events.back(),
              nlohmann::json::array({"game_daily", "content", "wrong", R"([{"level":"202606052"}])"}));
}

TEST_F(PlayEventsTest, AnActivityLevelSendsNoPageEvents) {
    CardPiece();
    window->OpenWindow({GameType::Activity, 7, ActivityType::Card, 0});
    LoadTwoSpots();
    window->OnGameChange(DifferenceEvent::OnClickBG, {});
    // A find and three button clicks follow the wrong tap, to cover the places where the other
    // modes could report.
    Find(0);
    Click("obj_Tips");
    Click("obj_Setting");
    Click("obj_Back");
    for (const auto& event : Events()) {
        // The first argument is the page. Events from other pages may appear; the main and daily
        // pages must not.
        EXPECT_NE(event[0], "game_main") << event.dump();
        EXPECT_NE(event[0], "game_daily") << event.dump();
    }
}

} // namespace

namespace {

// A mode whose start is refused; it records what the window asked of it.
class RefusingMode : public PlayMode {
public:
    // Keeps a reference to the caller's counter, which must outlive the mode.
    RefusingMode(GameWindow& window, int& starts) : PlayMode(window), starts_(starts) {}
    GameType Type() const override { return GameType::DailyGame; }
    PlayLimit Limit() const override { return PlayLimit::Clock; }
    bool Start(const GameWindowOpening& opening) override {
        // Counted before the answer, so refused starts count as well. Any day other than
        // "playable" is refused.
        ++starts_;
        return opening.dayID == "playable";
    }
    bool ShowLevelInfo() override { return false; }
    void OnWrongTap() override {}
    void OnCompleted() override {}

private:
    int& starts_;
};

TEST_F(PlayModesTest, ALayerAboveReplacesAModesRulesAndAnEmptyFactoryRestoresThem) {
    int starts = 0;
    SetPlayModeFactory(PlayModeKind::Daily,
                       [&starts](GameWindow& w) { return std::make_unique<RefusingMode>(w, starts); });
    window->Open(GameWindowOpening::Daily("20260605"));
    EXPECT_EQ(starts, 1);
    // The refused mode is still held by the window after the window has closed.
    EXPECT_NE(dynamic_cast<RefusingMode*>(window->Mode()), nullptr);
    EXPECT_FALSE(window->IsOpen()) << "a refused start closes the window";
    window->Open(GameWindowOpening::Daily("playable"));
    EXPECT_TRUE(window->IsOpen());
    window->Open(GameWindowOpening::Normal());
    // The normal mode does not go through the daily factory, so the counter stays at 2.
    EXPECT_EQ(starts, 2) << "the other modes keep their own rules";

    // The factory refers to this test's local counter, so it has to be removed before the test
    // returns. The checks above do not stop the test, so this line is reached even if one fails.
    SetPlayModeFactory(PlayModeKind::Daily, nullptr);
    window->Open(GameWindowOpening::Daily("20260605"));
    EXPECT_EQ(starts, 2);
    // The day that was refused at first now opens, under the built-in daily rules.
    EXPECT_EQ(dynamic_cast<RefusingMode*>(window->Mode()), nullptr);
    EXPECT_EQ(window->Mode()->Type(), GameType::DailyGame);
    EXPECT_TRUE(window->IsOpen());
}

} // namespace
