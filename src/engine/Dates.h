// Dates: the one date type, the years the program covers, and the Gregorian calendar's rules.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

// A date of the proleptic Gregorian calendar.
struct CivilDate {
    int year;
    int month;  // 1..12
    int day;    // 1..31
    bool operator==(const CivilDate&) const = default;
    auto operator<=>(const CivilDate&) const = default;
};

// The years the calendars, the window and festivos cover.
inline constexpr int FirstYear = 1;
inline constexpr int LastYear = 9999;
inline constexpr CivilDate FirstDate{FirstYear, 1, 1};
inline constexpr CivilDate LastDate{LastYear, 12, 31};

// The first year the window's commands take the main calendar to.
inline constexpr int FirstCommandYear = 1901;

// Month lengths of a common year (February has 28 days), months 1..12; entry 0 is unused.
inline constexpr std::array<std::uint8_t, 13> DaysInMonth{
    0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Days of a common year before the first of each month.
inline constexpr std::array<std::uint16_t, 13> DaysBeforeMonth{
    0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

constexpr bool IsLeapYear(int year) { return year % 100 != 0 ? year % 4 == 0 : year % 400 == 0; }

// Days in a month of a year.
constexpr int MonthLength(int year, int month) { return DaysInMonth[month] + (month == 2 && IsLeapYear(year)); }

// Days in a month as a common year has it: the length the window's month step clamps a day to.
constexpr int CommonYearMonthLength(int month) { return DaysInMonth[month]; }

constexpr bool IsValidDate(CivilDate d)
{
    return d.year >= FirstYear && d.year <= LastYear && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= MonthLength(d.year, d.month);
}

// Whether a month has a month after it within the years covered (up to December 9999).
constexpr bool HasMonthAfter(int year, int month) { return year < LastYear || month < 12; }

// Days since 1 January 1970 (negative before it), from Hinnant's days_from_civil: the year is
// counted from 1 March, so that the leap day ends its year.
constexpr long DayNumber(CivilDate d)
{
    // y: year from March on; era: 400-year cycle; yoe: year of era [0, 399]; doy: day of the year
    // from 1 March [0, 365]; doe: day of era [0, 146096].
    const long y = d.year - (d.month <= 2);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DayNumber, Hinnant's civil_from_days.
constexpr CivilDate DateOfDayNumber(long n)
{
    n += 719468;
    const long era = (n >= 0 ? n : n - 146096) / 146097;
    const long doe = n - era * 146097;                                     // [0, 146096]
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);              // [0, 365]
    const long mp = (5 * doy + 2) / 153;                                   // [0, 11], from March
    const int day = int(doy - (153 * mp + 2) / 5 + 1);                     // [1, 31]
    const int month = int(mp < 10 ? mp + 3 : mp - 9);                      // [1, 12]
    return {int(yoe + era * 400 + (month <= 2)), month, day};
}

// The day after and the day before a date; the caller keeps them within the years covered.
constexpr CivilDate NextDay(CivilDate d) { return DateOfDayNumber(DayNumber(d) + 1); }
constexpr CivilDate PreviousDay(CivilDate d) { return DateOfDayNumber(DayNumber(d) - 1); }

// Months since January of year 0: a month as one number (January 2026 is 24312).
constexpr long MonthIndex(CivilDate d) { return long(d.year) * 12 + (d.month - 1); }

// The first day of the month `months` after the date's month (before it, for a negative count);
// its year may lie outside the years covered: the caller checks.
constexpr CivilDate FirstOfMonthAfter(CivilDate d, long months)
{
    const long index = MonthIndex(d) + months;
    const long year = (index >= 0 ? index : index - 11) / 12;
    return {int(year), int(index - year * 12) + 1, 1};
}

// A term of months (a year is twelve): it ends on the day number it began to run on, `months`
// later, or on that month's last day when it has no such day (Ley 4 de 1913, art. 59; Código
// General del Proceso, art. 118). Nothing before the date or past 9999.
constexpr std::optional<CivilDate> SameDayMonthsLater(CivilDate runsFrom, long months)
{
    if (months < 0 || months > long(LastYear) * 12)
        return std::nullopt;
    const CivilDate month = FirstOfMonthAfter(runsFrom, months);
    if (month.year > LastYear)
        return std::nullopt;
    return CivilDate{month.year, month.month, std::min(runsFrom.day, MonthLength(month.year, month.month))};
}

// Weekday of a day number: 0 Sunday, 1 Monday, ... 6 Saturday (1 January 1970 was a Thursday).
constexpr int WeekdayOf(long dayNumber) { return int(((dayNumber % 7) + 11) % 7); }
constexpr int WeekdayOf(CivilDate d) { return WeekdayOf(DayNumber(d)); }

// Weekday of a date as the holiday table and the window's Sunday colour count it: 0 Sunday, 1
// Monday, ... 6 Saturday. Counts days from Tuesday 1 January 1901; leap days are added for the
// leap years from 1901 on and never subtracted before it, so the answer is the Gregorian weekday
// (WeekdayOf) from 1 March 1896 on.
constexpr std::uint8_t WeekdayNumber(CivilDate date)
{
    // d: days since 1 January 1901 (negative before it); last: the last year whose leap day
    // lies before the date; leaps(n): leap years in 1..n.
    const std::int32_t y = date.year;
    std::int32_t d = (y - 1901) * 365 + DaysBeforeMonth[std::size_t(date.month)] + date.day - 1;
    const std::int32_t last = date.month > 2 ? y : y - 1;  // [-1, 65535]
    if (last > 1900) {
        constexpr auto leaps = [](std::int32_t n) { return n / 4 - n / 100 + n / 400; };
        d += leaps(last) - leaps(1900);
    }
    const std::int32_t r = ((d % 7) + 7) % 7;  // [0, 6], also for negative d
    return static_cast<std::uint8_t>((r + 2) % 7);
}
