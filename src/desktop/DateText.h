// Dates, years and numbers as festivos reads them from its arguments and from files.
#pragma once

#include "Dates.h"

#include <optional>
#include <string>
#include <utility>

// A whole decimal number with an optional sign, or nothing.
[[nodiscard]] std::optional<long> ParseNumber(const std::string& text);

// A year of digits alone, 1..9999, or nothing.
[[nodiscard]] std::optional<int> YearOf(const std::string& text);

// Years as the list takes them, "2026" or "2026:2030", each 1..9999 (the second may come first:
// the caller says so), or nothing.
[[nodiscard]] std::optional<std::pair<int, int>> YearsOf(const std::string& text);

// A date as 2026-12-15 or 15/12/2026, in years 1..9999, or nothing.
[[nodiscard]] std::optional<CivilDate> DateOf(const std::string& text);

// The years festivos answers for, as its messages name them: "1 a 9999".
[[nodiscard]] std::string YearsCovered();

// What a message says of the dates festivos takes.
[[nodiscard]] std::string DateForms();
