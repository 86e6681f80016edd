/*
 * Checks how the daily challenge table turns a date and a turn number into a resource name and a
 * game type. Both parameterised suites query a table built by the same helpers, once per case, so
 * no state passes between tests. The first suite asks for one listed day through three routes,
 * numeric date, eight-digit id and the day record itself, and expects equal answers. The rest
 * covers the month range, the empty table and dates that lead to no entry, where the error line is
 * checked along with the returned value.
 */
#include "game/config/DailyChallangeCFG.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace {

using namespace VantyrGame;

// The three cards and three types all differ, so a lookup that reads a neighbouring field gives a
// visibly wrong answer. DailyGame is left out, which lets the tests for unlisted days recognise it
// as the fallback.
DailyChallangeDayCFGInfo dayWithDistinctTurns(int day) {
    DailyChallangeDayCFGInfo info;
    info.day = day;
    info.card1ID = "ClickArea_Pool_1";
    info.card2ID = "ClickArea_Pool_2";
    info.card3ID = "ClickArea_Pool_3";
    info.gameType1 = GameType::NormalGame;
    info.gameType2 = GameType::Activity;
    info.gameType3 = GameType::NewGuideGame;
    return info;
}

// Months are appended in ascending order because the range test expects January from the first
// entry and June from the last. With only days 1 and 15 listed, a date such as 2 March finds its
// month but no day.
DailyChallangeCFGDataAsset januaryToJune2024() {
    DailyChallangeCFGDataAsset table;
    for (int month = 1; month <= 6; ++month) {
        DailyChallangeData data(2024, month, "trophy");
        data.dailyChallangeDayInfo = {dayWithDistinctTurns(1), dayWithDistinctTurns(15)};
        table.dailyChallangeDatas.push_back(data);
    }
    return table;
}

struct TurnCase {
    int turn;
    const char* resource;
    GameType type;
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << "turn " << c.turn;
}

class DailyTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(DailyTurnTest, ResourceAndTypeComeFromTheirOwnFields) {
    const auto table = januaryToJune2024();
    const auto& c = GetParam();
    EXPECT_EQ(table.GetDailyChallangeResName(2024, 3, 15, c.turn), c.resource);
    EXPECT_EQ(table.GetDailyChallangeType(2024, 3, 15, c.turn), c.type);
    EXPECT_EQ(table.GetDailyChallangeResName("20240315", c.turn), c.resource);
    EXPECT_EQ(table.GetDailyChallangeType("20240315", c.turn), c.type);
    const auto* day = table.GetDailyDayInfo(2024, 3, 15);
    // Stops here on null, since the next two checks dereference the pointer.
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->GetLevelResName(c.turn), c.resource);
    EXPECT_EQ(day->GetLevelType(c.turn), c.type);
}

// Turn 0 plays card1ID under gameType3: the resource and type choices differ on purpose.
INSTANTIATE_TEST_SUITE_P(Turns, DailyTurnTest,
                         ::testing::Values(TurnCase{0, "ClickArea_Pool_1", GameType::NewGuideGame},
                                           TurnCase{1, "ClickArea_Pool_2", GameType::NormalGame},
                                           TurnCase{2, "ClickArea_Pool_3", GameType::Activity},
                                           TurnCase{5, "ClickArea_Pool_3", GameType::NewGuideGame}));

TEST(DailyTableTest, RangeIsTheFirstAndLastEntry) {
    const auto table = januaryToJune2024();
    EXPECT_EQ(table.GetMinYearMouth(), (YearMouth{2024, 1}));
    EXPECT_EQ(table.GetMaxYearMouth(), (YearMouth{2024, 6}));
}

TEST(DailyTableTest, EmptyTableGivesZeroRangeWithAnErrorLine) {
    engine::LogCapture log;
    const DailyChallangeCFGDataAsset table;
    EXPECT_EQ(table.GetMinYearMouth(), (YearMouth{0, 0}));
    EXPECT_EQ(table.GetMaxYearMouth(), (YearMouth{0, 0}));
    EXPECT_TRUE(log.contains("Daily challenge table is empty", engine::LogLevel::Error));
}

struct MissingDayCase {
    const char* levelID;
    const char* logged;
};

void PrintTo(const MissingDayCase& c, std::ostream* out) {
    *out << "\"" << c.levelID << "\"";
}

class MissingDailyDayTest : public ::testing::TestWithParam<MissingDayCase> {};

// Id 20240302 is read as year 2024, month 3, day 2 and logged without zero padding as 2024-3-2. A
// part that is cut off or not numeric counts as 0.
TEST_P(MissingDailyDayTest, GivesNoTemplateAndTheDailyModeWithAnErrorLine) {
    engine::LogCapture log;
    const auto table = januaryToJune2024();
    EXPECT_EQ(table.GetDailyChallangeResName(GetParam().levelID, 0), "");
    EXPECT_EQ(table.GetDailyChallangeType(GetParam().levelID, 0), GameType::DailyGame);
    EXPECT_TRUE(log.contains(GetParam().logged, engine::LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Days, MissingDailyDayTest,
                         ::testing::Values(MissingDayCase{"20240302", "2024-3-2"},  // day not listed
                                           MissingDayCase{"20240715", "2024-7-15"}, // month not listed
                                           MissingDayCase{"202403", "2024-3-0"},    // id too short
                                           MissingDayCase{"2024ab15", "2024-0-15"}, // not digits
                                           MissingDayCase{"", "0-0-0"}));

} // namespace
