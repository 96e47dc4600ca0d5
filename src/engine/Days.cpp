// Days over the holiday table: holidays on a date, how a day is marked, business days, closures merged, long weekends.
#include "Days.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

bool IsDayOff(CivilDate date)
{
    const int weekday = WeekdayOf(date);
    return weekday == 0 || weekday == 6 || IsHoliday(date);
}

}  // namespace

HolidayTable HolidaysOn(CivilDate date)
{
    HolidayTable on;
    for (const Holiday& holiday : BuildHolidayTable(static_cast<std::uint16_t>(date.year)))
        if (holiday.month == date.month && holiday.day == date.day)
            on.rows[std::size_t(on.count++)] = holiday;
    return on;
}

// Each rule placed in the date's year, without the sort of the year's table; a date outside every
// rule's window is none.
bool IsHoliday(CivilDate date)
{
    if (!HolidayWindow[std::size_t(DaysBeforeMonth[std::size_t(date.month)] + date.day)])
        return false;
    const YearShape shape = ShapeOf(static_cast<std::uint16_t>(date.year));
    for (int r = 0; r < shape.count; ++r) {
        const MonthDay kept = MonthDayOfDayNumber[std::size_t(PlaceRule(shape, r).kept)];
        if (kept.month == date.month && kept.day == date.day)
            return true;
    }
    return false;
}

DayMark MarkOf(CivilDate date, const HolidayTable& holidaysOfItsYear, std::optional<CivilDate> today)
{
    if (today && date == *today)
        return DayMark::Today;
    for (const Holiday& holiday : holidaysOfItsYear)
        if (holiday.month == date.month && holiday.day == date.day)
            return DayMark::Holiday;
    return WeekdayOf(date) == 0 ? DayMark::Sunday : DayMark::Plain;
}

DayMark MarkOf(CivilDate date, std::optional<CivilDate> today)
{
    return MarkOf(date, BuildHolidayTable(static_cast<std::uint16_t>(date.year)), today);
}

bool IsWorkingWeekday(int weekday, Saturdays saturdays)
{
    return weekday != 0 && (weekday != 6 || saturdays == Saturdays::Work);
}

bool IsBusinessDay(CivilDate date, Saturdays saturdays)
{
    return IsWorkingWeekday(WeekdayOf(date), saturdays) && !IsHoliday(date);
}

Closures MergedClosures(Closures ranges)
{
    std::sort(ranges.begin(), ranges.end(), [](const ClosedRange& a, const ClosedRange& b) { return a.first < b.first; });
    Closures merged;
    for (const ClosedRange& range : ranges) {
        if (!merged.empty() && DayNumber(range.first) <= DayNumber(merged.back().last) + 1)
            merged.back().last = std::max(merged.back().last, range.last);
        else
            merged.push_back(range);
    }
    return merged;
}

RestPeriod RestAround(CivilDate dayOff)
{
    long first = DayNumber(dayOff), last = first;
    while (DateOfDayNumber(first - 1) >= FirstDate && IsDayOff(DateOfDayNumber(first - 1)))
        --first;
    while (DateOfDayNumber(last + 1) <= LastDate && IsDayOff(DateOfDayNumber(last + 1)))
        ++last;
    return RestPeriod{DateOfDayNumber(first), DateOfDayNumber(last)};
}

bool IsLongWeekend(const RestPeriod& rest) { return DayNumber(rest.last) - DayNumber(rest.first) + 1 >= 3; }

std::optional<LongWeekend> LongWeekendOf(CivilDate holiday)
{
    const RestPeriod rest = RestAround(holiday);
    return IsLongWeekend(rest) ? std::optional(rest) : std::nullopt;
}

CivilDate FirstHolidayOf(const RestPeriod& rest)
{
    CivilDate day = rest.first;
    while (day < rest.last && !IsHoliday(day))
        day = NextDay(day);
    return day;
}

std::optional<RestPeriod> RestToRemindOf(CivilDate today)
{
    const std::optional<CivilDate> next = NextHolidayAfter(today);
    if (!next)
        return std::nullopt;
    const RestPeriod rest = RestAround(*next);
    const bool reached = DayNumber(today) >= DayNumber(rest.first) - 1;  // the working day before it, or later
    if (!reached || FirstHolidayOf(rest) <= today)
        return std::nullopt;
    return rest;
}

std::optional<CivilDate> NextHolidayAfter(CivilDate date)
{
    for (int year = date.year; year <= LastDate.year; ++year)
        for (const Holiday& holiday : BuildHolidayTable(static_cast<std::uint16_t>(year)))
            if (const CivilDate day{year, holiday.month, holiday.day}; day > date)
                return day;
    return std::nullopt;
}
