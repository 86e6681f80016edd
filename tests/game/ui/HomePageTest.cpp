/*
 * Tests the home page from its calculations up to the real window. The first part feeds activity
 * tables and a fixed time to the card state, steps its countdown, and checks the text formatting
 * helpers without any window. The second part builds on the shell fixture: a test sets the level
 * record or the activity table, fetches the page from the main window, and reads its texts, active
 * flags and opacities, or clicks and looks at what the opener counted.
 */
#include "CaseNames.h"
#include "ShellFixture.h"

#include "game/config/ActivityCFG.h"
#include "game/ui/HomeActivityState.h"
#include "game/ui/HomeUIPage.h"
#include "game/ui/MainWindow.h"
#include "game/ui/ShellText.h"

#include <gtest/gtest.h>

namespace {

using VantyrGame::ActivityCFGDataAsset;
using VantyrGame::ActivityOpenInfoCFG;
using VantyrGame::HomeActivityState;

// Compute takes the time as an argument, so the cases are written relative to this value and do
// not depend on the real clock.
constexpr std::int64_t Now = 1'000'000;

// The constructor takes the duration before the start, the reverse of this helper's order. The
// name's text id is 2000 + index, which is why activity 1 shows as T2001 on the card.
ActivityOpenInfoCFG activity(int index, std::int64_t start, int duration) {
    return ActivityOpenInfoCFG(index, "ui/bg", "ui/di", "ui/icon", 2000 + index, duration, start, {});
}

struct StateCase {
    const char* name;
    std::vector<ActivityOpenInfoCFG> table;
    int shownIndex; // 0: none
    bool running;
    bool announced;
    // Time left for a running activity, the full duration for an announced one. It can be above
    // zero with no activity shown, as in the case with five seconds left and nothing announced.
    double lastTime;
    // Time until an announced activity starts, or -1 when none is announced.
    double comingTime;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.name;
}

class ActivityStateTest : public ::testing::TestWithParam<StateCase> {};

TEST_P(ActivityStateTest, ComputesTheCardState) {
    const StateCase& c = GetParam();
    ActivityCFGDataAsset table;
    table.activityInfo = c.table;
    const HomeActivityState state = HomeActivityState::Compute(table, Now);
    // Zero stands for a null nowActivity, so the activities in the cases are numbered from 1.
    EXPECT_EQ(state.nowActivity ? state.nowActivity->activityIndex : 0, c.shownIndex);
    EXPECT_EQ(state.isActivity, c.running);
    EXPECT_EQ(state.isActivityCommingSoon, c.announced);
    EXPECT_DOUBLE_EQ(state.activityLastTime, c.lastTime);
    EXPECT_DOUBLE_EQ(state.activityCommingTime, c.comingTime);
}

// An activity started 100 ago with a duration of 200 has 100 left. The cut-off lies between 5 and
// 6: with 6 left it still runs, with 5 left it gives way to an announced one or to nothing. A
// start equal to the present counts as neither running nor announced. When two run at once the
// earlier table entry wins, here with 90 left against 950.
INSTANTIATE_TEST_SUITE_P(
    HomePage, ActivityStateTest,
    ::testing::Values(
        StateCase{"NoActivity", {}, 0, false, false, 0, -1},
        StateCase{"Running", {activity(1, Now - 100, 200)}, 1, true, false, 100, -1},
        StateCase{"FiveSecondsLeftShowsTheNextAnnounced",
                  {activity(1, Now - 195, 200), activity(2, Now + 50, 300)},
                  2,
                  false,
                  true,
                  300,
                  50},
        StateCase{
            "FiveSecondsLeftAndNothingAnnounced", {activity(1, Now - 195, 200)}, 0, false, false, 5, -1},
        StateCase{"SixSecondsLeftStillRuns", {activity(1, Now - 194, 200)}, 1, true, false, 6, -1},
        StateCase{"StartingExactlyNowIsNeitherRunningNorAnnounced",
                  {activity(1, Now, 200)},
                  0,
                  false,
                  false,
                  0,
                  -1},
        StateCase{"EndingExactlyNowIsNotRunning", {activity(1, Now - 200, 200)}, 0, false, false, 0, -1},
        StateCase{"AnnouncedOnly", {activity(1, Now + 3600, 7200)}, 1, false, true, 7200, 3600},
        StateCase{"FirstRunningInTableOrderWins",
                  {activity(1, Now - 10, 100), activity(2, Now - 50, 1000)},
                  1,
                  true,
                  false,
                  90,
                  -1}),
    testsupport::CaseName{});

// The start is 2 ahead, so a step of 1.5 leaves 0.5. The next step of 1.0 overshoots by 0.5; the
// wait stops at zero and the excess is not carried into the running time, which begins at the full
// 10. Then 10 - 4 = 6, and a step of exactly 6 ends the activity. Later steps report Nothing.
TEST(ActivityCountdown, AnnouncedTurnsRunningWithItsFullDurationThenEnds) {
    ActivityCFGDataAsset table;
    table.activityInfo = {activity(1, Now + 2, 10)};
    HomeActivityState state = HomeActivityState::Compute(table, Now);
    ASSERT_TRUE(state.isActivityCommingSoon);
    EXPECT_EQ(state.Advance(1.5), HomeActivityState::Step::CommingSoon);
    EXPECT_DOUBLE_EQ(state.activityCommingTime, 0.5);
    EXPECT_EQ(state.Advance(1.0), HomeActivityState::Step::Started);
    EXPECT_DOUBLE_EQ(state.activityCommingTime, 0.0);
    EXPECT_TRUE(state.isActivity);
    EXPECT_FALSE(state.isActivityCommingSoon);
    EXPECT_DOUBLE_EQ(state.activityLastTime, 10.0) << "the start frame takes nothing off the running time";
    EXPECT_EQ(state.Advance(4.0), HomeActivityState::Step::Running);
    EXPECT_DOUBLE_EQ(state.activityLastTime, 6.0);
    EXPECT_EQ(state.Advance(6.0), HomeActivityState::Step::Ended);
    EXPECT_DOUBLE_EQ(state.activityLastTime, 0.0);
    EXPECT_FALSE(state.isActivity);
    EXPECT_EQ(state.Advance(1.0), HomeActivityState::Step::Nothing);
}

struct FormatCase {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << '"' << c.format << "\" with";
    for (const std::string& arg : c.args) {
        *os << " \"" << arg << '"';
    }
    *os << " -> \"" << c.expected << '"';
}

class FormatTextTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTextTest, ReplacesNumberedPlaceholders) {
    EXPECT_EQ(VantyrGame::FormatText(GetParam().format, GetParam().args), GetParam().expected);
}

// A placeholder may repeat or come out of order. One whose number has no argument, one without a
// number, and an unclosed brace are all left in the text as they stand.
INSTANTIATE_TEST_SUITE_P(HomePage, FormatTextTest,
                         ::testing::Values(FormatCase{"{0} {1}", {"June", "5"}, "June 5"},
                                           FormatCase{"{1}. {0}", {"June", "5"}, "5. June"},
                                           FormatCase{"{0}, {0}", {"a"}, "a, a"},
                                           FormatCase{"{2} {x} {", {"a"}, "{2} {x} {"},
                                           FormatCase{"", {"a"}, ""}));

TEST(LevelNumberText, TakesTheNumberAfterTheUnderscore) {
    EXPECT_EQ(VantyrGame::LevelNumberText("Level {0}", "Stage_1"), "Level 1");
    EXPECT_EQ(VantyrGame::LevelNumberText("Level {0}", "Stage_120"), "Level 120");
    EXPECT_EQ(VantyrGame::LevelNumberText("Уровень {0}", "Stage_7"), "Уровень 7");
    // An id without an underscore gives an empty number, so the placeholder vanishes but the space
    // before it stays.
    EXPECT_EQ(VantyrGame::LevelNumberText("Level {0}", "Stage"), "Level ");
}

// The home page on the real main window template with a real game manager.
class HomePageTest : public shelltest::ShellFixture {
protected:
    VantyrGame::HomeUIPage& page() {
        VantyrGame::MainWindow* window = ui->GetMainWindow();
        EXPECT_NE(window, nullptr);
        return *window->homeUIPage;
    }
    // Writes the record only. A page already fetched needs FlashHomePage to show the change, as
    // the refresh test does.
    void setLevel(const std::string& id) {
        manager->GetDataManager().GetData()->GetGameDataAsset()->normalGameLevel->levelID = id;
    }
};

TEST_F(HomePageTest, DateLineHasTheMonthNameAndTheDayWithoutLeadingZero) {
    EXPECT_EQ(page().txt_Time->text(), "June 5");
}

TEST_F(HomePageTest, NewPlayerSeesLevelOneAndAStartButtonThatStartsIt) {
    VantyrGame::HomeUIPage& home = page();
    EXPECT_EQ(home.txt_Level->text(), "Level 1");
    EXPECT_TRUE(home.CanStart());
    EXPECT_EQ(home.txt_Start->text(), "T16");
    home.ClickStart();
    EXPECT_EQ(opener.gameWindows, 1);
}

// The level text still follows the record, but the button changes its caption and a click opens no
// game window and raises no flash.
TEST_F(HomePageTest, StartButtonRefusesALevelThatIsNotInTheTable) {
    setLevel("Stage_2");
    VantyrGame::HomeUIPage& home = page();
    EXPECT_EQ(home.txt_Level->text(), "Level 2");
    EXPECT_FALSE(home.CanStart());
    EXPECT_EQ(home.txt_Start->text(), "T1031");
    home.ClickStart();
    EXPECT_EQ(opener.gameWindows, 0);
    EXPECT_EQ(opener.flashes, 0);
}

TEST_F(HomePageTest, RefreshFollowsTheLevelRecord) {
    VantyrGame::HomeUIPage& home = page();
    setLevel("Stage_2");
    // The page was fetched before the level changed, so the new text has to come from this call.
    ui->GetMainWindow()->FlashHomePage(true);
    EXPECT_EQ(home.txt_Level->text(), "Level 2");
    EXPECT_FALSE(home.CanStart());
}

TEST_F(HomePageTest, RunningActivityShowsItsCardWithoutTheComingSoonOverlay) {
    // Started 100 ago out of 3600, so it is well inside its running time. The table is installed
    // before the page is fetched.
    activities = {activity(1, JuneFifth2026Noon - 100, 3600)};
    InstallTables();
    VantyrGame::HomeUIPage& home = page();
    EXPECT_TRUE(home.obj_Activity->activeSelf());
    EXPECT_TRUE(home.img_IsInActivity->activeSelf());
    EXPECT_FALSE(home.obj_ActivityCommingSoon->activeSelf());
    EXPECT_EQ(home.txt_ActivityName->text(), "T2001");
}

TEST_F(HomePageTest, AnnouncedActivityShowsTheOverlayAndNoActivityHidesTheCard) {
    activities = {activity(1, JuneFifth2026Noon + 600, 3600)};
    InstallTables();
    VantyrGame::HomeUIPage& home = page();
    // The card itself is shown for an announced activity as well; the overlay is what tells it
    // from a running one.
    EXPECT_TRUE(home.obj_Activity->activeSelf());
    EXPECT_TRUE(home.obj_ActivityCommingSoon->activeSelf());
    home.ClickActivityCard(); // only announced: nothing opens
    EXPECT_EQ(opener.gameWindows, 0);
}

TEST_F(HomePageTest, WithoutActivityTheCardIsHidden) {
    VantyrGame::HomeUIPage& home = page();
    EXPECT_FALSE(home.obj_Activity->activeSelf());
    EXPECT_FALSE(home.img_IsInActivity->activeSelf());
}

// Opacity alone decides which page is seen, so the hidden home page must still be active at the
// end. Selecting the tab that is already current must leave its page visible and not fade it out.
TEST_F(HomePageTest, TabsSwitchPagesByOpacity) {
    VantyrGame::MainWindow* window = ui->GetMainWindow();
    window->OpenWindow({VantyrGame::MainUIType::Home});
    EXPECT_FLOAT_EQ(window->homeUIPage->group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(window->dailyUIPage->group->alpha(), 0.0f);
    window->OnHomeSelectChange(VantyrGame::MainUIType::Awards);
    EXPECT_FLOAT_EQ(window->homeUIPage->group->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(window->awardUIPage->group->alpha(), 1.0f);
    EXPECT_TRUE(window->awardsUI->obj_Select->activeSelf());
    EXPECT_FALSE(window->homeUI->obj_Select->activeSelf());
    window->OnHomeSelectChange(VantyrGame::MainUIType::Awards);
    EXPECT_FLOAT_EQ(window->awardUIPage->group->alpha(), 1.0f) << "the current tab shows again";
    EXPECT_TRUE(window->homeUIPage->node().activeSelf()) << "pages are never deactivated";
}

} // namespace
