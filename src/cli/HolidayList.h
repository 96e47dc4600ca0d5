// The holidays of a range of years written as text, CSV, JSON or an iCalendar file.
#pragma once

#include "IcsCalendar.h"
#include "Choices.h"
#include "Holidays.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <string>
#include <vector>

// A holiday as the text list writes it: "2026-07-13  lunes     Virgen de Chiquinquirá (trasladado
// del jueves 9 de julio)".
std::string HolidayTextLine(int year, const Holiday& holiday);

// UTF-8 text padded with spaces to a width in characters.
std::string Padded(std::string_view text, std::size_t width);
void AppendPadded(std::string& line, std::string_view text, std::size_t width);  // the same, added to `line`

// A holiday as the list's CSV and JSON have it: the header, a row's line, an object.
extern const std::vector<std::string> HolidayCsvHeader;
std::string HolidayCsvLine(int year, const Holiday& holiday);
nlohmann::ordered_json HolidayJson(int year, const Holiday& holiday);

// Writes every holiday of the years first..last to `out` in the format asked for.
void WriteHolidays(std::FILE* out, int firstYear, int lastYear, Format format);
