/*
 * Checks the cheat entries that edit progress: each takes typed text that may be absent, changes
 * the records or refuses, and returns the message to show. A Game holds one set of records with
 * its tables, Press() leads an entry to its function, and Summary() folds the records into one
 * line, so a case compares the whole state and not a single field. Each case replays its setup
 * presses, makes the press under test and compares message, summary and log. The refused presses
 * in the table must leave the summary of a new player.
 */
#include "game/devtools/CheatProgress.h"
#include "CaseNames.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace VantyrGame;
using namespace VantyrGame::Games::Cheater;

enum class Entry { CompleteMonth, CancelMonth, CompleteCard, CancelCard, OpenLevel };

// A new player's records and small tables: the daily table starts in March 2026, postcard 2
// has 3 x 3 pieces, the level table holds Stage_1 to Stage_20.
struct Game {
    Game() {
        daily.dailyChallangeDatas.emplace_back(2026, 3, "trophy");
        daily.dailyChallangeDatas.emplace_back(2026, 4, "trophy");
        ActivityCardItemCFG card;
        card.cardId = 2;
        card.cardLineCount = 3;
        cards.cardItems.push_back(card);
        for (int i = 1; i <= 20; ++i) {
            levels.levelItems.emplace_back("Stage_" + std::to_string(i),
                                           "ClickArea_Stage_" + std::to_string(i));
        }
    }

    std::string Press(Entry entry, const std::optional<std::string>& text) {
        // Worked out anew for each press from the first row of the daily table, here 2026. The
        // month functions get the year from outside and see no table themselves.
        const int year = FirstOfferedYear(&daily);
        switch (entry) {
        case Entry::CompleteMonth:
            return CompleteDailyMonth(text, &records, year);
        case Entry::CancelMonth:
            return CancelDailyMonth(text, &records, year);
        case Entry::CompleteCard:
            return CompleteActivityCard(text, &activities, &cards);
        case Entry::CancelCard:
            return CancelActivityCard(text, &activities, &cards);
        // Leaves the switch for the return below it, which gives the function a return value on
        // every path.
        case Entry::OpenLevel:
            break;
        }
        // The callback stands for opening the level and just counts. A refused text must leave the
        // count at 0, which Summary() shows as "opened=0".
        return OpenNormalLevel(text, &records, &levels, [this] { ++opened; });
    }

    // The records in short: "<main level> opened=<n>", then per month "<key>:" and per
    // postcard "card<id>:" with the runs of finish counts ("3x27 0x1").
    std::string Summary() const {
        // Shortens equal neighbours to value and length: the counts 3, 3, 0 become " 3x2 0x1". The
        // inner loop moves j to the end of a run and i jumps there, so each count is visited once
        // and an empty list gives empty text.
        auto runs = [](const std::vector<int>& counts) {
            std::string out;
            for (std::size_t i = 0; i < counts.size();) {
                std::size_t j = i;
                while (j < counts.size() && counts[j] == counts[i]) {
                    ++j;
                }
                out += " " + std::to_string(counts[i]) + "x" + std::to_string(j - i);
                i = j;
            }
            return out;
        };
        std::string out = records.normalGameLevel->levelID + " opened=" + std::to_string(opened);
        // Months and postcards appear only if a record for them exists, so a refused press that
        // still created an empty record would change the summary.
        for (const auto& month : records.mouthLevelData) {
            std::vector<int> counts;
            for (const auto& day : month->mouthLevelData) {
                counts.push_back(day->finishCount);
            }
            out += "; " + month->yearMouth + ":" + runs(counts);
        }
        for (const auto& card : activities.cardData) {
            std::vector<int> counts;
            for (const auto& piece : card->cardChipInfos) {
                counts.push_back(piece->finishCount);
            }
            out += "; card" + std::to_string(card->cardID) + ":" + runs(counts);
        }
        return out;
    }

    GameDataAsset records;
    ActivityDataAsset activities;
    DailyChallangeCFGDataAsset daily;
    ActivityCFGDataAsset cards;
    LevelCFGDataAsset levels;
    int opened = 0;
};

// One use of an entry. std::nullopt is a field that was never edited and "" is one that was
// emptied; the month and postcard entries answer them with different messages.
struct Press {
    Entry entry;
    std::optional<std::string> text;
};

struct EntryCase {
    const char* name;
    std::vector<Press> before; ///< presses that set the records up
    Press press;
    const char* message;
    const char* summary; ///< the records afterwards
    bool errorLogged;    ///< a text that is no number is logged
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class CheatEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(CheatEntryTest, ChecksTheTextChangesTheRecordsAndGivesItsMessage) {
    const EntryCase& c = GetParam();
    Game game;
    for (const Press& press : c.before) {
        // The messages of the setup presses are not checked, but a setup that failed would show up
        // in the expected summary.
        game.Press(press.entry, press.text);
    }
    // Starts after the setup, so only log lines of the press under test count.
    engine::LogCapture log;
    EXPECT_EQ(game.Press(c.press.entry, c.press.text), c.message);
    EXPECT_EQ(game.Summary(), c.summary);
    // Compared in both directions: a text that is no number must be logged, and a number that is
    // merely out of range must not be.
    EXPECT_EQ(log.contains("is not a number", engine::LogLevel::Error), c.errorLogged);
}

// The summary of untouched records, expected wherever a press is refused.
constexpr const char* kNew = "Stage_1 opened=0";

// In a summary, "3x30 0x1" is March: 30 days with a finish count of 3 and the last day with 0.
// February 2026 has 28 days, hence "3x27 0x1", and the 3 x 3 postcard has 9 pieces, hence "3x8
// 0x1". Cancelling sets every count to 0, so March becomes "0x31". "13" is a number out of range
// and is refused quietly, while "3x" is refused and logged. The level entry refuses bad text
// without the log line.
INSTANTIATE_TEST_SUITE_P(
    Cheater, CheatEntryTest,
    ::testing::Values(
        // The month entries edit the first offered year, 2026, and never the year 2022.
        EntryCase{"CompleteMonthFinishesAllButTheLastDay",
                  {},
                  {Entry::CompleteMonth, "3"},
                  kChangedText,
                  "Stage_1 opened=0; 202603: 3x30 0x1",
                  false},
        EntryCase{"CompleteFebruaryOfTheOfferedYear",
                  {},
                  {Entry::CompleteMonth, " 2 "},
                  kChangedText,
                  "Stage_1 opened=0; 202602: 3x27 0x1",
                  false},
        EntryCase{"CompleteDecember",
                  {},
                  {Entry::CompleteMonth, "12"},
                  kChangedText,
                  "Stage_1 opened=0; 202612: 3x30 0x1",
                  false},
        EntryCase{
            "CompleteMonthNeverEdited", {}, {Entry::CompleteMonth, std::nullopt}, kNoMonthText, kNew, false},
        EntryCase{"CompleteMonthEmpty", {}, {Entry::CompleteMonth, ""}, kBadInputText, kNew, false},
        EntryCase{"CompleteMonthZero", {}, {Entry::CompleteMonth, "0"}, kBadInputText, kNew, false},
        EntryCase{"CompleteMonthThirteen", {}, {Entry::CompleteMonth, "13"}, kBadInputText, kNew, false},
        EntryCase{"CompleteMonthNotANumber", {}, {Entry::CompleteMonth, "March"}, kBadInputText, kNew, true},
        EntryCase{"CompleteMonthNumberWithText", {}, {Entry::CompleteMonth, "3x"}, kBadInputText, kNew, true},
        EntryCase{"CancelMonthUndoesEveryDay",
                  {{Entry::CompleteMonth, "3"}},
                  {Entry::CancelMonth, "3"},
                  kChangedText,
                  "Stage_1 opened=0; 202603: 0x31",
                  false},
        // Every calendar month can be undone, not only the first five.
        EntryCase{"CancelMonthNine",
                  {{Entry::CompleteMonth, "9"}},
                  {Entry::CancelMonth, "9"},
                  kChangedText,
                  "Stage_1 opened=0; 202609: 0x30",
                  false},
        EntryCase{
            "CancelMonthNeverEdited", {}, {Entry::CancelMonth, std::nullopt}, kNoMonthText, kNew, false},
        EntryCase{"CancelMonthThirteen", {}, {Entry::CancelMonth, "13"}, kBadInputText, kNew, false},
        EntryCase{"CancelMonthNotANumber", {}, {Entry::CancelMonth, "x"}, kBadInputText, kNew, true},
        // A postcard's pieces are made to its grid, all but the last won.
        EntryCase{"CompleteCardWinsAllButTheLastPiece",
                  {},
                  {Entry::CompleteCard, "2"},
                  kChangedText,
                  "Stage_1 opened=0; card2: 3x8 0x1",
                  false},
        EntryCase{
            "CompleteCardNeverEdited", {}, {Entry::CompleteCard, std::nullopt}, kNoMonthText, kNew, false},
        EntryCase{"CompleteCardEmpty", {}, {Entry::CompleteCard, ""}, kBadInputText, kNew, false},
        EntryCase{"CompleteCardNotInTheTable", {}, {Entry::CompleteCard, "5"}, kBadInputText, kNew, false},
        EntryCase{"CompleteCardZero", {}, {Entry::CompleteCard, "0"}, kBadInputText, kNew, false},
        EntryCase{"CompleteCardNotANumber", {}, {Entry::CompleteCard, "two"}, kBadInputText, kNew, true},
        EntryCase{"CancelCardUndoesTheSamePieces",
                  {{Entry::CompleteCard, "2"}},
                  {Entry::CancelCard, "2"},
                  kChangedText,
                  "Stage_1 opened=0; card2: 0x9",
                  false},
        EntryCase{"CancelCardNotInTheTable", {}, {Entry::CancelCard, "7"}, kBadInputText, kNew, false},
        EntryCase{"OpenLevelTwelve", {}, {Entry::OpenLevel, "12"}, "", "Stage_12 opened=1", false},
        EntryCase{"OpenLevelZero", {}, {Entry::OpenLevel, "0"}, kBadLevelIdText, kNew, false},
        EntryCase{"OpenLevelNotANumber", {}, {Entry::OpenLevel, "twelve"}, kBadLevelIdText, kNew, false},
        EntryCase{"OpenLevelNeverEdited", {}, {Entry::OpenLevel, std::nullopt}, kBadLevelIdText, kNew, false},
        EntryCase{"OpenLevelNegative", {}, {Entry::OpenLevel, "-3"}, kBadLevelIdText, kNew, false},
        // A level the table lacks would leave the player on a level that cannot be played.
        EntryCase{"OpenLevelNotInTheTable", {}, {Entry::OpenLevel, "21"}, kBadLevelIdText, kNew, false}),
    testsupport::CaseName());

TEST(CheatProgressTest, TheOfferedYearIsTheDailyTablesFirstAndNoneWithoutATable) {
    Game game;
    EXPECT_EQ(FirstOfferedYear(&game.daily), 2026);
    engine::LogCapture log;
    // Without a table the year is 0, which stands for no offered year, and an error is logged.
    EXPECT_EQ(FirstOfferedYear(nullptr), 0);
    EXPECT_TRUE(log.contains("no daily table", engine::LogLevel::Error));
    // Without an offered year there is no month to edit: refused, nothing made.
    EXPECT_EQ(CompleteDailyMonth("3", &game.records, 0), kBadInputText);
    // The refusal has to come before a month record is created, or a record for year 0 would stay
    // among the player's data.
    EXPECT_TRUE(game.records.mouthLevelData.empty());
}

} // namespace
