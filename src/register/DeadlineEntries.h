// An entry of the register by itself: the most its texts hold and their check, its term as the
// engine computes it, the rules it was checked against, the dates it shows and reminds by, where
// it stands on a day, what its marked days say, and a new identifier.
#pragma once

#include "DeadlineStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts of an entry and the most each may hold, in characters.
inline constexpr std::size_t LongestSubject = 200, LongestCaseNumber = 100, LongestOffice = 200, LongestNote = 2000,
                             LongestResponsible = 100;

// Why a text cannot be an entry's `what` ("el asunto"): empty where it must not be, too long, or
// not printable text; nothing when it can.
[[nodiscard]] std::optional<std::string> DeadlineTextProblem(std::string_view what, std::string_view text,
                                                             std::size_t longest, bool required);

// How an entry's working days are counted: its Saturdays, the courts' calendar, its closures.
[[nodiscard]] Counting CountingOf(const DeadlineTerm& term);

// The deadline an entry's request gives by the engine's rules today: the sum `festivos sumar`
// answers (a fixed date is itself). No answer where the sum has none.
[[nodiscard]] TermSum SumOf(const DeadlineTerm& term, bool detail = false);
[[nodiscard]] TermResult ComputeDeadline(const DeadlineTerm& term);

// What changing an entry asks: the texts given, and a term asked again, with the deadline computed
// for it (`due` and `runsFrom` as WithDeadline gives them).
struct DeadlineChange {
    std::optional<std::string> subject, caseNumber, office, note, responsible;
    std::optional<Deadline> term;
    [[nodiscard]] bool empty() const { return !subject && !caseNumber && !office && !note && !responsible && !term; }
};

// An entry as a change makes it of the one stored: its number, identifier and state kept. A new
// term brings its deadline, computed under this version's rules; where that is another date than
// the one reminders went by, they start over for it (none shown yet), and else stay as they were.
[[nodiscard]] Deadline Changed(const Deadline& stored, const DeadlineChange& change);

// The deadline the rules give now, where it differs from the one stored.
[[nodiscard]] std::optional<CivilDate> RecomputedDeadline(const Deadline& entry);

// The deadline an entry shows: the one the rules now give, where that differs from the one stored.
[[nodiscard]] constexpr CivilDate ShownDeadline(CivilDate stored, std::optional<CivilDate> nowDue)
{
    return nowDue.value_or(stored);
}
[[nodiscard]] CivilDate ShownDeadline(const Deadline& entry);

// The earlier of the deadline stored and the one the rules now give: what reminders and every
// calendar written of the register (the list's iCalendar, the desktop's «Vencimientos») go by
// until the user confirms one.
[[nodiscard]] CivilDate EarlierDeadline(const Deadline& entry);

// What the register's deadlines are checked against: TermRulesVersion, raised whenever a rule a
// term is counted by changes in the code, and the holidays and courts' closures of the years
// deadlines fall in, so that a new holiday law is found without it. A register checked under
// another fingerprint has each pending deadline computed again, once.
inline constexpr const char* TermRulesVersion = "2";
inline constexpr int FirstRulesYear = 1990, LastRulesYear = 2100;
[[nodiscard]] std::string DeadlineRulesFingerprint();

// Where a deadline stands on a day: ahead of it, on it, or past it; and the working days from the
// day to the deadline under the entry's own calendar (negative once past: the working days since).
// Ahead, there may be none left (a hearing on a Saturday, seen on the Friday); past, there may be
// none since (a Friday's deadline, seen on the Saturday): the state, not the count, says which.
struct DaysLeft {
    enum class State { Ahead, Today, Past };
    State state = State::Ahead;
    long workingDays = 0;
    bool operator==(const DaysLeft&) const = default;
};
[[nodiscard]] DaysLeft DaysLeftOn(const DeadlineTerm& term, CivilDate due, CivilDate today);
[[nodiscard]] DaysLeft DaysLeftOn(const Deadline& entry, CivilDate today);

// "pendiente", "hoy", "vencido": the state as the list's CSV and JSON write it.
[[nodiscard]] std::string_view DaysLeftStateWord(DaysLeft::State state);

// "vence hoy" on the day only; "quedan 3 días hábiles"; "vence el sábado 12 de diciembre" where no
// working day is left before it; "venció hace 2 días hábiles" (at least one) once past.
[[nodiscard]] std::string DaysLeftText(const DaysLeft& left, CivilDate due);

// The entry with its deadline: the last day of its term as `answer` gives it, or its fixed date
// where it has no term.
[[nodiscard]] Deadline WithDeadline(Deadline entry, const std::optional<TermAnswer>& answer);

// The days a pending deadline is marked on: the one it shows and, where the rules now give another,
// the one stored too.
[[nodiscard]] std::vector<CivilDate> MarkedDays(const Deadline& entry);

// What a deadline's marked day says of it: "Vence: ASUNTO", and " — radicado N" where it has one;
// where the rules now give another date, on that day "(antes: lunes 19 de enero de 2026; revíselo)"
// and on the stored one "(las reglas de esta versión dan el …; revíselo)".
[[nodiscard]] std::string DueLine(const Deadline& entry, CivilDate day);

// A new random identifier (a version 4 UUID), or why the system gave no random bytes.
[[nodiscard]] Result<std::string> NewDeadlineId();
