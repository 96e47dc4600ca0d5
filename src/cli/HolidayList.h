// The holidays of a range of years written as text, CSV, JSON or an iCalendar file.
#pragma once

#include "Request.h"

#include <cstdio>
#include <stdexcept>

// Output that could not be written whole: a Spanish sentence, and exit status 2.
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes every holiday of the years first..last to `out` in the format asked for; throws
// WriteError where a holiday cannot be written.
void WriteHolidays(std::FILE* out, int firstYear, int lastYear, Format format);
