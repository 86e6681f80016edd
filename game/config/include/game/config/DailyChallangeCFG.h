#pragma once

#include "game/config/BaseCFG.h"
#include "game/config/GameEnums.h"

#include <string>
#include <string_view>
#include <vector>

namespace VantyrGame {

/// One calendar day of the daily challenge: the template keys and modes of its three turns.
struct DailyChallangeDayCFGInfo {
    int day = 0;
    std::string card1ID;
    std::string card2ID;
    std::string card3ID;
    GameType gameType1 = GameType::DailyGame;
    GameType gameType2 = GameType::DailyGame;
    GameType gameType3 = GameType::DailyGame;

    /// Turn 0 takes card1ID, turn 1 card2ID, any other turn card3ID.
    const std::string& GetLevelResName(int cardTurn) const;
    /// Turn 1 takes gameType1, turn 2 gameType2, any other turn (so turn 0) gameType3.
    GameType GetLevelType(int cardTurn) const;
};

/// One month of the daily challenge with every one of its days.
struct DailyChallangeData {
    int year = 0;
    int mouth = 0;
    std::string trophyName;
    std::vector<DailyChallangeDayCFGInfo> dailyChallangeDayInfo;

    DailyChallangeData() = default;
    DailyChallangeData(int y, int m, std::string trophy);

    /// The first entry for that day of the month, or none; valid while the table lives unchanged.
    const DailyChallangeDayCFGInfo* GetDailyCFGData(int day) const;
};

/// A (year, month) pair as the calendar range bounds are given.
struct YearMouth {
    int year = 0;
    int mouth = 0;
    bool operator==(const YearMouth&) const = default;
};

/// The daily table: one entry per offered month, in ascending month order. Read-only after load.
class DailyChallangeCFGDataAsset : public BaseCFG {
public:
    static constexpr std::string_view TypeName = "DailyChallangeCFGDataAsset";

    std::vector<DailyChallangeData> dailyChallangeDatas;

    /// Year and month of the first / last entry; (0, 0) with an error log line for an empty table.
    YearMouth GetMinYearMouth() const;
    YearMouth GetMaxYearMouth() const;

    /// The day entry of that date, or none (with an error log line) when the month or day is missing.
    const DailyChallangeDayCFGInfo* GetDailyDayInfo(int year, int mouth, int day) const;

    /// The template key of a turn of that day; empty when the day is missing.
    std::string GetDailyChallangeResName(int year, int mouth, int day, int turn) const;
    /// The mode of a turn of that day; DailyGame when the day is missing.
    GameType GetDailyChallangeType(int year, int mouth, int day, int turn) const;

    /// As above for a daily level id "yyyyMMdd".
    std::string GetDailyChallangeResName(std::string_view levelID, int turn) const;
    GameType GetDailyChallangeType(std::string_view levelID, int turn) const;
};

} // namespace VantyrGame
