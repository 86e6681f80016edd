/*
 * Checks the authored tables and texts against a set of rules and collects the problems as issues
 * instead of stopping at the first. ValidateConfig builds a short-lived Validator whose Run goes
 * through the tables in a fixed order, which is also the order of the issues. Free helpers above
 * the class parse ids, compare months and count days and characters. The checks share the issue
 * list, the owners of postcards and the name texts gathered from postcards and activities; the
 * text check reads those names and so comes last.
 */
#include "game/config/ConfigValidation.h"

#include "game/config/TextUsage.h"

#include "engine/platform/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace VantyrGame {

namespace {

constexpr std::int64_t kDay = 86400;

// The month must be 1 to 12, as it indexes the array; CheckDaily skips other months before it gets
// here. February has 29 days in 2028 (divisible by 4) and 2000 (by 400), but 28 in 2100.
int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string monthSource(int year, int month) {
    // A month out of range is printed as it stands: 3 gives "daily/2026-03", 0 gives
    // "daily/2026-0".
    return "daily/" + std::to_string(year) + "-" +
           (month >= 1 && month <= 12 ? twoDigits(month) : std::to_string(month));
}

// Numbers the months in one run so that neighbours differ by 1 across a year's end: 2026-12 gives
// 24323 and 2027-01 gives 24324.
std::int64_t monthOrdinal(int year, int month) {
    return std::int64_t{year} * 12 + (month - 1);
}

// The end of an activity, saturated so that no sum of table values overflows.
std::int64_t endOf(const ActivityOpenInfoCFG& info) {
    std::int64_t end = 0;
    // The builtin returns true on overflow; a positive duration then ends at the largest time and
    // a negative one at the smallest, so later comparisons still order it correctly.
    if (__builtin_add_overflow(info.activityStartTime, std::int64_t{info.activityLastTime}, &end)) {
        return info.activityLastTime > 0 ? INT64_MAX : INT64_MIN;
    }
    return end;
}

// The number N of "<prefix>N" (N a positive decimal without leading zero), or none.
std::optional<int> numberAfter(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) {
        return std::nullopt;
    }
    const auto digits = text.substr(prefix.size());
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars reports overflow and stops at the first non-digit, so both are tested. Comparing
    // the printed value with the text turns down leading zeros: after "Stage_", "12" gives 12,
    // while "07", "0", "1a" and an empty rest give none.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() || value < 1 ||
        std::to_string(value) != digits) {
        return std::nullopt;
    }
    return value;
}

std::size_t codePoints(const std::string& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so each character counts
    // once: "Да" has four bytes and gives 2.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The word a failed lookup shows, in either language.
bool containsErrorWord(const std::string& text) {
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which UTF-8
    // bytes can be as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The Russian stem is searched for in the unchanged text with either first letter, because
    // tolower works byte by byte and cannot fold Cyrillic in UTF-8. Without its last letter the
    // stem matches several endings, such as "Ошибка" and "ошибки".
    return lower.find("error") != std::string::npos || text.find("Ошибк") != std::string::npos ||
           text.find("ошибк") != std::string::npos;
}

// The two comma-separated fields of a reward text, or none.
std::optional<std::pair<std::string, std::string>> rewardFields(const std::string& text) {
    // Exactly one comma is needed: "1,4" gives "1" and "4", while "14" and "1,4,2" give none.
    // Either field may be empty, so callers test the contents.
    const auto comma = text.find(',');
    if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos) {
        return std::nullopt;
    }
    return std::make_pair(text.substr(0, comma), text.substr(comma + 1));
}

// One validation run over borrowed tables. Each check appends to issues_ and goes on where it can,
// so a single run shows many problems together. An object serves one Run, since that moves the
// issues out and leaves the postcard owners and name texts filled.
class Validator {
public:
    Validator(const WCFGDataAsset& cfg, const GameLocalizationTable& texts, const ContentRules& rules)
        : cfg_(cfg), texts_(texts), rules_(rules) {}

    std::vector<ConfigIssue> Run() {
        CheckLevels();
        CheckDaily();
        CheckColors();
        CheckPostcards();
        CheckFloors();
        CheckSchedule();
        CheckSounds();
        // Must come after CheckPostcards and CheckSchedule, which gather the name texts it looks
        // up.
        CheckTexts();
        return std::move(issues_);
    }

private:
    void Issue(std::string source, std::string entry, std::string problem) {
        issues_.push_back({std::move(source), std::move(entry), std::move(problem)});
    }

    // Stage templates have no upper bound here, while pool templates stop at poolTemplates: with
    // the default 150, "ClickArea_Pool_150" passes and "ClickArea_Pool_151" does not.
    bool IsTemplateKey(const std::string& key) const {
        if (numberAfter(key, "ClickArea_Stage_")) {
            return true;
        }
        const auto pool = numberAfter(key, "ClickArea_Pool_");
        return pool && *pool <= rules_.poolTemplates;
    }

    void CheckLevels() {
        std::set<std::string> seen;
        // An ordered set, so the gap search below meets the numbers ascending and a level listed
        // twice counts once.
        std::set<int> mainLevels;
        for (const auto& item : cfg_.levelCFG.levelItems) {
            if (!seen.insert(item.levelID).second) {
                Issue("levels", item.levelID, "level id listed twice (only the first entry is ever used)");
            }
            if (!IsTemplateKey(item.clickAreaID)) {
                Issue("levels", item.levelID,
                      "template key \"" + item.clickAreaID +
                          "\" is neither ClickArea_Stage_N nor ClickArea_Pool_1.." +
                          std::to_string(rules_.poolTemplates));
            }
            if (const auto number = numberAfter(item.levelID, "Stage_")) {
                mainLevels.insert(*number);
                // Stricter than the key test above: Stage_5 with "ClickArea_Pool_5" has a valid
                // key but is still reported here.
                if (item.clickAreaID != "ClickArea_Stage_" + std::to_string(*number)) {
                    Issue("levels", item.levelID,
                          "a main level plays its own template ClickArea_Stage_" + std::to_string(*number) +
                              ", not \"" + item.clickAreaID + "\"");
                }
            } else if (item.levelID.rfind("Stage_", 0) == 0) {
                // Catches ids such as "Stage_07" or "Stage_x", which numberAfter refuses; ids
                // without the prefix pass.
                Issue("levels", item.levelID, "main level ids are Stage_ and a number from 1");
            }
        }
        const int count = static_cast<int>(mainLevels.size());
        if (count < rules_.minMainLevels) {
            Issue("levels", "levelItems",
                  std::to_string(count) + " main levels; at least " + std::to_string(rules_.minMainLevels) +
                      " are needed");
        }
        // The level after the last one is reached by counting up, so the numbers must have no gap.
        int expected = 1;
        // With 1, 2 and 4 the loop meets 4 while it expects 3 and reports Stage_3. It stops at the
        // first gap, since the numbers after it would all fail the comparison too.
        for (const int number : mainLevels) {
            if (number != expected) {
                Issue("levels", "Stage_" + std::to_string(expected),
                      "missing: main levels must run 1, 2, 3, ... without a gap");
                break;
            }
            ++expected;
        }
    }

    void CheckDaily() {
        const auto& months = cfg_.dailyChallangeCFG.dailyChallangeDatas;
        if (months.empty()) {
            Issue("daily", "dailyChallangeDatas", "no month: the calendar needs a first and a last month");
            // The code after the loop reads front() and back(), which need at least one month.
            return;
        }
        // Lives across months, so the first entry of a month is compared with the last valid one
        // of the month before.
        const DailyChallangeDayCFGInfo* previousDay = nullptr;
        std::string previousName;
        for (std::size_t i = 0; i < months.size(); ++i) {
            const auto& month = months[i];
            const auto source = monthSource(month.year, month.mouth);
            const auto monthName = std::to_string(month.year) + "-" + twoDigits(month.mouth);
            if (month.mouth < 1 || month.mouth > 12) {
                Issue(source, monthName, "month must be 1 to 12");
                // The day checks need a month from 1 to 12. Clearing the pointer keeps the next
                // month from being compared with a day further back.
                previousDay = nullptr;
                continue;
            }
            // Finds gaps, repeated months and wrong order alike, since each month must be exactly
            // one above its predecessor in the list.
            if (i > 0 && monthOrdinal(month.year, month.mouth) !=
                             monthOrdinal(months[i - 1].year, months[i - 1].mouth) + 1) {
                Issue(source, monthName,
                      "does not follow the month before it directly: the calendar offers every month between "
                      "the "
                      "first and the last");
            }
            CheckMonthDays(month, source, monthName, previousDay, previousName);
        }
        const YearMouth first{months.front().year, months.front().mouth};
        const YearMouth last{months.back().year, months.back().mouth};
        // Only the two ends are compared with the rules, as the neighbour test in the loop covers
        // the months between. A table that reaches further either way passes.
        if (monthOrdinal(first.year, first.mouth) >
            monthOrdinal(rules_.dailyFirst.year, rules_.dailyFirst.mouth)) {
            Issue("daily", "dailyChallangeDatas",
                  "starts after " + std::to_string(rules_.dailyFirst.year) + "-" +
                      twoDigits(rules_.dailyFirst.mouth));
        }
        if (monthOrdinal(last.year, last.mouth) <
            monthOrdinal(rules_.dailyLast.year, rules_.dailyLast.mouth)) {
            Issue("daily", "dailyChallangeDatas",
                  "ends before " + std::to_string(rules_.dailyLast.year) + "-" +
                      twoDigits(rules_.dailyLast.mouth));
        }
    }

    // Works in two passes: the first goes over the calendar to find days missing or listed twice,
    // the second over the list to test each entry. previousDay and previousName move on to the
    // last valid entry, which carries them into the next month.
    void CheckMonthDays(const DailyChallangeData& month, const std::string& source,
                        const std::string& monthName, const DailyChallangeDayCFGInfo*& previousDay,
                        std::string& previousName) {
        const int days = daysInMonth(month.year, month.mouth);
        const auto& list = month.dailyChallangeDayInfo;
        for (int d = 1; d <= days; ++d) {
            const auto count =
                std::count_if(list.begin(), list.end(), [&](const auto& info) { return info.day == d; });
            if (count == 0) {
                Issue(source, monthName + " day " + std::to_string(d),
                      "missing: every day of a month must be listed");
            } else if (count > 1) {
                Issue(source, monthName + " day " + std::to_string(d), "listed more than once");
            }
        }
        for (const auto& info : list) {
            const auto dayName = monthName + " day " + std::to_string(info.day);
            if (info.day < 1 || info.day > days) {
                Issue(source, dayName, "not a day of this month");
                // Skipped before it can become previousDay, so the next entry is compared with the
                // last valid day.
                continue;
            }
            const std::string* turns[] = {&info.card1ID, &info.card2ID, &info.card3ID};
            for (int t = 0; t < 3; ++t) {
                if (!IsTemplateKey(*turns[t])) {
                    Issue(source, dayName,
                          "card" + std::to_string(t + 1) + "ID \"" + *turns[t] +
                              "\" is not a level template key");
                }
            }
            if (info.card1ID == info.card2ID || info.card2ID == info.card3ID ||
                info.card1ID == info.card3ID) {
                Issue(source, dayName, "the three turns of a day must play different templates");
            }
            // Null for the first entry and after a month out of range. "Previous" means the entry
            // before in the list, not the day number before; all nine pairs of turns are compared,
            // and each match gives its own issue.
            if (previousDay != nullptr) {
                for (const auto* key : turns) {
                    for (const auto* earlier :
                         {&previousDay->card1ID, &previousDay->card2ID, &previousDay->card3ID}) {
                        if (*key == *earlier) {
                            Issue(source, dayName, "plays \"" + *key + "\" again after " + previousName);
                        }
                    }
                }
            }
            for (const GameType type : {info.gameType1, info.gameType2, info.gameType3}) {
                if (type != GameType::DailyGame) {
                    Issue(source, dayName,
                          "game type " + std::string(GameTypeName(type)) +
                              ": daily turns are played as DailyGame");
                    // One issue for a day is enough, even when several of its turns have another
                    // type.
                    break;
                }
            }
            previousDay = &info;
            previousName = dayName;
        }
    }

    void CheckColors() {
        std::set<int> seen;
        for (const auto& scheme : cfg_.itemColors) {
            // FindItemColor returns the first scheme with an id, so a second one would not be
            // found.
            if (!seen.insert(scheme.id).second) {
                Issue("postcard_colors", "scheme " + std::to_string(scheme.id), "listed twice");
            }
        }
        if (seen.count(0) == 0) {
            Issue("postcard_colors", "scheme 0", "missing: scheme 0 is the look of the selected tile");
        }
    }

    void CheckPostcards() {
        const auto& cards = cfg_.activityCFG.cardItems;
        std::set<int> seen;
        for (const auto& card : cards) {
            const auto entry = "postcard " + std::to_string(card.cardId);
            if (card.cardId < 1 || !seen.insert(card.cardId).second) {
                Issue("postcards", entry, "postcard ids are positive and unique");
            }
            // The number of colour ids is tested only for grids of 2 to 4, so the product in the
            // message is at most 16. A 3 x 3 grid needs 9 ids.
            if (card.cardLineCount < 2 || card.cardLineCount > 4) {
                Issue("postcards", entry,
                      "grid of " + std::to_string(card.cardLineCount) + ": grids are 2 x 2 to 4 x 4");
            } else if (card.colorIDs.size() != static_cast<std::size_t>(card.cardLineCount) *
                                                   static_cast<std::size_t>(card.cardLineCount)) {
                Issue("postcards", entry,
                      std::to_string(card.colorIDs.size()) + " colour ids for " +
                          std::to_string(card.cardLineCount * card.cardLineCount) + " pieces");
            }
            for (const int color : card.colorIDs) {
                if (FindItemColor(cfg_.itemColors, color) == nullptr) {
                    Issue("postcards", entry,
                          "colour scheme " + std::to_string(color) + " is not in postcard_colors");
                }
            }
            if (card.cardSourceNmae.empty()) {
                Issue("postcards", entry, "no picture name");
            }
            if (card.awardAddUndoCount < 0 || card.awardAddTipsCount < 0) {
                Issue("postcards", entry, "awards cannot be negative");
            }
            // emplace keeps the first place noted for a text id, so a name shared by several
            // postcards is checked once per language.
            namedTexts_.emplace(card.cardName, "postcards: name of " + entry);
        }
        if (static_cast<int>(cards.size()) < rules_.minPostcards) {
            Issue("postcards", "cardItems",
                  std::to_string(cards.size()) + " postcards; at least " +
                      std::to_string(rules_.minPostcards) + " are needed");
        }
    }

    void CheckFloors() {
        std::set<std::string> seen;
        for (const auto& floor : cfg_.activityCFG.towerItemInfos) {
            const auto entry = "floor " + floor.towerID;
            if (floor.towerID.empty() || !seen.insert(floor.towerID).second) {
                Issue("tower_floors", entry, "floor ids are non-empty and unique");
            }
            const bool piece = !floor.clipRewardsInfo.empty();
            // True when both rewards are set or both are empty: the left side says that there is a
            // piece reward, the right side that there is a hint reward.
            if (piece == !floor.normalRewardsInfo.empty()) {
                Issue("tower_floors", entry,
                      "a floor gives either a postcard piece or hints, exactly one of them");
            }
            if (piece) {
                const auto fields = rewardFields(floor.clipRewardsInfo);
                if (!fields || fields->first != "1" || fields->second != "4") {
                    Issue("tower_floors", entry,
                          "piece reward \"" + floor.clipRewardsInfo +
                              "\" must be \"1,4\" (kind 1, a postcard piece)");
                }
            }
            if (!floor.normalRewardsInfo.empty()) {
                const auto fields = rewardFields(floor.normalRewardsInfo);
                // A hint count that cannot be parsed becomes 0 and so fails the minimum of 1:
                // "0,3" passes, "0,0" does not.
                if (!fields || fields->first != "0" ||
                    engine::text::parseDecimalInt32(fields->second).value_or(0) < 1) {
                    Issue("tower_floors", entry,
                          "hint reward \"" + floor.normalRewardsInfo +
                              "\" must be \"0,<hints>\" with hints from 1");
                }
            }
            const int card = engine::text::parseDecimalInt32(floor.cardIDInfo).value_or(0);
            // Printing the number back turns down other spellings, such as "07" for postcard 7.
            // That matters because CheckTower and CheckCardActivity compare postcard ids of floors
            // as text.
            if (std::to_string(card) != floor.cardIDInfo ||
                std::none_of(cfg_.activityCFG.cardItems.begin(), cfg_.activityCFG.cardItems.end(),
                             [&](const auto& c) { return c.cardId == card; })) {
                Issue("tower_floors", entry, "postcard \"" + floor.cardIDInfo + "\" is not in postcards");
            }
        }
    }

    const ActivityTowerInfo* Floor(const std::string& id) const {
        for (const auto& floor : cfg_.activityCFG.towerItemInfos) {
            if (floor.towerID == id) {
                return &floor;
            }
        }
        return nullptr;
    }

    // Gives the first item with the id, or null. Unlike LevelCFGDataAsset::GetLevelItem it writes
    // no log line for an absent id; the caller reports an issue instead.
    const LevelItemCFG* Level(const std::string& id) const {
        for (const auto& item : cfg_.levelCFG.levelItems) {
            if (item.levelID == id) {
                return &item;
            }
        }
        return nullptr;
    }

    // The three levels of a node (id + "01", "02", "03"): listed, on distinct templates, and
    // none shared with the node before it.
    std::vector<std::string> CheckNodeLevels(const std::string& source, const std::string& entry,
                                             const std::string& nodeId,
                                             const std::vector<std::string>& before) {
        // Collects the templates met so far in this node; the caller can pass them as `before` for
        // the next one. Node "7" has the levels "701", "702" and "703".
        std::vector<std::string> keys;
        for (const char* suffix : {"01", "02", "03"}) {
            const auto* level = Level(nodeId + suffix);
            if (level == nullptr) {
                Issue(source, entry, "level " + nodeId + suffix + " is not in levels");
                // A missing level adds no key, so the next node is compared only with the
                // templates that were found.
                continue;
            }
            if (std::find(keys.begin(), keys.end(), level->clickAreaID) != keys.end()) {
                Issue(source, entry, "levels of " + nodeId + " play \"" + level->clickAreaID + "\" twice");
            }
            if (std::find(before.begin(), before.end(), level->clickAreaID) != before.end()) {
                Issue(source, entry,
                      "level " + nodeId + suffix + " plays \"" + level->clickAreaID +
                          "\" like the node before it");
            }
            keys.push_back(level->clickAreaID);
        }
        return keys;
    }

    void CheckTower(const ActivityOpenInfoCFG& info, const std::string& entry) {
        const auto& ids = info.towerActivityItemID;
        const int count = static_cast<int>(ids.size());
        if (count < rules_.minTowerFloors || count > rules_.maxTowerFloors) {
            Issue("activities", entry,
                  std::to_string(count) + " floors; a tower has " + std::to_string(rules_.minTowerFloors) +
                      " to " + std::to_string(rules_.maxTowerFloors));
        }
        std::set<std::string> seen;
        std::vector<const ActivityTowerInfo*> floors;
        for (const auto& id : ids) {
            if (!seen.insert(id).second) {
                Issue("activities", entry, "floor " + id + " listed twice");
            }
            const auto* floor = Floor(id);
            if (floor == nullptr) {
                Issue("activities", entry, "floor " + id + " is not in tower_floors");
                // Ends the checks of this tower: with a floor left out, the spacing and piece
                // counts below would give misleading issues.
                return;
            }
            floors.push_back(floor);
        }
        // back() below needs at least one floor.
        if (floors.empty()) {
            return;
        }
        // Pieces come every two or three floors, four to a postcard, and the top floor gives the
        // last piece, so every postcard a tower starts is completed in it.
        int sinceLastPiece = 0;
        int pieces = 0;
        std::vector<std::string> blockCards;
        for (std::size_t i = 0; i < floors.size(); ++i) {
            const auto& floor = *floors[i];
            // Counts this floor in, so the first piece must be on floor 2 or 3, and pieces on
            // floors 2 and 5 are 3 apart.
            ++sinceLastPiece;
            // Index of the postcard being filled, taken before this floor's piece is counted:
            // pieces 1 to 4 see counts 0 to 3 and give 0, the fifth sees 4 and gives 1.
            const int block = pieces / 4;
            if (!floor.clipRewardsInfo.empty()) {
                if (sinceLastPiece < 2 || sinceLastPiece > 3) {
                    Issue("activities", entry,
                          "floor " + floor.towerID + " gives a piece " + std::to_string(sinceLastPiece) +
                              " floors after the last one; pieces come every 2 or 3 floors");
                }
                sinceLastPiece = 0;
                // The first piece of a block names its postcard. blockCards then has block + 1
                // entries until four pieces are counted, so the index in the else branch stays in
                // range.
                if (static_cast<int>(blockCards.size()) == block) {
                    blockCards.push_back(floor.cardIDInfo);
                } else if (blockCards[static_cast<std::size_t>(block)] != floor.cardIDInfo) {
                    Issue("activities", entry,
                          "floor " + floor.towerID + " gives a piece of postcard " + floor.cardIDInfo +
                              " while pieces " + std::to_string(block * 4 + 1) + " to " +
                              std::to_string(block * 4 + 4) + " belong to postcard " +
                              blockCards[static_cast<std::size_t>(block)]);
                }
                ++pieces;
            }
        }
        // Zero is a multiple of 4, so it needs its own test.
        if (pieces == 0 || pieces % 4 != 0) {
            Issue("activities", entry,
                  std::to_string(pieces) + " piece floors; a tower gives whole postcards of four pieces");
        }
        if (floors.back()->clipRewardsInfo.empty()) {
            Issue("activities", entry,
                  "the top floor " + floors.back()->towerID + " must give the last piece");
        }
        // Every floor shows the postcard its piece count is filling.
        pieces = 0;
        std::vector<std::string> before;
        for (const auto* floor : floors) {
            const auto block = static_cast<std::size_t>(pieces / 4);
            // Floors above the last completed postcard have no entry in blockCards and are
            // skipped; the test of the top floor has already reported such a tower.
            if (block < blockCards.size() && floor->cardIDInfo != blockCards[block]) {
                Issue("activities", entry,
                      "floor " + floor->towerID + " names postcard " + floor->cardIDInfo +
                          " but the pieces below it fill postcard " + blockCards[block]);
            }
            // Counted after the comparison, so the floor with the fourth piece still belongs to
            // its own postcard and the next floor to the following one.
            if (!floor->clipRewardsInfo.empty()) {
                ++pieces;
            }
            // Hands the templates of this floor on to the floor above; the first floor gets an
            // empty list.
            before = CheckNodeLevels("activities", entry, floor->towerID, before);
        }
    }

    void CheckCardActivity(const ActivityOpenInfoCFG& info, const std::string& entry) {
        const auto& ids = info.activityContainPosCardId;
        const int count = static_cast<int>(ids.size());
        if (count < rules_.minCardsPerActivity || count > rules_.maxCardsPerActivity) {
            Issue("activities", entry,
                  std::to_string(count) + " postcards; a postcard activity lists " +
                      std::to_string(rules_.minCardsPerActivity) + " to " +
                      std::to_string(rules_.maxCardsPerActivity));
        }
        if (!info.towerActivityItemID.empty()) {
            Issue("activities", entry, "a postcard activity has no tower floors");
        }
        const auto days = info.activityLastTime / kDay;
        // The remainder is tested as well because the division drops it: 432001 s gives 5 days but
        // leaves 1 second.
        if (info.activityLastTime % kDay != 0 || days < rules_.minCardDays || days > rules_.maxCardDays) {
            Issue("activities", entry,
                  "lasts " + std::to_string(info.activityLastTime) + " s; a postcard activity lasts " +
                      std::to_string(rules_.minCardDays) + " to " + std::to_string(rules_.maxCardDays) +
                      " whole days");
        }
        for (const int cardId : ids) {
            const auto found =
                std::find_if(cfg_.activityCFG.cardItems.begin(), cfg_.activityCFG.cardItems.end(),
                             [&](const auto& c) { return c.cardId == cardId; });
            if (found == cfg_.activityCFG.cardItems.end()) {
                Issue("activities", entry, "postcard " + std::to_string(cardId) + " is not in postcards");
                continue;
            }
            // A postcard's progress is saved under its id alone, so a postcard met a second time
            // would open finished.
            const auto [owner, fresh] = cardOwners_.emplace(cardId, entry);
            // The map is shared by the postcard activities of the run and emplace leaves the first
            // owner in place, so each later use names that one. A postcard listed twice in one
            // activity is caught too.
            if (!fresh) {
                Issue("activities", entry,
                      "postcard " + std::to_string(cardId) + " is already a postcard of " + owner->second);
            }
            if (TowerCards().count(std::to_string(cardId)) != 0) {
                Issue("activities", entry,
                      "postcard " + std::to_string(cardId) + " is awarded by tower floors, which finish it");
            }
            // The empty list means that postcards are not compared with each other; only the three
            // levels of each must play different templates.
            CheckNodeLevels("activities", entry, std::to_string(cardId), {});
        }
    }

    std::set<std::string> TowerCards() const {
        std::set<std::string> cards;
        for (const auto& floor : cfg_.activityCFG.towerItemInfos) {
            // Takes the id of every floor, with or without a piece and whether or not a tower
            // lists the floor.
            cards.insert(floor.cardIDInfo);
        }
        return cards;
    }

    void CheckSchedule() {
        const auto& schedule = cfg_.activityCFG.activityInfo;
        std::set<int> seen;
        // The postcard activities in list order, pointing into the table, for the count below and
        // for CheckCardTurns.
        std::vector<const ActivityOpenInfoCFG*> cards;
        for (const auto& info : schedule) {
            const auto entry = "activity " + std::to_string(info.activityIndex);
            if (info.activityIndex < 1 || !seen.insert(info.activityIndex).second) {
                Issue("activities", entry, "activity indexes are positive and unique");
            }
            if (info.activityBg.empty() || info.activityDi.empty() || info.activityIcon.empty()) {
                Issue("activities", entry, "needs its background, base plate and icon pictures");
            }
            if (info.activityLastTime <= 0) {
                Issue("activities", entry, "needs a positive duration");
            }
            namedTexts_.emplace(info.activityName, "activities: name of " + entry);
            // Any type other than Tower is checked as a postcard activity.
            if (info.activityType == ActivityType::Tower) {
                const auto days = info.activityLastTime / kDay;
                if (info.activityLastTime % kDay != 0 || days < rules_.minTowerDays ||
                    days > rules_.maxTowerDays) {
                    Issue("activities", entry,
                          "lasts " + std::to_string(info.activityLastTime) + " s; a tower lasts " +
                              std::to_string(rules_.minTowerDays) + " to " +
                              std::to_string(rules_.maxTowerDays) + " whole days");
                }
                CheckTower(info, entry);
            } else {
                CheckCardActivity(info, entry);
                cards.push_back(&info);
            }
        }
        CheckRun();
        if (static_cast<int>(cards.size()) < rules_.minCardActivities) {
            Issue("activities", "activityInfo",
                  std::to_string(cards.size()) + " postcard activities; at least " +
                      std::to_string(rules_.minCardActivities) + " are needed");
        }
        CheckCardTurns(cards);
    }

    // In list order the activities follow each other without gap or overlap, so that one is always
    // running or announced and never two at once: both lookups take the first match in list order.
    void CheckRun() {
        const auto& schedule = cfg_.activityCFG.activityInfo;
        // Comes before the return for an empty list, where none_of is true, so an empty table is
        // reported as having no tower.
        if (std::none_of(schedule.begin(), schedule.end(),
                         [](const auto& info) { return info.activityType == ActivityType::Tower; })) {
            Issue("activities", "activityInfo", "no tower activity");
        }
        if (schedule.empty()) {
            return;
        }
        for (std::size_t i = 1; i < schedule.size(); ++i) {
            const auto end = endOf(schedule[i - 1]);
            // One test finds both cases: a start after that end leaves a gap, an earlier one
            // overlaps. As endOf saturates, an extreme duration shows up as an issue here.
            if (schedule[i].activityStartTime != end) {
                Issue("activities", "activity " + std::to_string(schedule[i].activityIndex),
                      "starts " + UtcText(schedule[i].activityStartTime) +
                          " but the activity before it ends " + UtcText(end) +
                          "; activities run back to back in list order, never overlapping");
            }
        }
        // Starting before activitiesFrom or ending after activitiesUntil is accepted; when the
        // neighbours also meet exactly, the whole span is covered.
        if (schedule.front().activityStartTime > rules_.activitiesFrom) {
            Issue("activities", "activity " + std::to_string(schedule.front().activityIndex),
                  "the activities start " + UtcText(schedule.front().activityStartTime) + ", after " +
                      UtcText(rules_.activitiesFrom));
        }
        const auto lastEnd = endOf(schedule.back());
        if (lastEnd < rules_.activitiesUntil) {
            Issue("activities", "activity " + std::to_string(schedule.back().activityIndex),
                  "the activities end " + UtcText(lastEnd) + ", before " + UtcText(rules_.activitiesUntil));
        }
    }

    // A player who plays every day meets a postcard activity within a month: between the start
    // of the card span, the postcard activities in it and the end of the calendar, no stretch is
    // longer. The span runs to the last activity's end, so towers left alone at the end of the
    // calendar are caught however far it reaches.
    void CheckCardTurns(const std::vector<const ActivityOpenInfoCFG*>& cards) {
        const auto& schedule = cfg_.activityCFG.activityInfo;
        // Starting at cardsFrom keeps the end of the span from falling before it, so a calendar
        // that is over earlier leaves no stretch to report.
        std::int64_t until = rules_.cardsFrom;
        for (const auto& info : schedule) {
            until = std::max(until, endOf(info));
        }
        const std::int64_t longest = std::int64_t{rules_.maxDaysWithoutCard} * kDay;
        std::int64_t since = rules_.cardsFrom;
        for (const auto* card : cards) {
            if (endOf(*card) <= rules_.cardsFrom) {
                continue;
            }
            // The limit itself is allowed: with the default rules a first postcard activity on
            // 2026-01-31, 30 days after cardsFrom, passes and one on 2026-02-01 does not.
            if (card->activityStartTime - since > longest) {
                Issue("activities", "activity " + std::to_string(card->activityIndex),
                      "starts " + UtcText(card->activityStartTime) + ", more than " +
                          std::to_string(rules_.maxDaysWithoutCard) + " days after " + UtcText(since) +
                          " without a postcard activity");
            }
            // max keeps the mark from moving back when an entry ends earlier than one before it.
            since = std::max(since, endOf(*card));
        }
        // No start follows the last postcard activity to trigger the test in the loop, so that
        // stretch is measured here. Without any postcard activity it is the whole span.
        if (until - since > longest) {
            Issue("activities", "activityInfo",
                  "no postcard activity from " + UtcText(since) + " to " + UtcText(until) + ", more than " +
                      std::to_string(rules_.maxDaysWithoutCard) + " days");
        }
    }

    void CheckSounds() {
        const auto& table = cfg_.audioCFG.audioTable;
        // The finds use the ids from 11 up, so with the default of 12 differences the loop runs
        // from 1 to 22.
        for (int id = 1; id <= 10 + rules_.maxDifferences; ++id) {
            const auto found = table.find(id);
            if (found == table.end() || found->second.empty()) {
                Issue("sounds", "sound " + std::to_string(id), "missing: the game plays it");
            } else if (found->second.rfind("Audio/", 0) != 0 || found->second.size() == 6) {
                // Also reached by the bare prefix "Audio/", which is 6 characters long and has no
                // name after it.
                Issue("sounds", "sound " + std::to_string(id),
                      "\"" + found->second + "\" is not a sound key Audio/<name>");
            }
        }
    }

    // Tests one text of one language. Only an empty text ends the checks early, as front() and
    // back() need a character; any other text can collect several issues.
    void CheckText(const std::string& source, int id, const std::string& text, TextRole role,
                   int placeholders) {
        const auto entry = "text " + std::to_string(id);
        if (text.empty()) {
            Issue(source, entry, "empty");
            return;
        }
        // Only the Prefix role may end with white space; at the start it is refused for every
        // role. The casts keep UTF-8 bytes above 127 from reaching isspace as negative values,
        // which is undefined.
        const bool edgeSpace =
            std::isspace(static_cast<unsigned char>(text.front())) != 0 ||
            (role != TextRole::Prefix && std::isspace(static_cast<unsigned char>(text.back())) != 0);
        if (edgeSpace) {
            Issue(source, entry, "starts or ends with white space");
        }
        if (containsErrorWord(text)) {
            Issue(source, entry, "\"" + text + "\" shows the word Error, which players must never see");
        }
        const auto limit = static_cast<std::size_t>(MaxTextLength(role));
        // Compares characters and not bytes, since a Cyrillic letter takes two bytes in UTF-8 and
        // Russian texts would otherwise get about half the room.
        if (codePoints(text) > limit) {
            Issue(source, entry,
                  "\"" + text + "\" has " + std::to_string(codePoints(text)) +
                      " characters; its place takes " + std::to_string(limit));
        }
        const auto found = engine::text::compositePlaceholders(text);
        // For two placeholders this becomes the set 0 and 1, so a text with only {0} fails and so
        // does one with {2}. Sets ignore order, so a translation may put {1} first.
        std::set<int> expected;
        for (int i = 0; i < placeholders; ++i) {
            expected.insert(i);
        }
        if (!found) {
            Issue(source, entry, "\"" + text + "\" has a brace that is not a placeholder such as {0}");
        } else if (*found != expected) {
            Issue(source, entry,
                  "\"" + text + "\" must use exactly the placeholders " +
                      (placeholders == 0   ? std::string("(none)")
                       : placeholders == 1 ? "{0}"
                       : placeholders == 2 ? "{0} and {1}"
                                           : "{0}, {1} and {2}"));
        }
    }

    void CheckTexts() {
        // The size is also the first missing position: an empty table is reported as
        // localization/en, a single language as localization/ru. Languages that are present are
        // still checked below, also those from position 2 on.
        if (texts_.table.size() < 2) {
            Issue(LanguageSource(texts_.table.size()), "table",
                  "missing: position 0 holds English and position 1 Russian");
        }
        for (std::size_t position = 0; position < texts_.table.size(); ++position) {
            const auto source = LanguageSource(position);
            const auto& language = texts_.table[position].languageTable;
            // Keys are decimal ids, just as CFGMananger::GetLocalizationText builds them. The
            // pointer leads into the language table, and null marks a missing text.
            auto textOf = [&](int id) -> const std::string* {
                const auto found = language.find(std::to_string(id));
                return found == language.end() ? nullptr : &found->second;
            };
            for (const auto& use : GameTextUses()) {
                if (const auto* text = textOf(use.id)) {
                    CheckText(source, use.id, *text, use.role, use.placeholders);
                } else {
                    Issue(source, "text " + std::to_string(use.id),
                          std::string("missing (") + use.where + ")");
                }
            }
            // These ids come from the postcard and activity tables and not from GameTextUses. Each
            // must exist in every language, fit the Name length and have no placeholder.
            for (const auto& [id, where] : namedTexts_) {
                if (const auto* text = textOf(id)) {
                    CheckText(source, id, *text, TextRole::Name, 0);
                } else {
                    Issue(source, "text " + std::to_string(id), "missing (" + where + ")");
                }
            }
        }
    }

    // References only, so the tables and rules must outlive the object; ValidateConfig uses it
    // within one expression, which also covers a defaulted rules argument.
    const WCFGDataAsset& cfg_;
    const GameLocalizationTable& texts_;
    const ContentRules& rules_;
    std::map<int, std::string> cardOwners_; // postcard id -> the postcard activity that lists it
    std::vector<ConfigIssue> issues_;
    // Text id of a postcard or activity name -> where it was first met. Ordered, so the issues of
    // each language come by ascending id.
    std::map<int, std::string> namedTexts_;
};

} // namespace

// Also names positions past the end of the table, which CheckTexts needs for a missing language;
// position 2 gives "localization/2".
std::string LanguageSource(std::size_t position) {
    switch (position) {
    case 0:
        return "localization/en";
    case 1:
        return "localization/ru";
    default:
        return "localization/" + std::to_string(position);
    }
}

std::string UtcText(std::int64_t seconds) {
    std::int64_t days = seconds / kDay;
    std::int64_t rest = seconds % kDay;
    // Division rounds toward zero, so a time before 1970 needs a step back: -1 gives day 0 and
    // rest -1, then day -1 and rest 86399, which is 1969-12-31T23:59:59Z.
    if (rest < 0) {
        rest += kDay;
        --days;
    }
    // Civil date from days since 1970-01-01.
    const std::int64_t z = days + 719468;
    // z counts days from 0000-03-01. Years that start in March have the leap day at their end, and
    // the calendar repeats every 400 years, or 146097 days. Subtracting 146096 rounds negative
    // values down, so doe stays between 0 and 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The year within the 400; the corrections take out leap days before the division by 365. For
    // 1767225600 s, days is 20454 and z is 739922, which gives era 5, doe 9437 and yoe 25.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Counts months from March, where five months in a row take 153 days. In the same example doy
    // is 306, so mp is 10, which gives day 1 and month 1.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, hence the added 1: 25 + 5 * 400
    // + 1 = 2026.
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    // Wide enough for the saturated ends from endOf: the largest 64-bit time has a 12-digit year
    // and takes 28 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02d:%02d:%02dZ", static_cast<long long>(year), month,
                  day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60));
    return text;
}

std::vector<ConfigIssue> ValidateConfig(const WCFGDataAsset& cfg, const GameLocalizationTable& texts,
                                        const ContentRules& rules) {
    return Validator(cfg, texts, rules).Run();
}

} // namespace VantyrGame
