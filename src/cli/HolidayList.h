// The holidays of a range of years written as text, CSV, JSON or an iCalendar file.
#pragma once

#include "IcsCalendar.h"
#include "Request.h"

#include <nlohmann/json.hpp>

#include <cstdio>

// A holiday as the text list writes it: "2026-07-13  lunes     Virgen de Chiquinquirá (trasladado
// del jueves 9 de julio)".
std::string HolidayTextLine(int year, const Holiday& holiday);

// A CSV field, quoted where it holds a comma, a quote or a line break (RFC 4180).
std::string CsvField(std::string_view text);

// A holiday as the list's CSV and JSON have it: the header and a row (without its CRLF), an object.
extern const std::string HolidayCsvHeader;
std::string HolidayCsvRow(int year, const Holiday& holiday);
nlohmann::ordered_json HolidayJson(int year, const Holiday& holiday);

// Writes every holiday of the years first..last to `out` in the format asked for; throws
// WriteError where a holiday cannot be written.
void WriteHolidays(std::FILE* out, int firstYear, int lastYear, Format format);
