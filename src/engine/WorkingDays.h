// Working days: business days counted and added, less an office's closed days and, for the
// courts, their own closures; whether one day counts, and a walk over days that says so.
#pragma once

#include "CourtDays.h"

#include <optional>

// Whether the courts' own closures (their vacation and Holy Week, the courts' calendar's) close
// days too, besides the ranges: made year by year as a count reaches them.
enum class CourtsClosed : bool { No, Yes };

// Whether one of the ranges holds the date.
bool IsClosedBy(const Closures& closures, CivilDate date);

// Whether a date counts in a term: a business day that neither the courts (where asked) nor a
// closure takes off. The one rule of a working day: a count, a sum and a walk all go by it.
bool IsWorkingDay(CivilDate date, Saturdays saturdays, const Closures& closures, CourtsClosed courts = CourtsClosed::No);

// Business days after `from` up to and including `to`, as legal terms are counted; negative when
// `to` lies before `from`. Whole years are counted from their holiday table.
long BusinessDaysBetween(CivilDate from, CivilDate to, Saturdays saturdays);

// The n-th business day after `from` (before it for a negative n; `from` itself for 0), or
// nothing where it falls outside years 1..9999.
std::optional<CivilDate> AddBusinessDays(CivilDate from, long n, Saturdays saturdays);

// Whether a count also finds the kinds of day it counts over (in the same pass; a count that does
// not need them does not pay for them).
enum class KindsOfDay : bool { No, Yes };

// A count of working days, how many business days the closures took off it, and the kinds of day
// it counted over where asked for.
struct WorkingDayCount {
    long days = 0;    // negative when `to` lies before `from`
    long closed = 0;  // business days the closures (and the courts' own) took off
    DayKinds kinds;
};

// The working days in (from, to] (or, negative, in (to, from]).
WorkingDayCount WorkingDaysBetween(CivilDate from, CivilDate to, Saturdays saturdays, const Closures& closures,
                                   CourtsClosed courts = CourtsClosed::No, KindsOfDay kinds = KindsOfDay::No);

// The n-th working day after `from` (before it, for a negative n), and how many closed business
// days it skipped; no date where it falls outside years 1..9999.
struct WorkingDaySum {
    std::optional<CivilDate> date;
    long closed = 0;
};
WorkingDaySum AddWorkingDays(CivilDate from, long n, Saturdays saturdays, const Closures& closures,
                             CourtsClosed courts = CourtsClosed::No);

// Calls visit(date, counts, holidaysOfItsYear) for each day in (from, to], in order, where `counts`
// is IsWorkingDay's answer: each year's table built once.
template <typename Visit>
void WalkDays(CivilDate from, CivilDate to, Saturdays saturdays, const Closures& closures, CourtsClosed courts,
              Visit visit)
{
    HolidayTable holidays;
    int tableYear = 0;
    for (long n = DayNumber(from) + 1, last = DayNumber(to); n <= last; ++n) {
        const CivilDate date = DateOfDayNumber(n);
        if (date.year != tableYear)
            holidays = BuildHolidayTable(static_cast<std::uint16_t>(tableYear = date.year));
        visit(date, IsWorkingDay(date, saturdays, closures, courts), holidays);
    }
}

// The date itself when it counts, else the first day after it that does; nothing past 9999.
std::optional<CivilDate> FirstWorkingDayFrom(CivilDate date, Saturdays saturdays, const Closures& closures,
                                             CourtsClosed courts = CourtsClosed::No);
