// The register as CSV: the columns the list writes, and reading them back for an import.
#pragma once

#include "DeadlineStore.h"

#include <string>
#include <string_view>
#include <vector>

// An entry as the list shows it: the deadline the rules give now, the one stored where that
// differs, and the working days left.
struct ListedDeadline {
    const Deadline* entry;
    CivilDate due;
    std::optional<CivilDate> before;
    long left;
};

// "dias_habiles", "meses", "años", "dias_calendario"; "" for a fixed date.
[[nodiscard]] std::string_view UnitWord(const DeadlineTerm& term);

// The closures of an entry as lines of a closures file, one a line.
[[nodiscard]] std::string ClosuresText(const DeadlineTerm& term);

extern const std::vector<std::string> DeadlineCsvHeader;
[[nodiscard]] std::string DeadlineCsvLine(const ListedDeadline& listed);

// The entries of a CSV the list wrote (or a spreadsheet saved with its header): every line
// checked, the first bad one told as "ARCHIVO:LÍNEA: why" (a UsageError). The stored deadline is the
// one the file says ("vence_antes" where it has one), even where the rules now give another.
[[nodiscard]] std::vector<Deadline> DeadlinesFromCsv(std::string_view text, const std::string& shownName);
