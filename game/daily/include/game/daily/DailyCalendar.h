#pragma once

#include "game/core/TimeHelper.h"
#include "game/daily/GameTimeAndSourceManager.h"

#include <array>
#include <string>
#include <vector>

namespace VantyrGame {

/// The look of a day cell and what a click on it does (see DailyUIDayItem).
enum class SelectState {
    None = 0,
    UnSlelect_Limt = 1,
    UnSelect_NoValue = 2,
    UnSelect_HaveValue = 3,
    UnSelect_Finish = 4,
    Select_NoValue = 5,
    Select_HaveValue = 6,
    Select_Finish = 7,
};
inline constexpr int SelectStateCount = 8;

/// The rules of the daily calendar's month grid, apart from any window. Pure functions.
namespace DailyCalendar {

inline constexpr int CellCount = 42;

/// One cell of a month's grid: its day of month (0 for a blank cell), progress and state.
struct Cell {
    int day = 0;
    float progress = 0.0f;
    SelectState state = SelectState::None;
};

/// The unselected look of a playable day by its progress: 0 none won, below 1 some, 1 finished.
SelectState UnselectedState(float progress);
/// The selected look by the same rule.
SelectState SelectedState(float progress);

/// Whether (year, mouth, day) lies after `today`: such a day is locked.
bool IsAfter(int year, int mouth, int day, const TimeHelper::Date& today);

/// The 42 cells, Sunday first, of (year, mouth) with each day's progress (index day - 1; a
/// missing entry counts as 0): blank before day 1 and after the last, locked after today, else
/// by progress.
std::array<Cell, CellCount> LayOut(int year, int mouth, const std::vector<float>& progress,
                                   const TimeHelper::Date& today);

/// The day selected by default: the latest day, counted down from the month's last, that is
/// not locked and not finished; 0 when there is none.
int DefaultDay(int year, int mouth, const std::vector<float>& progress, const TimeHelper::Date& today);

/// The month the page opens on: today's, clamped into the offered range (year first, then
/// the month only at the edge years).
YearMouth OpeningMonth(const OfferedMonths& range, const TimeHelper::Date& today);

/// Whether a month before / after (year, mouth) is offered; (year, mouth) lies in the range.
bool HasEarlier(const OfferedMonths& range, int year, int mouth);
bool HasLater(const OfferedMonths& range, int year, int mouth);

/// The month `step` months away (12 -> 1 with the year + 1, 1 -> 12 with the year - 1).
YearMouth Step(int year, int mouth, int step);

/// The "date" argument of the start button's event: the decimal texts of year, month and day
/// joined without leading zeros and read as an integer (2026, 3, 5 -> 202635).
int JoinedDate(int year, int mouth, int day);

} // namespace DailyCalendar

} // namespace VantyrGame
