// Day arithmetic over the holiday table: day numbers, business days and long weekends ("puentes").
#pragma once

#include "Holidays.h"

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

inline constexpr CivilDate FirstDate{1, 1, 1};
inline constexpr CivilDate LastDate{9999, 12, 31};

// Days in a month of a year.
constexpr int MonthLength(int year, int month)
{
    return DaysInMonth[month] + (month == 2 && IsLeapYear(static_cast<std::uint16_t>(year)));
}

constexpr bool IsValidDate(CivilDate d)
{
    return d.year >= FirstDate.year && d.year <= LastDate.year && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= MonthLength(d.year, d.month);
}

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

// Weekday of a day number: 0 Sunday, 1 Monday, ... 6 Saturday (1 January 1970 was a Thursday).
constexpr int WeekdayOf(long dayNumber) { return int(((dayNumber % 7) + 11) % 7); }
constexpr int WeekdayOf(CivilDate d) { return WeekdayOf(DayNumber(d)); }

// Whether Saturdays are worked: they count as business days only where a workplace works them.
enum class Saturdays : bool { Rest, Work };

// The holidays kept on a date, in table order: none, one, or the two that share it in some years.
HolidayTable HolidaysOn(CivilDate date);

// Whether a date is one of its year's holidays.
bool IsHoliday(CivilDate date);

// A day that counts in a term: not a Sunday, not a holiday, and not a Saturday unless worked.
bool IsBusinessDay(CivilDate date, Saturdays saturdays);

// Business days after `from` up to and including `to`, as legal terms are counted; negative when
// `to` lies before `from`. Whole years are counted from their holiday table.
long BusinessDaysBetween(CivilDate from, CivilDate to, Saturdays saturdays);

// The n-th business day after `from` (before it for a negative n; `from` itself for 0), or
// nothing where it falls outside years 1..9999.
std::optional<CivilDate> AddBusinessDays(CivilDate from, long n, Saturdays saturdays);

// A long weekend: the days off in a row (Saturdays, Sundays and holidays) around a holiday, when
// they are three or more.
struct LongWeekend {
    CivilDate first;
    CivilDate last;
};
std::optional<LongWeekend> LongWeekendOf(CivilDate holiday);

// The date of the first holiday after a date, or nothing after the last one of year 9999.
std::optional<CivilDate> NextHolidayAfter(CivilDate date);
