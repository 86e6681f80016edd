#pragma once

#include <string>

namespace VantyrGame {

/// A time left in the current language, in the two largest units that matter: "7d 13h" /
/// "7 д 13 ч" from a day on, "5h 20m" / "5 ч 20 мин" from an hour, "12m" / "12 мин" from a
/// minute, "40s" / "40 с" below it; a negative time reads as none left. Texts through
/// `Services()`; main thread.
std::string DurationText(long long seconds);

/// A day of a month in the current language: "March 15" / "15 марта". `month` 1..12; another
/// month gives the number alone (logged). Main thread.
std::string DayOfMonthText(int month, int day);

/// A whole date in the current language: "March 15, 2026" / "15 марта 2026". Main thread.
std::string DateText(int year, int month, int day);

/// A month of a year in the current language: "March 2026" / "Март 2026". Main thread.
std::string MonthOfYearText(int year, int month);

} // namespace VantyrGame
