// The readers of festivos' commands: each reads its command's values into its request.
#include "Readers.h"

#include "DateText.h"
#include "DeadlineVerbs.h"
#include "Deadlines.h"
#include "Failures.h"
#include "Quoting.h"
#include "SpanishDates.h"

#include <algorithm>
#include <array>

namespace {

// Gives a date or throws, so the readers below use the result without a check of their own.
CivilDate ParseDate(const std::string& text)
{
    if (const std::optional<CivilDate> date = DateOf(text))
        return *date;
    throw UsageError("fecha no válida: " + Quoted(text) + "; " + DateForms());
}

// A year of digits alone, 1..9999, or a UsageError that names it.
int CheckedYear(const std::string& text)
{
    const std::optional<int> year = YearOf(text);
    if (!year)
        throw UsageError("año no válido: " + Quoted(text) + "; se aceptan años de " + YearsCovered());
    return *year;
}

// A month of one or two digits, 1..12; `shown` is the argument it came in.
int MonthNumber(const std::string& text, const std::string& shown)
{
    // Signs are turned away before the number is parsed, since "+7" has two characters and would
    // pass the length test. "7" and "07" are both July; "007" is too long.
    const bool digits = !text.empty() && text.size() <= 2 && text[0] != '+' && text[0] != '-';
    const std::optional<long> month = digits ? ParseNumber(text) : std::nullopt;
    // `month` is also empty when the form was wrong, so one message covers bad form and bad range.
    // It quotes `shown`, the whole argument such as "2026-13", not just the part cut from it.
    if (!month || *month < 1 || *month > 12)
        throw UsageError("mes no válido: " + Quoted(shown) + "; se aceptan meses de 1 a 12, como 2026-07 o 7 2026");
    return int(*month);
}

// Without a format option the answer is text.
Format FormatOf(const CommandCall& call) { return call.options.format.value_or(Format::Text); }

// What `sumar` adds: working days, months, years or calendar days (one of them). The courts'
// terms of days are of working days.
TermUnit UnitOf(const Options& options)
{
    // This pair is tested first, so the next message can count on just one of the two being
    // present when it names the option.
    if (options.has(OptionId::Months) && options.has(OptionId::Years))
        throw UsageError("--meses no va con --años: un término es de meses o de años");
    if (options.has(OptionId::CalendarDays) && (options.has(OptionId::Months) || options.has(OptionId::Years)))
        throw UsageError(std::string("--calendario no va con ") + (options.has(OptionId::Months) ? "--meses" : "--años") +
                         ": un término es de días calendario, de meses o de años");
    // Asks the shared rule about courts alone: the amount 0, the notice by day and the Saturdays
    // are neutral fillers, as N hasn't been read yet. Only the one fault is looked at.
    if (options.has(OptionId::CalendarDays) &&
        TermRequestFaultOf(0, TermUnit::CalendarDays, NoticeBy::Day, options.has(OptionId::Judicial), Saturdays::Rest) ==
            TermRequestFault::CalendarDaysInCourts)
        throw UsageError("--calendario no va con --judicial: los términos de días de los juzgados son de días hábiles");
    // The tests above leave at most one unit option, so the order of this chain decides nothing;
    // with none of them, the term is of working days.
    return options.has(OptionId::Months)         ? TermUnit::Months
           : options.has(OptionId::Years)        ? TermUnit::Years
           : options.has(OptionId::CalendarDays) ? TermUnit::CalendarDays
                                                 : TermUnit::Days;
}

// How the notification was made: on FECHA, by e-mail or by aviso (one of them).
NoticeBy NoticeOf(const Options& options)
{
    if (options.has(OptionId::Email) && options.has(OptionId::Aviso))
        throw UsageError("--aviso no va con --correo: la notificación se hizo por aviso o por correo");
    // At most one of the two is present here; without either, the term is notified on FECHA
    // itself.
    return options.has(OptionId::Email) ? NoticeBy::Email : options.has(OptionId::Aviso) ? NoticeBy::Aviso : NoticeBy::Day;
}

// N of `sumar`: days, negative to count back; months or years from 1.
long AmountOf(const std::string& text, TermUnit unit)
{
    const std::optional<long> n = ParseNumber(text);
    // Only the Amount fault is judged here. Whether a negative N fits the kind of notice is left
    // to ReadAdd and TermAsked, which know the notice.
    if (n && TermRequestFaultOf(*n, unit, NoticeBy::Day, false, Saturdays::Rest) != TermRequestFault::Amount)
        return *n;
    // Text that isn't a number and a number out of range both end up here; the message depends on
    // the unit because each accepts a different range.
    if (unit == TermUnit::Days)
        throw UsageError("número de días no válido: " + Quoted(text) +
                         "; se acepta un número entero, negativo para contar hacia atrás");
    if (unit == TermUnit::CalendarDays)
        throw UsageError("número de días no válido: " + Quoted(text) + "; con --calendario se acepta un número entero "
                         "desde 0");
    throw UsageError(std::string("número de ") + (unit == TermUnit::Months ? "meses" : "años") + " no válido: " +
                     Quoted(text) + "; se acepta un número entero desde 1");
}

}  // namespace

Request ReadList(const CommandCall& call)
{
    // Starts as the current year alone, which is the answer when no value is given.
    ListRequest request{call.today.year, call.today.year, FormatOf(call)};
    if (call.values.empty())
        return request;
    const std::string& text = call.values[0];
    const std::optional<std::pair<int, int>> years = YearsOf(text);
    // The colon only picks the singular or plural of the message: "20x6" is one bad year,
    // "2026:20x0" a bad range.
    if (!years)
        throw UsageError((text.find(':') == std::string::npos ? "año no válido: " : "años no válidos: ") + Quoted(text) +
                         "; se aceptan años de " + YearsCovered());
    // Tested after the years are read, so when both the first value and the count are wrong, the
    // bad year is the one told.
    if (call.values.size() > 1)
        throw UsageError("sobra el argumento " + Quoted(call.values[1]) + "; uso: " + std::string(call.command.usage));
    // The same year twice, as in 2026:2026, passes and lists that one year.
    if (years->second < years->first)
        throw UsageError("rango al revés: " + Quoted(text) + "; el primer año va antes del segundo, como 2026:2030");
    request.firstYear = years->first;
    request.lastYear = years->second;
    return request;
}

// Reads values[0] without counting, so the command must be called with its one value already
// required; ReadCount and ReadAdd need two in the same way.
Request ReadIsHoliday(const CommandCall& call) { return IsHolidayRequest{ParseDate(call.values[0]), FormatOf(call)}; }

// Without a date the search starts from the day of the call.
Request ReadNext(const CommandCall& call)
{
    return NextRequest{call.values.empty() ? call.today : ParseDate(call.values[0]), FormatOf(call)};
}

Request ReadCount(const CommandCall& call)
{
    // The two dates are passed on in the order typed; no order is required of them here.
    const CivilDate from = ParseDate(call.values[0]), to = ParseDate(call.values[1]);
    const bool detail = call.options.has(OptionId::Detail);
    // The last flag of the count is set for the detail option and also for any format but text, so
    // CSV and JSON get it without asking.
    return CountRequest{{from, to, call.counting, detail, detail || FormatOf(call) != Format::Text}, FormatOf(call)};
}

Request ReadAdd(const CommandCall& call)
{
    const CivilDate from = ParseDate(call.values[0]);
    // Read before N, because the unit decides which amounts are accepted.
    const TermUnit unit = UnitOf(call.options);
    const long n = AmountOf(call.values[1], unit);
    const NoticeBy notice = NoticeOf(call.options);
    // Tested once N and the notice are both known: -5 working days is a valid amount that counts
    // back from a plain date, but is refused with --correo or --aviso. The false and the Saturdays
    // are fillers, as only this fault is asked about.
    if (TermRequestFaultOf(n, unit, notice, false, Saturdays::Rest) == TermRequestFault::BackwardsAfterNotice)
        throw UsageError(std::string("con ") + (notice == NoticeBy::Email ? "--correo" : "--aviso") +
                         ", el término corre después de la notificación: N va desde 0");
    return AddRequest{{from, n, unit, notice, call.counting, call.options.has(OptionId::Detail)}, FormatOf(call)};
}

Request ReadSheet(const CommandCall& call)
{
    // Only a year that was typed goes through CheckedYear; otherwise it is the year of today.
    const int year = call.values.empty() ? call.today.year : CheckedYear(call.values[0]);
    return SheetRequest{year, call.options.output, call.options.paper, call.options.has(OptionId::Judicial)};
}

namespace {

// "mes [AAAA-MM | MES AÑO | AÑO]": the first day of the month asked for, and whether a year.
MonthsRequest MonthsAsked(const std::vector<std::string>& values, const std::string& usage, MonthsRequest request)
{
    // `request` arrives holding the current month and the options, and comes back unchanged when
    // there are no values; the cases below replace just the month and, for a year, what is shown.
    if (values.size() > 2)
        throw UsageError("sobra el argumento " + Quoted(values[2]) + usage);
    if (values.size() == 2) {
        // Typed as month then year, stored as year then month: "7 2026" becomes 2026, 7, 1. The
        // braces evaluate from left to right, so a bad year is told before a bad month.
        request.month = {CheckedYear(values[1]), MonthNumber(values[0], values[0]), 1};
    } else if (values.size() == 1 && values[0].find('-') == std::string::npos) {
        // A single value without a hyphen is taken as a year, so "7" alone doesn't mean July.
        // Three months around a year make no sense, hence the refusal.
        if (request.shown == MonthsShown::Three)
            throw UsageError("la opción -3 es para un mes, no para el año " + Quoted(values[0]));
        request.month = {CheckedYear(values[0]), 1, 1};
        request.shown = MonthsShown::Year;
    } else if (values.size() == 1) {
        const std::string& text = values[0];
        // The first hyphen must be at index 4 and the length 7, which fixes two characters for the
        // month: "2026-07" passes and "2026-7" doesn't.
        if (text.find('-') != 4 || text.size() != 7)
            throw UsageError("mes no válido: " + Quoted(text) + "; se acepta AAAA-MM, como 2026-07, o MES AÑO, como 7 2026");
        // "2026-07" is cut into "2026" and "07". Something like "2026--7" has the right length but
        // leaves "-7", which MonthNumber refuses for its sign.
        request.month = {CheckedYear(text.substr(0, 4)), MonthNumber(text.substr(5), text), 1};
    }
    return request;
}

}  // namespace

// "mes [AAAA-MM | MES AÑO | AÑO] [-3]": a month, the three around it, or a year.
Request ReadMonths(const CommandCall& call)
{
    const std::string usage = "; uso: " + std::string(call.command.usage);
    // A year isn't known from the options: MonthsAsked sets it when it sees the value.
    const MonthsShown shown = call.options.has(OptionId::ThreeMonths) ? MonthsShown::Three : MonthsShown::One;
    const MonthsRequest request = MonthsAsked(call.values, usage, {{call.today.year, call.today.month, 1}, shown,
                                                              call.options.colour, FormatOf(call),
                                                              call.options.has(OptionId::Judicial)});
    // The courts' option is refused with CSV instead of being ignored, as those rows have only the
    // holidays.
    if (request.judicial && request.format == Format::Csv)
        throw UsageError("con «mes», --judicial es para texto y json: el csv lista solo los festivos");
    // With three months shown, the one before or after must exist too. January of FirstYear has
    // none before it and December of LastYear none after, though either can be shown alone.
    const bool firstMonth = request.month.year == FirstYear && request.month.month == 1;
    const bool lastMonth = request.month.year == LastYear && request.month.month == 12;
    if (request.shown == MonthsShown::Three && (firstMonth || lastMonth))
        throw UsageError("con -3, el mes " + std::string(firstMonth ? "anterior" : "siguiente") +
                         " cae fuera de los años " + YearsCovered());
    return request;
}

Request ReadSubscribe(const CommandCall& call) { return SubscribeRequest{call.today, call.options.has(OptionId::Remove)}; }

Request ReadDailyCheck(const CommandCall& call) { return DailyCheckRequest{call.today}; }

// Without a word the request keeps its default, which stands for neither switching on nor off; the
// word is compared exactly, capitals included.
Request ReadReminders(const CommandCall& call)
{
    if (call.values.empty())
        return RemindersRequest{};
    const std::string& word = call.values[0];
    if (word != "activar" && word != "desactivar")
        throw UsageError("no se entiende " + Quoted(word) + "; uso: " + std::string(call.command.usage));
    return RemindersRequest{word == "activar"};
}


namespace {

using Verb = DeadlinesRequest::Verb;


// Returns a reference into the constant table, so it outlives the call. With no values the word is
// "", which is the list's name. An empty argument typed by the user matches the list as well, but
// stays among the values, and ReadDeadlines then refuses it as one too many.
const DeadlineVerb& VerbOf(const std::vector<std::string>& values, const CommandSpec& command)
{
    const std::string_view word = values.empty() ? std::string_view() : std::string_view(values[0]);
    for (const DeadlineVerb& verb : DeadlineVerbs)
        if (verb.name == word)
            return verb;
    throw UsageError("no se entiende " + Quoted(word) + "; uso: " + std::string(command.usage));
}

// The options given that the verb does not take, refused in the table's order.
void CheckVerbOptions(const DeadlineVerb& verb, const CommandCall& call)
{
    const Options& options = call.options;
    // Goes through the option table and not the order typed, so the same set of wrong options
    // always names the same one first.
    for (const OptionSpec& option : call.optionTable)
        if (options.has(option.id) && (verb.options & Bit(option.id)) == 0) {
            const std::string named = verb.name.empty() ? "la lista de «vencimientos»"
                                                        : "«vencimientos " + std::string(verb.name) + "»";
            throw UsageError("la opción " + std::string(option.shownName) + " no va con " + named + "; uso: " +
                             std::string(verb.usage));
        }
    // `format` is an optional: when none was given it equals neither Ics nor Pdf, and both tests
    // let it through.
    if (options.format == Format::Ics && verb.verb != Verb::List)
        throw UsageError("el formato ics es para la lista de «vencimientos»");
    if (options.format == Format::Pdf && verb.verb != Verb::List)
        throw UsageError("el formato pdf es para la lista de «vencimientos»");
    // An absent format also differs from Pdf, so the plain list refuses -o and --papel just as the
    // CSV list does.
    if (verb.verb == Verb::List && options.format != Format::Pdf)
        for (const OptionId id : {OptionId::Output, OptionId::Paper})
            if (options.has(id))
                throw UsageError(std::string(id == OptionId::Output ? "-o" : "--papel") +
                                 " va con --formato pdf; las otras listas se escriben en la salida estándar");
    if (options.format == Format::Pdf && options.has(OptionId::All))
        throw UsageError("--todos no va con --formato pdf: la hoja lista los vencimientos pendientes");
}

// Gives back the text it was given, so the check can stand in the assignment itself. The problem
// comes as a ready sentence, thrown as it is.
std::string CheckedText(std::string_view what, const std::string& text, std::size_t longest, bool required)
{
    if (const std::optional<std::string> problem = DeadlineTextProblem(what, text, longest, required))
        throw UsageError(*problem);
    return text;
}

// "FECHA [N]" and the term's options: the request of «sumar FECHA N», or a fixed date without N.
DeadlineTerm TermAsked(const CommandCall& call, const std::string& date, const std::string* amount)
{
    // A null `amount` means no N was typed, and then the date is the deadline itself.
    DeadlineTerm term;
    term.from = ParseDate(date);
    // These three come from the call's counting, already worked out from the options, and are kept
    // for fixed dates too. That is why the loop below lets their options pass.
    term.saturdays = call.counting.saturdays;
    term.judicial = call.counting.judicial;
    term.closures = call.counting.closed.lines;
    if (!amount) {
        // Units and notices change how N is counted, so without an N they are refused instead of
        // being silently dropped.
        for (const OptionSpec& option : call.optionTable)
            if (call.options.has(option.id) && (TermOptionBits & Bit(option.id)) != 0 &&
                option.id != OptionId::Saturdays && option.id != OptionId::Judicial && option.id != OptionId::Closures)
                throw UsageError("sin N, la fecha es fija y la opción " + std::string(option.shownName) +
                                 " no tiene a qué aplicarse");
        // Unit, amount and notice stay at their defaults.
        return term;
    }
    // The unit first, since AmountOf judges the number by it.
    term.unit = UnitOf(call.options);
    term.amount = AmountOf(*amount, term.unit);
    term.notice = NoticeOf(call.options);
    // The rule ReadAdd applies to «sumar», repeated so that a stored term can't be one that
    // command would refuse: N = -3 with --correo stops here.
    if (TermRequestFaultOf(*term.amount, term.unit, term.notice, false, Saturdays::Rest) ==
        TermRequestFault::BackwardsAfterNotice)
        throw UsageError(std::string("con ") + (term.notice == NoticeBy::Email ? "--correo" : "--aviso") +
                         ", el término corre después de la notificación: N va desde 0");
    return term;
}

// "agregar ASUNTO FECHA [N]": the subject, the term, and the texts of the options.
Deadline DeadlineAsked(const CommandCall& call, const std::vector<std::string>& values)
{
    Deadline entry;
    // The subject is the one text that can't be left out. The others are passed even when their
    // option wasn't given, so an empty text has to be acceptable for them.
    entry.subject = CheckedText("el asunto", values[0], LongestSubject, true);
    entry.caseNumber = CheckedText("el radicado", call.options.caseNumber, LongestCaseNumber, false);
    entry.office = CheckedText("el despacho", call.options.office, LongestOffice, false);
    entry.note = CheckedText("la nota", call.options.note, LongestNote, false);
    entry.responsible = CheckedText("el responsable", call.options.responsible, LongestResponsible, false);
    // values[0] is the subject, so FECHA is values[1] and N, if typed, values[2]; the pointer is
    // null without it.
    entry.term = TermAsked(call, values[1], values.size() > 2 ? &values[2] : nullptr);
    return entry;
}

// "cambiar N [FECHA [N]]": the texts given and the term asked again; the term's options only with
// its FECHA, and something to change.
DeadlineChange ChangeAsked(const CommandCall& call, const std::vector<std::string>& values, std::string_view usage)
{
    const Options& options = call.options;
    DeadlineChange change;
    // Fills `into` only when the option was given. An unset field means leave it as it is, while a
    // given but empty text, allowed where `required` is false, replaces the old one with nothing.
    const auto text = [&](OptionId id, std::string_view what, const std::string& value, std::size_t longest,
                          bool required, std::optional<std::string>& into) {
        if (options.has(id))
            into = CheckedText(what, value, longest, required);
    };
    // Required here as when adding, so a change can't leave an entry without its subject.
    text(OptionId::Subject, "el asunto", options.subject, LongestSubject, true, change.subject);
    text(OptionId::CaseNumber, "el radicado", options.caseNumber, LongestCaseNumber, false, change.caseNumber);
    text(OptionId::Office, "el despacho", options.office, LongestOffice, false, change.office);
    text(OptionId::Note, "la nota", options.note, LongestNote, false, change.note);
    text(OptionId::Responsible, "el responsable", options.responsible, LongestResponsible, false, change.responsible);
    // values[0] is the entry's number, so the date is at 1 and N at 2, as in "cambiar 4 2026-07-13
    // 10". The term is replaced whole by what is asked now, not merged with the old one.
    if (values.size() > 1) {
        change.term.emplace();
        change.term->term = TermAsked(call, values[1], values.size() > 2 ? &values[2] : nullptr);
    } else if (const auto given = std::find_if(call.optionTable.begin(), call.optionTable.end(),
                                               [&](const OptionSpec& o) {
                                                   // Here the Saturdays, courts and closures options
                                                   // count as the term's too: without a FECHA there is
                                                   // no new term to hold them.
                                                   return options.has(o.id) && (TermOptionBits & Bit(o.id)) != 0;
                                               });
               given != call.optionTable.end()) {
        throw UsageError("la opción " + std::string(given->shownName) +
                         " es del término: dé también su FECHA (y N), como al agregar");
    }
    // Left for last, when each field has had its chance to be filled; "cambiar 4" alone ends here.
    if (change.empty())
        throw UsageError("no hay nada que cambiar; uso: " + std::string(usage));
    return change;
}

// --buscar, --despacho, --desde and --hasta of the list; a text given must say something.
// The PDF's period: the one asked, or from today (or --desde) a week. The search goes by it.
void ReadListAsked(const Options& options, DeadlinesRequest& request)
{
    // The pairs hold pointers, so the loop copies no texts. An option left out is fine; one given
    // with just spaces or tabs is refused, as it would say nothing to search for.
    for (const auto& [id, text] : {std::pair(OptionId::Search, &options.search), std::pair(OptionId::Office, &options.office)})
        if (options.has(id) && text->find_first_not_of(" \t") == std::string::npos)
            throw UsageError(std::string("falta el texto de ") + (id == OptionId::Search ? "--buscar" : "--despacho"));
    // Either end may be missing, which leaves the search open on that side unless the PDF fills it
    // in below.
    std::optional<CivilDate> from = options.has(OptionId::From) ? std::optional(ParseDate(options.from)) : std::nullopt;
    std::optional<CivilDate> until = options.has(OptionId::Until) ? std::optional(ParseDate(options.until)) : std::nullopt;
    // Equal dates pass and ask for a single day.
    if (from && until && *until < *from)
        throw UsageError("rango al revés: --desde " + IsoDate(*from) + " va después de --hasta " + IsoDate(*until));
    // Depends on request.format and request.today, which ReadDeadlines sets before calling this.
    if (request.format == Format::Pdf) {
        request.period = PrintedPeriodOf(from, until, request.today);
        // The period's ends replace the ones typed, so the search covers the same days as the
        // period on the sheet even when one or both were left out.
        from = request.period->from, until = request.period->until;
        request.output = options.output;
        request.paper = options.paper;
    }
    // Built last because the PDF may have changed both dates above.
    request.search = DeadlineSearch(options.search, options.office, from, until);
}

// "agenda [URL [--usuario U] | --quitar]" and "compartir" alike: where to publish or share, or to stop;
// with neither, where it is.
void ReadAgendaAsked(const Options& options, const std::vector<std::string>& values, DeadlinesRequest& request)
{
    request.remove = options.has(OptionId::Remove);
    // Removing acts on the place already stored, so a URL beside it is refused instead of ignored.
    if (request.remove && !values.empty())
        throw UsageError("--quitar no lleva URL: se quita de donde está");
    if (options.has(OptionId::User) && values.empty())
        throw UsageError("--usuario va con la URL del calendario");
    if (!values.empty() && !values[0].starts_with("https://") && !values[0].starts_with("http://"))
        throw UsageError("URL no válida: " + Quoted(values[0]) + "; se espera la de un calendario, https://…");
    // URL and user are set together, so a user never comes without its URL. With neither a URL nor
    // --quitar both stay unset, which asks where the calendar is.
    if (!values.empty())
        request.url = values[0], request.user = options.user;
}

// Numbers start at 1. A leading "+" is refused even where the number itself would be good, so an
// entry has one way to be written.
long EntryNumber(const std::string& text)
{
    const std::optional<long> n = ParseNumber(text);
    // The first character is looked at only after the parse has succeeded.
    if (!n || *n < 1 || text[0] == '+')
        throw UsageError("número de vencimiento no válido: " + Quoted(text) + "; «festivos vencimientos» los lista");
    return *n;
}

}  // namespace

// Picks the verb, checks options and counts against its row, then fills just the fields that verb
// uses. The last branch takes whatever verb has no branch of its own as "verb N": that is how
// "cumplido", "reabrir" and "borrar" are read. A new verb of another shape needs its own branch,
// or its row must require at least one value.
Request ReadDeadlines(const CommandCall& call)
{
    const DeadlineVerb& verb = VerbOf(call.values, call.command);
    // Drops the verb's word so that index 0 is its first own value, matching the counts in the
    // table. The list has no word to drop.
    const std::vector<std::string> values(call.values.begin() + (verb.name.empty() ? 0 : 1), call.values.end());
    // Before the counts, so a wrong option is told ahead of a missing or extra value.
    CheckVerbOptions(verb, call);
    // These two tests are what lets the branches below index the values without looking at the
    // size again.
    if (values.size() < verb.leastValues)
        throw UsageError("faltan argumentos; uso: " + std::string(verb.usage));
    // The greatest count is also the index of the first extra value: "cumplido 3 4" allows 1, so
    // values[1], the "4", is named.
    if (values.size() > verb.mostValues)
        throw UsageError("sobra el argumento " + Quoted(values[verb.mostValues]) + "; uso: " + std::string(verb.usage));
    DeadlinesRequest request;
    request.verb = verb.verb;
    request.today = call.today;
    // Set before the branches because ReadListAsked decides by it whether to work out a printed
    // period.
    request.format = FormatOf(call);
    request.all = call.options.has(OptionId::All);
    request.mine = call.options.has(OptionId::Mine);
    if (verb.verb == Verb::List)
        ReadListAsked(call.options, request);
    else if (verb.verb == Verb::Add) {
        request.entry = DeadlineAsked(call, values);
        // Kept apart from the text, since an empty responsible could mean the option was left out
        // or was given empty.
        request.responsibleGiven = call.options.has(OptionId::Responsible);
    }
    else if (verb.verb == Verb::Change) {
        // The number is checked before the changes, so with both wrong it is the number that is
        // told.
        request.number = EntryNumber(values[0]);
        request.change = ChangeAsked(call, values, verb.usage);
    }
    else if (verb.verb == Verb::Import)
        request.file = values[0];
    else if (verb.verb == Verb::Reminders && !values.empty() && values[0] != "activar" && values[0] != "desactivar")
        throw UsageError("no se entiende " + Quoted(values[0]) + "; uso: " + std::string(verb.usage));
    else if (verb.verb == Verb::Reminders && !values.empty())
        request.turnOn = values[0] == "activar";
    else if (verb.verb == Verb::Agenda || verb.verb == Verb::Share)
        ReadAgendaAsked(call.options, values, request);
    else if (verb.verb == Verb::Sync)
        request.acceptDeletions = call.options.has(OptionId::AcceptDeletions);
    else if (verb.verb == Verb::Settle) {
        request.number = EntryNumber(values[0]);
        // The table guarantees two values here; the second must be one of the two words exactly,
        // so the test below can take anything but "local" as the server's side.
        if (values[1] != "local" && values[1] != "servidor")
            throw UsageError("no se entiende " + Quoted(values[1]) + "; uso: " + std::string(verb.usage));
        request.keepLocal = values[1] == "local";
    }
    else if (verb.verb != Verb::List && verb.verb != Verb::Reminders)
        request.number = EntryNumber(values[0]);
    // "avisos" without a word arrives here with turnOn untouched, which sets it apart from
    // switching on or off.
    return request;
}
