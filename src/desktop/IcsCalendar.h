// The holidays of a range of years as an iCalendar file, as festivos exports it and the desktop's
// calendar reads it.
#pragma once

#include "Dates.h"

#include <functional>
#include <string>
#include <string_view>

// The calendar's product identifier: the mark of a calendar file Ostaril wrote.
inline constexpr std::string_view IcsProductId = "-//Ostaril//festivos 1.0//ES";

// Hands the calendar of every holiday of the years first..last (within 1..9999) to `write` piece by
// piece: all-day events that leave the user free, with UIDs that stay the same from run to run.
void WriteIcsCalendar(int firstYear, int lastYear, const std::function<void(std::string_view)>& write);

// The same calendar as one text.
[[nodiscard]] std::string IcsCalendarText(int firstYear, int lastYear);

// An iCalendar content line as RFC 5545 writes it: TEXT values escaped (backslash, semicolon,
// comma, line breaks), the line folded after 75 octets, never inside a UTF-8 character, and ended
// by CRLF. Open for tests.
[[nodiscard]] std::string IcsTextValue(std::string_view text);
[[nodiscard]] std::string IcsContentLine(std::string_view nameAndParameters, std::string_view value);

// The pieces of any calendar of Ostaril's: its head (BEGIN to the calendar's name), a date as an
// all-day DTSTART holds it ("20261215"), and the moment it is written in UTC ("20261215T140501Z").
[[nodiscard]] std::string IcsCalendarHead(std::string_view name);
[[nodiscard]] std::string IcsDateDigits(CivilDate date);
[[nodiscard]] std::string IcsStamp();
