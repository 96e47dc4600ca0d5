// What the user asked `festivos` for: one request per command, with that command's own values.
#pragma once

#include "Choices.h"
#include "DeadlinePaper.h"
#include "DeadlineSearch.h"
#include "DeadlineEntries.h"
#include "DeadlineStore.h"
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
// vencimientos [agregar … | cambiar N … | cumplido N | reabrir N | borrar N | importar ARCHIVO | avisos [activar | desactivar]]
struct DeadlinesRequest {
    enum class Verb { List, Add, Change, Done, Reopen, Delete, Import, Reminders, Agenda, Share, Sync, Settle };
    Verb verb = Verb::List;
    CivilDate today{};
    Format format = Format::Text;
    bool all = false;     // List: the done ones too
    bool mine = false;    // List: only the sharing user's and no one's
    DeadlineSearch search;  // List: the entries it keeps
    std::optional<PrintedPeriod> period;  // List as a PDF: the days it covers (the search keeps them)
    std::string output;                   // List as a PDF: the file, "-" or empty for standard output
    SheetPaper paper = SheetPaper::Letter;
    long number = 0;      // Change, Done, Reopen, Delete
    DeadlineChange change;  // Change: the texts given, and the term asked again (its `due` not yet computed)
    Deadline entry;       // Add: what was asked, and its texts
    bool responsibleGiven = false;  // Add: --responsable given (else the sharing user answers for it)
    std::string file;     // Import: a path, or "-" for standard input
    std::optional<bool> turnOn;  // Reminders: on or off; nothing to say which
    std::string url, user;       // Agenda, Share: the collection, and as whom (both empty: where it is)
    bool remove = false;         // Agenda: removed from the server; Share: sharing stopped
    bool acceptDeletions = false;  // Sync: goes ahead where the server lost many entries
    bool keepLocal = false;        // Settle: this register's version kept (else the server's taken)
};
struct HelpRequest {};
struct VersionRequest {};

using Request = std::variant<ListRequest, IsHolidayRequest, NextRequest, CountRequest, AddRequest, SheetRequest,
                             MonthsRequest, SubscribeRequest, DailyCheckRequest, RemindersRequest, DeadlinesRequest,
                             HelpRequest, VersionRequest>;

