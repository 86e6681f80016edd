/*
 * Pins the rules of the in-memory level records: what a new level starts with, what finishing
 * changes, how months and days are built and looked up, and how an unknown main level is brought
 * back into the table. Parameterised suites run one body over a row of case structs, and the
 * PrintTo overloads sit in the structs' own namespace so that gtest finds them by
 * argument-dependent lookup. Within a test the order of calls matters, because asking for a month
 * can create it.
 */
#include "game/data/DailyLevelRecords.h"
#include "game/data/GameLevel.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace VantyrGame;

struct NewLevelCase {
    GameType type;
    const char* startState;
    int totalScore;
};

void PrintTo(const NewLevelCase& c, std::ostream* os) {
    *os << GameTypeName(c.type);
}

class NewLevelTest : public ::testing::TestWithParam<NewLevelCase> {};

TEST_P(NewLevelTest, TakesItsTypesLivesAndDifferences) {
    const GameLevel level("L", GetParam().type);
    EXPECT_EQ(level.GetLevelStartState(), GetParam().startState);
    EXPECT_EQ(level.GetTotalScore(), GetParam().totalScore);
    EXPECT_TRUE(level.isNewGame);
    EXPECT_FALSE(level.IsHavaNormalGameFile());
    EXPECT_FALSE(level.IsGameFinish());
}

INSTANTIATE_TEST_SUITE_P(Types, NewLevelTest,
                         ::testing::Values(NewLevelCase{GameType::NormalGame, "3", 12},
                                           NewLevelCase{GameType::NewGuideGame, "3", 5},
                                           NewLevelCase{GameType::DailyGame, "", 10},
                                           NewLevelCase{GameType::Activity, "", 10}));

struct FinishCase {
    GameType type;
    const char* id;
    const char* idAfter;
};

void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << GameTypeName(c.type) << ' ' << c.id << " -> " << c.idAfter;
}

class FinishLevelTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishLevelTest, OnlyAMainLevelMovesOn) {
    GameLevel level(GetParam().id, GetParam().type);
    // Every type becomes finished here, but only a NormalGame ID is rewritten: the number after
    // the underscore goes up by one, so "Stage_7" becomes "Stage_8". A daily ID such as "20240105"
    // also ends in digits and must stay as it is.
    level.FinishGameChallange();
    EXPECT_EQ(level.GetLevelID(), GetParam().idAfter);
    EXPECT_TRUE(level.IsGameFinish());
}

INSTANTIATE_TEST_SUITE_P(Types, FinishLevelTest,
                         ::testing::Values(FinishCase{GameType::NormalGame, "Stage_7", "Stage_8"},
                                           FinishCase{GameType::NormalGame, "Stage_12", "Stage_13"},
                                           FinishCase{GameType::DailyGame, "20240105", "20240105"},
                                           FinishCase{GameType::Activity, "50101", "50101"},
                                           FinishCase{GameType::NewGuideGame, "NewGuide", "NewGuide"}));

// 0 stands for "no number": it comes back both when the ID has no underscore and when the text
// after it is not numeric.
TEST(GameLevelTest, LevelNumberComesAfterTheUnderscore) {
    EXPECT_EQ(GameLevel("Stage_12", GameType::NormalGame).GetNormalLevelIndex(), 12);
    EXPECT_EQ(GameLevel("NewGuide", GameType::NewGuideGame).GetNormalLevelIndex(), 0);
    EXPECT_EQ(GameLevel("Stage_x", GameType::NormalGame).GetNormalLevelIndex(), 0);
}

TEST(GameLevelTest, DailyProgressIsCappedAndNeverLowered) {
    GameLevel level("20240105", GameType::DailyGame);
    level.ChangeDailyChallangeProgress(1.5f);
    EXPECT_FLOAT_EQ(level.challangeProgress, 1.0f);
    // 1.5 was cut to 1.0 above, and the smaller 0.5 must not pull it back. NewGame is what resets
    // the progress to 0.
    level.ChangeDailyChallangeProgress(0.5f);
    EXPECT_FLOAT_EQ(level.challangeProgress, 1.0f);
    level.NewGame();
    EXPECT_FLOAT_EQ(level.challangeProgress, 0.0f);
    EXPECT_TRUE(level.isNewGame);
}

struct MonthCase {
    const char* year;
    const char* month;
    std::size_t days;
    const char* firstID;
    const char* lastID;
};

void PrintTo(const MonthCase& c, std::ostream* os) {
    *os << c.year << '-' << c.month << " (" << c.days << " days)";
}

class MonthRecordTest : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthRecordTest, HoldsADailyLevelForEveryDay) {
    GameDataAsset data;
    const auto month = data.GetGameMouth(GetParam().year, GetParam().month);
    // Has to be an ASSERT: front(), back() and the fixed indexes below are undefined on a list
    // that is too short.
    ASSERT_EQ(month->mouthLevelData.size(), GetParam().days);
    EXPECT_EQ(month->mouthLevelData.front()->GetLevelID(), GetParam().firstID);
    EXPECT_EQ(month->mouthLevelData.back()->GetLevelID(), GetParam().lastID);
    // Index 8 is the ninth day, and substr(6) drops the year and month, so "20240209" leaves "09".
    // The pair 09 and 10 checks that days are padded to two digits.
    EXPECT_EQ(month->mouthLevelData[8]->GetLevelID().substr(6), "09");
    EXPECT_EQ(month->mouthLevelData[9]->GetLevelID().substr(6), "10");
    const auto& level = month->mouthLevelData.front()->GetNowDayGameLevel();
    EXPECT_EQ(level->gameType, GameType::DailyGame);
    EXPECT_EQ(level->GetLevelID(), GetParam().firstID);
}

// The February rows cover each branch of the leap year rule: 2024 divides by 4, 2023 does not,
// 1900 divides by 100 but not by 400, and 2000 divides by 400.
INSTANTIATE_TEST_SUITE_P(Months, MonthRecordTest,
                         ::testing::Values(MonthCase{"2024", "02", 29, "20240201", "20240229"},
                                           MonthCase{"2023", "02", 28, "20230201", "20230228"},
                                           MonthCase{"2000", "02", 29, "20000201", "20000229"},
                                           MonthCase{"1900", "02", 28, "19000201", "19000228"},
                                           MonthCase{"2024", "12", 31, "20241201", "20241231"},
                                           MonthCase{"2024", "04", 30, "20240401", "20240430"}));

TEST(GameDataAssetTest, AMonthIsMadeOnceAndReachedByTextOrNumber) {
    GameDataAsset data;
    const auto byText = data.GetGameMouth("2024", "03");
    // Compares the pointers, so a second month with equal contents would fail.
    EXPECT_EQ(data.GetGameMouth("2024", "03"), byText);
    EXPECT_EQ(data.mouthLevelData.size(), 1u);
    byText->mouthLevelData[0]->finishCount = 3;
    byText->mouthLevelData[1]->finishCount = 2;
    // The number 3 has to reach the record stored for "03". Without the padding a second month
    // would appear, and the counts set above would be missing from the result.
    const auto progress = data.GetLevelProgressInfo(2024, 3);
    EXPECT_EQ(data.mouthLevelData.size(), 1u);
    ASSERT_EQ(progress.size(), 31u);
    EXPECT_FLOAT_EQ(progress[0], 1.0f);
    EXPECT_FLOAT_EQ(progress[1], 2.0f / 3.0f);
    // A day counts as finished at three wins, so the first day counts and the second, at 2/3, does
    // not.
    EXPECT_EQ(data.GetMouthDailyFinishCount(2024, 3), 1);
}

TEST(GameDataAssetTest, DayRecordsCountTheirWonTurns) {
    OneDayGameLevelInMonth day("20240105");
    day.finishCount = 2;
    EXPECT_FALSE(day.GetDayIsFinish());
    EXPECT_FLOAT_EQ(day.GetChallangeProgress(), 2.0f / 3.0f);
    // Returns the count after the addition, and this third win is the one that finishes the day.
    EXPECT_EQ(day.AddFinishCount(), 3);
    EXPECT_TRUE(day.GetDayIsFinish());
    EXPECT_FLOAT_EQ(day.GetChallangeProgress(), 1.0f);
    EXPECT_FLOAT_EQ(day.challangeProgress, 1.0f);
}

TEST(GameDataAssetTest, DailyLevelLookupFindsOnlyDaysOfTheMonth) {
    GameDataAsset data;
    EXPECT_EQ(data.GetDailyLevelData("20240105")->GetLevelID(), "20240105");
    EXPECT_EQ(data.GetDailyLevelData("20240132"), nullptr);
    EXPECT_EQ(data.GetDailyLevelData("2024"), nullptr);
    // Still one month: the lookup of day 32 adds none beyond the January made by the first lookup,
    // and the ID that is too short adds none either.
    EXPECT_EQ(data.mouthLevelData.size(), 1u);
}

TEST(GameDataAssetTest, NewPlayerStartsAtTheFirstStage) {
    GameDataAsset data;
    EXPECT_EQ(data.GetNormalLevelData()->GetLevelID(), "Stage_1");
    EXPECT_EQ(data.GetNormalLevelData()->gameType, GameType::NormalGame);
    data.SetNormalLevelData("Stage_40");
    EXPECT_EQ(data.GetNormalLevelData()->GetLevelID(), "Stage_40");
    EXPECT_TRUE(data.mouthLevelData.empty());
}

struct FitCase {
    const char* saved;
    const char* after;
    bool warned;
};

void PrintTo(const FitCase& c, std::ostream* os) {
    *os << '"' << c.saved << '"';
}

class FitLevelTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitLevelTest, KeepsTheCurrentMainLevelPlayable) {
    LevelCFGDataAsset table;
    // Out of order, with an activity level that is no main level, highest main level 12.
    for (const char* id : {"Stage_2", "Stage_12", "Stage_1", "Tower_1_1", "Stage_7"}) {
        table.levelItems.emplace_back(id, std::string("ClickArea_") + id);
    }
    GameDataAsset data;
    data.normalGameLevel->levelID = GetParam().saved;
    data.normalGameLevel->isNewGame = false;
    data.normalGameLevel->challangeProgress = 0.5f;
    // Must exist before the call below, since it is what collects the warning that the test looks
    // for.
    engine::LogCapture capture;
    data.FitNormalLevelTo(table);
    EXPECT_EQ(data.normalGameLevel->levelID, GetParam().after);
    EXPECT_EQ(capture.contains("is not in the level table", engine::LogLevel::Warning), GetParam().warned);
    EXPECT_FALSE(data.normalGameLevel->isNewGame) << "the rest of the record is kept";
    EXPECT_FLOAT_EQ(data.normalGameLevel->challangeProgress, 0.5f);
}

// The fallback is the highest main level by number, not by text order, where "Stage_7" would sort
// after "Stage_12". One past the highest, 13, is a valid state and is kept without a warning,
// while 99999 falls back to 12.
INSTANTIATE_TEST_SUITE_P(Levels, FitLevelTest,
                         ::testing::Values(FitCase{"Stage_7", "Stage_7", false},
                                           FitCase{"Stage_99999", "Stage_12", true},
                                           FitCase{"", "Stage_12", true}, FitCase{"Stage_", "Stage_12", true},
                                           FitCase{"Tower_1_1x", "Stage_12", true},
                                           // Every level played: "coming soon" until the table grows.
                                           FitCase{"Stage_13", "Stage_13", false}));

// With no main level in the table there is nothing to fall back to, so even an unknown ID stays.
// The parameterised suite is registered as Levels/FitLevelTest, so this plain TEST shares only its
// name, not its fixture.
TEST(FitLevelTest, ATableWithoutMainLevelsChangesNothing) {
    LevelCFGDataAsset table;
    table.levelItems.emplace_back("Tower_1_1", "ClickArea_Tower_1_1");
    GameDataAsset data;
    data.normalGameLevel->levelID = "Stage_99999";
    data.FitNormalLevelTo(table);
    EXPECT_EQ(data.normalGameLevel->levelID, "Stage_99999");
}

} // namespace
