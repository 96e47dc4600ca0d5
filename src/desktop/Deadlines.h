// The register of deadlines as festivos and the window use it: where its database is, whether a
// file there is Ostaril's, its entries computed by the engine's one term computation, and every
// change mirrored in the desktop's calendar "Vencimientos".
#pragma once

#include "DeadlineStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts of an entry and the most each may hold, in characters.
inline constexpr std::size_t LongestSubject = 200, LongestCaseNumber = 100, LongestOffice = 200, LongestNote = 2000;

// Why a text cannot be an entry's `what` ("el asunto"): empty where it must not be, too long, or
// not printable text; nothing when it can.
[[nodiscard]] std::optional<std::string> DeadlineTextProblem(std::string_view what, std::string_view text,
                                                             std::size_t longest, bool required);

// $XDG_DATA_HOME/ostaril/vencimientos.sqlite3; nothing where no folder can be known.
[[nodiscard]] std::optional<std::string> DeadlinesPath();

// Whether there is a register: a file at its path, Ostaril's or not. Without one, nothing loads
// the database's module.
[[nodiscard]] bool HasDeadlineRegister();

// How an entry's working days are counted: its Saturdays, the courts' calendar, its closures.
[[nodiscard]] Counting CountingOf(const DeadlineTerm& term);

// The deadline an entry's request gives by the engine's rules today: the sum `festivos sumar`
// answers (a fixed date is itself). No answer where the sum has none.
[[nodiscard]] TermSum SumOf(const DeadlineTerm& term, bool detail = false);
[[nodiscard]] TermResult ComputeDeadline(const DeadlineTerm& term);

// The deadline the rules give now, where it differs from the one stored.
[[nodiscard]] std::optional<CivilDate> ChangedDeadline(const Deadline& entry);

// Working days from `today` to the entry's deadline under its own calendar: 0 on the day, negative
// once past (the working days since).
[[nodiscard]] long WorkingDaysLeft(const Deadline& entry, CivilDate today);

// A new random identifier (a version 4 UUID).
[[nodiscard]] std::string NewDeadlineId();

// The entries, done ones too, soonest first; none without a register.
[[nodiscard]] Result<std::vector<Deadline>> ReadDeadlines();

// Each change in one transaction; the front end then refreshes the desktop's calendar of
// deadlines (RefreshDeadlineCalendar).
[[nodiscard]] Result<Deadline> AddDeadline(Deadline entry);  // a new identifier where it has none
[[nodiscard]] Result<Deadline> SetDeadlineDone(long number, bool done);
[[nodiscard]] Result<Deadline> DeleteDeadline(long number);
[[nodiscard]] Result<long> ImportDeadlines(const std::vector<Deadline>& entries);
Outcome MarkDeadlineReminders(const std::vector<ReminderMark>& marks);
