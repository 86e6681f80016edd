/*
 * Checks the configuration validator by building a small content that meets all its rules,
 * breaking it in one way at a time and looking for the matching issue. soundContent and smallRules
 * belong together: the counts, dates and template numbers of one are chosen to satisfy the other,
 * so a change to either usually needs a change to both. The helpers level, floor, day and text
 * give a case direct access to the entry it spoils. Separate tests cover the longest time allowed
 * without a postcard activity, texts that look wrong but are accepted, and the date text used in
 * messages.
 */
#include "game/config/ConfigValidation.h"
#include "game/config/TextUsage.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace VantyrGame;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kStart = 1767225600; // 2026-01-01T00:00:00Z

// Small bounds so that a complete, sound content fits in a few lines.
ContentRules smallRules() {
    ContentRules rules;
    rules.minMainLevels = 2;
    // Must equal the modulus in pool(), which names templates 1 to 12. The case with
    // ClickArea_Pool_13 relies on 13 being the first number out of range.
    rules.poolTemplates = 12;
    rules.maxDifferences = 2;
    rules.dailyFirst = {2026, 1};
    rules.dailyLast = {2026, 2};
    rules.activitiesFrom = kStart;
    // Room for exactly three activities of seven days, which is how soundContent fills the
    // calendar.
    rules.activitiesUntil = kStart + 21 * kDay;
    // Equal lower and upper bounds leave one valid length, so a tower a day longer is already an
    // issue. The floor count below is pinned to 8 in the same way.
    rules.minTowerDays = 7;
    rules.maxTowerDays = 7;
    rules.minTowerFloors = 8;
    rules.maxTowerFloors = 8;
    rules.minPostcards = 1;
    rules.minCardActivities = 1;
    rules.minCardsPerActivity = 1;
    rules.cardsFrom = kStart;
    // The sound content goes seven days without a postcard activity both before and after its only
    // one, so 10 leaves some slack.
    rules.maxDaysWithoutCard = 10;
    return rules;
}

// Wraps n round the 12 templates: 0 gives Pool_1, 11 gives Pool_12 and 12 gives Pool_1 again.
// Consecutive values of n therefore differ, which the callers use to keep neighbours apart. n must
// not be negative.
std::string pool(int n) {
    return "ClickArea_Pool_" + std::to_string(n % 12 + 1);
}

// Holds for floors 1 to 9 only, since the zero is fixed. A floor's levels append "01" to "03", so
// floor 3 has F0301, F0302 and F0303.
std::string floorId(int f) {
    return "F0" + std::to_string(f);
}

// Everything a case may spoil: the two data inputs of ValidateConfig. Each test builds its own, so
// changes do not leak into the next one.
struct Content {
    WCFGDataAsset cfg;
    GameLocalizationTable texts;
};

// Builds the content that must pass without an issue. The cases below change one thing in it and
// expect the rest to stay valid, so an entry added here has to obey the rules in smallRules too.
Content soundContent() {
    Content c;
    auto& cfg = c.cfg;
    cfg.levelCFG.levelItems = {{"Stage_1", "ClickArea_Stage_1"}, {"Stage_2", "ClickArea_Stage_2"}};
    for (int f = 1; f <= 8; ++f) {
        // Floor f takes templates 3(f-1) to 3(f-1)+2 of the rotation: floor 1 gets Pool_1 to 3,
        // floor 2 Pool_4 to 6, and floor 5 is back at Pool_1 to 3. No floor repeats a template,
        // nor one from the floor below.
        for (int k = 0; k < 3; ++k) {
            cfg.levelCFG.levelItems.push_back(
                {floorId(f) + "0" + std::to_string(k + 1), pool(3 * (f - 1) + k)});
        }
        // Pieces on floors 2, 4, 6 and 8 come two floors apart, end on the top floor and add up to
        // the four pieces of a 2 x 2 postcard.
        const bool piece = f % 2 == 0;
        cfg.activityCFG.towerItemInfos.push_back({floorId(f), piece ? "1,4" : "", piece ? "" : "0,1", "1"});
    }
    // Levels 201 to 203 belong to postcard 2, the id followed by a two-digit number. They use
    // Pool_6 to Pool_8.
    for (int k = 0; k < 3; ++k) {
        cfg.levelCFG.levelItems.push_back({"20" + std::to_string(k + 1), pool(k + 5)});
    }
    // Counts days across both months and is not reset, so the rotation carries on over the month's
    // end: January 31st (n = 30) uses Pool_7 to 9 and February 1st (n = 31) Pool_10 to 12.
    // Restarting at 0 would need the month border checked again.
    int n = 0;
    for (int month = 1; month <= 2; ++month) {
        DailyChallangeData data(2026, month, "trophy");
        // 28 days are enough for February, as 2026 is not a leap year.
        for (int day = 1; day <= (month == 1 ? 31 : 28); ++day, ++n) {
            DailyChallangeDayCFGInfo info;
            info.day = day;
            info.card1ID = pool(3 * n);
            info.card2ID = pool(3 * n + 1);
            info.card3ID = pool(3 * n + 2);
            data.dailyChallangeDayInfo.push_back(info);
        }
        cfg.dailyChallangeCFG.dailyChallangeDatas.push_back(data);
    }
    // Scheme 0 is needed for the selected tile, and scheme 1 is the one the postcards' colour ids
    // refer to.
    cfg.itemColors = {ItemColorInfo{0, {}, {}, {}, {}}, ItemColorInfo{1, {}, {}, {}, {}}};
    // Postcard 1 is the towers' award, postcard 2 the postcard activity's own.
    cfg.activityCFG.cardItems = {{1, "ui/postcard_1", 3001, 2, {1, 1, 1, 1}, 1, 1, {3, 3, 3, 3}},
                                 {2, "ui/postcard_2", 3002, 2, {1, 1, 1, 1}, 0, 1, {3, 3, 3, 3}}};
    std::vector<std::string> floors;
    for (int f = 1; f <= 8; ++f) {
        floors.push_back(floorId(f));
    }
    // The three activities follow each other without a gap, on days 0 to 7, 7 to 14 and 14 to 21.
    // Both towers use the same eight floors, so a broken floor can be reported for activity 1 and
    // for activity 3.
    cfg.activityCFG.activityInfo = {
        {1, "Tower", "bg", "icon", 2001, 7 * kDay, kStart, {}, floors},
        {2, "Card", "bg", "icon", 2002, 7 * kDay, kStart + 7 * kDay, {2}, {}},
        {3, "Tower", "bg", "icon", 2001, 7 * kDay, kStart + 14 * kDay, {}, floors}};
    // The lists above carry no activityDi, so it is filled in afterwards for all three.
    for (auto& info : cfg.activityCFG.activityInfo) {
        info.activityDi = "di";
    }
    for (int id = 1; id <= 12; ++id) {
        cfg.audioCFG.audioTable[id] = "Audio/sound_" + std::to_string(id);
    }
    // Position 0 is reported as localization/en and position 1 as localization/ru. The cases use
    // these positions to choose the language they spoil.
    for (int position = 0; position < 2; ++position) {
        LocalizationLanguage language(position, 0, {});
        // Each text the game uses gets a filler with exactly the placeholders it takes. Weekdays
        // need their own short one, because their place takes 3 characters and "Text" has 4.
        for (const auto& use : GameTextUses()) {
            const char* text = use.placeholders == 3           ? "{0} {1} {2}"
                               : use.placeholders == 2         ? "{0} {1}"
                               : use.placeholders == 1         ? "N {0}"
                               : use.role == TextRole::Weekday ? "Su"
                                                               : "Text";
            language.languageTable[std::to_string(use.id)] = text;
        }
        // Names of activities (2001, 2002) and postcards (3001, 3002) are referred to by the
        // content rather than by the game's list of uses, so they are added separately.
        for (const int id : {2001, 2002, 3001, 3002}) {
            language.languageTable[std::to_string(id)] = "Name";
        }
        c.texts.table.push_back(language);
    }
    return c;
}

// Returns the first level with this id for changing in place. The id must exist, since the search
// result is dereferenced as it is.
LevelItemCFG& level(Content& c, const std::string& id) {
    return *std::find_if(c.cfg.levelCFG.levelItems.begin(), c.cfg.levelCFG.levelItems.end(),
                         [&](const auto& item) { return item.levelID == id; });
}

// Floors count from 1, and the table holds them in that order: floor 2 is entry 1.
ActivityTowerInfo& floor(Content& c, int f) {
    return c.cfg.activityCFG.towerItemInfos[static_cast<std::size_t>(f - 1)];
}

// Month and day count from 1 and are turned into positions, so this works only while the calendar
// is complete and in order.
DailyChallangeDayCFGInfo& day(Content& c, int month, int d) {
    return c.cfg.dailyChallangeCFG.dailyChallangeDatas[static_cast<std::size_t>(month - 1)]
        .dailyChallangeDayInfo[static_cast<std::size_t>(d - 1)];
}

// An id without a text gets a new empty entry, as with the plain table access in soundContent. To
// test for a missing text a case erases the entry instead.
std::string& text(Content& c, int position, int id) {
    return c.texts.table[static_cast<std::size_t>(position)].languageTable[std::to_string(id)];
}

// Does nothing if no level has this id; the case using it would then fail because the expected
// issue does not turn up.
void removeLevel(Content& c, const std::string& id) {
    std::erase_if(c.cfg.levelCFG.levelItems, [&](const auto& item) { return item.levelID == id; });
}

// The ground for the broken cases: they say something only as long as the unbroken content gives
// no issue. Each issue is reported as a failure of its own, so one run lists them all.
TEST(ConfigValidationTest, SoundContentHasNoIssue) {
    const auto c = soundContent();
    const auto issues = ValidateConfig(c.cfg, c.texts, smallRules());
    for (const auto& issue : issues) {
        ADD_FAILURE() << issue.source << ": " << issue.entry << ": " << issue.problem;
    }
}

struct BrokenCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::function<void(Content&)> breakIt;
    // Compared as a whole, while the entry and the problem below need only occur somewhere in the
    // issue's texts.
    const char* source;
    const char* entry;
    const char* problem;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContentTest, IsReportedWithItsSourceAndEntry) {
    auto c = soundContent();
    GetParam().breakIt(c);
    const auto issues = ValidateConfig(c.cfg, c.texts, smallRules());
    // One matching issue is enough and others are allowed, because a single change can break
    // several rules. Removing a floor from the table, for instance, affects both towers that list
    // it.
    const bool found = std::any_of(issues.begin(), issues.end(), [](const ConfigIssue& issue) {
        return issue.source == GetParam().source && issue.entry.find(GetParam().entry) != std::string::npos &&
               issue.problem.find(GetParam().problem) != std::string::npos;
    });
    // Gathers every issue for the failure message, so that a reworded problem text can be seen at
    // once.
    std::string all;
    for (const auto& issue : issues) {
        all += issue.source + ": " + issue.entry + ": " + issue.problem + "\n";
    }
    EXPECT_TRUE(found) << "expected " << GetParam().source << ": " << GetParam().entry << ": ..."
                       << GetParam().problem << "\ngot:\n"
                       << all;
}

// One row per rule: the test name, the change, then the source, entry and part of the problem
// expected. Problem parts that hold numbers follow from smallRules and soundContent, such as "7
// floors" after one of eight is dropped.
const BrokenCase kBrokenCases[] = {
    {"mainLevelGap", [](Content& c) { removeLevel(c, "Stage_1"); }, "levels", "Stage_1", "without a gap"},
    {"tooFewMainLevels", [](Content& c) { removeLevel(c, "Stage_2"); }, "levels", "levelItems",
     "1 main levels"},
    {"mainLevelOnAnotherTemplate", [](Content& c) { level(c, "Stage_2").clickAreaID = "ClickArea_Stage_1"; },
     "levels", "Stage_2", "its own template"},
    {"levelTwice",
     [](Content& c) {
         // Repeats the id together with its own template, so the entry is wrong only in being
         // there twice.
         c.cfg.levelCFG.levelItems.push_back({"Stage_2", "ClickArea_Stage_2"});
     },
     "levels", "Stage_2", "listed twice"},
    {"poolBeyondTheTemplates", [](Content& c) { level(c, "F0101").clickAreaID = "ClickArea_Pool_13"; },
     "levels", "F0101", "is neither"},
    {"dailyStartsLate",
     [](Content& c) {
         // Without January the calendar begins in February, a month after dailyFirst.
         c.cfg.dailyChallangeCFG.dailyChallangeDatas.erase(
             c.cfg.dailyChallangeCFG.dailyChallangeDatas.begin());
     },
     "daily", "dailyChallangeDatas", "starts after 2026-01"},
    {"dailyMonthsOutOfOrder",
     [](Content& c) {
         auto& months = c.cfg.dailyChallangeCFG.dailyChallangeDatas;
         // January now stands second, after February, and is therefore the month that is reported.
         std::swap(months[0], months[1]);
     },
     "daily/2026-01", "2026-01", "does not follow"},
    {"dailyDayMissing",
     [](Content& c) { c.cfg.dailyChallangeCFG.dailyChallangeDatas[1].dailyChallangeDayInfo.pop_back(); },
     "daily/2026-02", "2026-02 day 28", "missing"},
    {"dailyDayTwice", [](Content& c) { day(c, 1, 5).day = 4; }, "daily/2026-01", "2026-01 day 4",
     "more than once"},
    {"dailyTurnsOnOneTemplate", [](Content& c) { day(c, 1, 3).card3ID = day(c, 1, 3).card1ID; },
     "daily/2026-01", "2026-01 day 3", "different templates"},
    {"dailyRepeatsTheDayBefore", [](Content& c) { day(c, 2, 1).card2ID = day(c, 1, 31).card1ID; },
     "daily/2026-02", "2026-02 day 1", "again after 2026-01 day 31"},
    {"dailyTurnNotDaily", [](Content& c) { day(c, 1, 9).gameType2 = GameType::NormalGame; }, "daily/2026-01",
     "2026-01 day 9", "DailyGame"},
    {"dailyKeyNotATemplate", [](Content& c) { day(c, 1, 2).card1ID = "Pool_3"; }, "daily/2026-01",
     "2026-01 day 2", "card1ID \"Pool_3\""},
    {"selectedTileSchemeMissing", [](Content& c) { c.cfg.itemColors.erase(c.cfg.itemColors.begin()); },
     "postcard_colors", "scheme 0", "selected tile"},
    {"postcardGridTooLarge", [](Content& c) { c.cfg.activityCFG.cardItems[0].cardLineCount = 5; },
     "postcards", "postcard 1", "2 x 2 to 4 x 4"},
    {"postcardColourPerPiece", [](Content& c) { c.cfg.activityCFG.cardItems[0].colorIDs.pop_back(); },
     "postcards", "postcard 1", "3 colour ids for 4 pieces"},
    {"postcardColourUnknown", [](Content& c) { c.cfg.activityCFG.cardItems[0].colorIDs[2] = 7; }, "postcards",
     "postcard 1", "colour scheme 7"},
    {"tooFewPostcards", [](Content& c) { c.cfg.activityCFG.cardItems.clear(); }, "postcards", "cardItems",
     "0 postcards"},
    {"floorWithBothRewards", [](Content& c) { floor(c, 2).normalRewardsInfo = "0,1"; }, "tower_floors",
     "floor F02", "exactly one"},
    {"pieceRewardOfAnotherKind", [](Content& c) { floor(c, 4).clipRewardsInfo = "1,3"; }, "tower_floors",
     "floor F04", "\"1,4\""},
    {"hintRewardOfNoHints", [](Content& c) { floor(c, 3).normalRewardsInfo = "0,0"; }, "tower_floors",
     "floor F03", "hints from 1"},
    {"floorPostcardUnknown", [](Content& c) { floor(c, 1).cardIDInfo = "9"; }, "tower_floors", "floor F01",
     "postcard \"9\""},
    {"towerFloorNotInTable", [](Content& c) { c.cfg.activityCFG.towerItemInfos.pop_back(); }, "activities",
     "activity 1", "floor F08 is not in tower_floors"},
    {"towerTooShort", [](Content& c) { c.cfg.activityCFG.activityInfo[0].towerActivityItemID.pop_back(); },
     "activities", "activity 1", "7 floors"},
    {"pieceAfterFourFloors",
     [](Content& c) {
         // Moves the first piece from floor 2 to floor 4, four floors from the start. The floor
         // gets hints in exchange, so that it still has exactly one reward.
         floor(c, 2).clipRewardsInfo = "";
         floor(c, 2).normalRewardsInfo = "0,1";
     },
     "activities", "activity 1", "4 floors after the last one"},
    {"topFloorWithoutPiece",
     [](Content& c) {
         // Floors 7 and 8 trade rewards: the tower keeps its four pieces, now on floors 2, 4, 6
         // and 7, and each floor keeps a single reward. What remains is a top floor without a
         // piece.
         floor(c, 8).clipRewardsInfo = "";
         floor(c, 8).normalRewardsInfo = "0,1";
         floor(c, 7).clipRewardsInfo = "1,4";
         floor(c, 7).normalRewardsInfo = "";
     },
     "activities", "activity 1", "top floor F08"},
    {"piecesOfTwoPostcardsInOneBlock",
     [](Content& c) {
         c.cfg.activityCFG.cardItems.push_back({2, "ui/postcard_2", 3001, 2, {1, 1, 1, 1}, 0, 0, {}});
         // The piece on floor 4 now counts for postcard 2, while those on floors 2, 6 and 8 stay
         // with postcard 1.
         floor(c, 4).cardIDInfo = "2";
     },
     "activities", "activity 1", "belong to postcard 1"},
    {"floorLevelMissing", [](Content& c) { removeLevel(c, "F0302"); }, "activities", "activity 1",
     "level F0302 is not in levels"},
    {"floorRepeatsTheFloorBelow",
     [](Content& c) { level(c, "F0201").clickAreaID = level(c, "F0103").clickAreaID; }, "activities",
     "activity 1", "like the node before it"},
    {"floorPlaysATemplateTwice",
     [](Content& c) { level(c, "F0502").clickAreaID = level(c, "F0501").clickAreaID; }, "activities",
     "activity 1", "twice"},
    {"activitiesWithAGap", [](Content& c) { c.cfg.activityCFG.activityInfo[1].activityStartTime += kDay; },
     "activities", "activity 2", "back to back"},
    {"activitiesOverlap", [](Content& c) { c.cfg.activityCFG.activityInfo[1].activityStartTime -= kDay; },
     "activities", "activity 2", "never overlapping"},
    {"activitiesOutOfOrder",
     [](Content& c) {
         auto& schedule = c.cfg.activityCFG.activityInfo;
         // Activity 3, starting on January 15th, now comes right after activity 1, which ends on
         // January 8th. These are the two dates in the expected problem.
         std::swap(schedule[1], schedule[2]);
     },
     "activities", "activity 3", "starts 2026-01-15T00:00:00Z but the activity before it ends 2026-01-08"},
    {"towerTooLong", [](Content& c) { c.cfg.activityCFG.activityInfo[2].activityLastTime = 8 * kDay; },
     "activities", "activity 3", "a tower lasts 7 to 7 whole days"},
    {"activitiesStartLate",
     [](Content& c) {
         // Start and length move by a day in opposite directions, so the end stays on January 8th
         // and activity 2 still joins on without a gap.
         c.cfg.activityCFG.activityInfo[0].activityStartTime += kDay;
         c.cfg.activityCFG.activityInfo[0].activityLastTime -= kDay;
     },
     "activities", "activity 1", "the activities start 2026-01-02T00:00:00Z"},
    {"activitiesEndEarly", [](Content& c) { c.cfg.activityCFG.activityInfo.pop_back(); }, "activities",
     "activity 2", "the activities end 2026-01-15T00:00:00Z"},
    {"noTower",
     [](Content& c) {
         auto& schedule = c.cfg.activityCFG.activityInfo;
         // Takes away the first and the last activity, the two towers, and leaves the postcard
         // activity alone.
         schedule.erase(schedule.begin());
         schedule.pop_back();
     },
     "activities", "activityInfo", "no tower activity"},
    {"postcardActivityWithUnknownPostcard",
     [](Content& c) { c.cfg.activityCFG.activityInfo[1].activityContainPosCardId = {4}; }, "activities",
     "activity 2", "postcard 4 is not in postcards"},
    {"postcardActivityWithoutPostcards",
     [](Content& c) { c.cfg.activityCFG.activityInfo[1].activityContainPosCardId.clear(); }, "activities",
     "activity 2", "0 postcards; a postcard activity lists 1 to 4"},
    {"postcardActivityWithFivePostcards",
     [](Content& c) {
         // Four new postcards join postcard 2 and make five. Each is put into the postcard table
         // too, so that none is reported as unknown in place of the count.
         for (int id = 3; id <= 6; ++id) {
             c.cfg.activityCFG.cardItems.push_back({id, "ui/postcard_2", 3002, 2, {1, 1, 1, 1}, 0, 1, {}});
             c.cfg.activityCFG.activityInfo[1].activityContainPosCardId.push_back(id);
         }
     },
     "activities", "activity 2", "5 postcards"},
    {"postcardListedTwice",
     [](Content& c) {
         c.cfg.activityCFG.activityInfo[1].activityContainPosCardId = {2, 2};
     },
     "activities", "activity 2", "postcard 2 is already a postcard of activity 2"},
    {"postcardOfTwoActivities",
     [](Content& c) {
         auto& schedule = c.cfg.activityCFG.activityInfo;
         // Copies the postcard activity over the last tower, then gives the copy its own index and
         // the old start on day 14. Indices stay unique and the dates stay joined, which leaves
         // the shared postcard as the problem.
         schedule[2] = schedule[1];
         schedule[2].activityIndex = 3;
         schedule[2].activityStartTime = kStart + 14 * kDay;
     },
     "activities", "activity 3", "postcard 2 is already a postcard of activity 2"},
    {"postcardThatATowerAwards",
     [](Content& c) { c.cfg.activityCFG.activityInfo[1].activityContainPosCardId = {1}; }, "activities",
     "activity 2", "postcard 1 is awarded by tower floors"},
    {"postcardActivityWithFloors",
     [](Content& c) { c.cfg.activityCFG.activityInfo[1].towerActivityItemID = {"F01"}; }, "activities",
     "activity 2", "no tower floors"},
    {"postcardActivityTooLong",
     [](Content& c) { c.cfg.activityCFG.activityInfo[1].activityLastTime = 15 * kDay; }, "activities",
     "activity 2", "a postcard activity lasts 5 to 14 whole days"},
    {"postcardLevelMissing", [](Content& c) { removeLevel(c, "202"); }, "activities", "activity 2",
     "level 202 is not in levels"},
    {"postcardColourMissing", [](Content& c) { c.cfg.activityCFG.cardItems[1].colorIDs[3] = 7; }, "postcards",
     "postcard 2", "colour scheme 7 is not in postcard_colors"},
    {"noPostcardActivity",
     [](Content& c) {
         auto& schedule = c.cfg.activityCFG.activityInfo;
         // Puts a copy of the first tower in the postcard activity's place, with index 2 and a
         // start on day 7, so that the schedule itself stays in order.
         schedule[1] = schedule[0];
         schedule[1].activityIndex = 2;
         schedule[1].activityStartTime = kStart + 7 * kDay;
     },
     "activities", "activityInfo", "0 postcard activities"},
    {"activityIndexTwice", [](Content& c) { c.cfg.activityCFG.activityInfo[2].activityIndex = 2; },
     "activities", "activity 2", "unique"},
    {"soundMissing", [](Content& c) { c.cfg.audioCFG.audioTable.erase(12); }, "sounds", "sound 12",
     "missing"},
    {"soundNotAnAssetKey", [](Content& c) { c.cfg.audioCFG.audioTable[3] = "click.wav"; }, "sounds",
     "sound 3", "Audio/<name>"},
    {"russianTextMissing", [](Content& c) { c.texts.table[1].languageTable.erase("1031"); },
     "localization/ru", "text 1031", "missing"},
    {"activityNameMissing", [](Content& c) { c.texts.table[0].languageTable.erase("2002"); },
     "localization/en", "text 2002", "name of activity 2"},
    {"postcardNameMissing", [](Content& c) { c.texts.table[1].languageTable.erase("3001"); },
     "localization/ru", "text 3001", "name of postcard 1"},
    {"buttonTooLong", [](Content& c) { text(c, 1, 16) = "Начать игру прямо сейчас"; }, "localization/ru",
     "text 16", "its place takes 18"},
    {"weekdayTooLong", [](Content& c) { text(c, 0, 42) = "Sunday"; }, "localization/en", "text 42",
     "takes 3"},
    {"visibleError", [](Content& c) { text(c, 0, 21) = "Network error"; }, "localization/en", "text 21",
     "Error"},
    {"visibleErrorInRussian", [](Content& c) { text(c, 1, 21) = "Ошибка сети"; }, "localization/ru",
     "text 21", "Error"},
    {"emptyText", [](Content& c) { text(c, 1, 24).clear(); }, "localization/ru", "text 24", "empty"},
    {"formatLacksPlaceholder", [](Content& c) { text(c, 1, 1002) = "Уровень"; }, "localization/ru",
     "text 1002", "exactly the placeholders {0}"},
    {"formatWithAnExtraPlaceholder", [](Content& c) { text(c, 0, 1308) = "{0} {1} {2}"; }, "localization/en",
     "text 1308", "{0} and {1}"},
    {"plainTextWithAPlaceholder", [](Content& c) { text(c, 0, 50) = "Well done {0}"; }, "localization/en",
     "text 50", "(none)"},
    {"loneBrace", [](Content& c) { text(c, 0, 55) = "{0} {1} }"; }, "localization/en", "text 55", "brace"},
    {"surroundingSpace", [](Content& c) { text(c, 0, 52) = "Collect "; }, "localization/en", "text 52",
     "white space"},
    {"russianMissing", [](Content& c) { c.texts.table.pop_back(); }, "localization/ru", "table", "Russian"},
};

// Names each test after its case, so a failure shows which change went unreported instead of a
// number.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A daily player meets a postcard activity within maxDaysWithoutCard days from cardsFrom to the
// end of the calendar: the content's one postcard activity runs from day 7 to day 14 of the
// 21-day calendar; `towersAfter` more 7-day towers lengthen the calendar past it.
TEST(ConfigValidationTest, PostcardActivitiesComeOftenEnoughToTheEndOfTheCalendar) {
    struct Case {
        int maxDays;
        std::int64_t cardsFrom;
        int towersAfter;
        // The complete list of issues expected, in order. An empty list means the content must
        // pass.
        std::vector<std::string> problems;
    };
    // The waits measured are day 0 to 7 before the postcard activity and day 14 to 21 after it.
    // Seven days pass a limit of 7, as only more than the limit counts, and a limit of 6 reports
    // both. One more tower moves the end to day 28, which makes the second wait 14 days and breaks
    // the limit of 10.
    const Case cases[] = {
        {7, kStart, 0, {}},
        {6,
         kStart,
         0,
         {"activity 2: starts 2026-01-08T00:00:00Z, more than 6 days after 2026-01-01T00:00:00Z without a "
          "postcard activity",
          "activityInfo: no postcard activity from 2026-01-15T00:00:00Z to 2026-01-22T00:00:00Z, more than 6 "
          "days"}},
        // Before its span the postcard activity counts for nothing.
        {6,
         kStart + 14 * kDay,
         0,
         {"activityInfo: no postcard activity from 2026-01-15T00:00:00Z to 2026-01-22T00:00:00Z, more than 6 "
          "days"}},
        // Towers running on alone after the last postcard activity: the calendar's end counts, not
        // a fixed date.
        {10, kStart, 0, {}},
        {10,
         kStart,
         1,
         {"activityInfo: no postcard activity from 2026-01-15T00:00:00Z to 2026-01-29T00:00:00Z, more than "
          "10 days"}},
    };
    for (const auto& testCase : cases) {
        auto c = soundContent();
        auto& schedule = c.cfg.activityCFG.activityInfo;
        for (int i = 0; i < testCase.towersAfter; ++i) {
            // Each added tower copies the last one, takes the next index and starts where that one
            // ends: the first gets index 4 and starts on day 21.
            auto tower = schedule.back();
            tower.activityIndex += 1;
            tower.activityStartTime += tower.activityLastTime;
            schedule.push_back(tower);
        }
        auto rules = smallRules();
        // Follows the lengthened schedule, so that the added tower does not itself count as
        // running past the calendar's end.
        rules.activitiesUntil = schedule.back().activityStartTime + schedule.back().activityLastTime;
        rules.maxDaysWithoutCard = testCase.maxDays;
        rules.cardsFrom = testCase.cardsFrom;
        std::vector<std::string> problems;
        for (const auto& issue : ValidateConfig(c.cfg, c.texts, rules)) {
            problems.push_back(issue.entry + ": " + issue.problem);
        }
        // The whole list must match, so unlike in the broken cases an extra issue fails the test.
        EXPECT_EQ(problems, testCase.problems)
            << testCase.maxDays << " days, " << testCase.towersAfter << " towers after";
    }
}

// Text 1028 is put in front of a number and may keep its last space. The surroundingSpace case
// shows that text 52 may not.
TEST(ConfigValidationTest, PrefixMayEndWithTheSpaceBeforeItsNumber) {
    auto c = soundContent();
    text(c, 0, 1028) = "Floors left: ";
    EXPECT_TRUE(ValidateConfig(c.cfg, c.texts, smallRules()).empty());
}

// Text 50 takes no placeholders. Doubled braces stand for literal ones, so they must count neither
// as placeholders nor as lone braces.
TEST(ConfigValidationTest, EscapedBracesAreNoPlaceholders) {
    auto c = soundContent();
    text(c, 0, 50) = "{{Well}} done";
    EXPECT_TRUE(ValidateConfig(c.cfg, c.texts, smallRules()).empty());
}

TEST(ConfigValidationTest, UtcTextWritesTheCivilDate) {
    EXPECT_EQ(UtcText(0), "1970-01-01T00:00:00Z");
    EXPECT_EQ(UtcText(kStart), "2026-01-01T00:00:00Z");
    // 1861920000 is the start of 2029, so one second less is the last second of 2028, a leap year
    // with 366 days to count.
    EXPECT_EQ(UtcText(1861920000 - 1), "2028-12-31T23:59:59Z");
    // 2000 is a leap year although it is a multiple of 100, because it is also a multiple of 400.
    EXPECT_EQ(UtcText(951782400), "2000-02-29T00:00:00Z");
}

} // namespace
