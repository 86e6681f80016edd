#pragma once

#include "game/config/DailyChallangeCFG.h"
#include "game/config/OfferedMonths.h"
#include "game/core/MonoSingleton.h"
#include "game/core/TimeHelper.h"

#include <string>
#include <vector>

namespace VantyrGame {

/// The offered range for a daily table running from `first` to `last` on `today`: the table's
/// months, the last one no later than today's month. A table starting after today offers its
/// first month alone, whose days all lie ahead and stay locked. Pure.
OfferedMonths OfferedRange(YearMouth first, YearMouth last, TimeHelper::Date today);

/// Months from the first offered month to (year, mouth): the index of that month's trophy.
int TrophyIndex(const OfferedMonths& range, int year, int mouth);

/// The range of months the daily calendar offers and the three trophy pictures of each of
/// them (sprite keys "ui/trophy_yyyy_MM" earned, with "_locked" not earned and "_dim" dimmed,
/// as the art pipeline draws them). A scene-wide singleton made on first use by `Get` on its
/// own root node of the active scene; the range is read once, then. Main thread only.
class GameTimeAndSourceManager : public MonoSingleton<GameTimeAndSourceManager> {
public:
    int minYear = 2022;
    int minMouth = 6;
    int maxYear = 2022;
    int maxMouth = 12;
    /// Entry k belongs to the k-th offered month counted from the first.
    std::vector<std::string> trophy_Have;
    std::vector<std::string> trophy_NoHave;
    std::vector<std::string> trophy_reduceColor;

    /// The scene's manager, made (and its range read) on first request; none without a scene.
    static GameTimeAndSourceManager* Get();

    /// Reads the first and last month from the daily table; an empty or missing table keeps
    /// the defaults (logged).
    void SetYearMouthLimit(const DailyChallangeCFGDataAsset* table);
    /// Limits the last month to the current month, then names the trophies of every month.
    void SetMaxYearAndMouth();

    int GetMinYear() const { return minYear; }
    int GetMinMouth() const { return minMouth; }
    int GetMaxYear() const { return maxYear; }
    int GetMaxMouth() const { return maxMouth; }
    OfferedMonths Range() const { return {minYear, minMouth, maxYear, maxMouth}; }

    /// The month's trophy: dimmed if `isReduce`, else earned if `isGet`, else not earned;
    /// empty (logged) for a month outside the range.
    std::string BaseYearMouthGetTrophy(int year, int mouth, bool isGet, bool isReduce) const;

protected:
    void awake() override;

private:
    YearMouth tableLast_{2022, 12};
};

} // namespace VantyrGame
