// Legal terms on the engine's working days, courts' calendar and month terms.
#include "Terms.h"

#include "SpanishDates.h"

#include <algorithm>

const char* const JudicialCalendarLine =
    "Calendario judicial: no son hábiles sábados, domingos, festivos, la vacancia judicial (20 de diciembre a "
    "10 de enero) ni lunes a miércoles de Semana Santa.";
std::string JudicialNoticeLine(std::string_view closuresAdded)
{
    return "Es un cálculo a partir de la ley (Código General del Proceso, art. 118; Ley 270 de 1996, art. 146); los "
           "cierres extraordinarios del despacho (paros, suspensiones) se agregan " + std::string(closuresAdded) + ".";
}

namespace {

CourtsClosed CourtsOf(const Counting& counting) { return counting.judicial ? CourtsClosed::Yes : CourtsClosed::No; }

// The uncertain court days in (from, to], from <= to, that the closures do not take off already.
std::vector<CivilDate> UncertainCourtDaysIn(CivilDate from, CivilDate to, const Closures& closures)
{
    std::vector<CivilDate> days;
    for (int year = from.year; year <= to.year; ++year)
        if (const CivilDate day{year, JudiciaryDay.month, JudiciaryDay.day};
            day > from && day <= to && IsUncertainCourtDay(day) && !IsClosedBy(closures, day))
            days.push_back(day);
    return days;
}

void Append(std::vector<CivilDate>& to, const std::vector<CivilDate>& days) { to.insert(to.end(), days.begin(), days.end()); }

// The closures with each of the days closed too.
Closures WithDaysClosed(Closures closures, const std::vector<CivilDate>& days)
{
    for (const CivilDate day : days)
        closures.push_back({day, day});
    return days.empty() ? closures : MergedClosures(std::move(closures));
}

// The closures a sum went by: the office's, and the uncertain days where it counted them closed.
Closures ClosuresOf(const TermAnswer& answer, const Counting& counting)
{
    return WithDaysClosed(counting.closed.merged, answer.uncertainClosed ? answer.uncertain : std::vector<CivilDate>{});
}

// Why a day does not count: its own reasons, then the names the closures give it.
std::vector<std::string> ReasonsOn(CivilDate date, const Counting& counting, const TermAnswer& answer,
                                   const HolidayTable& holidays)
{
    std::vector<std::string> reasons = ClosedDayReasons(date, holidays, counting.saturdays, counting.judicial);
    if (answer.uncertainClosed && std::binary_search(answer.uncertain.begin(), answer.uncertain.end(), date))
        reasons.emplace_back(UncertainDayClosedReason);
    for (const NamedClosure& line : counting.closed.lines)
        if (line.days.first <= date && date <= line.days.last) {
            std::string name = line.name.empty() ? "cierre del despacho (--cierres)" : line.name;
            if (std::find(reasons.begin(), reasons.end(), name) == reasons.end())
                reasons.push_back(std::move(name));
        }
    return reasons;
}

}  // namespace

WorkingDayCount WorkingDaysBetween(CivilDate from, CivilDate to, const Counting& counting)
{
    return WorkingDaysBetween(from, to, counting.saturdays, counting.closed.merged, CourtsOf(counting));
}

WorkingDaySum AddWorkingDays(CivilDate from, long n, const Counting& counting)
{
    return AddWorkingDays(from, n, counting.saturdays, counting.closed.merged, CourtsOf(counting));
}

TermAnswer CountTerm(const TermCount& request)
{
    const CivilDate lo = std::min(request.from, request.to), hi = std::max(request.from, request.to);
    const Counting& counting = request.counting;
    const WorkingDayCount count =
        WorkingDaysBetween(request.from, request.to, counting.saturdays, counting.closed.merged, CourtsOf(counting),
                           request.kinds ? KindsOfDay::Yes : KindsOfDay::No);
    TermAnswer answer;
    answer.count = count.days;
    answer.closed = count.closed;
    answer.kinds = count.kinds;
    if (counting.judicial) {
        answer.uncertain = UncertainCourtDaysIn(lo, hi, counting.closed.merged);
        answer.suspensions = lo < hi ? SuspensionsIn(NextDay(lo), hi) : std::vector<const TermSuspension*>{};
    }
    if (request.detail)
        answer.detail.push_back({lo, hi, 1, 1, DetailDay::Kind::Counted});
    return answer;
}

namespace {

// An e-mail notification counts as made two working days after the acknowledgment of receipt or
// other proof that the addressee accessed it (Ley 2213 de 2022, art. 8, as the Corte Constitucional
// conditioned the same rule in C-420 de 2020); the day of sending, if given, only makes it earlier.
// Nothing past the years covered.
std::optional<CivilDate> EmailNotified(const TermSum& sum, TermAnswer& answer)
{
    const Counting& counting = sum.counting;
    const WorkingDaySum two = AddWorkingDays(sum.from, 2, counting.saturdays, counting.closed.merged, CourtsOf(counting));
    if (!two.date)
        return std::nullopt;
    answer.closed += two.closed;
    if (counting.judicial)
        answer.uncertain = UncertainCourtDaysIn(sum.from, *two.date, counting.closed.merged);
    if (sum.detail)
        answer.detail.push_back({sum.from, *two.date, 1, 1, DetailDay::Kind::Email});
    return two.date;
}

// The day a notification counts as made: the day given, two working days after an e-mail, or the
// day after an aviso was delivered (CGP art. 292), read as the next calendar day: of the two
// readings, the one that never ends a term later. Nothing past the years covered.
std::optional<CivilDate> NotifiedOn(const TermSum& sum, TermAnswer& answer)
{
    switch (sum.notice) {
    case NoticeBy::Email: return EmailNotified(sum, answer);
    case NoticeBy::Aviso: return sum.from == LastDate ? std::nullopt : std::optional(NextDay(sum.from));
    case NoticeBy::Day: break;
    }
    return sum.from;
}

// Working days backwards from `start`: the uncertain court days in the way are closed days, added
// to the closures until the day reached passes over no more of them.
WorkingDaySum AddDaysBackwards(CivilDate start, long n, const Counting& counting, TermAnswer& answer)
{
    Closures closures = counting.closed.merged;
    for (;;) {
        const WorkingDaySum sum = AddWorkingDays(start, n, counting.saturdays, closures, CourtsOf(counting));
        if (!sum.date || !counting.judicial)
            return sum;
        const std::vector<CivilDate> more = UncertainCourtDaysIn(PreviousDay(*sum.date), PreviousDay(start), closures);
        if (more.empty()) {
            std::sort(answer.uncertain.begin(), answer.uncertain.end());  // each pass found earlier days
            return sum;
        }
        Append(answer.uncertain, more);
        closures = WithDaysClosed(std::move(closures), more);
    }
}

// A term of days from `start` (the notification): the n-th working day after it, or before it.
bool AddDays(const TermSum& sum, CivilDate start, TermAnswer& answer)
{
    const Counting& counting = sum.counting;
    answer.uncertainClosed = sum.amount < 0;
    const WorkingDaySum reached =
        sum.amount < 0 ? AddDaysBackwards(start, sum.amount, counting, answer)
                       : AddWorkingDays(start, sum.amount, counting.saturdays, counting.closed.merged, CourtsOf(counting));
    if (!reached.date)
        return false;
    answer.ends = reached.date;
    answer.closed += reached.closed;
    if (counting.judicial && sum.amount >= 0)
        Append(answer.uncertain, UncertainCourtDaysIn(start, *reached.date, counting.closed.merged));
    if (sum.detail && sum.amount >= 0)
        answer.detail.push_back({start, *reached.date, 1, 1, DetailDay::Kind::Counted});
    else if (sum.detail)
        answer.detail.push_back({PreviousDay(*reached.date), PreviousDay(start), -sum.amount, -1, DetailDay::Kind::Counted});
    return true;
}

// The first working day from a date under the counting, nothing past the years covered.
std::optional<CivilDate> FirstWorkingDay(std::optional<CivilDate> date, const Counting& counting)
{
    return date ? FirstWorkingDayFrom(*date, counting.saturdays, counting.closed.merged, CourtsOf(counting)) : std::nullopt;
}

// How a national suspension meets a term of months that runs from `runsFrom` and, without it,
// reaches `reached` (both within the years covered). Where a law stopped terms of months, the
// term begun within it runs from the first working day after it, and one begun before has the days
// it had left run from then; with fewer than 30 days left, the law's month from that day is the
// other, later reading. Where no law did, the term runs on, and stopping it is the other reading.
SuspendedMonths MeetSuspension(const TermSuspension& suspension, CivilDate runsFrom, CivilDate reached, long months,
                               const Counting& counting)
{
    SuspendedMonths met;
    met.suspension = &suspension;
    met.reachedWithout = reached;
    const long length = DayNumber(suspension.last) - DayNumber(suspension.first) + 1;
    const std::optional<CivilDate> resumes = FirstWorkingDay(NextDay(suspension.last), counting);
    const long daysLeft = runsFrom >= suspension.first ? 0 : DayNumber(reached) - DayNumber(suspension.first) + 1;
    const std::optional<CivilDate> stopped =
        !resumes ? std::nullopt
        : daysLeft == 0 ? SameDayMonthsLater(*resumes, months)
        : DayNumber(*resumes) + daysLeft - 1 <= DayNumber(LastDate) ? std::optional(DateOfDayNumber(DayNumber(*resumes) + daysLeft - 1))
                                                                     : std::nullopt;
    if (suspension.monthsLaw.empty()) {  // the term ran on: stopped is the other reading
        const std::optional<CivilDate> shifted = daysLeft == 0 ? stopped
            : DayNumber(reached) + length <= DayNumber(LastDate) ? std::optional(DateOfDayNumber(DayNumber(reached) + length))
                                                                 : std::nullopt;
        met.otherEnds = FirstWorkingDay(shifted, counting);
        return met;
    }
    met.resumes = resumes;
    met.daysLeft = daysLeft;
    met.reached = stopped;
    if (daysLeft > 0 && daysLeft < 30 && resumes)  // the law's month, for fewer than 30 days left
        met.otherEnds = FirstWorkingDay(SameDayMonthsLater(*resumes, 1), counting);
    return met;
}

// The day a term of months reaches, through the national suspensions it runs into (courts'
// calendar only), each met told; nothing past the years covered.
std::optional<CivilDate> ReachedThroughSuspensions(CivilDate runsFrom, long months, const Counting& counting,
                                                   TermAnswer& answer)
{
    std::optional<CivilDate> reached = SameDayMonthsLater(runsFrom, months);
    for (const TermSuspension& suspension : NationalSuspensions) {
        if (!counting.judicial || !reached)
            break;
        if (suspension.last < runsFrom || *reached < suspension.first)
            continue;  // the term does not run into it
        SuspendedMonths met = MeetSuspension(suspension, runsFrom, *reached, months, counting);
        if (met.resumes)
            reached = met.reached;
        answer.suspendedMonths.push_back(std::move(met));
    }
    return reached;
}

// A term of months or years: it runs from the day after `start` and ends on the same day number,
// moved to the next working day where that day is not one; a national suspension may stop it.
// Only the days from the one reached to the end can move it, so only their uncertain days are told.
TermFault AddMonths(const TermSum& sum, CivilDate start, TermAnswer& answer)
{
    if (start == LastDate)
        return TermFault::OutOfRange;
    const Counting& counting = sum.counting;
    answer.runsFrom = NextDay(start);
    answer.reached = ReachedThroughSuspensions(*answer.runsFrom, sum.amount * (sum.unit == TermUnit::Years ? 12 : 1),
                                               counting, answer);
    answer.ends = FirstWorkingDay(answer.reached, counting);
    if (!answer.ends)
        return TermFault::EndsAfterLastDate;
    if (counting.judicial)
        Append(answer.uncertain, UncertainCourtDaysIn(PreviousDay(*answer.reached), *answer.ends, counting.closed.merged));
    if (sum.detail) {  // the days it passed over, none of them working days, and the day it ends
        answer.detail.push_back({PreviousDay(*answer.reached), PreviousDay(*answer.ends), 0, 0, DetailDay::Kind::Counted});
        answer.detailEnds = true;
    }
    return TermFault::None;
}

// A term of calendar days: the n-th day after `start`; where that is no working day, the first
// one after it, to which a commercial term extends (Código de Comercio, art. 829).
TermFault AddCalendarDays(const TermSum& sum, CivilDate start, TermAnswer& answer)
{
    const Counting& counting = sum.counting;
    if (start == LastDate || sum.amount < 0 || DayNumber(start) + sum.amount > DayNumber(LastDate))
        return TermFault::OutOfRange;
    answer.runsFrom = NextDay(start);
    answer.ends = DateOfDayNumber(DayNumber(start) + sum.amount);
    const std::optional<CivilDate> working =
        FirstWorkingDayFrom(*answer.ends, counting.saturdays, counting.closed.merged, CourtsOf(counting));
    if (!working)
        return TermFault::EndsAfterLastDate;
    if (*working != *answer.ends)
        answer.extendedTo = working;
    if (sum.detail)
        answer.detail.push_back({start, *answer.ends, 1, 1, DetailDay::Kind::Counted, true});
    return TermFault::None;
}

// The term after the day it runs from follows (`start`), in its unit.
TermFault AddFrom(const TermSum& sum, CivilDate start, TermAnswer& answer)
{
    switch (sum.unit) {
    case TermUnit::Days: return AddDays(sum, start, answer) ? TermFault::None : TermFault::OutOfRange;
    case TermUnit::CalendarDays: return AddCalendarDays(sum, start, answer);
    case TermUnit::Months: case TermUnit::Years: break;
    }
    return AddMonths(sum, start, answer);
}

// An aviso's "next day" read as the next working day instead: its notification and end, kept where
// the end is another (always a later one).
void OtherReadingOfAviso(const TermSum& sum, TermAnswer& answer)
{
    const Counting& counting = sum.counting;
    const WorkingDaySum next = AddWorkingDays(sum.from, 1, counting.saturdays, counting.closed.merged, CourtsOf(counting));
    if (!next.date || *next.date == *answer.notified || *next.date == LastDate)
        return;
    TermSum plain = sum;
    plain.detail = false;
    TermAnswer other;
    if (AddFrom(plain, *next.date, other) == TermFault::None && other.ends != answer.ends) {
        answer.notifiedIfWorkingDay = next.date;
        answer.endsIfWorkingDay = other.ends;
    }
}

// The national suspensions a sum from `from` to `ends` passed over: the days after `from` up to
// `ends` (before it, down to `ends`, backwards).
std::vector<const TermSuspension*> SuspensionsPassed(CivilDate from, CivilDate ends)
{
    if (from == ends)
        return {};
    return from < ends ? SuspensionsIn(NextDay(from), ends) : SuspensionsIn(ends, PreviousDay(from));
}

}  // namespace

TermRequestFault TermRequestFaultOf(long amount, TermUnit unit, NoticeBy notice, bool judicial, Saturdays saturdays)
{
    const long least = unit == TermUnit::Days ? -LargestTermAmount : unit == TermUnit::CalendarDays ? 0 : 1;
    if (amount < least || amount > LargestTermAmount)
        return TermRequestFault::Amount;
    if (notice != NoticeBy::Day && amount < 0)
        return TermRequestFault::BackwardsAfterNotice;
    if (judicial && unit == TermUnit::CalendarDays)
        return TermRequestFault::CalendarDaysInCourts;
    if (judicial && saturdays == Saturdays::Work)
        return TermRequestFault::SaturdaysInCourts;
    return TermRequestFault::None;
}

TermResult AddTerm(const TermSum& sum)
{
    TermAnswer answer;
    const std::optional<CivilDate> start = NotifiedOn(sum, answer);
    if (!start || (sum.notice != NoticeBy::Day && *start == LastDate))
        return {std::nullopt, TermFault::OutOfRange};
    if (sum.notice != NoticeBy::Day) {
        answer.notified = start;
        answer.runsFrom = NextDay(*start);
    }
    if (const TermFault fault = AddFrom(sum, *start, answer); fault != TermFault::None)
        return {std::nullopt, fault};
    if (sum.notice == NoticeBy::Aviso)
        OtherReadingOfAviso(sum, answer);
    if (sum.counting.judicial)
        answer.suspensions = SuspensionsPassed(sum.from, answer.extendedTo.value_or(*answer.ends));
    return {std::move(answer)};
}

// Each working day numbered, each other day with its reasons, by the working-day rule the term
// went by (the uncertain days closed where a sum backwards closed them).
void WalkDetail(const TermAnswer& answer, const Counting& counting, const std::function<void(const DetailDay&)>& visit)
{
    const Closures closures = ClosuresOf(answer, counting);
    DetailDay day;
    for (const DetailSpan& span : answer.detail) {
        long number = span.first;
        WalkDays(span.after, span.through, counting.saturdays, closures, CourtsOf(counting),
                 [&](CivilDate date, bool counts, const HolidayTable& holidays) {  // counts: a working day
                     day.date = date;
                     counts = counts || span.everyDay;
                     day.kind = counts ? span.counted : DetailDay::Kind::Skipped;
                     day.number = counts ? number : 0;
                     day.reasons = counts ? std::vector<std::string>{} : ReasonsOn(date, counting, answer, holidays);
                     number += counts ? span.step : 0;
                     visit(day);
                 });
    }
    if (answer.detailEnds)
        visit({*answer.ends, DetailDay::Kind::Ends, 0, {}});
}

namespace {

// "la suspensión de términos del lunes 16 de marzo de 2020 al martes 30 de junio de 2020"
std::string SuspensionSpan(const TermSuspension& suspension)
{
    return "la suspensión de términos del " + LongDate(suspension.first) + " al " + LongDate(suspension.last);
}

// How a national suspension met a term of months: stopped it, or not and what stopping it would give.
std::vector<std::string> SuspendedMonthsLines(const SuspendedMonths& met, CivilDate ends)
{
    const TermSuspension& suspension = *met.suspension;
    std::vector<std::string> lines;
    if (!met.resumes) {
        if (met.otherEnds && *met.otherEnds > ends)
            lines.push_back("El término corrió durante " + SuspensionSpan(suspension) + " (" + std::string(suspension.order) +
                            "), que ninguna ley extendió a los términos de meses y años: si detuvo también este, "
                            "vence el " + LongDate(*met.otherEnds) + "; aquí se da la fecha más temprana.");
        return lines;
    }
    const std::string law = " (" + std::string(suspension.order) + "; " + std::string(suspension.monthsLaw) + ")";
    if (met.daysLeft == 0)
        lines.push_back("El término empezaba a correr durante " + SuspensionSpan(suspension) + law + ": corre desde el " +
                        LongDate(*met.resumes) + ".");
    else
        lines.push_back("L" + SuspensionSpan(suspension).substr(1) + law + " detuvo el término, que llegaba al " +
                        LongDate(met.reachedWithout) + ": " +
                        (met.daysLeft == 1 ? std::string("el día calendario que le quedaba corre")
                                           : "los " + std::to_string(met.daysLeft) + " días calendario que le quedaban corren") +
                        " desde el " + LongDate(*met.resumes) + ".");
    if (met.otherEnds)
        lines.push_back("Si es un término de prescripción o de caducidad, con menos de 30 días por correr el " +
                        LongDate(suspension.first) + ", el " + std::string(suspension.monthsLaw) + ", parágrafo, da un "
                        "mes desde el levantamiento de la suspensión: vence el " + LongDate(*met.otherEnds) +
                        "; aquí se da la fecha más temprana.");
    return lines;
}

}  // namespace

std::vector<std::string> TermCourseLines(const TermSum& sum, const TermAnswer& answer)
{
    std::vector<std::string> lines;
    if (sum.notice == NoticeBy::Email) {
        lines.push_back("Correo con acuse de recibo o acceso del destinatario el " + LongDate(sum.from) +
                        "; la notificación se entiende hecha el " + LongDate(*answer.notified) +
                        ", dos días hábiles después (Ley 2213 de 2022, art. 8; Corte Constitucional, C-420 de 2020).");
        lines.push_back("Contados desde el envío, si fue antes del acuse, el vencimiento sale igual o más temprano.");
    }
    if (sum.notice == NoticeBy::Aviso)
        lines.push_back("Aviso entregado el " + LongDate(sum.from) + "; la notificación se entiende hecha al finalizar "
                        "el día siguiente, el " + LongDate(*answer.notified) + " (Código General del Proceso, art. 292).");
    if (answer.endsIfWorkingDay)
        lines.push_back("Si el día siguiente se cuenta como día hábil, la notificación queda hecha el " +
                        LongDate(*answer.notifiedIfWorkingDay) + " y el término vence el " +
                        LongDate(*answer.endsIfWorkingDay) + "; aquí se cuenta el día calendario, que da el "
                        "vencimiento más temprano.");
    if (answer.runsFrom)
        lines.push_back("El término corre desde el " + LongDate(*answer.runsFrom) + ".");
    for (const SuspendedMonths& met : answer.suspendedMonths)
        for (std::string& line : SuspendedMonthsLines(met, *answer.ends))
            lines.push_back(std::move(line));
    if (answer.reached && *answer.reached != *answer.ends)
        lines.push_back("Llega al " + LongDate(*answer.reached) + ", que no es hábil: vence el " + LongDate(*answer.ends) + ".");
    else if (answer.reached)
        lines.push_back("Vence el " + LongDate(*answer.ends) + ".");
    if (answer.extendedTo)
        lines.push_back("Cae el " + LongDate(*answer.ends) + ", que no es hábil: donde rige el Código de Comercio "
                        "(art. 829), el plazo se extiende al " + LongDate(*answer.extendedTo) + ".");
    return lines;
}

std::vector<std::string> TermNoteLines(const Counting& counting, const TermAnswer& answer, bool closedDays,
                                       std::string_view closuresAdded)
{
    std::vector<std::string> lines;
    if (closedDays && (counting.closuresGiven || counting.judicial))
        lines.push_back("Días de cierre descontados: " + std::to_string(answer.closed));
    if (counting.judicial)
        lines.emplace_back(JudicialCalendarLine);
    for (const TermSuspension* suspension : answer.suspensions)
        lines.push_back("Del " + LongDate(suspension->first) + " al " + LongDate(suspension->last) +
                        " los términos judiciales estuvieron suspendidos en todo el país (" + std::string(suspension->order) +
                        ", del Consejo Superior de la Judicatura), salvo en " + std::string(suspension->excepted) +
                        (suspension->moreExcepted.empty() ? "" : "; " + std::string(suspension->moreExcepted)) + ".");
    if (!answer.uncertain.empty())
        lines.push_back(UncertainCourtDaysText(answer.uncertain, answer.uncertainClosed, closuresAdded));
    return lines;
}

std::vector<std::string> SumExplanationLines(const TermSum& sum, const TermAnswer& answer,
                                             std::string_view closuresAdded)
{
    std::vector<std::string> lines = TermCourseLines(sum, answer);
    for (std::string& line : TermNoteLines(sum.counting, answer, sum.unit == TermUnit::Days, closuresAdded))
        lines.push_back(std::move(line));
    if (sum.counting.judicial)
        lines.push_back(JudicialNoticeLine(closuresAdded));
    return lines;
}
