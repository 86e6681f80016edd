/*
 * Checks time formatting, calendar arithmetic and everything that depends on the current moment or
 * the time zone. The formatting and calendar tests are pure tables of input and expected result.
 * The others pass through a replaceable source of "now" and the process's TZ setting; a guard
 * object sets both for one test and puts them back, so it has to live until the last check. Its
 * zones are given as POSIX rules, in which the sign counts westward: "IST-5:30" lies east of UTC
 * and is 5:30 ahead. The last test lets the calendar run on with the frame clock.
 */
#include "game/core/TimeHelper.h"

#include "engine/platform/Log.h"
#include "engine/time/FrameClock.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using VantyrGame::TimeHelper;
using namespace std::chrono;

struct IntTextCase {
    int time;
    const char* expected;
};

void PrintTo(const IntTextCase& c, std::ostream* os) {
    *os << c.time << " s";
}

class FormatTimeTest : public ::testing::TestWithParam<IntTextCase> {};
TEST_P(FormatTimeTest, Countdown) {
    EXPECT_EQ(TimeHelper::FormatTime(GetParam().time), GetParam().expected);
}
// The hour field appears from 3600 on and is not turned into days: 360000 / 3600 gives
// "100:00:00". Below an hour two fields suffice, so 3599 is "59:59".
INSTANTIATE_TEST_SUITE_P(TimeHelper, FormatTimeTest,
                         ::testing::Values(IntTextCase{0, "00:00"}, IntTextCase{5, "00:05"},
                                           IntTextCase{59, "00:59"}, IntTextCase{60, "01:00"},
                                           IntTextCase{65, "01:05"}, IntTextCase{3599, "59:59"},
                                           IntTextCase{3600, "01:00:00"}, IntTextCase{3605, "01:00:05"},
                                           IntTextCase{360000, "100:00:00"},
                                           IntTextCase{-5, "00:00"})); // past zero reads zero

class FormatTimeWithoutSecTest : public ::testing::TestWithParam<IntTextCase> {};
TEST_P(FormatTimeWithoutSecTest, CoarseRemainingTime) {
    EXPECT_EQ(TimeHelper::FormatTimeWithoutSec(GetParam().time), GetParam().expected);
}
// Whole minutes are rounded down, so 125 gives "2m", but anything under a minute reads "01m"
// instead of zero. That text is padded and the one for 60, "1m", is not. Hours run past a day:
// 90000 / 3600 is 25.
INSTANTIATE_TEST_SUITE_P(TimeHelper, FormatTimeWithoutSecTest,
                         ::testing::Values(IntTextCase{0, "01m"}, IntTextCase{59, "01m"},
                                           IntTextCase{60, "1m"}, IntTextCase{125, "2m"},
                                           IntTextCase{3599, "59m"}, IntTextCase{3600, "1h 0m"},
                                           IntTextCase{3720, "1h 2m"}, IntTextCase{90000, "25h 0m"}));

struct FloatTextCase {
    float time;
    const char* expected;
};

void PrintTo(const FloatTextCase& c, std::ostream* os) {
    *os << c.time << " s";
}

class FormatGameTimeTest : public ::testing::TestWithParam<FloatTextCase> {};
TEST_P(FormatGameTimeTest, LevelClock) {
    EXPECT_EQ(TimeHelper::FormatGameTime(GetParam().time), GetParam().expected);
}
// Fractions are cut, not rounded: 59.9 stays at "0:59" and 65.7 gives "1:05". Minutes have no
// leading zero, and a negative time reads as zero.
INSTANTIATE_TEST_SUITE_P(TimeHelper, FormatGameTimeTest,
                         ::testing::Values(FloatTextCase{0.0f, "0:00"}, FloatTextCase{0.99f, "0:00"},
                                           FloatTextCase{1.0f, "0:01"}, FloatTextCase{59.9f, "0:59"},
                                           FloatTextCase{65.7f, "1:05"}, FloatTextCase{600.0f, "10:00"},
                                           FloatTextCase{-3.0f, "0:00"}));

struct LevelIdCase {
    int y, m, d;
    const char* expected;
};

void PrintTo(const LevelIdCase& c, std::ostream* os) {
    *os << c.y << "-" << c.m << "-" << c.d;
}

class CombineLevelIdTest : public ::testing::TestWithParam<LevelIdCase> {};
TEST_P(CombineLevelIdTest, EightDigits) {
    const auto& c = GetParam();
    EXPECT_EQ(TimeHelper::CombineLevelID(c.y, c.m, c.d), c.expected);
}
// Month and day are padded to two digits, which keeps the length at eight; unpadded, 2023-1-11 and
// 2023-11-1 would give the same text.
INSTANTIATE_TEST_SUITE_P(TimeHelper, CombineLevelIdTest,
                         ::testing::Values(LevelIdCase{2024, 3, 7, "20240307"},
                                           LevelIdCase{2023, 12, 31, "20231231"},
                                           LevelIdCase{2023, 1, 1, "20230101"},
                                           LevelIdCase{2025, 10, 9, "20251009"}));

// Weekdays count from Sunday as 0, and the day of the year starts at 1: February 29, 2024 is a
// Thursday, 4, and day 31 + 29 = 60.
struct CalendarCase {
    int y, m, d;
    int daysInMonth;
    int dayOfWeek;
    int dayOfYear;
    int yearDays;
};

void PrintTo(const CalendarCase& c, std::ostream* os) {
    *os << c.y << "-" << c.m << "-" << c.d;
}

class CalendarTest : public ::testing::TestWithParam<CalendarCase> {};
TEST_P(CalendarTest, DaysWeekdaysAndYearDays) {
    const auto& c = GetParam();
    EXPECT_EQ(TimeHelper::GetDaysInMonth(c.y, c.m), c.daysInMonth);
    EXPECT_EQ(TimeHelper::GetDayOfWeek(c.y, c.m, c.d), c.dayOfWeek);
    EXPECT_EQ(TimeHelper::GetDayOfYear(c.y, c.m, c.d), c.dayOfYear);
    EXPECT_EQ(TimeHelper::GetYearDayCount(c.y), c.yearDays);
}
// The years cover the century rule: 1900 is divisible by 100 but not by 400 and has 365 days,
// while 2000 has 366.
INSTANTIATE_TEST_SUITE_P(
    TimeHelper, CalendarTest,
    ::testing::Values(CalendarCase{2024, 2, 29, 29, 4, 60, 366}, CalendarCase{2023, 2, 28, 28, 2, 59, 365},
                      CalendarCase{1900, 2, 1, 28, 4, 32, 365}, CalendarCase{2000, 12, 31, 31, 0, 366, 366},
                      CalendarCase{2024, 3, 7, 31, 4, 67, 366}, CalendarCase{2026, 4, 30, 30, 4, 120, 365}));

// The error values cannot be mistaken for results: no month has 0 days, and weekday and day of the
// year are never negative. A caller that uses them as an index has to check first.
TEST(TimeHelperCalendar, InvalidDatesLogAndGiveAnOutOfRangeValue) {
    engine::log::setStderrMuted(true);
    engine::LogCapture log;
    EXPECT_EQ(TimeHelper::GetDaysInMonth(2024, 13), 0);
    EXPECT_EQ(TimeHelper::GetDayOfWeek(2023, 2, 29), -1);
    EXPECT_EQ(TimeHelper::GetDayOfYear(2024, 0, 1), -1);
    EXPECT_TRUE(log.contains("GetDaysInMonth", engine::LogLevel::Error));
    EXPECT_TRUE(log.contains("2023-2-29", engine::LogLevel::Error));
    engine::log::setStderrMuted(false);
}

// Sets a time zone and a fixed "now" for one test and puts both back afterwards.
class ZonedNow {
public:
    // The old zone is copied into a string before setenv, which may invalidate the pointer from
    // getenv. tzset then makes the C library take up the new value. The source captures now by
    // value, so it returns the same moment on each call.
    ZonedNow(const char* zone, sys_seconds now) {
        if (const char* old = std::getenv("TZ")) {
            saved_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
        TimeHelper::SetNowSource([now] { return TimeHelper::Clock::time_point(now); });
    }
    // An empty function brings back the system clock. An unset TZ is restored by removing the
    // variable, since an empty value is not the same as none; the final tzset makes the restored
    // zone effective.
    ~ZonedNow() {
        TimeHelper::SetNowSource({});
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would restore the zone and the clock a second time, possibly in the middle of a later
    // test.
    ZonedNow(const ZonedNow&) = delete;
    ZonedNow& operator=(const ZonedNow&) = delete;

private:
    std::optional<std::string> saved_;
};

// Builds a moment in UTC; the local zone has no part in it.
sys_seconds at(int y, unsigned m, unsigned d, int h, int min) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min};
}

struct ZoneCase {
    const char* name;
    const char* zone; // POSIX rules, so no zone database is needed
    sys_seconds utcNow;
    sys_seconds expectedUtc; // the wall time minus the standard offset's whole hours
};

void PrintTo(const ZoneCase& c, std::ostream* os) {
    *os << c.name;
}

class UtcTimeTest : public ::testing::TestWithParam<ZoneCase> {};

// The result is not true UTC where the offset has minutes or daylight saving applies. In India
// 10:00 UTC is 15:30 on the wall, and minus 5 whole hours that is 10:30. The tick value is the
// same shifted time in seconds since the epoch.
TEST_P(UtcTimeTest, SubtractsTheWholeHoursOfTheStandardOffset) {
    const ZoneCase& c = GetParam();
    ZonedNow zoned(c.zone, c.utcNow);
    EXPECT_EQ(time_point_cast<seconds>(TimeHelper::GetUTCTime()), c.expectedUtc) << c.name;
    EXPECT_EQ(TimeHelper::GetUTCTimeSpanUtick(), c.expectedUtc.time_since_epoch().count()) << c.name;
}

// New York in July shows 06:00 at 10:00 UTC, and adding the standard 5 hours gives 11:00. Sydney
// in January shows 21:00, minus 10 gives 11:00. In Newfoundland 06:30 plus 3 is 09:30, so the
// offset is cut towards zero; rounding down to -4 would give 10:30.
INSTANTIATE_TEST_SUITE_P(
    TimeHelper, UtcTimeTest,
    ::testing::Values(ZoneCase{"UTC", "UTC0", at(2024, 3, 7, 10, 0), at(2024, 3, 7, 10, 0)},
                      ZoneCase{"India +05:30 drops the half hour", "IST-5:30", at(2024, 3, 7, 10, 0),
                               at(2024, 3, 7, 10, 30)},
                      ZoneCase{"Nepal +05:45", "NPT-5:45", at(2024, 3, 7, 10, 0), at(2024, 3, 7, 10, 45)},
                      ZoneCase{"New York in winter", "EST5EDT,M3.2.0,M11.1.0", at(2024, 1, 15, 10, 0),
                               at(2024, 1, 15, 10, 0)},
                      ZoneCase{"New York in summer ignores daylight saving", "EST5EDT,M3.2.0,M11.1.0",
                               at(2024, 7, 15, 10, 0), at(2024, 7, 15, 11, 0)},
                      ZoneCase{"Sydney in its summer (January)", "AEST-10AEDT,M10.1.0,M4.1.0/3",
                               at(2024, 1, 15, 10, 0), at(2024, 1, 15, 11, 0)},
                      ZoneCase{"Sydney in its winter (July)", "AEST-10AEDT,M10.1.0,M4.1.0/3",
                               at(2024, 7, 15, 10, 0), at(2024, 7, 15, 10, 0)},
                      ZoneCase{"Newfoundland -03:30 keeps -3 hours", "NST3:30NDT,M3.2.0,M11.1.0",
                               at(2024, 1, 15, 10, 0), at(2024, 1, 15, 9, 30)}),
    testsupport::CaseName{});

TEST(TimeHelperNow, TodayFollowsTheLocalDate) {
    // 20:00 UTC is already the next day in India.
    ZonedNow zoned("IST-5:30", at(2024, 3, 7, 20, 0));
    EXPECT_EQ(TimeHelper::GetNowTime(), (TimeHelper::Date{2024, 3, 8}));
    EXPECT_EQ(TimeHelper::GetNowYMDTime(), "2024/03/08");
    EXPECT_EQ(TimeHelper::GetNowTimeNoSplite(), "20240308");
    EXPECT_EQ(TimeHelper::GetNowNormalGameLevelID(), "20240308");
    EXPECT_EQ(TimeHelper::GetNowDay(), 8);
    // The year counts as well as the month: March 2023 is not the same month as March 2024.
    EXPECT_TRUE(TimeHelper::GetIsNowSameMouth(2024, 3));
    EXPECT_FALSE(TimeHelper::GetIsNowSameMouth(2023, 3));
    EXPECT_FALSE(TimeHelper::GetIsNowSameMouth(2024, 4));
}

// 03:00 UTC minus five hours is 22:00 on the previous day, so day, month and year all differ from
// the UTC date.
TEST(TimeHelperNow, BehindUtcTheDateIsStillYesterday) {
    ZonedNow zoned("EST5EDT,M3.2.0,M11.1.0", at(2025, 1, 1, 3, 0));
    EXPECT_EQ(TimeHelper::GetNowTime(), (TimeHelper::Date{2024, 12, 31}));
    EXPECT_EQ(TimeHelper::GetNowNormalGameLevelID(), "20241231");
}

TEST(TimeHelperNow, TheSystemClockIsTheDefaultSource) {
    TimeHelper::SetNowSource({});
    const auto before = TimeHelper::Clock::now();
    const auto now = TimeHelper::Now();
    EXPECT_GE(now, before);
}

// An empty expectedUtc means that the text must be refused.
struct LocalTextCase {
    const char* name;
    const char* text;
    std::optional<sys_seconds> expectedUtc; // in the zone UTC+3 of these cases
};

void PrintTo(const LocalTextCase& c, std::ostream* os) {
    *os << c.name;
}

class ParseLocalDateTimeTest : public ::testing::TestWithParam<LocalTextCase> {};

TEST_P(ParseLocalDateTimeTest, ReadsTheLocalWallTimeOrNothing) {
    const LocalTextCase& c = GetParam();
    // The zone is three hours ahead, so 10:00 local is 07:00 UTC, and midnight on February 29,
    // 2028 is 21:00 on the 28th. The fixed "now" plays no part in the expected values.
    ZonedNow zoned("MSK-3", at(2026, 1, 1, 0, 0));
    const auto read = TimeHelper::ParseLocalDateTime(c.text);
    // Stops the test when one side has a value and the other has not; below, both are dereferenced
    // on the strength of this check.
    ASSERT_EQ(read.has_value(), c.expectedUtc.has_value()) << c.name;
    if (read) {
        EXPECT_EQ(time_point_cast<seconds>(*read), *c.expectedUtc) << c.name;
    }
}

// The time, or just its seconds, may be left out, but otherwise the shape is strict: a sign, a
// space for the T or a trailing zone is refused, not skipped. Dates must exist, so February 29 is
// accepted in 2028 and not in 2027, and hour 24 is no substitute for the next midnight.
INSTANTIATE_TEST_SUITE_P(
    TimeHelper, ParseLocalDateTimeTest,
    ::testing::Values(LocalTextCase{"full", "2026-03-15T10:00:00", at(2026, 3, 15, 7, 0)},
                      LocalTextCase{"seconds", "2026-03-15T10:00:42", at(2026, 3, 15, 7, 0) + seconds{42}},
                      LocalTextCase{"no seconds", "2026-03-15T23:59", at(2026, 3, 15, 20, 59)},
                      LocalTextCase{"date only is midnight", "2028-02-29", at(2028, 2, 28, 21, 0)},
                      LocalTextCase{"no leap day in 2027", "2027-02-29T10:00:00", std::nullopt},
                      LocalTextCase{"month 13", "2026-13-01T10:00:00", std::nullopt},
                      LocalTextCase{"hour 24", "2026-03-15T24:00:00", std::nullopt},
                      LocalTextCase{"a space for the T", "2026-03-15 10:00:00", std::nullopt},
                      LocalTextCase{"a signed year", "+026-03-15T10:00:00", std::nullopt},
                      LocalTextCase{"a zone suffix", "2026-03-15T10:00:00Z", std::nullopt},
                      LocalTextCase{"empty", "", std::nullopt},
                      LocalTextCase{"words", "tomorrow", std::nullopt}),
    testsupport::CaseName{});

// The guard starts at 2020, so reading 2026 shows that StartClockAt takes over from the fixed
// moment. The guard is still needed, to pin the zone and to restore the system clock at the end.
TEST(TimeHelperNow, TheTestClockRunsOnWithTheFrames) {
    ZonedNow zoned("UTC0", at(2020, 1, 1, 0, 0));
    engine::FrameClock& frames = engine::FrameClock::current();
    const auto start = TimeHelper::ParseLocalDateTime("2026-03-31T23:59:59");
    ASSERT_TRUE(start.has_value());
    TimeHelper::StartClockAt(*start);
    EXPECT_EQ(TimeHelper::GetNowTime(), (TimeHelper::Date{2026, 3, 31}));
    // One frame gives 23:59:59.05, still March 31. The twenty frames after it bring the total to
    // 1.05 s, just past midnight.
    frames.advance(0.05);
    EXPECT_EQ(TimeHelper::GetNowTime(), (TimeHelper::Date{2026, 3, 31}));
    for (int i = 0; i < 20; ++i) {
        frames.advance(0.05);
    }
    // A second of frames later the calendar reads April.
    EXPECT_EQ(TimeHelper::GetNowTime(), (TimeHelper::Date{2026, 4, 1}));
    EXPECT_EQ(TimeHelper::GetNowTimeNoSplite(), "20260401");
    // The clock stands about 0.05 s into April 1; the value counts whole seconds, so it equals
    // midnight exactly.
    EXPECT_EQ(TimeHelper::GetUTCTimeSpanUtick(), at(2026, 4, 1, 0, 0).time_since_epoch().count());
}

} // namespace
