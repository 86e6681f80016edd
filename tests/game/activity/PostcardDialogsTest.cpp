#include "ActivityFixture.h"
#include "FrameLoop.h"

#include "TestPaths.h"
#include "engine/platform/Log.h"
#include "engine/scene/Template.h"
#include "engine/time/FrameClock.h"
#include "engine/tween/Tweens.h"
#include "game/activity/ActivityGetWindow.h"
#include "game/activity/ActivityHandOvers.h"
#include "game/activity/ActivityOutTimesWindow.h"
#include "game/activity/ActivityRuleWindow.h"
#include "game/activity/ActivitySettleWindow.h"
#include "game/activity/ActivityWindow.h"
#include "game/activity/PostcardHandOver.h"
#include "game/config/WCFGDataAsset.h"
#include "game/core/CoreBehaviours.h"
#include "game/core/UIListener.h"
#include "game/data/ActivityDataAsset.h"
#include "game/play/GameWindow.h"
#include "game/play/PlayMode.h"
#include "game/play/PostcardEnd.h"
#include "game/sdk/standin/StandinPlugin.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace VantyrGame;
using namespace VantyrGame::Games;

constexpr float kFrame = 1.0f / 60.0f;

ActivityCardItemCFG Postcard(int id, int undo, int tips) {
    // The picture key carries the id, so the tests can tell which postcard a dialog shows.
    return ActivityCardItemCFG(id, "ui/postcard_" + std::to_string(id), 3000 + id, 2, {1, 2, 3, 4}, undo,
                               tips, {3, 3, 3, 3});
}

// A postcard event running at the fixture's now with the 2 x 2 postcards 7 and 8, the postcard
// window open on postcard 7, the three dialogs, and the analytics the stand-in plug-in records.
class PostcardDialogsTest : public activitytest::ActivityFixture {
protected:
    void SetUp() override {
        ActivityFixture::SetUp();
        auto cfg = TablesWithOneLevel();
        cfg->activityCFG.activityInfo = {
            ActivityOpenInfoCFG(1, "Card", "bg", "icon", 2101, 864000, JuneFifth2026Noon - 3600, {7, 8}, {})};
        cfg->activityCFG.cardItems = {Postcard(7, 0, 2), Postcard(8, 3, 1)};
        for (int id = 0; id <= 4; ++id) {
            cfg->itemColors.push_back({id, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
        }
        StringStringDictionary texts{
            {"18", "Continue"},           {"19", "Try again"},          {"52", "Collect"},
            {"75", "Your rewards:"},      {"79", "Tower page one"},     {"80", "Page two"},
            {"96", "Postcard complete!"}, {"101", "So close!"},         {"102", "Piece uncovered!"},
            {"103", "Back to event"},     {"1027", "Postcard page one"}};
        LoadTables(cfg, std::move(texts));
        // Installed before the SDK manager starts, with its log in the fixture's own folder;
        // Events() reads that file.
        plugin = OrbelSDK::Standin::StandinPlugin::install({}, folder / "analytics.jsonl");
        manager->GetSDKManager().Init(SDKManager::EnvironmentOf(manager->GetDataManager()));
        activityTable = manager->GetCFG<ActivityCFGDataAsset>();
        records = manager->GetDataManager().GetSaveDataAsset<ActivityDataAsset>();
        postcards = ActivityWindow::Get();
        settle = ActivitySettleWindow::Get();
        won = ActivityGetWindow::Get();
        play = GameWindow::Get();
        // A null window stops the set-up here, and gtest then skips the test body, so the pointers
        // are used unchecked below.
        ASSERT_TRUE(postcards != nullptr && settle != nullptr && won != nullptr && play != nullptr);
        postcards->Open({.activityInfo = &activityTable->activityInfo[0], .reduceTime = 3600.0});
    }
    void TearDown() override {
        // Without this the plug-in would live until the fixture object is destroyed, after the
        // base class has torn down.
        plugin.reset();
        ActivityFixture::TearDown();
    }

    // Finds the node by name and calls its listener directly, past any raycast or interactable
    // check. The name must exist below `window` and carry a UIListener.
    static void Tap(engine::Node& window, const char* name) {
        window.findDescendant(name)->get<UIListener>()->pointerClick(engine::PointerEvent{});
    }
    static void RunTweens(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            engine::Tweens::update(0.05f, 0.05f);
        }
    }
    static bool Shown(const engine::Node& node) { return node.activeSelf(); }

    // The shown parts of the result window, in a fixed order.
    std::string SettleLook() const {
        // Parts are named in list order and joined by single spaces, so a lost try reads "again
        // restart back lock". Comparing the whole string also catches a part that should be
        // hidden.
        std::string shown;
        for (const auto& [name, part] :
             {std::pair{"again", &settle->txt_Again->node()},
              std::pair{"finish", &settle->txt_Finish->node()},
              std::pair{"restart", settle->btn_ReStart.get()}, std::pair{"back", settle->btn_Activity.get()},
              std::pair{"continue", settle->btn_Continue.get()}, std::pair{"guang", settle->guang.get()},
              std::pair{"lockGo", settle->lockGo.get()}, std::pair{"lock", settle->img_TileLock.get()}}) {
            if (part->activeSelf()) {
                shown += std::string(shown.empty() ? "" : " ") + name;
            }
        }
        return shown;
    }

    // Every click and show event sent, as [page, container, action, parameters].
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        // The file is read afresh on every call and holds one JSON object a line. Calls to other
        // methods are skipped, and the order of sending is kept.
        std::ifstream in(plugin->analytics().path());
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line);
            if (event["method"] == "logClickEventWithPage" || event["method"] == "logShowEventWithPage") {
                events.push_back(event["args"]);
            }
        }
        return events;
    }
    bool Sent(const std::string& page, const std::string& container, const std::string& action) const {
        for (const auto& args : Events()) {
            // dump() writes no spaces between elements, so the three names are matched as
            // neighbouring text, for example "card","window","show".
            if (args.dump().find("\"" + page + "\",\"" + container + "\",\"" + action + "\"") !=
                std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<OrbelSDK::Standin::StandinPlugin> plugin;
    const ActivityCFGDataAsset* activityTable = nullptr;
    std::shared_ptr<ActivityDataAsset> records;
    ActivityWindow* postcards = nullptr;
    ActivitySettleWindow* settle = nullptr;
    ActivityGetWindow* won = nullptr;
    GameWindow* play = nullptr;
};

// Anything but two numbers around one underscore gives no value: a missing half, a sign, a letter
// or a third part. The result window then has -1 for both its postcard and its tile.
TEST(ActivitySettleWindowSplit, ReadsThePostcardIdAndTileIndexJoinedByAnUnderscore) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> expected;
    };
    const Case cases[] = {{"7_2", std::pair{7, 2}}, {"13_0", std::pair{13, 0}}, {"40_15", std::pair{40, 15}},
                          {"7", std::nullopt},      {"7_", std::nullopt},       {"_2", std::nullopt},
                          {"7_x", std::nullopt},    {"7_-1", std::nullopt},     {"7_2_3", std::nullopt},
                          {"", std::nullopt},       {"Stage_1", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(ActivitySettleWindow::SplitCardTile(c.text), c.expected) << c.text;
    }
}

TEST_F(PostcardDialogsTest, TheResultWindowShowsWhatTheWinFlagAndTheTileAllow) {
    struct Case {
        const char* name;
        // Level id, win flag and "postcard_tile" text; the later elements may be left out.
        ObjectArray opening;
        const char* look;
        int cardID;
        int clickIndex;
    };
    // Winning needs both the flag and a readable tile: "703", true, "7" does not split, so it
    // looks not won, has no restart and leaves both ids at -1.
    const std::vector<Case> cases{
        {"won", {std::string("701"), true, std::string("7_2")}, "finish continue guang lockGo", 7, 2},
        {"left", {std::string("702"), false, std::string("7_1")}, "again restart back lock", 7, 1},
        {"no tile", {std::string("703"), true, std::string("7")}, "again back lock", -1, -1},
        // The play window's old single element: the window still offers the way back.
        {"level id alone", {std::string("703")}, "again back lock", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One window object serves all four cases, so an opening has to clear what the one before
        // set; the third must not keep 7 and 1 from the second.
        settle->OpenWindow(c.opening);
        EXPECT_TRUE(settle->IsOpen());
        EXPECT_EQ(SettleLook(), c.look);
        EXPECT_EQ(settle->cardID, c.cardID);
        EXPECT_EQ(settle->clickIndex, c.clickIndex);
        EXPECT_EQ(settle->txt_Finish->text(), "Piece uncovered!");
        EXPECT_EQ(settle->txt_Again->text(), "So close!");
        EXPECT_EQ(settle->txt_Restart->text(), "Try again");
        EXPECT_EQ(settle->txt_Activity->text(), "Back to event");
        EXPECT_EQ(settle->txt_Continue->text(), "Continue");
        settle->CloseWindow();
    }
    // The show event is sent with the action "win" whether or not the level was won, so the four
    // openings give four entries. The id is the postcard's, or -1 where no tile was read.
    std::vector<std::string> shows;
    for (const auto& args : Events()) {
        if (args[0] == "game_end_event" && args[2] == "win") {
            shows.push_back(args[3]);
        }
    }
    EXPECT_EQ(shows,
              (std::vector<std::string>{"[{\"id\":7}]", "[{\"id\":7}]", "[{\"id\":-1}]", "[{\"id\":-1}]"}));
}

TEST_F(PostcardDialogsTest, ContinueUncoversTheWonTileInThePostcardWindow) {
    // Set first, because the postcard window uncovers a tile only when its record says it is won.
    records->GetCardData(7)->GetCardChipLevel(0)->finishCount = 3;
    settle->Open({.levelID = "703", .isWin = true, .cardTile = "7_0"});
    Tap(settle->node(), "btn_Continue");
    EXPECT_FALSE(settle->IsOpen());
    RunTweens(0.6f);
    EXPECT_EQ(postcards->CentrePage()->txt_Progress->text(), "1/4");
    EXPECT_EQ(postcards->SelectedTile(), 1) << "the next unfinished tile";
    EXPECT_TRUE(Sent("game_end_event", "content", "continue"));
}

TEST_F(PostcardDialogsTest, BackKeepsTheTileSelectedAndRestartReplaysIt) {
    // Tile 2 is chosen by hand so that the check can tell a kept selection from the default, tile
    // 0.
    postcards->CentrePage()->ClickItem(2);
    ASSERT_EQ(postcards->SelectedTile(), 2);
    settle->Open({.levelID = "701", .isWin = false, .cardTile = "7_2"});
    Tap(settle->node(), "btn_Activity");
    EXPECT_FALSE(settle->IsOpen());
    EXPECT_EQ(postcards->SelectedTile(), 2);
    EXPECT_TRUE(postcards->obj_Start->activeSelf());
    EXPECT_TRUE(Sent("game_end_event", "content", "back"));

    settle->Open({.levelID = "701", .isWin = false, .cardTile = "7_2"});
    const int windows = opener.gameWindows;
    Tap(settle->node(), "btn_ReStart");
    EXPECT_FALSE(settle->IsOpen());
    EXPECT_EQ(opener.gameWindows, windows + 1) << "the open-postcard-level operation";
    EXPECT_TRUE(Sent("game_end_event", "content", "restart"));
}

TEST_F(PostcardDialogsTest, TheWonWindowShowsTheToolsAndSpringsInBeforeCollectTakesTaps) {
    struct Case {
        int undo;
        int help;
        const char* undoText;
        const char* helpText;
    };
    // A postcard that awards no undo uses shows "X0".
    for (const Case& c : {Case{0, 2, "X0", "X2"}, Case{3, 1, "X3", "X1"}}) {
        SCOPED_TRACE(c.undoText);
        won->OpenWindow({std::string("ui/postcard_7"), c.undo, c.help, 7});
        EXPECT_EQ(won->image_Source->spriteKey(), "ui/postcard_7");
        EXPECT_EQ(won->txt_GetUnDoCount->text(), c.undoText);
        EXPECT_EQ(won->txt_GetHelpCount->text(), c.helpText);
        EXPECT_EQ(won->txt_title->text(), "Postcard complete!");
        EXPECT_EQ(won->txt_GiftDes->text(), "Your rewards:");
        EXPECT_EQ(won->txt_Collect->text(), "Collect");
        EXPECT_FLOAT_EQ(won->group_Ani->alpha(), 0.0f);
        EXPECT_FLOAT_EQ(won->group_Ani->node().localScale().x, 0.0f);
        EXPECT_FLOAT_EQ(won->group_Collect->alpha(), 0.0f);
        EXPECT_FALSE(won->group_Collect->interactable());
        // The timeline of one opening: at about 0.2 s the panel is still hidden, at 0.8 s it is
        // full size while Collect is off, and at 1.4 s Collect takes taps.
        RunTweens(0.2f);
        EXPECT_FLOAT_EQ(won->group_Ani->alpha(), 0.0f) << "the panel waits a quarter second";
        RunTweens(0.6f);
        EXPECT_FLOAT_EQ(won->group_Ani->alpha(), 1.0f);
        EXPECT_NEAR(won->group_Ani->node().localScale().x, 1.0f, 1e-4f);
        EXPECT_FALSE(won->group_Collect->interactable()) << "collect comes at 1 s";
        RunTweens(0.6f);
        EXPECT_FLOAT_EQ(won->group_Collect->alpha(), 1.0f);
        EXPECT_TRUE(won->group_Collect->interactable());
        won->ClickCollect();
        EXPECT_FALSE(won->IsOpen());
    }
    EXPECT_TRUE(Sent("card", "window", "show"));
    EXPECT_TRUE(Sent("card", "content", "collect"));
}

TEST_F(PostcardDialogsTest, AnOpeningDuringTheSpringStartsItAgain) {
    won->Open({.picture = "ui/postcard_7", .undoCount = 1, .helpCount = 1, .cardID = 7});
    // At 0.9 s the first run is about to switch Collect on at 1 s. If the second opening did not
    // stop it, Collect would appear long before the new panel's own time.
    RunTweens(0.9f);
    won->Open({.picture = "ui/postcard_8", .undoCount = 3, .helpCount = 1, .cardID = 8});
    EXPECT_FLOAT_EQ(won->group_Ani->alpha(), 0.0f);
    EXPECT_FALSE(won->group_Collect->interactable());
    RunTweens(1.3f);
    EXPECT_TRUE(won->group_Collect->interactable());
    EXPECT_EQ(won->image_Source->spriteKey(), "ui/postcard_8");
}

TEST_F(PostcardDialogsTest, TheRuleWindowIsTheTowersWithThePostcardsFirstPage) {
    ActivityRuleWindow* rules = ActivityRuleWindow::Get();
    ASSERT_NE(rules, nullptr);
    // The cast gives both pointers the same type; different addresses show that postcards have
    // their own window object beside the tower's.
    EXPECT_NE(static_cast<TowerActivityRuleWindow*>(rules), TowerActivityRuleWindow::Get());
    rules->Open({});
    EXPECT_EQ(rules->txt_Des1->text(), "Postcard page one");
    EXPECT_EQ(rules->txt_Des2->text(), "Page two");
    EXPECT_EQ(rules->nowPage, 0);
    Tap(rules->node(), "obj_Next");
    RunTweens(0.3f);
    EXPECT_EQ(rules->nowPage, 1);
    rules->CloseWindow();
    rules->Open({});
    EXPECT_EQ(rules->nowPage, 0) << "always the first page";
    EXPECT_EQ(TowerActivityRuleWindow::Get()->txt_Des1->text(), "Tower page one");
}

// The play window playing a piece of postcard 7, with the result and time-up windows installed
// as the hand-overs the game installs.
class PostcardHandOverTest : public PostcardDialogsTest {
protected:
    void SetUp() override {
        PostcardDialogsTest::SetUp();
        InstallPostcardHandOver();
        InstallTimeUpWindow();
        records->GetCardData(7)->GetActivityProgress(4);
    }
    void TearDown() override {
        // The hand-overs are set through free functions and outlive this object; cleared here,
        // they cannot reach a later test.
        SetPostcardEndHandOver({});
        SetTimeUpHandOver({});
        PostcardDialogsTest::TearDown();
    }
    void LoadTwoSpots() {
        auto level =
            engine::Template::load(testsupport::sourceDir().string() + "/tests/game/play/ClickArea_Two.json");
        ASSERT_TRUE(level.ok());
        play->game->StartGame(level.result->instantiate(scene));
    }
    void WinLevel() {
        // Reports the found differences straight to the play window, one id at a time up to
        // targetScore, so no spot has to be touched. A level has to be running.
        for (int id = 0; id < play->targetScore; ++id) {
            play->OnGameChange(DifferenceEvent::OnClickDifference,
                               {std::vector<engine::Vec3>{{300, 600, 0}, {300, 1400, 0}}, 0, id});
        }
    }
    void RunFor(float seconds) {
        // The 1e-4 keeps rounding in the sum from adding a frame: 0.5 s is meant to be 30 frames,
        // not 31.
        for (float t = 0.0f; t + 1e-4f < seconds; t += kFrame) {
            testsupport::stepFrame(scene, engine::FrameClock::current(), kFrame);
        }
    }
    void PlayPiece(int index) {
        // `index` is the tile. Half a second of frames is run after the level is loaded, before a
        // test acts on it.
        play->Open(GameWindowOpening::Postcard(7, index));
        ASSERT_TRUE(play->IsOpen());
        LoadTwoSpots();
        RunFor(0.5f);
    }
};

TEST_F(PostcardHandOverTest, TheThirdWinOpensTheWonResultOverThePostcardWindow) {
    PlayPiece(1);
    // A tile takes three won levels. PlayPiece() has loaded the first one, so the loop loads only
    // the second and third, then wins and gives the play window 2 s to move on.
    for (int level = 0; level < 3; ++level) {
        EXPECT_FALSE(settle->IsOpen()) << "no result window before level " << level + 1 << " is won";
        if (level > 0) {
            LoadTwoSpots();
        }
        WinLevel();
        RunFor(2.0f);
    }
    EXPECT_FALSE(play->IsOpen());
    ASSERT_TRUE(settle->IsOpen());
    EXPECT_EQ(SettleLook(), "finish continue guang lockGo");
    EXPECT_EQ(settle->cardID, 7);
    EXPECT_EQ(settle->clickIndex, 1);
    EXPECT_TRUE(postcards->IsOpen());
    // The test sets no finish count itself: 1/4 shows that the three wins were recorded while the
    // piece was played.
    Tap(settle->node(), "btn_Continue");
    RunTweens(0.6f);
    EXPECT_EQ(postcards->CentrePage()->txt_Progress->text(), "1/4");
}

TEST_F(PostcardHandOverTest, LeavingALevelOpensTheResultNotWon) {
    PlayPiece(3);
    WinLevel();
    RunFor(2.0f);
    ASSERT_TRUE(play->IsOpen()) << "the piece's second level";
    play->Mode()->OnLeave();
    EXPECT_FALSE(play->IsOpen());
    ASSERT_TRUE(settle->IsOpen());
    EXPECT_EQ(SettleLook(), "again restart back lock");
    EXPECT_EQ(settle->cardID, 7);
    EXPECT_EQ(settle->clickIndex, 3);
    EXPECT_EQ(records->GetCardData(7)->GetCardChipLevel(3)->finishCount, 1) << "the won level stays won";
}

TEST_F(PostcardHandOverTest, AClockThatRunsOutOffersTheTimeUpWindowAndGivingUpTheResultNotWon) {
    PlayPiece(2);
    // Cuts the clock short so that it runs out within the 0.2 s that follow.
    play->clock.totalTime = 0.05f;
    RunFor(0.2f);
    ASSERT_TRUE(ActivityOutTimesWindow::Get()->IsOpen());
    // The result waits for the player's answer to the time-up offer; closing that window counts as
    // giving up and opens the result as not won.
    EXPECT_FALSE(settle->IsOpen());
    EXPECT_TRUE(ActivityOutTimesWindow::Get()->obj_Close->activeSelf());
    Tap(ActivityOutTimesWindow::Get()->node(), "obj_Close");
    EXPECT_FALSE(ActivityOutTimesWindow::Get()->IsOpen());
    EXPECT_FALSE(play->IsOpen());
    ASSERT_TRUE(settle->IsOpen());
    EXPECT_EQ(SettleLook(), "again restart back lock");
    EXPECT_EQ(settle->clickIndex, 2);
}

TEST_F(PostcardHandOverTest, OnlyAPostcardLevelsTimeUpWindowCanBeClosed) {
    auto tower = std::make_shared<ActivityTowerDataInfo>();
    tower->towers.push_back(std::make_shared<ActivityTowerData>(1, ActivityTowerInfo("T1", "", "0,1", "")));
    ActivityOutTimesWindow* timeUp = ActivityOutTimesWindow::Get();
    timeUp->OpenWindow({GameType::Activity, ActivityType::Tower, tower});
    EXPECT_FALSE(timeUp->obj_Close->activeSelf());
    // The extra values depend on the type: the tower data above, the postcard id and tile here.
    // Reopening the same window shows that the close button comes back and is not left hidden.
    timeUp->OpenWindow({GameType::Activity, ActivityType::Card, 7, 0});
    EXPECT_TRUE(timeUp->obj_Close->activeSelf());
}

TEST_F(PostcardHandOverTest, WithoutTheHandOverAnEndedPieceOnlyClosesThePlayWindow) {
    // Clears what SetUp() installed, before the piece is played. An empty hand-over is allowed:
    // the play window closes and no result follows.
    SetPostcardEndHandOver({});
    PlayPiece(0);
    play->Mode()->OnLeave();
    EXPECT_FALSE(play->IsOpen());
    EXPECT_FALSE(settle->IsOpen());
}

} // namespace
