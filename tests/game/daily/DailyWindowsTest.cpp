/*
 * Takes the windows around a daily turn through their steps: the result window after a win, the
 * rewards window it may open, the welcome pages, the trophy window and the hand-over from the play
 * window. A test sets the turns won of a day, opens a window with that day's record and lets
 * RunFor play the fill before it taps, because the result window's buttons wait for it. Get()
 * hands out a window that keeps its state between openings, so a test that opens one repeatedly
 * closes it in between.
 */
#include "DailyFixture.h"

#include "TestPaths.h"
#include "engine/scene/Template.h"
#include "game/core/CoreBehaviours.h"
#include "game/daily/DailyChallangeGetTrophyWindow.h"
#include "game/daily/DailyHandOver.h"
#include "game/daily/DailySettleWindow.h"
#include "game/daily/WelcomeDailyChallangeWindow.h"
#include "game/play/GameWindow.h"
#include "game/play/PlayMode.h"
#include "game/play/RewardsGetWindow.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using VantyrGame::DailySettleWindow;

class DailyWindowsTest : public dailytest::DailyFixture {
protected:
    // The play behaviours are registered ahead of the base SetUp, which makes the game scene and
    // the main window. DailyHandOverTest puts the core behaviours in front of both; keep that
    // order.
    void SetUp() override {
        VantyrGame::Games::RegisterPlayBehaviours();
        DailyFixture::SetUp();
        player = manager->GetDataManager().GetSaveDataAsset<VantyrGame::PlayerDataAsset>();
    }
    // Asks for the whole chain of parents: a part that is switched on inside a hidden group counts
    // as hidden, which is what a player would see.
    static bool Shown(const engine::NodeRef& node) { return node && node->activeInHierarchy(); }
    template <class T> static bool Shown(const engine::ComponentRef<T>& part) {
        return part && part->node().activeInHierarchy();
    }
    // The record the manager itself holds, so a count written here is what the windows read when
    // they open.
    std::shared_ptr<VantyrGame::PlayerDataAsset> player;
};

// One state of the result window. turnsWon includes the win that has just been made, so it runs
// from 1 to 3, and 3 means the day is complete.
struct TurnCase {
    const char* name;
    const char* day;
    int turnsWon;
    const char* progressText; // empty when the day is complete
    const char* finishedText;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of the case in its
// messages instead of the raw bytes of the struct.
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class DailySettleTurnTest : public DailyWindowsTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(DailySettleTurnTest, ShowsTheTurnsOrTheFinishedDayWithItsButtons) {
    const TurnCase& c = GetParam();
    SetTurns(c.day, c.turnsWon);
    // One win is short of the three that complete the first gift cycle, so no rewards window comes
    // between the fill and the buttons.
    player->completedGameCount = 1;
    DailySettleWindow* window = DailySettleWindow::Get();
    ASSERT_NE(window, nullptr);
    window->Open({levels->GetDailyLevelData(c.day), 42.5f});
    const bool complete = c.turnsWon == 3;
    EXPECT_EQ(Shown(window->txt_ProgressState), !complete);
    if (!complete) {
        EXPECT_EQ(window->txt_ProgressState->text(), c.progressText);
    }
    EXPECT_EQ(Shown(window->txt_Congratulations), complete);
    EXPECT_EQ(Shown(window->txt_ChallangeFinished), complete);
    // The finished text is filled in for an incomplete day too; there it is only hidden.
    EXPECT_EQ(window->txt_ChallangeFinished->text(), c.finishedText);
    EXPECT_FALSE(window->buttomGroup->interactable()) << "the buttons wait for the fill";
    RunFor(0.5f);
    // Half a second in, the fill is halfway to its target: with two turns won the target is 2/3
    // and about 0.333 is expected. The tolerance covers a frame or two of difference.
    EXPECT_NEAR(window->img_IconFill->fillAmount(), c.turnsWon / 3.0f * 0.5f, 0.03f);
    RunFor(0.85f);
    // After 1.35 seconds in all the fill stands at its target and the buttons react.
    EXPECT_FLOAT_EQ(window->img_IconFill->fillAmount(), c.turnsWon / 3.0f);
    EXPECT_TRUE(window->buttomGroup->interactable());
    // An unfinished day offers the next turn and the way back, a finished one only Collect.
    EXPECT_EQ(Shown(window->obj_NewState), !complete);
    EXPECT_EQ(Shown(window->obj_BackToChallange), !complete);
    EXPECT_EQ(Shown(window->obj_Collect), complete);
    EXPECT_EQ(Shown(window->guang), complete);
}

// Three cases use the same day with one, two and three turns; the last one takes another month and
// a day of two digits to check how the text is put together.
INSTANTIATE_TEST_SUITE_P(
    DailyWindows, DailySettleTurnTest,
    ::testing::Values(TurnCase{"first turn", "20240305", 1, "1/3", "March 5 done"},
                      TurnCase{"second turn", "20240305", 2, "2/3", "March 5 done"},
                      TurnCase{"third turn, the fifth", "20240305", 3, "", "March 5 done"},
                      TurnCase{"third turn, the twelfth", "20240212", 3, "", "February 12 done"}),
    testsupport::CaseName{});

TEST_F(DailyWindowsTest, AWinThatCompletesAGiftCycleOpensTheRewardsWindowOnAnyTurn) {
    // Once with a day left open and once with a finished one, since the gift depends on the count
    // of wins and not on the day.
    for (int turns : {1, 3}) {
        SetTurns("20240305", turns);
        // The first gift cycle is three wins long: the third win completes it.
        player->completedGameCount = 0;
        while (player->GetNowGameCountProgress() < 1.0f) {
            ++player->completedGameCount;
        }
        auto* gift = VantyrGame::Games::RewardsGetWindow::Get();
        ASSERT_NE(gift, nullptr);
        // The rewards window may still be open from the pass before; closed here, it can only be
        // open below because this pass opened it.
        gift->CloseWindow();
        DailySettleWindow* window = DailySettleWindow::Get();
        window->Open({levels->GetDailyLevelData("20240305"), 10.0f});
        // The closed box shows when the window opens and gives way to the open one by the time the
        // rewards window is up.
        EXPECT_TRUE(Shown(window->img_Box));
        RunFor(1.4f);
        EXPECT_TRUE(gift->IsOpen()) << turns;
        ASSERT_EQ(gift->rewardsDictionary.size(), 1u);
        EXPECT_EQ(gift->rewardsDictionary[0], (std::pair<int, int>{0, 2}));
        EXPECT_TRUE(Shown(window->img_BoxOpen));
        EXPECT_FALSE(Shown(window->img_Box));
        window->CloseWindow();
    }
}

TEST_F(DailyWindowsTest, CollectLandsTheMedalOnTheDaysCell) {
    SetTurns("20240310", 3);
    DailySettleWindow* window = DailySettleWindow::Get();
    window->Open({levels->GetDailyLevelData("20240310"), 10.0f});
    // 1.4 seconds is past the fill, when the buttons react; an earlier tap would come while they
    // still wait.
    RunFor(1.4f);
    Tap(*window->obj_Collect);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(main->nowMainUIType, VantyrGame::MainUIType::Daily);
    // The medal is still on its way here: the icon shows, and the cell and the count change only
    // when it lands about a second later.
    EXPECT_TRUE(page->Middle()->img_Icon->activeSelf());
    RunFor(1.1f);
    EXPECT_EQ(CellOfDay(10).selectState, VantyrGame::SelectState::UnSelect_Finish);
    EXPECT_EQ(page->Middle()->txt_MouthProgress->text(), "1/31");
}

TEST_F(DailyWindowsTest, NextTurnClosesAndStartsTheSameDay) {
    SetTurns("20240310", 1);
    DailySettleWindow* window = DailySettleWindow::Get();
    window->Open({levels->GetDailyLevelData("20240310"), 10.0f});
    RunFor(1.4f);
    Tap(*window->obj_NewState);
    EXPECT_FALSE(window->IsOpen());
    // The result window closes with the tap, but the play window is looked for only after a second
    // of frames.
    RunFor(1.0f);
    EXPECT_EQ(opener.gameWindows, 1);
}

TEST_F(DailyWindowsTest, TheWelcomeClosesAtTheSecondContinueAndNeverSwipesPastItsLastPage) {
    auto* welcome = VantyrGame::WelcomeDailyChallangeWindow::Get();
    ASSERT_NE(welcome, nullptr);
    welcome->Open({});
    // As on the calendar page, true asks about going back and false about going on.
    EXPECT_FALSE(welcome->JudgeIsCanDrge(true)) << "no page before the first";
    EXPECT_TRUE(welcome->JudgeIsCanDrge(false));
    EXPECT_TRUE(welcome->points[0]->findDescendant("img_On")->activeSelf());
    Tap(*welcome->obj_Continue);
    EXPECT_TRUE(welcome->IsOpen());
    // Gives the page turn time to end; the page number, the dots and the panel positions are read
    // after it.
    RunFor(0.3f);
    EXPECT_EQ(welcome->nowPage, 1);
    EXPECT_FALSE(welcome->points[0]->findDescendant("img_On")->activeSelf());
    EXPECT_TRUE(welcome->points[1]->findDescendant("img_On")->activeSelf());
    EXPECT_FALSE(welcome->JudgeIsCanDrge(false)) << "no page after the last";
    // The second page (the panel holding the second text) is the one in view.
    EXPECT_EQ(welcome->rects_Pages[1]->name(), "rect_Page2");
    EXPECT_FLOAT_EQ(welcome->rects_Pages[1]->localPosition().x, 0.0f);
    // On the last page a swipe on is refused before any animation starts, whereas Continue on that
    // page closes the window.
    welcome->OnRight();
    EXPECT_FALSE(welcome->isAni);
    EXPECT_EQ(welcome->nowPage, 1);
    Tap(*welcome->obj_Continue);
    EXPECT_FALSE(welcome->IsOpen());
}

TEST_F(DailyWindowsTest, TheTrophyWindowNamesTheMonthAndCollectsOnATap) {
    auto* trophy = VantyrGame::DailyChallangeGetTrophyWindow::Get();
    ASSERT_NE(trophy, nullptr);
    // The window is told the picture and the month by its caller: the key is shown as given, and
    // year and month only go into the text.
    trophy->OpenWindow({std::string("ui/trophy_2024_02"), 2024, 2});
    EXPECT_TRUE(trophy->IsOpen());
    EXPECT_EQ(trophy->img_Trophy->spriteKey(), "ui/trophy_2024_02");
    EXPECT_EQ(trophy->txt_Title->text(), "Well done");
    EXPECT_EQ(trophy->txt_Collect->text(), "Collect");
    EXPECT_EQ(trophy->txt_txt_ChallangeFinished->text(), "All of February 2024");
    Tap(*trophy->obj_Click);
    EXPECT_FALSE(trophy->IsOpen());
}

// A won daily turn in the play window, with the daily result window installed as its hand-over.
class DailyHandOverTest : public DailyWindowsTest {
protected:
    // The daily hand-over is installed last, once the manager, the scene and the main window
    // exist.
    void SetUp() override {
        VantyrGame::RegisterCoreBehaviours();
        DailyWindowsTest::SetUp();
        VantyrGame::InstallDailyHandOver();
    }
    // The factory is not part of the fixture and would outlive it; an empty one keeps later tests
    // in the same process from getting the daily mode.
    void TearDown() override {
        VantyrGame::Games::SetPlayModeFactory(VantyrGame::Games::PlayModeKind::Daily, {});
        DailyWindowsTest::TearDown();
    }
};

TEST_F(DailyHandOverTest, AWonTurnOpensTheResultWindowWithTheDayAndClosesThePlayWindow) {
    // One turn is won beforehand, so the win below makes it two and the result must read 2/3.
    SetTurns("20240315", 1);
    auto* play = VantyrGame::Games::GameWindow::Get();
    ASSERT_NE(play, nullptr);
    play->Open(VantyrGame::Games::GameWindowOpening::Daily("20240315"));
    auto level =
        engine::Template::load(testsupport::sourceDir().string() + "/tests/game/play/ClickArea_Two.json");
    ASSERT_TRUE(level.ok());
    // The level comes from a small test template and is handed to the game directly, which leaves
    // the loading of a real level out of the test.
    play->game->StartGame(level.result->instantiate(scene));
    RunFor(2.0f);
    // Reports as found as many differences as the level asks for, with a new id for each one; the
    // last report brings the win.
    for (int id = 0; id < play->targetScore; ++id) {
        play->OnGameChange(VantyrGame::Games::DifferenceEvent::OnClickDifference,
                           {std::vector<engine::Vec3>{{300, 600, 0}, {300, 1400, 0}}, 0, id});
    }
    RunFor(2.5f);
    DailySettleWindow* result = DailySettleWindow::Get();
    ASSERT_TRUE(result->IsOpen());
    EXPECT_FALSE(play->IsOpen());
    // Compares the record itself and not just its values: the result window works on the very day
    // the save holds, so the new count is seen on both sides.
    EXPECT_EQ(result->dayLevel, levels->GetDailyLevelData("20240315"));
    EXPECT_EQ(result->dayLevel->finishCount, 2);
    EXPECT_EQ(result->txt_ProgressState->text(), "2/3");
}

} // namespace
