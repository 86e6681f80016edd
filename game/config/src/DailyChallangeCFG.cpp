/*
 * Finds the level resource and game type for one turn of a daily challenge day. A lookup walks the
 * months, then the days of the matching month, and the day's record picks the entry for the turn.
 * Callers give the date as numbers or as a level id; the id form only splits the text and forwards
 * to the numeric form. A day that is not found is logged in the shared lookup and then becomes an
 * empty name or GameType::DailyGame.
 */
#include "game/config/DailyChallangeCFG.h"

#include "engine/platform/Log.h"
#include "engine/platform/TextFormat.h"

#include <utility>

namespace VantyrGame {

const std::string& DailyChallangeDayCFGInfo::GetLevelResName(int cardTurn) const {
    switch (cardTurn) {
    case 0:
        return card1ID;
    case 1:
        return card2ID;
    default:
        return card3ID;
    }
}

GameType DailyChallangeDayCFGInfo::GetLevelType(int cardTurn) const {
    switch (cardTurn) {
    case 1:
        return gameType1;
    case 2:
        return gameType2;
    default:
        return gameType3;
    }
}

DailyChallangeData::DailyChallangeData(int y, int m, std::string trophy)
    : year(y), mouth(m), trophyName(std::move(trophy)) {}

// The pointer refers into this month's own list, so it must not be kept across a change to that
// list. If a day is listed twice, the first entry wins.
const DailyChallangeDayCFGInfo* DailyChallangeData::GetDailyCFGData(int day) const {
    for (const auto& info : dailyChallangeDayInfo) {
        if (info.day == day) {
            return &info;
        }
    }
    return nullptr;
}

// Takes the front entry without comparing dates, so this is the earliest month only while the
// table is kept in ascending order. GetMaxYearMouth relies on the same order at the back.
YearMouth DailyChallangeCFGDataAsset::GetMinYearMouth() const {
    if (dailyChallangeDatas.empty()) {
        engine::log::error("Daily challenge table is empty: no first month");
        return {};
    }
    return {dailyChallangeDatas.front().year, dailyChallangeDatas.front().mouth};
}

YearMouth DailyChallangeCFGDataAsset::GetMaxYearMouth() const {
    if (dailyChallangeDatas.empty()) {
        engine::log::error("Daily challenge table is empty: no last month");
        return {};
    }
    return {dailyChallangeDatas.back().year, dailyChallangeDatas.back().mouth};
}

const DailyChallangeDayCFGInfo* DailyChallangeCFGDataAsset::GetDailyDayInfo(int year, int mouth,
                                                                            int day) const {
    for (const auto& month : dailyChallangeDatas) {
        if (month.year == year && month.mouth == mouth) {
            if (const auto* info = month.GetDailyCFGData(day)) {
                return info;
            }
            // Only the first entry for a month is searched; a day missing from it goes straight to
            // the error log.
            break;
        }
    }
    engine::log::error("Daily challenge table has no entry for the day " + std::to_string(year) + "-" +
                       std::to_string(mouth) + "-" + std::to_string(day));
    return nullptr;
}

std::string DailyChallangeCFGDataAsset::GetDailyChallangeResName(int year, int mouth, int day,
                                                                 int turn) const {
    const auto* info = GetDailyDayInfo(year, mouth, day);
    return info != nullptr ? info->GetLevelResName(turn) : std::string();
}

GameType DailyChallangeCFGDataAsset::GetDailyChallangeType(int year, int mouth, int day, int turn) const {
    const auto* info = GetDailyDayInfo(year, mouth, day);
    return info != nullptr ? info->GetLevelType(turn) : GameType::DailyGame;
}

namespace {

struct DayOfLevel {
    int year;
    int mouth;
    int day;
};

// "yyyyMMdd": a shorter id reads its missing fields as 0, which no table entry has.
DayOfLevel dayOfLevel(std::string_view levelID) {
    // "20240305" gives 2024, 3 and 5. The start is checked first because substr throws when it
    // lies past the end, as the day field at 6 would for "2024".
    auto field = [&](std::size_t from, std::size_t length) {
        return from < levelID.size()
                   ? engine::text::parseDecimalInt32(levelID.substr(from, length)).value_or(0)
                   : 0;
    };
    return {field(0, 4), field(4, 2), field(6, 2)};
}

} // namespace

std::string DailyChallangeCFGDataAsset::GetDailyChallangeResName(std::string_view levelID, int turn) const {
    const auto date = dayOfLevel(levelID);
    return GetDailyChallangeResName(date.year, date.mouth, date.day, turn);
}

GameType DailyChallangeCFGDataAsset::GetDailyChallangeType(std::string_view levelID, int turn) const {
    const auto date = dayOfLevel(levelID);
    return GetDailyChallangeType(date.year, date.mouth, date.day, turn);
}

} // namespace VantyrGame
