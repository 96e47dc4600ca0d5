// Days over the holiday table: holidays on a date, how a day is marked, business days, long weekends.
#pragma once

#include "Holidays.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Whether Saturdays are worked: they count as business days only where a workplace works them.
enum class Saturdays : bool { Rest, Work };

// The holidays kept on a date, in table order: none, one, or the two that share it in some years.
HolidayTable HolidaysOn(CivilDate date);

// Whether a date is one of its year's holidays.
bool IsHoliday(CivilDate date);

// How a day is marked wherever days are shown (the window, the printed year, a terminal), in
// rising precedence: a plain day, a Sunday, a holiday (on a Sunday too), today. A view that marks
// today over the others' colour (a terminal's reverse video) asks without `today`.
enum class DayMark : std::uint8_t { Plain, Sunday, Holiday, Today };

// A date's mark by its year's holiday table; Today where it is `today`.
DayMark MarkOf(CivilDate date, const HolidayTable& holidaysOfItsYear, std::optional<CivilDate> today = std::nullopt);
DayMark MarkOf(CivilDate date, std::optional<CivilDate> today = std::nullopt);

// A weekday that is worked (0 Sunday .. 6 Saturday): Monday to Friday, and Saturday where worked.
bool IsWorkingWeekday(int weekday, Saturdays saturdays);

// A day that counts in a term: not a Sunday, not a holiday, and not a Saturday unless worked.
bool IsBusinessDay(CivilDate date, Saturdays saturdays);

// Days an office closes of its own (a court's collective vacation, a company's closing): on them
// no day counts as a business day. Kept sorted by their first day, none overlapping or touching.
struct ClosedRange {
    CivilDate first;
    CivilDate last;
};
using Closures = std::vector<ClosedRange>;

// The ranges sorted, and merged where they overlap or touch.
Closures MergedClosures(Closures ranges);

// The kinds of day of a span: Saturdays, Sundays, the holidays, each date once however many names
// it has, and those of them on a Sunday or a Saturday.
struct DayKinds {
    long saturdays = 0, sundays = 0, holidays = 0, holidaysOnSunday = 0, holidaysOnSaturday = 0;
};

// A rest: the days off in a row (Saturdays, Sundays and holidays) around a day off.
struct RestPeriod {
    CivilDate first;
    CivilDate last;
};
RestPeriod RestAround(CivilDate dayOff);

// A long weekend ("puente"): the rest around a holiday, when it is three days or more.
using LongWeekend = RestPeriod;
bool IsLongWeekend(const RestPeriod& rest);
std::optional<LongWeekend> LongWeekendOf(CivilDate holiday);

// The rest with a holiday to be reminded of on `today`: from the working day before the rest
// until the day before its first holiday, so that a reminder missed on its day still comes
// before the holiday, never after it. Nothing when no reminder is due.
std::optional<RestPeriod> RestToRemindOf(CivilDate today);

// The first holiday of a rest.
CivilDate FirstHolidayOf(const RestPeriod& rest);

// The date of the first holiday after a date, or nothing after the last one of year 9999.
std::optional<CivilDate> NextHolidayAfter(CivilDate date);
