// What the user asked `festivos` for: one request per command, with that command's own values.
#pragma once

#include "Choices.h"
#include "Terms.h"

#include <optional>
#include <string>
#include <variant>

struct ListRequest { int firstYear, lastYear; Format format; };                // festivos [AÑO | DESDE:HASTA]
struct IsHolidayRequest { CivilDate date; Format format; };                    // es FECHA
struct NextRequest { CivilDate after; Format format; };                        // proximo [FECHA]
struct CountRequest { TermCount term; Format format; };                         // habiles DESDE HASTA
struct AddRequest { TermSum term; Format format; };                             // sumar FECHA N
struct SheetRequest { int year; std::string output; SheetPaper paper; bool judicial; };  // calendario [AÑO]
struct MonthsRequest { CivilDate month; MonthsShown shown; ColourChoice colour; Format format; bool judicial; };  // mes
struct SubscribeRequest { CivilDate today; bool remove; };                     // suscribir [--quitar]
struct DailyCheckRequest { CivilDate today; };                                 // avisar
struct RemindersRequest { std::optional<bool> turnOn; };                       // avisos [activar | desactivar]
struct HelpRequest {};
struct VersionRequest {};

using Request = std::variant<ListRequest, IsHolidayRequest, NextRequest, CountRequest, AddRequest, SheetRequest,
                             MonthsRequest, SubscribeRequest, DailyCheckRequest, RemindersRequest, HelpRequest,
                             VersionRequest>;

