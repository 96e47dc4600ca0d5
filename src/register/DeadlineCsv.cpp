// The register as a list shows it, written as CSV, and read back line by line, each value checked.
#include "DeadlineCsv.h"

#include "ClosedDaysFile.h"
#include "DateText.h"
#include "Deadlines.h"
#include "Quoting.h"
#include "SpanishDates.h"
#include "UserFiles.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// What is wrong with a line of the file, said as "ARCHIVO:LÍNEA: why".
struct CsvProblem {
    // The whole message for the user, place included. It is thrown from any depth of the reading
    // and caught in DeadlinesFromCsv and DeadlineOfColumns, which turn it into a failed Result.
    std::string why;
};

// UnitWord writes these words and ReadTerm looks them up, so changing one makes files already
// exported unreadable.
constexpr std::array<std::pair<TermUnit, std::string_view>, 4> UnitWords{{
    {TermUnit::Days, "dias_habiles"}, {TermUnit::Months, "meses"}, {TermUnit::Years, "años"},
    {TermUnit::CalendarDays, "dias_calendario"}}};

std::string_view Flag(bool on) { return on ? "true" : "false"; }
std::string DateOrEmpty(const std::optional<CivilDate>& date) { return date ? IsoDate(*date) : std::string(); }

// Whether a spreadsheet would run a cell as a formula: it starts with =, +, - or @, after any
// apostrophes (so that one written safely reads back as itself).
bool LooksLikeFormula(std::string_view text)
{
    const std::size_t first = text.find_first_not_of('\'');
    // A text that is empty or all apostrophes has no first character to judge and is no formula.
    return first != std::string_view::npos && std::string_view("=+-@").find(text[first]) != std::string_view::npos;
}

// A text cell as written: with an apostrophe before it where a spreadsheet would run it as a formula.
std::string SpreadsheetSafe(std::string_view text)
{
    // "=A1" becomes "'=A1", and "'=A1" becomes "''=A1"; "'hola" stays as it is.
    return LooksLikeFormula(text) ? "'" + std::string(text) : std::string(text);
}

// A text cell as read: the apostrophe that SpreadsheetSafe put there taken away.
std::string FromSpreadsheetSafe(std::string text)
{
    // The apostrophe goes only if what follows it looks like a formula, so "''=A1" returns to
    // "'=A1" while "'hola" keeps the one its user typed.
    if (text.starts_with('\'') && LooksLikeFormula(std::string_view(text).substr(1)))
        text.erase(0, 1);
    return text;
}

// A CSV record and the line it starts on.
struct Record {
    // Counted from 1, and from the record's first line even when quoted line breaks spread it over
    // several.
    std::size_t line;
    std::vector<std::string> fields;
};

// The separator of a CSV text: a comma, or a semicolon where its header line has more of them than
// commas (what a spreadsheet set to Spanish (Colombia) saves).
char SeparatorOf(std::string_view text)
{
    const std::string_view header = text.substr(0, text.find('\n'));
    // A tie goes to the comma, as with a header of a single column.
    return std::count(header.begin(), header.end(), ';') > std::count(header.begin(), header.end(), ',') ? ';' : ',';
}

// The records of an RFC 4180 text (CRLF or LF; quoted fields may hold the separator, quotes doubled
// and line breaks), after a UTF-8 byte order mark where a spreadsheet wrote one; a quote left open is
// an error at the line it opened.
std::vector<Record> Records(std::string_view text, const std::string& shownName)
{
    // Left in place, the mark would become part of the first column's name and that column would
    // not be found.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const char separator = SeparatorOf(text);
    std::vector<Record> records;
    std::size_t line = 1;
    for (std::size_t at = 0; at < text.size();) {
        // The record starts with one empty field, so that fields.back() is valid from the first
        // character.
        Record record{line, {std::string()}};
        bool quoted = false;
        for (; at < text.size(); ++at) {
            const char c = text[at];
            // Tested before the closing quote, since both begin with the same character: inside
            // quotes, a doubled one adds a single quote and skips its pair, so "a""b" reads as
            // a"b.
            if (quoted && c == '"' && at + 1 < text.size() && text[at + 1] == '"')
                record.fields.back() += text[++at];
            else if (c == '"' && (quoted || record.fields.back().empty()))
                quoted = !quoted;
            else if (!quoted && c == separator)
                record.fields.emplace_back();
            else if (!quoted && (c == '\n' || (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n')))
                break;
            else
                record.fields.back() += c;
            // Counts only breaks inside quotes, because an unquoted one has already left the loop
            // and is counted below.
            line += c == '\n';
        }
        if (quoted)
            throw CsvProblem{Escaped(shownName) + ":" + std::to_string(record.line) + ": unas comillas no se cierran"};
        // Steps over two characters for CRLF and one for LF; at the end of the text it only moves
        // past it and ends the outer loop.
        at += at < text.size() && text[at] == '\r' ? 2 : 1;
        ++line;
        // A blank line gives a single empty field and is dropped, though its number has been
        // counted, so later messages still name the right line.
        if (record.fields.size() > 1 || !record.fields[0].empty())
            records.push_back(std::move(record));
    }
    return records;
}

// A record's values by their column's name, and where to say what was wrong.
struct Row {
    // Both this and the record are references: a Row must not outlive the map and the record it
    // was made from.
    const std::map<std::string, std::size_t>& columns;
    const Record& record;
    std::string where;  // "ARCHIVO:LÍNEA: "

    std::string operator[](const std::string& name) const
    {
        const auto column = columns.find(name);
        // A missing column reads as an empty value, which is how older or shorter files are
        // accepted. The index is not checked against the record, so the caller must make sure that
        // it has a field for each column.
        return column == columns.end() ? std::string() : record.fields[column->second];
    }
    // Never returns, so code after a failed check may rely on what was checked, as date does when
    // it dereferences its value.
    [[noreturn]] void fail(const std::string& why) const { throw CsvProblem{where + why}; }

    CivilDate date(const std::string& name) const
    {
        const std::optional<CivilDate> date = DateOf((*this)[name]);
        if (!date)
            fail("fecha no válida en «" + name + "»: " + Quoted((*this)[name]) + "; " + DateForms());
        return *date;
    }
    bool flag(const std::string& name) const
    {
        const std::string value = (*this)[name];
        // Only these exact words are taken; an empty cell or a missing column means false.
        if (value != "true" && value != "false" && !value.empty())
            fail("«" + name + "» no es true ni false: " + Quoted(value));
        return value == "true";
    }
    std::string text(const std::string& name, std::size_t longest, bool required) const
    {
        // The protecting apostrophe is taken away first, so that the length and the content are
        // checked on the value that will be stored.
        std::string value = FromSpreadsheetSafe((*this)[name]);
        if (const std::optional<std::string> problem = DeadlineTextProblem("«" + name + "»", value, longest, required))
            fail(*problem);
        return value;
    }
};

// A row without a term is a fixed date: its «vence» (a spreadsheet user moves a hearing there),
// with «desde» empty or the same date; one whose «desde» says another date is refused.
void ReadTerm(const Row& row, DeadlineTerm& term)
{
    const bool fixed = row["termino"].empty();
    // The dates are compared as dates and not as text, so two accepted ways of writing the same
    // day agree.
    if (fixed && !row["desde"].empty() && row.date("desde") != row.date("vence"))
        row.fail("sin término, «desde» (" + row["desde"] + ") y «vence» (" + row["vence"] +
                 ") deben ser la misma fecha: la fecha fija es «vence»");
    term.from = fixed ? row.date("vence") : row.date("desde");
    term.saturdays = row.flag("sabados") ? Saturdays::Work : Saturdays::Rest;
    term.judicial = row.flag("judicial");
    term.notice = row.flag("correo") ? NoticeBy::Email : row.flag("aviso") ? NoticeBy::Aviso : NoticeBy::Day;
    if (row.flag("correo") && row.flag("aviso"))
        row.fail("«correo» y «aviso» no van juntos");
    // Asked here with a neutral term because a fixed date returns before the full check below, and
    // this pair of options is refused for it too.
    if (TermRequestFaultOf(0, TermUnit::Days, NoticeBy::Day, term.judicial, term.saturdays) ==
        TermRequestFault::SaturdaysInCourts)
        row.fail("«judicial» no va con «sabados»: los juzgados no trabajan los sábados");
    // The cell holds one closure a line, as ClosuresText writes them. The prefix places a fault by
    // the file's line and then by the line within the cell.
    const Result<ClosedDays> closures =
        ClosedDaysOfText(FromSpreadsheetSafe(row["cierres"]), row.where + "«cierres», línea ", true);
    if (!closures.value)
        throw CsvProblem{closures.failure};
    term.closures = closures.value->lines;
    // A fixed date leaves the amount unset, which is how UnitWord and TermDescription recognise
    // one.
    if (row["termino"].empty())
        return;
    const auto unit = std::find_if(UnitWords.begin(), UnitWords.end(),
                                   [&](const auto& word) { return word.second == row["unidad"]; });
    const std::optional<long> n = ParseNumber(row["termino"]);
    if (unit == UnitWords.end())
        row.fail("unidad desconocida: " + Quoted(row["unidad"]) + "; se aceptan dias_habiles, meses, años y dias_calendario");
    // An amount that is not a number is treated as the same fault as one out of range.
    const TermRequestFault fault =
        n ? TermRequestFaultOf(*n, unit->first, term.notice, term.judicial, term.saturdays) : TermRequestFault::Amount;
    // A negative count of calendar days is left to the next message, which speaks of the line's
    // options, since the number by itself may be acceptable. A faulty "-5 meses" is reported here
    // as an invalid term.
    if (fault == TermRequestFault::Amount && (!n || *n >= 0 || unit->first != TermUnit::CalendarDays))
        row.fail("término no válido: " + Quoted(row["termino"]));
    if (fault != TermRequestFault::None)
        row.fail("el término " + Quoted(row["termino"] + " " + row["unidad"]) + " no va con las opciones de la línea");
    term.unit = unit->first;
    // The number is present here: a missing one was given the Amount fault and refused above.
    term.amount = *n;
}

Deadline EntryOf(const Row& row)
{
    Deadline entry;
    entry.id = row.text("id", 100, false);
    entry.subject = row.text("asunto", LongestSubject, true);
    entry.caseNumber = row.text("radicado", LongestCaseNumber, false);
    entry.office = row.text("despacho", LongestOffice, false);
    entry.note = row.text("nota", LongestNote, false);
    entry.responsible = row.text("responsable", LongestResponsible, false);  // none in a file of an older version
    ReadTerm(row, entry.term);
    // The list writes the date shown now in «vence» and, where the rules have moved it, the stored
    // one in «vence_antes». A row with 2026-03-12 and 2026-03-10 is therefore stored again with
    // the 10th, so exporting and importing does not lose the earlier date.
    entry.due = row["vence_antes"].empty() ? row.date("vence") : row.date("vence_antes");
    entry.done = row.flag("cumplido");
    // Computed again from the term instead of read: «corre_desde» in the file is only for the
    // reader, and editing it changes nothing. A term with no answer leaves it empty.
    const TermResult now = ComputeDeadline(entry.term);
    entry.runsFrom = now.answer ? now.answer->runsFrom : std::nullopt;
    return entry;
}

}  // namespace

std::string_view UnitWord(const DeadlineTerm& term)
{
    // Goes with the empty «termino» of a fixed date.
    if (!term.amount)
        return "";
    for (const auto& [unit, word] : UnitWords)
        if (unit == term.unit)
            return word;
    return "";
}

std::string ClosuresText(const DeadlineTerm& term)
{
    std::string text;
    for (const NamedClosure& closure : term.closures)
        text += (text.empty() ? "" : "\n") + ClosureLine(closure);
    return text;
}

// AppendDeadlineCsvLine gives its values by position, so a column added or moved here must be
// added or moved there too. Reading goes by name, so the order does not matter to EntriesOf.
const std::vector<std::string> DeadlineCsvHeader{
    "numero", "id", "asunto", "radicado", "despacho", "nota", "responsable", "desde", "termino", "unidad", "correo", "aviso",
    "sabados", "judicial", "cierres", "corre_desde", "vence", "vence_antes", "dia", "quedan", "estado", "cumplido", "sincronizacion"};

void AppendDeadlineCsvLine(std::string& text, const ListedDeadline& listed)
{
    const Deadline& e = *listed.entry;
    const DeadlineTerm& t = e.term;
    // Only text typed by the user gets the apostrophe. A negative «termino» is written bare
    // because ReadTerm parses that cell without taking one away.
    AppendCsvLine(text, {std::to_string(e.number), e.id, SpreadsheetSafe(e.subject), SpreadsheetSafe(e.caseNumber),
                         SpreadsheetSafe(e.office), SpreadsheetSafe(e.note), SpreadsheetSafe(e.responsible),
                         IsoDate(t.from),
                         t.amount ? std::to_string(*t.amount) : "", UnitWord(t), Flag(t.notice == NoticeBy::Email),
                         Flag(t.notice == NoticeBy::Aviso), Flag(t.saturdays == Saturdays::Work), Flag(t.judicial),
                         t.closures.empty() ? std::string() : SpreadsheetSafe(ClosuresText(t)),
                         DateOrEmpty(e.runsFrom), IsoDate(listed.due), DateOrEmpty(listed.before),
                         WeekdayNames[WeekdayOf(listed.due)], std::to_string(listed.left.workingDays),
                         DaysLeftStateWord(listed.left.state), Flag(e.done), listed.sync});
}

namespace {

std::vector<Deadline> EntriesOf(std::string_view text, const std::string& shownName)
{
    const std::vector<Record> records = Records(text, shownName);
    if (records.empty())
        throw CsvProblem{Escaped(shownName) + ": está vacío; se espera el csv de «festivos vencimientos --formato csv»"};
    std::map<std::string, std::size_t> columns;
    for (std::size_t i = 0; i < records[0].fields.size(); ++i)
        columns.emplace(records[0].fields[i], i);
    for (const char* required : {"asunto", "desde", "vence"})  // «desde» may be empty on a fixed date's row
        if (!columns.contains(required))
            throw CsvProblem{Escaped(shownName) + ":" + std::to_string(records[0].line) + ": falta la columna «" +
                             required + "»; se espera el csv de «festivos vencimientos --formato csv»"};
    // All or nothing: the first bad row throws and the rows already read are dropped with it.
    std::vector<Deadline> entries;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const Row row{columns, records[i], Escaped(shownName) + ":" + std::to_string(records[i].line) + ": "};
        // Must come before EntryOf, because Row looks up fields by the header's positions without
        // checking the record's length.
        if (records[i].fields.size() != records[0].fields.size())
            row.fail("tiene " + std::to_string(records[i].fields.size()) + " campos y el encabezado " +
                     std::to_string(records[0].fields.size()));
        entries.push_back(EntryOf(row));
    }
    return entries;
}

}  // namespace

Result<std::vector<Deadline>> DeadlinesFromCsv(std::string_view text, const std::string& shownName)
{
    try {
        return Result<std::vector<Deadline>>::Of(EntriesOf(text, shownName));
    } catch (const CsvProblem& problem) {
        return Result<std::vector<Deadline>>::Failed(problem.why);
    }
}

std::map<std::string, std::string> DeadlineColumnsOf(const Deadline& e)
{
    const DeadlineTerm& t = e.term;
    // «vence» is the stored date here, not the one shown now, and there is no «vence_antes», so
    // EntryOf takes the stored date straight back from it.
    return {{"id", e.id}, {"asunto", e.subject}, {"radicado", e.caseNumber}, {"despacho", e.office},
            {"nota", e.note}, {"responsable", e.responsible}, {"desde", IsoDate(t.from)},
            {"termino", t.amount ? std::to_string(*t.amount) : ""}, {"unidad", std::string(UnitWord(t))},
            {"correo", std::string(Flag(t.notice == NoticeBy::Email))}, {"aviso", std::string(Flag(t.notice == NoticeBy::Aviso))},
            {"sabados", std::string(Flag(t.saturdays == Saturdays::Work))}, {"judicial", std::string(Flag(t.judicial))},
            {"cierres", ClosuresText(t)}, {"vence", IsoDate(e.due)}, {"cumplido", std::string(Flag(e.done))}};
}

Result<Deadline> DeadlineOfColumns(const std::map<std::string, std::string>& values, const std::string& where)
{
    std::map<std::string, std::size_t> columns;
    // There is no file behind this record, so its line is 0 and messages begin with the caller's
    // text instead.
    Record record{0, {}};
    for (const auto& [name, value] : values) {
        columns.emplace(name, record.fields.size());
        // These are the columns whose reading takes a protecting apostrophe away. Without adding
        // it first, a subject that is really "'=A1" would come back as "=A1".
        const bool text = name == "asunto" || name == "radicado" || name == "despacho" || name == "nota" ||
                          name == "responsable" || name == "cierres" || name == "id";
        record.fields.push_back(text ? SpreadsheetSafe(value) : value);  // read back as itself
    }
    try {
        return Result<Deadline>::Of(EntryOf(Row{columns, record, where + ": "}));
    } catch (const CsvProblem& problem) {
        return Result<Deadline>::Failed(problem.why);
    }
}

std::vector<ListedDeadline> ListedDeadlines(const std::vector<Deadline>& entries, CivilDate today, bool all,
                                             const DeadlineSearch& search)
{
    std::vector<ListedDeadline> listed;
    listed.reserve(entries.size());
    // One lister for the whole list, so that entries with the same date and calendar share a
    // count.
    DeadlineLister lister(today);
    for (const Deadline& entry : entries) {
        if ((entry.done && !all) ||
            !search.keeps(entry.subject, entry.caseNumber, entry.office, entry.note, entry.responsible,
                          ShownDeadline(entry)))
            continue;
        const ListedDates dates = lister(entry.term, entry.due, entry.nowDue);
        // Keeps a pointer to the caller's entry, so the vector given must outlive the list and not
        // be changed while the list is in use.
        listed.push_back({&entry, dates.due, dates.before, dates.left, "local"});
    }
    std::sort(listed.begin(), listed.end(), [](const ListedDeadline& a, const ListedDeadline& b) {
        // The entry's number goes with the date, to give entries due on the same day an order of
        // their own.
        return ListedBefore(a.due, a.entry->number, b.due, b.entry->number);
    });
    return listed;
}

std::string DeadlinesCsvText(const std::vector<ListedDeadline>& listed)
{
    std::string text = CsvLine(DeadlineCsvHeader);
    for (const ListedDeadline& l : listed)
        AppendDeadlineCsvLine(text, l);
    return text;
}

// An entry with closures of its own counts by itself: its count is never kept for others.
ListedDates DeadlineLister::operator()(const DeadlineTerm& term, CivilDate stored, std::optional<CivilDate> nowDue)
{
    const CivilDate due = ShownDeadline(stored, nowDue);
    // Set only where the rules now give another date, and it is then the stored one; this is what
    // fills «vence_antes».
    const std::optional<CivilDate> before = nowDue ? std::optional(stored) : std::nullopt;
    if (!term.closures.empty())
        return {due, before, DaysLeftOn(term, due, today_)};
    // The key must hold whatever part of the term changes the count, or one entry would get
    // another's days. Closures are absent because such entries have returned above, and today
    // because it is fixed for the lister.
    const auto key = std::tuple(DayNumber(due), term.saturdays, term.judicial);
    auto known = counted_.find(key);
    if (known == counted_.end())
        known = counted_.emplace(key, DaysLeftOn(term, due, today_)).first;
    return {due, before, known->second};
}

std::string ImportSummary(long added, std::size_t read)
{
    // Entries read but not added were there before: 5 read and 3 added say "Se importaron 3
    // vencimientos; 2 ya estaban y no se agregaron de nuevo."
    const long already = long(read) - added;
    return (added == 1 ? "Se importó 1 vencimiento" : "Se importaron " + std::to_string(added) + " vencimientos") +
           (already == 1 ? "; 1 ya estaba y no se agregó de nuevo"
            : already > 1 ? "; " + std::to_string(already) + " ya estaban y no se agregaron de nuevo" : "") + ".";
}

Result<std::string> ImportDeadlinesFile(const std::string& path)
{
    const bool standardInput = path == "-";
    const std::string what = standardInput ? "la entrada estándar" : "el archivo " + Quoted(path);
    const Result<std::string> text = standardInput ? ReadStandardInput(LargestDeadlineImport, what)
                                                   : ReadUserFile(path, LargestDeadlineImport, what);
    if (!text.value)
        return Result<std::string>::Failed(text.failure);
    // The whole file is checked before the register is touched, so one bad line imports nothing.
    // The path is also the name shown in messages, which for standard input is the dash itself.
    const Result<std::vector<Deadline>> entries = DeadlinesFromCsv(*text.value, path);
    if (!entries.value)
        return Result<std::string>::Failed(entries.failure);
    const Result<long> added = ImportDeadlines(*entries.value);
    if (!added.value)
        return Result<std::string>::Failed(added.failure);
    return Result<std::string>::Of(ImportSummary(*added.value, entries.value->size()));
}
