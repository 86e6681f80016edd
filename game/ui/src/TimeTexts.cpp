/*
 * Builds localized texts for durations and dates by filling number and month name into formats
 * from the text service. Texts are fetched at each call, so a result follows the language current
 * at that moment.
 */
#include "game/ui/TimeTexts.h"

#include "UIIds.h"
#include "game/ui/TextService.h"
#include "game/ui/ShellText.h"

#include "engine/platform/Log.h"

#include <algorithm>

namespace VantyrGame {

namespace {

bool ValidMonth(int month) {
    if (month >= 1 && month <= 12) {
        return true;
    }
    // The caller then leaves the month out: month 13 with day 5 gives just "5".
    engine::log::error("a date with the month " + std::to_string(month) + " cannot be named");
    return false;
}

} // namespace

std::string DurationText(long long seconds) {
    // A negative duration counts as zero seconds.
    const long long t = std::max(seconds, 0LL);
    constexpr long long Minute = 60, Hour = 60 * Minute, Day = 24 * Hour;
    if (t >= Day) {
        // Shows the two largest units and drops the rest: 93784 seconds is 1 day and 2 hours, the
        // 3 minutes and 4 seconds being cut, not rounded.
        return FormatText(Texts().Get(TextIds::DaysHours),
                          {std::to_string(t / Day), std::to_string(t % Day / Hour)});
    }
    if (t >= Hour) {
        return FormatText(Texts().Get(TextIds::HoursMinutes),
                          {std::to_string(t / Hour), std::to_string(t % Hour / Minute)});
    }
    if (t >= Minute) {
        return FormatText(Texts().Get(TextIds::Minutes), {std::to_string(t / Minute)});
    }
    return FormatText(Texts().Get(TextIds::Seconds), {std::to_string(t)});
}

std::string DayOfMonthText(int month, int day) {
    if (!ValidMonth(month)) {
        return std::to_string(day);
    }
    // The twelve names have consecutive ids, January first, hence month - 1.
    return FormatText(Texts().Get(TextIds::DayOfMonth),
                      {Texts().Get(TextIds::MonthInDateFirst + month - 1), std::to_string(day)});
}

std::string DateText(int year, int month, int day) {
    if (!ValidMonth(month)) {
        return std::to_string(day) + " " + std::to_string(year);
    }
    return FormatText(
        Texts().Get(TextIds::FullDate),
        {Texts().Get(TextIds::MonthInDateFirst + month - 1), std::to_string(day), std::to_string(year)});
}

std::string MonthOfYearText(int year, int month) {
    if (!ValidMonth(month)) {
        return std::to_string(year);
    }
    return FormatText(Texts().Get(TextIds::MonthOfYear),
                      {Texts().Get(TextIds::MonthNameFirst + month - 1), std::to_string(year)});
}

} // namespace VantyrGame
