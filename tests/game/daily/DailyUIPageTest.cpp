/*
 * Checks the calendar page of the Daily tab with the local clock held at 10:00 on 15 March 2024.
 * The tests write turns won into the save, redraw the page with Flash or let an animation do it,
 * tap cells and arrows, and read back cell states, texts and buttons. A change to the save alone
 * does not reach the page, so the order is save, redraw, look. Animations move only while RunFor
 * steps the scene and the tweens, which lets a test look at the page before, during and after one.
 */
#include "DailyFixture.h"

#include "engine/ui/RectMask.h"

#include "game/daily/DailyChallangeGetTrophyWindow.h"
#include "game/daily/GameTimeAndSourceManager.h"
#include "game/daily/WelcomeDailyChallangeWindow.h"
#include "game/data/PlayerSpecialFlags.h"

#include <gtest/gtest.h>

namespace {

using VantyrGame::SelectState;

class DailyUIPageTest : public dailytest::DailyFixture {
protected:
    // An empty reference counts as not shown. Only the node's own switch is read, so the answer
    // does not depend on whether the Daily tab is the one in view.
    bool Shown(const engine::NodeRef& node) const { return node && node->activeSelf(); }
    bool FinishShown() const { return page->txt_Finish->node().activeSelf(); }
};

TEST_F(DailyUIPageTest, OpensOnTodaysMonthWithLaterDaysLockedAndTodaySelected) {
    auto* months = VantyrGame::GameTimeAndSourceManager::Instance();
    ASSERT_NE(months, nullptr);
    // The table runs to December 2024, but the offered months end with the month of "now"; the
    // first one is the table's first, June 2022.
    EXPECT_EQ(months->Range(), (VantyrGame::OfferedMonths{2022, 6, 2024, 3}));
    EXPECT_EQ(page->nowYear, 2024);
    EXPECT_EQ(page->nowMouth, 3);
    EXPECT_EQ(page->Middle()->txt_Mouth->text(), "March");
    EXPECT_EQ(page->Middle()->txt_Year->text(), "2024");
    EXPECT_EQ(page->Middle()->txt_MouthProgress->text(), "0/31");
    EXPECT_EQ(page->Middle()->node().name(), "mouthItem_Now");
    // Locking starts the day after "now": the 15th is still playable, the 16th is not.
    for (int day = 16; day <= 31; ++day) {
        EXPECT_EQ(CellOfDay(day).selectState, SelectState::UnSlelect_Limt) << day;
    }
    EXPECT_EQ(CellOfDay(14).selectState, SelectState::UnSelect_NoValue);
    EXPECT_EQ(CellOfDay(15).selectState, SelectState::Select_NoValue);
    EXPECT_EQ(page->nowChooseLevelID, "20240315");
    // The start button and the finished text exclude each other: a selected day that can still be
    // played shows the button.
    EXPECT_TRUE(Shown(page->obj_Start));
    EXPECT_FALSE(FinishShown());
    EXPECT_FALSE(page->group_R->interactable()) << "no later month is offered";
    EXPECT_TRUE(page->group_L->interactable());
    // The left panel is February, drawn ahead with its default day marked.
    EXPECT_EQ(page->mouthInfo[0]->setMouth, 2);
    // 2024 is a leap year, so the default day of February, its last, is the 29th.
    EXPECT_EQ(page->mouthInfo[0]->CellOfDay(29)->selectState, SelectState::Select_NoValue);
    // Cells 0 to 4 are blank: March 2024 starts on a Friday.
    EXPECT_EQ(page->Middle()->dayItems[4]->selectState, SelectState::None);
    // The weeks start on Sunday, so a cell's index in March 2024 is the day plus 4: day 1 is at
    // index 5, day 15 at index 19.
    EXPECT_EQ(page->Middle()->dayItems[5]->day, 1);
    EXPECT_FALSE(page->Middle()->dayItems[4]->obj_OnClick->activeSelf());
}

TEST_F(DailyUIPageTest, BlankAndLockedCellsChangeNothing) {
    auto& blank = *page->Middle()->dayItems[0];
    auto& locked = CellOfDay(20);
    // OnClickDayItem takes the index of the cell, not the day of the month. The locked cell is
    // tried both by this call and by a tap on its node, so the refusal has to hold on either way
    // in.
    page->Middle()->OnClickDayItem(blank.index);
    page->Middle()->OnClickDayItem(locked.index);
    Tap(*locked.obj_OnClick);
    EXPECT_EQ(page->nowChooseLevelID, "20240315");
    EXPECT_EQ(CellOfDay(15).selectState, SelectState::Select_NoValue);
    EXPECT_EQ(locked.selectState, SelectState::UnSlelect_Limt);
    EXPECT_EQ(blank.selectState, SelectState::None);
}

TEST_F(DailyUIPageTest, SelectingMovesTheMarkAndAFinishedDayShowsTheFinishedText) {
    SetTurns("20240310", 3);
    SetTurns("20240311", 1);
    // SetTurns only writes to the save; without this redraw the cells would keep the states they
    // got when the page was set up.
    page->Flash();
    EXPECT_EQ(CellOfDay(10).selectState, SelectState::UnSelect_Finish);
    EXPECT_EQ(CellOfDay(11).selectState, SelectState::UnSelect_HaveValue);
    EXPECT_FLOAT_EQ(CellOfDay(11).progress, 1.0f / 3.0f);
    // Only days with all three turns won are counted: the 10th is, the 11th with one turn is not.
    EXPECT_EQ(page->Middle()->txt_MouthProgress->text(), "1/31");

    Tap(*CellOfDay(10).obj_OnClick);
    EXPECT_EQ(CellOfDay(10).selectState, SelectState::Select_Finish);
    // A month has one marked cell at a time: the cell that loses the mark goes back to the
    // unselected form of its own state, here without value, below finished.
    EXPECT_EQ(CellOfDay(15).selectState, SelectState::UnSelect_NoValue);
    EXPECT_EQ(page->nowChooseLevelID, "20240310");
    EXPECT_TRUE(FinishShown());
    EXPECT_FALSE(Shown(page->obj_Start));

    Tap(*CellOfDay(11).obj_OnClick);
    EXPECT_EQ(CellOfDay(11).selectState, SelectState::Select_HaveValue);
    EXPECT_EQ(CellOfDay(10).selectState, SelectState::UnSelect_Finish);
    EXPECT_FALSE(FinishShown());
    EXPECT_TRUE(Shown(page->obj_Start));
}

// A day partly played shows how far, as the home page's daily card does: its arc and "1/3" or
// "2/3" inside the cell, selected or not; today selected with a turn won too.
TEST_F(DailyUIPageTest, APartlyPlayedDayShowsItsTurnsWonInsideItsCell) {
    SetTurns("20240311", 1);
    SetTurns("20240312", 2);
    // The 15th is selected by default, so this day covers the selected look and the other two the
    // unselected one.
    SetTurns("20240315", 1);
    page->Flash();
    const struct {
        int day;
        const char* turns;
    } days[] = {{11, "1/3"}, {12, "2/3"}, {15, "1/3"}};
    for (const auto& d : days) {
        SCOPED_TRACE("day " + std::to_string(d.day));
        auto& cell = CellOfDay(d.day);
        // The number of the state is part of the name of the child that draws it, so the order of
        // the SelectState values and the names of the obj_State nodes have to change together.
        const int state = static_cast<int>(cell.selectState);
        ASSERT_TRUE(cell.selectState == SelectState::UnSelect_HaveValue ||
                    cell.selectState == SelectState::Select_HaveValue);
        engine::Node* look = cell.node().findDescendant("obj_State" + std::to_string(state));
        ASSERT_NE(look, nullptr);
        engine::Node* turns = look->findDescendant("txt_Turns");
        ASSERT_NE(turns, nullptr);
        EXPECT_TRUE(look->activeSelf()) << "the look of its state shows";
        EXPECT_TRUE(turns->activeSelf());
        EXPECT_EQ(turns->get<engine::Text>()->text(), d.turns);
        // Both boxes are taken in canvas coordinates, which makes them comparable although the
        // label sits deeper in the tree than the look. One edge is allowed a single unit of
        // overhang.
        const engine::Rect label = engine::ui::canvasBounds(*turns);
        const engine::Rect box = engine::ui::canvasBounds(*look);
        EXPECT_GE(label.x, box.x);
        EXPECT_LE(label.x + label.width, box.x + box.width);
        EXPECT_GE(label.y, box.y);
        EXPECT_LE(label.y + label.height, box.y + box.height + 1.0f);
        EXPECT_TRUE(look->findDescendant("img_Progress")->activeSelf());
    }
    EXPECT_EQ(CellOfDay(15).selectState, SelectState::Select_HaveValue) << "today, selected";
}

TEST_F(DailyUIPageTest, AMonthWithEveryPlayableDayFinishedSelectsNothing) {
    // With the first 15 days finished and the other 16 locked, no day is left that could be the
    // default.
    for (int day = 1; day <= 15; ++day) {
        SetTurns(VantyrGame::TimeHelper::CombineLevelID(2024, 3, day), 3);
    }
    page->Flash();
    EXPECT_TRUE(page->nowChooseLevelID.empty());
    EXPECT_TRUE(FinishShown());
    EXPECT_FALSE(Shown(page->obj_Start));
    // The total counts the locked days as well, hence 31 and not 15.
    EXPECT_EQ(page->Middle()->txt_MouthProgress->text(), "15/31");
    // The start button does nothing without a selected day.
    const int opened = opener.gameWindows;
    Tap(*page->obj_Start);
    // A second of frames gives a delayed opening time to happen; checking right after the tap
    // would pass even if a window were on its way.
    RunFor(1.0f);
    EXPECT_EQ(opener.gameWindows, opened);
}

TEST_F(DailyUIPageTest, TheStartButtonOpensTheSelectedDay) {
    Tap(*CellOfDay(12).obj_OnClick);
    Tap(*page->obj_Start);
    // The window is counted after a second of frames, not straight after the tap.
    RunFor(1.0f);
    EXPECT_EQ(opener.gameWindows, 1);
}

TEST_F(DailyUIPageTest, AnArrowTurnsToTheEarlierMonthAndASecondTurnMeanwhileIsIgnored) {
    Tap(*page->obj_Left);
    EXPECT_TRUE(page->isAni);
    // Neither call may be queued or change the target while isAni is set: the turn still ends on
    // February, not on January or back on March.
    page->OnLeft();
    page->OnRight();
    // The extra 0.05 seconds are three frames, so that rounding in the frame steps cannot leave
    // the turn just short of its end.
    RunFor(VantyrGame::DailyUIPage::kTurnSeconds + 0.05f);
    EXPECT_FALSE(page->isAni);
    EXPECT_EQ(page->nowMouth, 2);
    EXPECT_EQ(page->nowYear, 2024);
    // After a turn the three panels are in order again: the one in the middle carries the name
    // mouthItem_Now and stands at 0, its neighbours stand 1080 to either side and already show
    // January and March.
    EXPECT_EQ(page->Middle()->setMouth, 2);
    EXPECT_EQ(page->Middle()->node().name(), "mouthItem_Now");
    EXPECT_FLOAT_EQ(page->Middle()->node().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(page->mouthInfo[0]->node().localPosition().x, -1080.0f);
    EXPECT_FLOAT_EQ(page->mouthInfo[2]->node().localPosition().x, 1080.0f);
    EXPECT_EQ(page->mouthInfo[0]->setMouth, 1);
    EXPECT_EQ(page->mouthInfo[2]->setMouth, 3);
    // A past month: its last day is the default and nothing is locked.
    EXPECT_EQ(page->nowChooseLevelID, "20240229");
    EXPECT_EQ(CellOfDay(29).selectState, SelectState::Select_NoValue);
    // March is now a later month on offer, so the right arrow works again. Its alpha is checked
    // only after another 0.3 seconds.
    EXPECT_TRUE(page->group_R->interactable());
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(page->group_R->alpha(), 1.0f);
}

TEST_F(DailyUIPageTest, TurningStopsAtTheFirstOfferedMonth) {
    // Writing the month and redrawing jumps straight to July 2022, which would otherwise take 20
    // turns from March 2024.
    page->nowYear = 2022;
    page->nowMouth = 7;
    page->Flash();
    // The argument gives the direction: true asks about the earlier month, false about the later
    // one.
    EXPECT_TRUE(page->JudgeIsCanDrage(true));
    page->OnLeft();
    RunFor(0.3f);
    EXPECT_EQ(page->nowMouth, 6);
    EXPECT_FALSE(page->JudgeIsCanDrage(true));
    EXPECT_TRUE(page->JudgeIsCanDrage(false));
    page->OnLeft();
    // At the limit the call does not even start an animation, so no later turn is held up by it.
    EXPECT_FALSE(page->isAni);
    EXPECT_EQ(page->nowMouth, 6);
    EXPECT_FALSE(page->group_L->interactable());
}

TEST_F(DailyUIPageTest, ALandedMedalFinishesTheCellAndCountsTheMonth) {
    SetTurns("20240312", 3);
    // The save already holds the finished day, yet the page keeps its old count and cell until the
    // medal lands. A redraw before that would give the result away early.
    page->GetMedalAni(2024, 3, 12, {540, 900, 0});
    EXPECT_EQ(page->Middle()->txt_MouthProgress->text(), "0/31");
    EXPECT_EQ(CellOfDay(12).selectState, SelectState::UnSelect_NoValue);
    EXPECT_TRUE(page->Middle()->img_Icon->activeSelf());
    RunFor(1.05f);
    EXPECT_EQ(page->Middle()->txt_MouthProgress->text(), "1/31");
    EXPECT_EQ(CellOfDay(12).selectState, SelectState::UnSelect_Finish);
    EXPECT_FALSE(page->Middle()->img_Icon->activeSelf());
    EXPECT_EQ(page->nowChooseLevelID, "20240315") << "the default day is selected again";
    auto* trophy = VantyrGame::DailyChallangeGetTrophyWindow::Get();
    ASSERT_NE(trophy, nullptr);
    // One finished day of 31 does not complete the month, so no trophy follows the medal.
    EXPECT_FALSE(trophy->IsOpen());
}

TEST_F(DailyUIPageTest, TheLastDayOfAMonthOpensTheTrophyWindowWithTheEarnedTrophy) {
    for (int day = 1; day <= 29; ++day) {
        SetTurns(VantyrGame::TimeHelper::CombineLevelID(2024, 2, day), 3);
    }
    // The medal is for the 14th while all 29 days are finished: what counts is that no day of the
    // month is missing, not that the last date was played. The call also switches to the Daily tab
    // and turns the page to February.
    main->ShowDailyGetAni("20240214", {540, 900, 0});
    EXPECT_EQ(main->nowMainUIType, VantyrGame::MainUIType::Daily);
    EXPECT_EQ(page->nowMouth, 2);
    EXPECT_EQ(page->Middle()->img_plate->spriteKey(), "ui/trophy_2024_02_locked");
    // Together with the next wait this pins the opening of the trophy window between 2.6 and 2.8
    // seconds after the call.
    RunFor(2.6f);
    EXPECT_FALSE(VantyrGame::DailyChallangeGetTrophyWindow::Get()->IsOpen());
    RunFor(0.2f);
    auto* trophy = VantyrGame::DailyChallangeGetTrophyWindow::Get();
    ASSERT_TRUE(trophy->IsOpen());
    EXPECT_EQ(trophy->img_Trophy->spriteKey(), "ui/trophy_2024_02");
    EXPECT_EQ(trophy->txt_txt_ChallangeFinished->text(), "All of February 2024");
    RunFor(0.4f);
    // The plate showed the locked trophy at the start and has the earned one by 3.2 seconds, while
    // the trophy window is still open.
    EXPECT_EQ(page->Middle()->img_plate->spriteKey(), "ui/trophy_2024_02");
    EXPECT_EQ(page->Middle()->txt_MouthProgress->text(), "29/29");
    EXPECT_TRUE(FinishShown()) << "nothing is left to play in February";
}

TEST_F(DailyUIPageTest, TheFirstChoiceOfTheDailyTabOpensTheWelcomeOnce) {
    auto special = manager->GetDataManager().GetSaveDataAsset<VantyrGame::SpecialGameDataAsset>();
    // The flag is part of the saved data; the rest of the test means something only if it starts
    // out false.
    ASSERT_FALSE(special->isHaveChooseDailyChallangePage);
    main->OnHomeSelectChange(VantyrGame::MainUIType::Daily);
    auto* welcome = VantyrGame::WelcomeDailyChallangeWindow::Get();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->IsOpen());
    EXPECT_TRUE(special->isHaveChooseDailyChallangePage);
    welcome->CloseWindow();
    // Going to Home first makes the next call a real change of tab, so it is the flag that keeps
    // the welcome closed.
    main->OnHomeSelectChange(VantyrGame::MainUIType::Home);
    main->OnHomeSelectChange(VantyrGame::MainUIType::Daily);
    EXPECT_FALSE(welcome->IsOpen());
    EXPECT_EQ(main->nowMainUIType, VantyrGame::MainUIType::Daily);
}

TEST_F(DailyUIPageTest, TheTrophiesFollowTheOfferedMonths) {
    auto* months = VantyrGame::GameTimeAndSourceManager::Instance();
    // Trophies cover the whole table, 7 + 12 + 12 months, unlike Range, which stops at the current
    // month.
    EXPECT_EQ(months->trophy_Have.size(), 31u) << "June 2022 to December 2024";
    // The index is the number of months since June 2022: two years and two months give 24 + 2 = 26
    // for August 2024.
    EXPECT_EQ(months->trophy_Have[26], "ui/trophy_2024_08");
    // The third argument tells whether the trophy is earned; the fourth picks the dim picture of
    // an earned one.
    EXPECT_EQ(months->BaseYearMouthGetTrophy(2024, 8, true, false), "ui/trophy_2024_08");
    EXPECT_EQ(months->BaseYearMouthGetTrophy(2024, 8, false, false), "ui/trophy_2024_08_locked");
    EXPECT_EQ(months->BaseYearMouthGetTrophy(2024, 8, true, true), "ui/trophy_2024_08_dim");
    // May 2022 lies before the first month and gives an empty key. The log is muted just for this
    // call, and since EXPECT does not leave the test on a failure, the line that unmutes it is
    // still reached.
    engine::log::setStderrMuted(true);
    EXPECT_EQ(months->BaseYearMouthGetTrophy(2022, 5, true, false), "");
    engine::log::setStderrMuted(false);
}

} // namespace
