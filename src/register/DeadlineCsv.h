// The register as a list shows it and as CSV: the columns the list writes, and reading them back
// for an import.
#pragma once

#include "DeadlineSearch.h"
#include "Deadlines.h"

#include <map>
#include <tuple>
#include <utility>

#include <string>
#include <string_view>
#include <vector>

// An entry as the list shows it: the deadline the rules give now, the one stored where that
// differs, and the working days left.
struct ListedDeadline {
    const Deadline* entry;
    CivilDate due;
    std::optional<CivilDate> before;
    DaysLeft left;
    std::string_view sync = "local";  // its state in a shared register (ReadSyncStates)
};

// "dias_habiles", "meses", "años", "dias_calendario"; "" for a fixed date.
[[nodiscard]] std::string_view UnitWord(const DeadlineTerm& term);

// The closures of an entry as lines of a closures file, one a line.
[[nodiscard]] std::string ClosuresText(const DeadlineTerm& term);

extern const std::vector<std::string> DeadlineCsvHeader;
void AppendDeadlineCsvLine(std::string& text, const ListedDeadline& listed);

// What every list shows of an entry on a day, the one rule they all go by (festivos' text, CSV, JSON
// and iCalendar, the window's list): the deadline it shows (the rules' where they give another), the
// one stored where it differs, and its days left, counted once for each day and calendar among the
// entries without closures of their own.
struct ListedDates {
    CivilDate due;
    std::optional<CivilDate> before;
    DaysLeft left;
};
class DeadlineLister {
public:
    explicit DeadlineLister(CivilDate today) : today_(today) {}
    [[nodiscard]] ListedDates operator()(const DeadlineTerm& term, CivilDate stored, std::optional<CivilDate> nowDue);

private:
    CivilDate today_;
    std::map<std::tuple<long, Saturdays, bool>, DaysLeft> counted_;  // entries without closures of their own
};

// The order of every list: soonest first, then by number.
constexpr bool ListedBefore(CivilDate dueA, long numberA, CivilDate dueB, long numberB)
{
    return std::pair(dueA, numberA) < std::pair(dueB, numberB);
}

// The entries as a list shows them on `today`, soonest first (then by number); done ones only `all`,
// and only those the search keeps.
[[nodiscard]] std::vector<ListedDeadline> ListedDeadlines(const std::vector<Deadline>& entries, CivilDate today,
                                                          bool all, const DeadlineSearch& search = {});

// The list as CSV: the header, then a line for each entry.
[[nodiscard]] std::string DeadlinesCsvText(const std::vector<ListedDeadline>& listed);

// The entries of a CSV the list wrote (or a spreadsheet saved with its header): every line
// checked, the first bad one told as "ARCHIVO:LÍNEA: why". The stored deadline is the one the file
// says ("vence_antes" where it has one), even where the rules now give another.
[[nodiscard]] Result<std::vector<Deadline>> DeadlinesFromCsv(std::string_view text, const std::string& shownName);

// An entry's columns as the CSV names them, the values as the file holds them (its texts as they
// are, not made safe for a spreadsheet): those that say what it is, not how it stands on a day.
[[nodiscard]] std::map<std::string, std::string> DeadlineColumnsOf(const Deadline& entry);

// The entry such columns make, checked as a line of an import is (`where` starts what is told).
[[nodiscard]] Result<Deadline> DeadlineOfColumns(const std::map<std::string, std::string>& columns,
                                                 const std::string& where);

// The largest file an import reads: 10,000 entries are about 2 MiB.
inline constexpr std::size_t LargestDeadlineImport = 64u << 20;

// An import whole, one call from file to summary: the CSV of a file (or of standard input, for
// "-") read, each line checked, every entry added in one transaction; what to tell the user
// ("Se importaron 3 vencimientos."), or why nothing was imported.
[[nodiscard]] Result<std::string> ImportDeadlinesFile(const std::string& path);

// What an import did: "Se importaron 3 vencimientos; 1 ya estaban y no se agregaron de nuevo."
[[nodiscard]] std::string ImportSummary(long added, std::size_t read);
