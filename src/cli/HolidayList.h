// The holidays of a range of years written as text, CSV, JSON or an iCalendar file.
#pragma once

#include "Request.h"

#include <cstdio>

// Writes every holiday of the years first..last to `out` in the format asked for.
void WriteHolidays(std::FILE* out, int firstYear, int lastYear, Format format);
