/*
 * Holds the calendar's date rules as functions without state: which day goes in which cell, how a
 * day looks, which day and month to open on, and how to move between months. Today's date and the
 * progress list are passed in, so the same arguments give the same answer. Progress holds one
 * value per day, day 1 at index 0, and 1.0 or more means finished.
 */
#include "game/daily/DailyCalendar.h"

namespace VantyrGame::DailyCalendar {

SelectState UnselectedState(float progress) {
    if (progress >= 1.0f) {
        return SelectState::UnSelect_Finish;
    }
    return progress > 0.0f ? SelectState::UnSelect_HaveValue : SelectState::UnSelect_NoValue;
}

SelectState SelectedState(float progress) {
    if (progress >= 1.0f) {
        return SelectState::Select_Finish;
    }
    return progress > 0.0f ? SelectState::Select_HaveValue : SelectState::Select_NoValue;
}

// Compares year, then month, then day. Today itself is not after today, so it stays playable.
bool IsAfter(int year, int mouth, int day, const TimeHelper::Date& today) {
    if (year != today.year) {
        return year > today.year;
    }
    if (mouth != today.month) {
        return mouth > today.month;
    }
    return day > today.day;
}

namespace {
// A day beyond the end of the list counts as not started. Day 0 is covered too, since -1 becomes a
// huge unsigned index.
float ProgressOf(const std::vector<float>& progress, int day) {
    const auto index = static_cast<std::size_t>(day - 1);
    return index < progress.size() ? progress[index] : 0.0f;
}
} // namespace

std::array<Cell, CellCount> LayOut(int year, int mouth, const std::vector<float>& progress,
                                   const TimeHelper::Date& today) {
    std::array<Cell, CellCount> cells{};
    const int days = TimeHelper::GetDaysInMonth(year, mouth);
    const int blanks = days > 0 ? TimeHelper::GetDayOfWeek(year, mouth, 1) : 0;
    for (int i = 0; i < CellCount; ++i) {
        // With blanks = 3, cells 0 to 2 keep their default value, cell 3 holds day 1 and cell 33
        // holds day 31.
        const int d = i - blanks + 1;
        if (d < 1 || d > days) {
            continue;
        }
        Cell& cell = cells[static_cast<std::size_t>(i)];
        cell.day = d;
        cell.progress = ProgressOf(progress, d);
        // A future day is locked whatever progress is stored for it.
        cell.state =
            IsAfter(year, mouth, d, today) ? SelectState::UnSlelect_Limt : UnselectedState(cell.progress);
    }
    return cells;
}

// Searches backwards for the latest day that has arrived and is unfinished. Returns 0 when there
// is none, as in a completed month or one wholly in the future.
int DefaultDay(int year, int mouth, const std::vector<float>& progress, const TimeHelper::Date& today) {
    for (int d = TimeHelper::GetDaysInMonth(year, mouth); d >= 1; --d) {
        if (!IsAfter(year, mouth, d, today) && ProgressOf(progress, d) < 1.0f) {
            return d;
        }
    }
    return 0;
}

// With 2022/6 to 2022/8 offered and today 2021/9, the year moves to 2022 while month 9 stays. That
// lies past the last month, so the final check returns 2022/8.
YearMouth OpeningMonth(const OfferedMonths& range, const TimeHelper::Date& today) {
    int year = today.year;
    int mouth = today.month;
    if (year >= range.maxYear) {
        year = range.maxYear;
        if (mouth >= range.maxMouth) {
            mouth = range.maxMouth;
        }
    }
    if (year <= range.minYear) {
        year = range.minYear;
        if (mouth <= range.minMouth) {
            mouth = range.minMouth;
        }
    }
    // The edge-year rule keeps a month outside the range when the year itself was moved (today
    // before the first offered month): such a month is brought to the nearer end.
    const int number = year * 12 + mouth - 1;
    const int first = range.minYear * 12 + range.minMouth - 1;
    const int last = range.maxYear * 12 + range.maxMouth - 1;
    if (number < first) {
        return {range.minYear, range.minMouth};
    }
    if (number > last) {
        return {range.maxYear, range.maxMouth};
    }
    return {year, mouth};
}

// Expects a month inside the range: the month numbers then decide only in the first year, as any
// later year already passes the year test.
bool HasEarlier(const OfferedMonths& range, int year, int mouth) {
    return range.minYear < year || range.minMouth < mouth;
}

bool HasLater(const OfferedMonths& range, int year, int mouth) {
    return year < range.maxYear || mouth < range.maxMouth;
}

// Counts in whole months so the year carries over: one step on from 2022/12 gives 2023/1, and one
// step back returns to 2022/12.
YearMouth Step(int year, int mouth, int step) {
    const int number = year * 12 + (mouth - 1) + step;
    return {number / 12, number % 12 + 1};
}

// Joins the decimal digits without zero padding, so 2022/6/5 becomes 202265.
int JoinedDate(int year, int mouth, int day) {
    return std::stoi(std::to_string(year) + std::to_string(mouth) + std::to_string(day));
}

} // namespace VantyrGame::DailyCalendar
