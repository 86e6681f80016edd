/*
 * Supplies the game's current time and the date arithmetic, parsing and text formats built on it.
 * Every reading of the present goes through `Now`, which asks one replaceable source shared by all
 * callers; `GetNowTime` turns that into a local date, and the date strings and level ids are made
 * from it. The parsing, calendar and duration functions work from their arguments alone and never
 * consult that source.
 */
#include "game/core/TimeHelper.h"

#include "engine/platform/Log.h"
#include "engine/time/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace VantyrGame {

namespace {

using Clock = TimeHelper::Clock;

// Held as a function-local static so that it exists at first use, whatever the order of static
// initialisation; it stays empty until a source is set.
TimeHelper::NowSource& nowSource() {
    static TimeHelper::NowSource source;
    return source;
}

// Conversion to `time_t` drops fractions of a second, and `localtime_r` fills the caller's own
// struct instead of a buffer shared between calls.
std::tm localTm(Clock::time_point when) {
    const std::time_t seconds = Clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// The zone's offset from UTC outside daylight saving: of mid-January and mid-July, the one
// not flagged as daylight saving time (the smaller when the zone flags neither or both).
long standardOffsetSeconds(int year) {
    long offsets[2] = {0, 0};
    bool dst[2] = {false, false};
    const int months[2] = {0, 6};
    for (int i = 0; i < 2; ++i) {
        std::tm probe{};
        probe.tm_year = year - 1900;
        probe.tm_mon = months[i];
        probe.tm_mday = 15;
        probe.tm_hour = 12;
        // -1 leaves it to `mktime` to work out whether daylight saving applies on the probe date.
        probe.tm_isdst = -1;
        const std::time_t t = std::mktime(&probe);
        std::tm local{};
        localtime_r(&t, &local);
        offsets[i] = local.tm_gmtoff;
        dst[i] = local.tm_isdst > 0;
    }
    // Exactly one probe is in daylight saving, so the other has the standard offset. New York
    // gives -18000 in January and -14400, flagged, in July: the result is -18000. In the southern
    // hemisphere January is the flagged one.
    if (dst[0] != dst[1]) {
        return dst[0] ? offsets[1] : offsets[0];
    }
    return std::min(offsets[0], offsets[1]);
}

std::string twoDigits(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02ld", value);
    return text;
}

std::chrono::year_month_day civil(int year, int month, int day) {
    return std::chrono::year_month_day{std::chrono::year{year},
                                       std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}};
}

bool validDate(int year, int month, int day, const char* operation) {
    // The ranges are tested before `civil`, since chrono's month and day hold only small unsigned
    // values; `ok()` then rejects days the month lacks, such as 30 February.
    const bool valid = month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 1 && year <= 9999 &&
                       civil(year, month, day).ok();
    if (!valid) {
        engine::log::error(std::string("TimeHelper.") + operation + ": invalid date " + std::to_string(year) +
                           "-" + std::to_string(month) + "-" + std::to_string(day));
    }
    return valid;
}

} // namespace

void TimeHelper::SetNowSource(NowSource source) {
    nowSource() = std::move(source);
}

TimeHelper::Clock::time_point TimeHelper::Now() {
    const auto& source = nowSource();
    // An empty source falls back to the real clock, so passing an empty function to `SetNowSource`
    // restores it.
    return source ? source() : Clock::now();
}

std::optional<TimeHelper::Clock::time_point> TimeHelper::ParseLocalDateTime(std::string_view text) {
    // Digits where the form "yyyy-MM-ddTHH:mm:ss" has digits, its separators elsewhere; the
    // text may stop after the day or after the minutes.
    static constexpr std::string_view form = "dddd-dd-ddTdd:dd:dd";
    // Only these lengths end on a whole field, and none exceeds `form`, which keeps `form[i]` in
    // bounds below.
    if (text.size() != 10 && text.size() != 16 && text.size() != 19) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (form[i] == 'd' ? !digit : text[i] != form[i]) {
            return std::nullopt;
        }
    }
    // Stops at the end of the text, so absent fields read as 0: "2026-03-05" means midnight. The
    // digits were checked above, so no value is negative.
    const auto number = [text](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length && i < text.size(); ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    const int second = number(17, 2);
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
        !civil(year, month, day).ok()) {
        return std::nullopt;
    }
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return Clock::from_time_t(seconds);
}

// Makes `Now` begin at `start` and advance with the frame clock's real time: with an origin of
// 12.0 and a reading of 15.5, it returns `start` plus 3.5 seconds. It replaces any source set
// before.
void TimeHelper::StartClockAt(Clock::time_point start) {
    const double origin = engine::FrameClock::current().realTime();
    SetNowSource([start, origin] {
        const double ran = engine::FrameClock::current().realTime() - origin;
        return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(ran));
    });
}

TimeHelper::Date TimeHelper::GetNowTime() {
    const std::tm local = localTm(Now());
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Outside daylight saving, a whole-hour zone gets `now` back unchanged. In New York's July the
// wall time is now - 4 h and the standard offset -5 h, so the result is now + 1 h. Division
// truncates, so an offset of 19800 takes off 5 hours and leaves 30 minutes in.
TimeHelper::Clock::time_point TimeHelper::GetUTCTime() {
    const Clock::time_point now = Now();
    const std::tm local = localTm(now);
    // Local wall time expressed on the UTC axis, then the standard offset's whole hours off.
    const auto wall = now + std::chrono::seconds(local.tm_gmtoff);
    const long wholeHours = standardOffsetSeconds(local.tm_year + 1900) / 3600;
    return wall - std::chrono::hours(wholeHours);
}

std::int64_t TimeHelper::GetUTCTimeSpanUtick() {
    return std::chrono::duration_cast<std::chrono::seconds>(GetUTCTime().time_since_epoch()).count();
}

std::string TimeHelper::GetNowYMDTime() {
    const Date today = GetNowTime();
    return std::to_string(today.year) + "/" + twoDigits(today.month) + "/" + twoDigits(today.day);
}

std::string TimeHelper::GetNowTimeNoSplite() {
    const Date today = GetNowTime();
    return std::to_string(today.year) + twoDigits(today.month) + twoDigits(today.day);
}

std::string TimeHelper::GetNowNormalGameLevelID() {
    const Date today = GetNowTime();
    return CombineLevelID(today.year, today.month, today.day);
}

// Pads month and day to two digits, so 2026, 3, 5 gives "20260305".
std::string TimeHelper::CombineLevelID(int y, int m, int d) {
    auto part = [](int value) { return (value <= 9 ? "0" : "") + std::to_string(value); };
    return std::to_string(y) + part(m) + part(d);
}

bool TimeHelper::GetIsNowSameMouth(int year, int mouth) {
    const Date today = GetNowTime();
    return today.year == year && today.month == mouth;
}

int TimeHelper::GetNowDay() {
    return GetNowTime().day;
}

int TimeHelper::GetDaysInMonth(int year, int month) {
    if (month < 1 || month > 12 || year < 1 || year > 9999) {
        engine::log::error("TimeHelper.GetDaysInMonth: invalid month " + std::to_string(year) + "-" +
                           std::to_string(month));
        // 0 marks an invalid month, as no real month has that length.
        return 0;
    }
    const std::chrono::year_month_day_last last{
        std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int TimeHelper::GetDayOfWeek(int year, int month, int day) {
    if (!validDate(year, month, day, "GetDayOfWeek")) {
        return -1;
    }
    // Counts from Sunday as 0 to Saturday as 6, which leaves -1 free for an invalid date.
    return static_cast<int>(
        std::chrono::weekday{std::chrono::sys_days{civil(year, month, day)}}.c_encoding());
}

int TimeHelper::GetDayOfYear(int year, int month, int day) {
    if (!validDate(year, month, day, "GetDayOfYear")) {
        return -1;
    }
    const auto date = std::chrono::sys_days{civil(year, month, day)};
    const auto newYear = std::chrono::sys_days{civil(year, 1, 1)};
    // The difference is 0 on 1 January, hence the + 1: 1 March 2024 is 60 days later and gives 61.
    return static_cast<int>((date - newYear).count()) + 1;
}

int TimeHelper::GetYearDayCount(int year) {
    return std::chrono::year{year}.is_leap() ? 366 : 365;
}

// Hours appear only from 3600 seconds on: 75 gives "01:15" and 3725 gives "01:02:05".
std::string TimeHelper::FormatTime(int time) {
    // A countdown that has run past zero reads 00:00, never a negative field.
    const long t = std::max(time, 0);
    if (t < 60) {
        return "00:" + twoDigits(t);
    }
    if (t < 3600) {
        return twoDigits(t / 60) + ":" + twoDigits(t % 60);
    }
    return twoDigits(t / 3600) + ":" + twoDigits(t / 60 % 60) + ":" + twoDigits(t % 60);
}

// Anything under a minute, zero and negatives included, reads "01m". Later values round down
// without padding: 125 gives "2m", 3725 gives "1h 2m".
std::string TimeHelper::FormatTimeWithoutSec(int time) {
    if (time < 60) {
        return "01m";
    }
    if (time < 3600) {
        return std::to_string(time / 60) + "m";
    }
    return std::to_string(time / 3600) + "h " + std::to_string(time / 60 % 60) + "m";
}

std::string TimeHelper::FormatGameTime(float time) {
    // Written as a negated comparison so that NaN also ends here.
    if (!(time >= 1.0f)) {
        return "0:00";
    }
    // Clamped so a runaway clock still converts to whole numbers safely.
    const double t = std::min(static_cast<double>(time), 1e15);
    const long long s = static_cast<long long>(std::fmod(t, 60.0));
    // Minutes are not split into hours: 3725 seconds gives "62:05".
    const long long m = static_cast<long long>(t / 60.0);
    return std::to_string(m) + ":" + (s <= 9 ? "0" : "") + std::to_string(s);
}

} // namespace VantyrGame
