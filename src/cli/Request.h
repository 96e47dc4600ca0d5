// What the user asked `festivos` for: the command, its dates and options, read from the command line.
#pragma once

#include "Days.h"
#include "Failures.h"
#include "TerminalMonths.h"
#include "Quoting.h"

#include <optional>
#include <string>
#include <string_view>

enum class Format { Text, Csv, Json, Ics };
enum class SheetPaper { Letter, A4 };

struct Request {
    enum Kind { List, IsHoliday, Next, Count, Add, Sheet, Months, Subscribe, DailyCheck, Reminders, Help, Version } kind = List;
    int firstYear = 0, lastYear = 0;  // List; Sheet: firstYear
    Format format = Format::Text;     // List, IsHoliday, Next, Count, Add, Months
    CivilDate date{}, to{};           // IsHoliday, Next: date; Count: date..to; Add: date; Months: the month
    long days = 0;                    // Add: business days to add, negative to go back
    Saturdays saturdays = Saturdays::Rest;
    std::string output;                    // Sheet: the file to write; empty for standard output
    SheetPaper paper = SheetPaper::Letter;  // Sheet
    MonthsShown shown = MonthsShown::One;     // Months: date's month, the three around it, or its year
    ColourChoice colour = ColourChoice::Auto;  // Months
    Closures closures;                      // Count, Add: --cierres, merged
    bool closuresGiven = false;
    bool remove = false;                    // Subscribe: --quitar
    std::optional<bool> remindersOn;        // Reminders: activar, desactivar, or nothing to ask
};

// Reads the command line; `today` stands in for the dates and years the user leaves out.
Request ParseRequest(int argc, char** argv, CivilDate today);

// A date as 2026-12-15 or 15/12/2026, in years 1..9999.
CivilDate ParseDate(const std::string& text);

// The years festivos answers for, as its messages name them: "1 a 9999".
std::string YearsCovered();

// The help text, made when asked for, and the version line.
std::string HelpText();
extern const char* const VersionText;
