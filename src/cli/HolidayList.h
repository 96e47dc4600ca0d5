// The holidays of a range of years written as text, CSV, JSON or an iCalendar file.
#pragma once

#include "IcsCalendar.h"
#include "Request.h"

#include <cstdio>

// Writes every holiday of the years first..last to `out` in the format asked for; throws
// WriteError where a holiday cannot be written.
void WriteHolidays(std::FILE* out, int firstYear, int lastYear, Format format);
