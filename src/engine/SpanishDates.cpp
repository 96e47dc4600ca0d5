// Dates as Colombians read them, in Spanish.
#include "SpanishDates.h"

#include <cstdio>

std::string IsoDate(CivilDate date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string WeekdayDayAndMonth(CivilDate date)
{
    return std::string(WeekdayNames[WeekdayOf(date)]) + " " + std::to_string(date.day) + " de " +
           std::string(MonthNamesLower[date.month]);
}

std::string LongDate(CivilDate date) { return WeekdayDayAndMonth(date) + " de " + std::to_string(date.year); }

std::string MovedFromText(int year, const Holiday& holiday)
{
    return "trasladado del " + WeekdayDayAndMonth({year, holiday.unmovedMonth, holiday.unmovedDay});
}

std::string LongWeekendText(const LongWeekend& weekend)
{
    const CivilDate first = weekend.first, last = weekend.last;
    std::string start = std::string(WeekdayNames[WeekdayOf(first)]) + " " + std::to_string(first.day);
    if (first.year != last.year)
        start = LongDate(first);
    else if (first.month != last.month)
        start = WeekdayDayAndMonth(first);
    return start + " a " + WeekdayDayAndMonth(last) + (first.year != last.year ? " de " + std::to_string(last.year) : "");
}
