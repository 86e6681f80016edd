#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace VantyrGame {

/// Calendar dates, day-based level ids, UTC seconds and the countdown texts of the user
/// interface. Stateless apart from the injectable "now"; main thread.
class TimeHelper {
public:
    using Clock = std::chrono::system_clock;
    /// Where "now" comes from; the one place the wall clock is read for calendar purposes.
    using NowSource = std::function<Clock::time_point()>;

    /// A calendar date of the device's time zone.
    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
        bool operator==(const Date&) const = default;
    };

    /// Replaces the source of "now" for the whole process (tests); an empty one restores
    /// the system clock.
    static void SetNowSource(NowSource source);
    /// The current instant from the installed source.
    static Clock::time_point Now();
    /// A local date and time "yyyy-MM-ddTHH:mm:ss" (ISO 8601, no zone; the seconds, or the
    /// whole time, may be left out) as an instant of the device's time zone; none for a text
    /// of another form or a date or time that does not exist.
    static std::optional<Clock::time_point> ParseLocalDateTime(std::string_view text);
    /// A test clock for whole runs: from now on "now" is `start` plus the real time the frame
    /// loop (engine::FrameClock::current()) has run since this call.
    static void StartClockAt(Clock::time_point start);

    /// (year, month, day) of local now.
    static Date GetNowTime();
    /// Local now (wall time read as if it were UTC) minus the whole hours of the time zone's
    /// standard offset from UTC; minutes of the offset and daylight saving are ignored.
    static Clock::time_point GetUTCTime();
    /// Whole seconds from 1970-01-01 00:00 to GetUTCTime(), truncated toward zero.
    static std::int64_t GetUTCTimeSpanUtick();
    /// Local now as "yyyy/MM/dd".
    static std::string GetNowYMDTime();
    /// Local now as "yyyyMMdd".
    static std::string GetNowTimeNoSplite();
    /// CombineLevelID of today.
    static std::string GetNowNormalGameLevelID();
    /// The year's digits, then month and day with a leading "0" when 9 or less.
    static std::string CombineLevelID(int y, int m, int d);
    /// True when year and mouth (month) are today's.
    static bool GetIsNowSameMouth(int year, int mouth);
    /// Today's day of the month.
    static int GetNowDay();
    /// Days of that month; 0 (with an error log) for a month outside 1..12.
    static int GetDaysInMonth(int year, int month);
    /// 0 for Sunday up to 6 for Saturday; -1 (with an error log) for an invalid date.
    static int GetDayOfWeek(int year, int month, int day);
    /// 1 to 366; -1 (with an error log) for an invalid date.
    static int GetDayOfYear(int year, int month, int day);
    /// 366 in a leap year, else 365.
    static int GetYearDayCount(int year);
    /// Countdown text: "00:ss", "mm:ss" or "hh:mm:ss" (hours at least two digits).
    static std::string FormatTime(int time);
    /// Coarse remaining time: "01m" below a minute, "Nm" below an hour, else "Hh Mm".
    static std::string FormatTimeWithoutSec(int time);
    /// Level clock: "0:00" below one second, else minutes (no leading zero) and two-digit seconds.
    static std::string FormatGameTime(float time);
};

} // namespace VantyrGame
