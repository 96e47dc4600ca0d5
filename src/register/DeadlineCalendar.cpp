// The calendar of deadlines: its events, its file and its registration.
#include "DeadlineCalendar.h"

#include "Deadlines.h"
#include "DesktopCalendar.h"
#include "IcsCalendar.h"
#include "Quoting.h"
#include "SpanishDates.h"
#include "UserFiles.h"

#include <algorithm>
#include <iterator>

namespace {

// Writes register entries as all-day iCalendar events and keeps their file registered with the
// desktop. DeadlineEventLines makes one event's lines, and DeadlinesIcsText wraps a list of them
// into a calendar. RefreshDeadlineCalendar writes the file and then the source that points to it;
// RemoveDeadlineCalendar takes them away in the opposite order. Both first ask ForeignFile, which
// knows Ostaril's files by the two marks below, and stop if a file at either path lacks its mark.
const std::string CalendarName = "Vencimientos";
// Both written into the source and looked for in it: with a changed mark, sources already on disk
// would count as foreign and be neither refreshed nor removed.
const std::string SourceMark = "[Ostaril]\nCalendar=vencimientos\n";
const std::string FileMark = "PRODID:" + std::string(IcsProductId);

struct Paths {
    std::string file, source;
};

std::optional<Paths> PathsNow()
{
    const std::optional<std::string> data = XdgFolder("XDG_DATA_HOME", ".local/share");
    const std::optional<std::string> config = XdgFolder("XDG_CONFIG_HOME", ".config");
    // Without both folders there is nowhere to write, which the callers take as nothing to do
    // rather than as a failure.
    if (!data || !config)
        return std::nullopt;
    return Paths{*data + "/ostaril/vencimientos.ics", *config + "/evolution/sources/ostaril-vencimientos.source"};
}

std::optional<std::string> ForeignFile(const Paths& paths)
{
    // A missing file is not foreign, so a first run passes.
    if (PathExists(paths.source) && !IsFileMarked(paths.source, SourceMark))
        return paths.source;
    if (PathExists(paths.file) && !IsFileMarked(paths.file, FileMark))
        return paths.file;
    return std::nullopt;
}

std::string UnitText(const DeadlineTerm& term)
{
    // Minus one takes the singular too, as in "-1 día calendario"; zero takes the plural.
    const long n = term.amount.value_or(0);
    const bool one = n == 1 || n == -1;
    switch (term.unit) {
    case TermUnit::Months: return one ? "mes" : "meses";
    case TermUnit::Years: return one ? "año" : "años";
    case TermUnit::CalendarDays: return one ? "día calendario" : "días calendario";
    case TermUnit::Days: break;
    }
    return one ? "día hábil" : "días hábiles";
}

// The text without its DTSTAMP lines: what says whether a calendar changed.
std::string WithoutStamps(std::string text)
{
    // Each erase runs from the line break before DTSTAMP up to the next one, which then stands at
    // the same position, so the search resumes there and also finds a stamp that follows directly.
    for (std::size_t at = text.find("\r\nDTSTAMP:"); at != std::string::npos; at = text.find("\r\nDTSTAMP:", at))
        text.erase(at, text.find("\r\n", at + 2) - at);
    return text;
}

}  // namespace

std::string TermDescription(const DeadlineTerm& term)
{
    // A term without an amount is a fixed date, so there is no count to describe.
    if (!term.amount)
        return "Fecha fija.";
    std::string text = std::to_string(*term.amount) + " " + UnitText(term) + " desde el " + LongDate(term.from);
    if (term.notice == NoticeBy::Email)
        text += ", día en que se envió la notificación por correo";
    else if (term.notice == NoticeBy::Aviso)
        text += ", día en que se entregó el aviso";
    if (term.judicial)
        text += ", con el calendario de los juzgados";
    if (term.saturdays == Saturdays::Work)
        text += ", con los sábados hábiles";
    if (!term.closures.empty())
        text += ", sin los " + std::to_string(term.closures.size()) + " cierres del despacho que se dieron";
    return text + ".";
}

std::string DeadlineEventLines(const Deadline& entry, std::string_view stamp)
{
    std::string description;
    if (!entry.caseNumber.empty())
        description += "Radicado: " + entry.caseNumber + "\n";
    if (!entry.office.empty())
        description += "Despacho: " + entry.office + "\n";
    if (!entry.responsible.empty())
        description += "Responsable: " + entry.responsible + "\n";
    description += TermDescription(entry.term);
    // The later of the stored date and the date shown now. If it differs from the event's day the
    // two disagree: with 10 March stored and 12 March shown, an event on the 10th carries the
    // warning with both dates.
    const CivilDate due = EarlierDeadline(entry), other = std::max(entry.due, ShownDeadline(entry));
    if (other != due)
        description += "\nLas reglas de esta versión dan otra fecha: " + IsoDate(ShownDeadline(entry)) +
                       " (antes: " + IsoDate(entry.due) + "); revíselo.";
    if (!entry.note.empty())
        description += "\n" + entry.note;
    // The UID depends on the identifier alone, so an event whose date or subject changes is still
    // the same event to a calendar program. DTEND is exclusive in iCalendar, hence the next day
    // for an event of one day.
    return IcsContentLine("UID", entry.id + "@vencimientos.ostaril.invalid") + IcsContentLine("DTSTAMP", stamp) +
           IcsContentLine("DTSTART;VALUE=DATE", IcsDateDigits(due)) +
           IcsContentLine("DTEND;VALUE=DATE", IcsDateDigits(NextDay(due))) +
           IcsContentLine("SUMMARY", IcsTextValue("Vence: " + entry.subject)) +
           IcsContentLine("DESCRIPTION", IcsTextValue(description)) + IcsContentLine("CATEGORIES", "Vencimiento") +
           IcsContentLine("TRANSP", "TRANSPARENT");
}

std::string DeadlinesIcsText(const std::vector<Deadline>& entries)
{
    // The stamp is shared by the whole calendar and varies from one writing to the next, which is
    // why RefreshDeadlineCalendar compares texts without it.
    const std::string stamp = IcsStamp();
    std::string text = IcsCalendarHead(CalendarName);
    for (const Deadline& entry : entries)
        text += IcsContentLine("BEGIN", "VEVENT") + DeadlineEventLines(entry, stamp) + IcsContentLine("END", "VEVENT");
    return text + IcsContentLine("END", "VCALENDAR");
}

Outcome RefreshDeadlineCalendar(const std::vector<Deadline>& entries)
{
    const std::optional<Paths> paths = PathsNow();
    if (!paths || !IsDesktopCalendarSubscribed())
        return Outcome::Done();
    if (const std::optional<std::string> foreign = ForeignFile(*paths))
        return Outcome::Failed(Quoted(*foreign) + " no es un archivo de Ostaril; no se toca, y el calendario «" +
                               CalendarName + "» no se actualizó");
    // Entries marked done are left out, so a fulfilled deadline leaves the calendar at the next
    // refresh.
    std::vector<Deadline> pending;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(pending), [](const Deadline& e) { return !e.done; });
    const std::string text = DeadlinesIcsText(pending);
    const std::optional<std::string> there = ReadWholeFile(paths->file);
    // A file that could not be read counts as changed and is written again.
    if (!there || WithoutStamps(*there) != WithoutStamps(text))
        if (Outcome written = WriteFileInFolders(paths->file, text); !written.ok)
            return written;
    // The source comes last, so a failed write of the events registers nothing. One already there
    // is kept as it is, with whatever the desktop has changed in it.
    if (!PathExists(paths->source))
        return WriteFileInFolders(paths->source, ReadOnlySourceText(CalendarName, paths->file, "#3465a4", SourceMark));
    return Outcome::Done();
}

Outcome RemoveDeadlineCalendar()
{
    const std::optional<Paths> paths = PathsNow();
    if (!paths)
        return Outcome::Done();
    if (const std::optional<std::string> foreign = ForeignFile(*paths))
        return Outcome::Failed(Quoted(*foreign) + " no es un archivo de Ostaril; no se toca");
    // Asked before the removals, since afterwards there is no telling whether anything was there
    // to report.
    const bool there = PathExists(paths->source) || PathExists(paths->file);
    // If the registration cannot be removed the file stays, so that the desktop is not left with a
    // source pointing to nothing.
    if (Outcome removed = RemoveFile(paths->source); !removed.ok)
        return removed;
    Outcome removed = RemoveFile(paths->file);
    if (removed.ok && there)
        removed.message = "Se quitó también el calendario «" + CalendarName + "» de sus vencimientos.";
    return removed;
}

Outcome RefreshSubscribedDeadlineCalendar()
{
    if (!IsDesktopCalendarSubscribed())
        return Outcome::Done();
    const Result<DeadlinesRead> read = ReadDeadlines();
    // A register that cannot be read fails here and leaves the calendar as it was, instead of
    // emptying it.
    return read.value ? RefreshDeadlineCalendar(read.value->entries) : Outcome::Failed(read.failure);
}
