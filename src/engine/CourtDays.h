// The courts' calendar: the days Colombia's courts are closed and why.
#pragma once

#include "Days.h"

#include <array>
#include <optional>
#include <vector>

// The collective vacation of the judiciary, every year from 20 December to 10 January inclusive.
inline constexpr MonthDay VacationFirstDay{12, 20};
inline constexpr MonthDay VacationLastDay{1, 10};

// The courts close Monday to Wednesday of Holy Week (Thursday and Friday are holidays): days after
// Easter Sunday.
inline constexpr int HolyWeekClosedFirst = -6;
inline constexpr int HolyWeekClosedLast = -4;

// A day some offices close and others do not (the judiciary's day, 17 December): counted as a
// working day, so that a computed deadline is never later than the true one, and told.
inline constexpr MonthDay JudiciaryDay{12, 17};

// Why the courts are closed on a day; a day can have more than one reason.
struct CourtClosedReasons {
    bool saturday = false;
    bool sunday = false;
    bool holiday = false;   // the holidays are the table's, by the date
    bool vacation = false;  // the collective vacation
    bool holyWeek = false;  // Monday to Wednesday of Holy Week

    bool any() const { return saturday || sunday || holiday || vacation || holyWeek; }
};

bool InCollectiveVacation(CivilDate date);
bool InHolyWeekClosure(CivilDate date);

// Whether the courts close on a date of their own: the vacation or Holy Week.
bool ClosedByCourts(CivilDate date);

// The reasons the courts are closed on a date, by its year's holiday table.
CourtClosedReasons CourtClosedReasonsOn(CivilDate date, const HolidayTable& holidaysOfItsYear);
CourtClosedReasons CourtClosedReasonsOn(CivilDate date);

// The courts' own closures within a year, in date order: 1–10 January, Holy Week's three days,
// 20–31 December.
std::array<ClosedRange, 3> CourtClosuresOfYear(int year);

// The courts' own closures of years first..last (the vacation and Holy Week) as ranges, the
// vacation's two parts joined: weekends and holidays are counted off already. A vacation that
// starts before `first` or ends after `last` is cut at those years.
Closures CourtClosures(int firstYear, int lastYear);

// Whether a date is 17 December on a weekday that is no holiday: the day the courts may or may not close.
bool IsUncertainCourtDay(CivilDate date);
