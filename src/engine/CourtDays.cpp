// The courts' calendar: the vacation and Holy Week closures, and the uncertain day.
#include "CourtDays.h"

#include <algorithm>
#include <vector>

namespace {

// The day number of Easter Sunday of a year: its common-year day number is one day later in a
// leap year, as it always falls after February.
long EasterOf(int year)
{
    return DayNumber({year, 1, 1}) - 1 + EasterDayNumber(static_cast<std::uint16_t>(year)) + IsLeapYear(year);
}

}  // namespace

bool InCollectiveVacation(CivilDate date)
{
    return (date.month == VacationFirstDay.month && date.day >= VacationFirstDay.day) ||
           (date.month == VacationLastDay.month && date.day <= VacationLastDay.day);
}

bool InHolyWeekClosure(CivilDate date)
{
    if (date.month < 3 || date.month > 4)
        return false;
    const long n = DayNumber(date), easter = EasterOf(date.year);
    return n >= easter + HolyWeekClosedFirst && n <= easter + HolyWeekClosedLast;
}

bool ClosedByCourts(CivilDate date) { return InCollectiveVacation(date) || InHolyWeekClosure(date); }

CourtClosedReasons CourtClosedReasonsOn(CivilDate date, const HolidayTable& holidaysOfItsYear)
{
    CourtClosedReasons reasons;
    const int weekday = WeekdayOf(date);
    reasons.saturday = weekday == 6;
    reasons.sunday = weekday == 0;
    reasons.holiday = std::any_of(holidaysOfItsYear.begin(), holidaysOfItsYear.end(), [date](const Holiday& h) {
        return h.month == date.month && h.day == date.day;
    });
    reasons.vacation = InCollectiveVacation(date);
    reasons.holyWeek = InHolyWeekClosure(date);
    return reasons;
}

CourtClosedReasons CourtClosedReasonsOn(CivilDate date)
{
    return CourtClosedReasonsOn(date, BuildHolidayTable(static_cast<std::uint16_t>(date.year)));
}

std::array<ClosedRange, 3> CourtClosuresOfYear(int year)
{
    const long easter = EasterOf(year);
    return {{{{year, 1, 1}, {year, VacationLastDay.month, VacationLastDay.day}},
             {DateOfDayNumber(easter + HolyWeekClosedFirst), DateOfDayNumber(easter + HolyWeekClosedLast)},
             {{year, VacationFirstDay.month, VacationFirstDay.day}, {year, 12, 31}}}};
}

// A year's last range touches the next year's first and is joined to it.
Closures CourtClosures(int firstYear, int lastYear)
{
    Closures ranges;
    for (int year = firstYear; year <= lastYear; ++year)
        for (const ClosedRange& range : CourtClosuresOfYear(year)) {
            if (!ranges.empty() && DayNumber(ranges.back().last) + 1 == DayNumber(range.first))
                ranges.back().last = range.last;
            else
                ranges.push_back(range);
        }
    return ranges;
}

bool IsUncertainCourtDay(CivilDate date)
{
    return date.month == JudiciaryDay.month && date.day == JudiciaryDay.day && IsBusinessDay(date, Saturdays::Rest);
}
