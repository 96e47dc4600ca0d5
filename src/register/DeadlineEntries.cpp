// An entry of the register by itself: its texts checked, its term computed by the engine and
// checked against this version's rules, the dates it shows and reminds by, its days left and what
// its marked days say, and a new identifier.
#include "DeadlineEntries.h"

#include "Quoting.h"
#include "SpanishDates.h"
#include "Utf8.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

std::optional<std::string> DeadlineTextProblem(std::string_view what, std::string_view text, std::size_t longest,
                                               bool required)
{
    if (required && text.find_first_not_of(' ') == std::string_view::npos)
        return std::string(what) + " está vacío";
    if (!IsPrintableUtf8(text))
        return std::string(what) + " no es texto de una línea: " + Quoted(text);
    if (CharCount(text) > longest)
        return std::string(what) + " pasa de " + std::to_string(longest) + " caracteres";
    return std::nullopt;
}

Counting CountingOf(const DeadlineTerm& term)
{
    Counting counting;
    counting.saturdays = term.saturdays;
    counting.judicial = term.judicial;
    counting.closuresGiven = !term.closures.empty();
    counting.closed.lines = term.closures;
    for (const NamedClosure& closure : term.closures)
        counting.closed.merged.push_back(closure.days);
    counting.closed.merged = MergedClosures(std::move(counting.closed.merged));
    return counting;
}

TermSum SumOf(const DeadlineTerm& term, bool detail)
{
    return {term.from, term.amount.value_or(0), term.unit, term.notice, CountingOf(term), detail};
}

TermResult ComputeDeadline(const DeadlineTerm& term)
{
    if (!term.amount) {
        TermAnswer fixed;
        fixed.ends = term.from;
        return {fixed, TermFault::None};
    }
    return AddTerm(SumOf(term));
}

CivilDate ShownDeadline(const Deadline& entry) { return ShownDeadline(entry.due, entry.nowDue); }

CivilDate EarlierDeadline(const Deadline& entry) { return std::min(entry.due, ShownDeadline(entry)); }

namespace {

std::string RulesFingerprint()
{
    std::uint64_t hash = 14695981039346656037u;  // FNV-1a
    const auto add = [&hash](long value) {
        for (int byte = 0; byte < 8; ++byte, value >>= 8)
            hash = (hash ^ std::uint64_t(value & 0xff)) * 1099511628211u;
    };
    for (int year = FirstRulesYear; year <= LastRulesYear; ++year) {
        for (const Holiday& h : BuildHolidayTable(static_cast<std::uint16_t>(year)))
            add(DayNumber({year, h.month, h.day}));
        for (const CourtClosure& closure : CourtClosuresOfYear(year))
            add(DayNumber(closure.days.first) * 100000 + DayNumber(closure.days.last));
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(TermRulesVersion) + "-" + text;
}

}  // namespace

std::string DeadlineRulesFingerprint()
{
    static const std::string fingerprint = RulesFingerprint();  // the same all the run long: made once
    return fingerprint;
}

std::optional<CivilDate> RecomputedDeadline(const Deadline& entry)
{
    const TermResult now = ComputeDeadline(entry.term);
    if (now.answer && now.answer->ends && *now.answer->ends != entry.due)
        return *now.answer->ends;
    return std::nullopt;
}

DaysLeft DaysLeftOn(const DeadlineTerm& term, CivilDate due, CivilDate today)
{
    using State = DaysLeft::State;
    const State state = today < due ? State::Ahead : today == due ? State::Today : State::Past;
    return {state, state == State::Today ? 0 : WorkingDaysBetween(today, due, CountingOf(term)).days};
}

DaysLeft DaysLeftOn(const Deadline& entry, CivilDate today) { return DaysLeftOn(entry.term, entry.due, today); }

std::string_view DaysLeftStateWord(DaysLeft::State state)
{
    switch (state) {
    case DaysLeft::State::Today: return "hoy";
    case DaysLeft::State::Past: return "vencido";
    case DaysLeft::State::Ahead: break;
    }
    return "pendiente";
}

std::string DaysLeftText(const DaysLeft& left, CivilDate due)
{
    const auto workingDays = [](long n) { return std::to_string(n) + (n == 1 ? " día hábil" : " días hábiles"); };
    switch (left.state) {
    case DaysLeft::State::Today: return "vence hoy";
    case DaysLeft::State::Past: return "venció hace " + workingDays(std::max(1L, -left.workingDays));
    case DaysLeft::State::Ahead: break;
    }
    if (left.workingDays <= 0)
        return "vence el " + WeekdayDayAndMonth(due);
    return (left.workingDays == 1 ? "queda " : "quedan ") + workingDays(left.workingDays);
}

Deadline WithDeadline(Deadline entry, const std::optional<TermAnswer>& answer)
{
    entry.due = answer && answer->ends ? *answer->ends : entry.term.from;
    entry.runsFrom = answer ? answer->runsFrom : std::nullopt;
    return entry;
}

Deadline Changed(const Deadline& stored, const DeadlineChange& change)
{
    Deadline changed = stored;
    for (const auto& [text, into] : {std::pair(&change.subject, &changed.subject),
                                     std::pair(&change.caseNumber, &changed.caseNumber),
                                     std::pair(&change.office, &changed.office), std::pair(&change.note, &changed.note),
                                     std::pair(&change.responsible, &changed.responsible)})
        if (*text)
            *into = **text;
    if (!change.term)
        return changed;
    changed.term = change.term->term;
    changed.due = change.term->due;
    changed.runsFrom = change.term->runsFrom;
    changed.nowDue.reset();
    changed.changeTold.reset();
    if (changed.due != EarlierDeadline(stored))
        changed.reminded.reset();
    return changed;
}

std::vector<CivilDate> MarkedDays(const Deadline& entry)
{
    if (!entry.nowDue || *entry.nowDue == entry.due)
        return {entry.due};
    return {*entry.nowDue, entry.due};
}

std::string DueLine(const Deadline& entry, CivilDate day)
{
    std::string line = "Vence: " + entry.subject + (entry.caseNumber.empty() ? "" : " — radicado " + entry.caseNumber);
    if (entry.nowDue && *entry.nowDue != entry.due)
        line += day == *entry.nowDue ? " (antes: " + LongDate(entry.due) + "; revíselo)"
                                     : " (las reglas de esta versión dan el " + LongDate(*entry.nowDue) + "; revíselo)";
    return line;
}

Result<std::string> NewDeadlineId()
{
    unsigned char bytes[16] = {};
    for (std::size_t got = 0; got < sizeof bytes;) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno != EINTR)  // no random bytes to be had (ENOSYS on an old kernel): said, not waited for
            return Result<std::string>::Failed(std::string("el sistema no dio números aleatorios para un identificador"
                                                           " nuevo: ") + std::strerror(errno) + "; no se guardó nada");
        got += n > 0 ? std::size_t(n) : 0;
    }
    bytes[6] = (bytes[6] & 0x0f) | 0x40;  // version 4
    bytes[8] = (bytes[8] & 0x3f) | 0x80;  // the RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return Result<std::string>::Of(text);
}
