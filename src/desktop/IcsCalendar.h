// The holidays of a range of years as an iCalendar file, as festivos exports it and the desktop's
// calendar reads it.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// Output that could not be written whole: a Spanish sentence, and exit status 2.
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The calendar's product identifier: the mark of a calendar file Ostaril wrote.
inline constexpr std::string_view IcsProductId = "-//Ostaril//festivos 1.0//ES";

// Hands the calendar of every holiday of the years first..last to `write` piece by piece: all-day
// events that leave the user free, with UIDs that stay the same from run to run. Throws
// WriteError where a holiday cannot be written.
void WriteIcsCalendar(int firstYear, int lastYear, const std::function<void(std::string_view)>& write);

// The same calendar as one text.
std::string IcsCalendarText(int firstYear, int lastYear);
