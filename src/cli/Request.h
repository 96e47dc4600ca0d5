// What the user asked `festivos` for: one request per command, with that command's own values.
#pragma once

#include "Days.h"
#include "Failures.h"
#include "Quoting.h"
#include "TerminalMonths.h"

#include <optional>
#include <string>
#include <variant>

enum class Format { Text, Csv, Json, Ics };
enum class SheetPaper { Letter, A4 };

// How business days are counted: Saturdays worked or not, and the office's own closed days.
struct Counting {
    Saturdays saturdays = Saturdays::Rest;
    Closures closures;           // --cierres, merged
    bool closuresGiven = false;  // a file was given (even one without days)
};

struct ListRequest { int firstYear, lastYear; Format format; };                // festivos [AÑO | DESDE:HASTA]
struct IsHolidayRequest { CivilDate date; Format format; };                    // es FECHA
struct NextRequest { CivilDate after; Format format; };                        // proximo [FECHA]
struct CountRequest { CivilDate from, to; Format format; Counting counting; }; // habiles DESDE HASTA
struct AddRequest { CivilDate from; long days; Format format; Counting counting; };  // sumar FECHA N
struct SheetRequest { int year; std::string output; SheetPaper paper; };      // calendario [AÑO]
struct MonthsRequest { CivilDate month; MonthsShown shown; ColourChoice colour; Format format; };  // mes
struct SubscribeRequest { CivilDate today; bool remove; };                     // suscribir [--quitar]
struct DailyCheckRequest { CivilDate today; };                                 // avisar
struct RemindersRequest { std::optional<bool> turnOn; };                       // avisos [activar | desactivar]
struct HelpRequest {};
struct VersionRequest {};

using Request = std::variant<ListRequest, IsHolidayRequest, NextRequest, CountRequest, AddRequest, SheetRequest,
                             MonthsRequest, SubscribeRequest, DailyCheckRequest, RemindersRequest, HelpRequest,
                             VersionRequest>;

// Reads the command line; `today` stands in for the dates and years the user leaves out. Throws
// UsageError for what it cannot take.
[[nodiscard]] Request ParseRequest(int argc, char** argv, CivilDate today);
