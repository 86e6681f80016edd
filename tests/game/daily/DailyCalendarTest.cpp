/*
 * Checks the date rules behind the daily calendar, with no window or scene: which months are
 * offered, which one the page opens on, how a month is laid out in cells and which day is chosen
 * first. Today's date is passed in as an argument wherever it matters, so the results do not
 * depend on the day the tests run. Progress is given as one fraction per day, with day 1 at index
 * 0. Most rules are tested through tables of named cases.
 */
#include "game/daily/DailyCalendar.h"
#include "game/daily/GameTimeAndSourceManager.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using VantyrGame::OfferedMonths;
using VantyrGame::SelectState;
using VantyrGame::YearMouth;
using Date = VantyrGame::TimeHelper::Date;
namespace Calendar = VantyrGame::DailyCalendar;

// `first` and `last` are the ends of the table; `offered` is what remains of it once today is
// taken into account.
struct RangeCase {
    const char* name;
    YearMouth first;
    YearMouth last;
    Date today;
    OfferedMonths offered;
    YearMouth opensOn;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class OfferedRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(OfferedRangeTest, EndsNoLaterThanTodayAndThePageOpensInsideIt) {
    const RangeCase& c = GetParam();
    const OfferedMonths range = VantyrGame::OfferedRange(c.first, c.last, c.today);
    EXPECT_EQ(range, c.offered);
    // Takes the range just computed, as OpeningMonth works on the offered months and not on the
    // whole table.
    EXPECT_EQ(Calendar::OpeningMonth(range, c.today), c.opensOn);
}

// The offered end is the earlier of today's month and the table's end, but never before the first
// month. The opening month limits the year first and then the month: with today in February 2029
// and a table ending in December 2027, the year becomes 2027 and the month stays 2.
INSTANTIATE_TEST_SUITE_P(
    DailyCalendar, OfferedRangeTest,
    ::testing::Values(
        RangeCase{
            "today inside the table", {2022, 6}, {2024, 12}, {2024, 3, 15}, {2022, 6, 2024, 3}, {2024, 3}},
        // The month clamp keeps today's month in the last table year: March, not June.
        RangeCase{
            "table over before today", {2022, 6}, {2024, 6}, {2025, 3, 15}, {2022, 6, 2024, 6}, {2024, 3}},
        RangeCase{
            "today in the first month", {2024, 3}, {2024, 12}, {2024, 3, 1}, {2024, 3, 2024, 3}, {2024, 3}},
        RangeCase{"today in the table's last month",
                  {2026, 1},
                  {2027, 12},
                  {2027, 12, 31},
                  {2026, 1, 2027, 12},
                  {2027, 12}},
        RangeCase{"a year after the table's end",
                  {2026, 1},
                  {2027, 12},
                  {2029, 2, 1},
                  {2026, 1, 2027, 12},
                  {2027, 2}},
        // Before the table starts its first month is offered alone (and all its days are locked).
        RangeCase{
            "today before the table", {2026, 1}, {2027, 12}, {2025, 12, 25}, {2026, 1, 2026, 1}, {2026, 1}},
        RangeCase{
            "today in the year before", {2026, 5}, {2027, 12}, {2025, 3, 2}, {2026, 5, 2026, 5}, {2026, 5}}),
    testsupport::CaseName{});

TEST(DailyCalendar, TheTrophyIndexCountsMonthsFromTheFirstOffered) {
    const OfferedMonths range{2022, 6, 2024, 12};
    EXPECT_EQ(VantyrGame::TrophyIndex(range, 2022, 6), 0);
    EXPECT_EQ(VantyrGame::TrophyIndex(range, 2022, 12), 6);
    EXPECT_EQ(VantyrGame::TrophyIndex(range, 2023, 1), 7);
    // Two years make 24 months, and June to August adds 2.
    EXPECT_EQ(VantyrGame::TrophyIndex(range, 2024, 8), 26);
}

struct LayoutCase {
    const char* name;
    int year;
    int mouth;
    Date today;
    // Also the weekday of day 1, counted from Sunday as 0.
    int firstCell;  // the cell of day 1
    int days;       // days in the month
    int lockedFrom; // first locked day, 0 for none
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class LayOutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayOutTest, BlanksDaysAndLockedDaysSundayFirst) {
    const LayoutCase& c = GetParam();
    // The progress list is empty, which has to count as nothing done for each day and not be read
    // out of range.
    const auto cells = Calendar::LayOut(c.year, c.mouth, {}, c.today);
    for (int i = 0; i < Calendar::CellCount; ++i) {
        // With day 1 in cell 5, cell 4 gives day 0 and is blank, while cell 35 gives day 31.
        const int day = i - c.firstCell + 1;
        const auto& cell = cells[static_cast<std::size_t>(i)];
        if (day < 1 || day > c.days) {
            EXPECT_EQ(cell.state, SelectState::None) << "cell " << i;
            EXPECT_EQ(cell.day, 0) << "cell " << i;
            continue;
        }
        EXPECT_EQ(cell.day, day) << "cell " << i;
        // Today itself is open and locking starts the day after: on 15 March the first locked day
        // is 16.
        const bool locked = c.lockedFrom != 0 && day >= c.lockedFrom;
        EXPECT_EQ(cell.state, locked ? SelectState::UnSlelect_Limt : SelectState::UnSelect_NoValue)
            << "day " << day;
    }
}

// August 2026 starts in cell 6, so day 31 falls in cell 36, beyond the 35 cells that five rows
// hold.
INSTANTIATE_TEST_SUITE_P(
    DailyCalendar, LayOutTest,
    ::testing::Values(LayoutCase{"March 2024 starts on a Friday", 2024, 3, {2024, 3, 15}, 5, 31, 16},
                      LayoutCase{"February 2028 has 29 days", 2028, 2, {2028, 5, 1}, 2, 29, 0},
                      LayoutCase{"February 2027 has 28", 2027, 2, {2027, 3, 1}, 1, 28, 0},
                      LayoutCase{"March 2026 starts on a Sunday", 2026, 3, {2026, 3, 31}, 0, 31, 0},
                      LayoutCase{"August 2026 needs the sixth row", 2026, 8, {2026, 8, 1}, 6, 31, 2},
                      LayoutCase{"a month after today is all locked", 2026, 1, {2025, 12, 25}, 4, 31, 1}),
    testsupport::CaseName{});

// March 2024 starts in cell 5, so progress[0] is found in cells[5]. One or two turns of three both
// count as a value, and only a full 1.0 counts as finished. LayOut gives the unselected states;
// SelectedState maps the same three levels to the selected ones.
TEST(DailyCalendar, ADaysStateFollowsItsProgress) {
    std::vector<float> progress(31, 0.0f);
    progress[0] = 1.0f;
    progress[1] = 1.0f / 3.0f;
    progress[2] = 2.0f / 3.0f;
    const auto cells = Calendar::LayOut(2024, 3, progress, {2024, 3, 15});
    EXPECT_EQ(cells[5].state, SelectState::UnSelect_Finish);
    EXPECT_EQ(cells[6].state, SelectState::UnSelect_HaveValue);
    EXPECT_EQ(cells[7].state, SelectState::UnSelect_HaveValue);
    EXPECT_EQ(cells[8].state, SelectState::UnSelect_NoValue);
    EXPECT_FLOAT_EQ(cells[6].progress, 1.0f / 3.0f);
    EXPECT_EQ(Calendar::SelectedState(1.0f), SelectState::Select_Finish);
    EXPECT_EQ(Calendar::SelectedState(0.5f), SelectState::Select_HaveValue);
    EXPECT_EQ(Calendar::SelectedState(0.0f), SelectState::Select_NoValue);
}

struct DefaultDayCase {
    const char* name;
    int year;
    int mouth;
    std::vector<int> finished; // days with all three turns won
    Date today;
    // 0 when the month has no day to choose.
    int expected;
};

void PrintTo(const DefaultDayCase& c, std::ostream* os) {
    *os << c.name;
}

class DefaultDayTest : public ::testing::TestWithParam<DefaultDayCase> {};

TEST_P(DefaultDayTest, IsTheLatestUnfinishedDayUpToToday) {
    const DefaultDayCase& c = GetParam();
    std::vector<float> progress(
        static_cast<std::size_t>(VantyrGame::TimeHelper::GetDaysInMonth(c.year, c.mouth)), 0.0f);
    for (int day : c.finished) {
        // Days count from 1 and the list from 0, so a finished day must lie between 1 and the
        // length of the month.
        progress[static_cast<std::size_t>(day - 1)] = 1.0f;
    }
    EXPECT_EQ(Calendar::DefaultDay(c.year, c.mouth, progress, c.today), c.expected);
}

std::vector<int> daysUpTo(int last) {
    std::vector<int> days;
    for (int d = 1; d <= last; ++d) {
        days.push_back(d);
    }
    return days;
}

// The search goes back from today, or from the month's last day if the month is over. With 27, 28
// and 29 February finished it stops at 26. Days after today are never chosen, so a future month
// gives 0 even though nothing in it is finished.
INSTANTIATE_TEST_SUITE_P(
    DailyCalendar, DefaultDayTest,
    ::testing::Values(
        DefaultDayCase{"today", 2024, 3, {}, {2024, 3, 15}, 15},
        DefaultDayCase{"today finished: the day before", 2024, 3, {15}, {2024, 3, 15}, 14},
        DefaultDayCase{"a past month: its last day", 2024, 2, {}, {2024, 3, 15}, 29},
        DefaultDayCase{"a past month with its end finished", 2024, 2, {27, 28, 29}, {2024, 3, 15}, 26},
        DefaultDayCase{"every day so far finished: none", 2024, 3, daysUpTo(15), {2024, 3, 15}, 0},
        DefaultDayCase{"a whole month finished: none", 2024, 2, daysUpTo(29), {2024, 3, 15}, 0},
        DefaultDayCase{"a month after today: none", 2026, 1, {}, {2025, 12, 25}, 0}),
    testsupport::CaseName{});

// Year and month have to be compared together. January 2023 has an earlier month although 1 is
// less than 6, and December 2023 has a later one although 12 is greater than 3. Step carries into
// the next or the previous year.
TEST(DailyCalendar, NeighbouringMonthsStayInsideTheRange) {
    const OfferedMonths range{2022, 6, 2024, 3};
    EXPECT_FALSE(Calendar::HasEarlier(range, 2022, 6));
    EXPECT_TRUE(Calendar::HasEarlier(range, 2022, 7));
    EXPECT_TRUE(Calendar::HasEarlier(range, 2023, 1));
    EXPECT_TRUE(Calendar::HasLater(range, 2023, 12));
    EXPECT_TRUE(Calendar::HasLater(range, 2024, 2));
    EXPECT_FALSE(Calendar::HasLater(range, 2024, 3));
    EXPECT_EQ(Calendar::Step(2023, 12, 1), (YearMouth{2024, 1}));
    EXPECT_EQ(Calendar::Step(2024, 1, -1), (YearMouth{2023, 12}));
    EXPECT_EQ(Calendar::Step(2024, 5, -1), (YearMouth{2024, 4}));
}

TEST(DailyCalendar, TheStartEventJoinsTheDateWithoutLeadingZeros) {
    // The parts 2026, 3 and 5 are written one after another, so the number of digits varies with
    // the date: six here and eight below.
    EXPECT_EQ(Calendar::JoinedDate(2026, 3, 5), 202635);
    EXPECT_EQ(Calendar::JoinedDate(2026, 11, 25), 20261125);
}

} // namespace
