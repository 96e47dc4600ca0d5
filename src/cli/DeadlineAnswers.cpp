// The answers of «vencimientos»: each verb on the register, and what the daily job does with it.
#include "DeadlineAnswers.h"

#include "Agenda.h"
#include "CalDavAccess.h"
#include "Answers.h"
#include "DeadlineCalendar.h"
#include "DeadlineCsv.h"
#include "DeadlineReminders.h"
#include "Deadlines.h"
#include "DesktopCalendar.h"
#include "Failures.h"
#include "HolidayList.h"
#include "PasswordPrompt.h"
#include "Quoting.h"
#include "Reminders.h"
#include "SheetOutput.h"
#include "Report.h"
#include "Sharing.h"
#include "SpanishDates.h"
#include "UserFiles.h"
#include "Utf8.h"

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <map>

namespace {

using Verb = DeadlinesRequest::Verb;

int Failed(const std::string& why) { return Report(Outcome::Failed(why)); }

// After a change: where the register is shared, a sync started in the background (the change saved,
// never waiting on the network); the calendar of deadlines rewritten, where the user subscribed (a
// failure is a notice, the change stands).
void AfterChange(std::FILE* out)
{
    if (StartSyncInBackground())
        std::fputs("Se envía al calendario compartido en segundo plano; si no se puede ahora, en la próxima "
                   "sincronización.\n", out);
    const Outcome refreshed = RefreshSubscribedDeadlineCalendar();
    if (!refreshed.ok)
        (void)Report(Outcome{true, {}, refreshed.message});
}

// The calendar of deadlines rewritten where the user subscribed; a failure is a notice.
void RefreshCalendar()
{
    const Outcome refreshed = RefreshSubscribedDeadlineCalendar();
    if (!refreshed.ok)
        (void)Report(Outcome{true, {}, refreshed.message});
}

// A list's text is written a few pages at a time: `text` written and emptied once it holds a page,
// or whatever it holds at the end (`last`).
constexpr std::size_t PageBytes = 64 * 1024;
void WritePage(std::FILE* out, std::string& text, bool last = false)
{
    if (text.size() < PageBytes && !last)
        return;
    std::fwrite(text.data(), 1, text.size(), out);
    text.clear();
}

// Texts kept one after another in blocks that never move: many short texts without an
// allocation each.
class TextBlocks {
public:
    // `text` kept; valid as long as the blocks are.
    std::string_view keep(const std::string& text)
    {
        if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < text.size()) {
            blocks_.emplace_back();
            blocks_.back().reserve(std::max<std::size_t>(BlockSize, text.size()));
        }
        std::string& block = blocks_.back();
        block += text;
        return std::string_view(block).substr(block.size() - text.size());
    }

private:
    static constexpr std::size_t BlockSize = 64 * 1024;
    std::deque<std::string> blocks_;
};

// An entry of the text list: what its line shows, kept without the rest of the entry.
struct TextEntry {
    CivilDate due;
    long number;
    std::optional<CivilDate> before;
    DaysLeft left;
    bool done;
    std::string_view what;  // subject, case number and office, escaped
};

// `what` is room for the entry's texts before they are kept.
TextEntry TextEntryOf(const DeadlineListing& e, DeadlineLister& lister, TextBlocks& texts, std::string& what)
{
    const ListedDates dates = lister(e.term, e.due, e.nowDue);
    what.clear();
    AppendEscaped(what, e.subject);
    if (!e.caseNumber.empty())
        AppendEscaped(what.append(" — radicado "), e.caseNumber);
    if (!e.office.empty())
        AppendEscaped(what.append(" — "), e.office);
    if (!e.responsible.empty())
        AppendEscaped(what.append(" — responde "), e.responsible);
    return {dates.due, e.number, dates.before, dates.left, e.done, texts.keep(what)};
}

// A line of the list added to `text`; `numberWidth` and `statusWidth` the widest of the list's, in
// characters.
void AppendTextLine(std::string& text, const TextEntry& e, std::string_view status, std::size_t numberWidth,
                    std::size_t statusWidth)
{
    const std::string number = std::to_string(e.number);
    text.append(numberWidth > number.size() ? numberWidth - number.size() : 0, ' ').append(number).append("  ");
    text.append(IsoDate(e.due)).append("  ");
    AppendPadded(text, WeekdayNames[WeekdayOf(e.due)], 10);
    AppendPadded(text, status, statusWidth + 2);
    text.append(e.what);
    if (e.before)
        text.append(" (antes: ").append(IsoDate(*e.before)).append("; las reglas de esta versión dan otra fecha: "
                                                                    "revíselo)");
    text += '\n';
}

// The lines of the list, written a few pages at a time.
void WriteTextList(std::FILE* out, const std::deque<TextEntry>& entries)
{
    const std::string done = "cumplido";
    // The same few texts for many entries: by state and count, and the date where it names one.
    std::map<std::tuple<DaysLeft::State, long, long>, std::string> daysLeft;
    std::vector<const std::string*> statuses;
    statuses.reserve(entries.size());
    std::size_t numberWidth = 0, statusWidth = 0;
    for (const TextEntry& e : entries) {
        const bool namesTheDay = e.left.state == DaysLeft::State::Ahead && e.left.workingDays <= 0;
        const auto key = std::tuple(e.left.state, e.left.workingDays, namesTheDay ? DayNumber(e.due) : 0L);
        auto known = daysLeft.find(key);
        if (known == daysLeft.end())
            known = daysLeft.emplace(key, DaysLeftText(e.left, e.due)).first;
        statuses.push_back(e.done ? &done : &known->second);
        numberWidth = std::max(numberWidth, std::to_string(e.number).size());
        statusWidth = std::max(statusWidth, CharCount(*statuses.back()));
    }
    std::string text;
    text.reserve(PageBytes + 4096);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        AppendTextLine(text, entries[i], *statuses[i], numberWidth, statusWidth);
        WritePage(out, text);
    }
    WritePage(out, text, true);
}

// The list as text: the register read an entry at a time, only what the lines show kept.
int ListText(std::FILE* out, const DeadlinesRequest& request, const std::optional<OwnEntries>& own)
{
    std::deque<TextEntry> entries;  // grows without moving what it holds
    TextBlocks texts;
    std::string what;
    DeadlineLister lister(request.today);
    const Outcome read = VisitDeadlines([&](const DeadlineListing& e) {
        if ((!e.done || request.all) && (!own || own->keeps(e.responsible)) &&
            request.search.keeps(e.subject, e.caseNumber, e.office, e.note, e.responsible,
                                 ShownDeadline(e.due, e.nowDue)))
            entries.push_back(TextEntryOf(e, lister, texts, what));
    });
    if (!read.ok)
        return Failed(read.message);
    if (entries.empty()) {
        std::fputs(!request.search.keepsAll() ? "Ningún vencimiento coincide con la búsqueda.\n"
                   : request.all            ? "No hay vencimientos guardados.\n"
                                            : "No hay vencimientos pendientes.\n",
                   out);
        return 0;
    }
    std::sort(entries.begin(), entries.end(), [](const TextEntry& a, const TextEntry& b) {
        return ListedBefore(a.due, a.number, b.due, b.number);
    });
    WriteTextList(out, entries);
    return 0;
}

// A JSON string as a JSON writer writes it: quotes, backslashes and control characters escaped,
// the rest of the UTF-8 text as it is.
void AppendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    const auto plain = [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\'; };
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at;
        while (end < text.size() && plain(text[end]))
            ++end;
        out.append(text, at, end - at);  // a run written as it is, in one piece
        if (end == text.size())
            break;
        const char c = text[end];
        const auto byte = static_cast<unsigned char>(c);
        at = end + 1;
        if (c == '"' || c == '\\')
            out.append(1, '\\').append(1, c);
        else if (const char* named = c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\r' ? "\\r" : c == '\b' ? "\\b"
                                     : c == '\f' ? "\\f" : nullptr)
            out += named;
        else
            out.append("\\u00").append(1, "0123456789abcdef"[byte >> 4]).append(1, "0123456789abcdef"[byte & 15]);
    }
    out += '"';
}

// The members of an object, indented `depth` levels of two spaces; each value written as JSON.
class JsonMembers {
public:
    JsonMembers(std::string& out, int depth) : out_(out), depth_(depth) { out_ += "{"; }
    std::string& key(std::string_view name)  // our own names: plain ASCII, nothing to escape
    {
        out_.append(first_ ? "\n" : ",\n").append(std::size_t(2 * depth_ + 2), ' ');
        first_ = false;
        return out_.append(1, '"').append(name).append("\": ");
    }
    void text(std::string_view name, std::string_view value) { AppendJsonString(key(name), value); }
    void date(std::string_view name, std::optional<CivilDate> day) { day ? text(name, IsoDate(*day)) : raw(name, "null"); }
    void raw(std::string_view name, std::string_view value) { key(name).append(value); }
    void flag(std::string_view name, bool value) { raw(name, value ? "true" : "false"); }
    void end() { out_.append("\n").append(std::size_t(2 * depth_), ' ').append("}"); }

private:
    std::string& out_;
    int depth_;
    bool first_ = true;
};

// An entry of the JSON list, as an element of the list's array.
void AppendEntryJson(std::string& out, const ListedDeadline& listed)
{
    const Deadline& e = *listed.entry;
    JsonMembers entry(out, 1);
    entry.raw("numero", std::to_string(e.number));
    entry.text("id", e.id);
    entry.text("asunto", e.subject);
    entry.text("radicado", e.caseNumber);
    entry.text("despacho", e.office);
    entry.text("nota", e.note);
    entry.text("responsable", e.responsible);
    entry.date("desde", e.term.from);
    entry.raw("termino", e.term.amount ? std::to_string(*e.term.amount) : "null");
    entry.text("unidad", UnitWord(e.term));
    entry.flag("correo", e.term.notice == NoticeBy::Email);
    entry.flag("aviso", e.term.notice == NoticeBy::Aviso);
    entry.flag("sabados", e.term.saturdays == Saturdays::Work);
    entry.flag("judicial", e.term.judicial);
    std::string& closures = entry.key("cierres").append(e.term.closures.empty() ? "[]" : "[");
    for (const NamedClosure& c : e.term.closures) {
        closures.append(&c == e.term.closures.data() ? "\n" : ",\n").append(6, ' ');
        JsonMembers closure(closures, 3);
        closure.date("desde", c.days.first);
        closure.date("hasta", c.days.last);
        closure.text("nombre", c.name);
        closure.end();
    }
    if (!e.term.closures.empty())
        closures.append("\n    ]");
    entry.date("corre_desde", e.runsFrom);
    entry.date("vence", listed.due);
    entry.date("vence_antes", listed.before);
    entry.text("dia", WeekdayNames[WeekdayOf(listed.due)]);
    entry.raw("quedan", std::to_string(listed.left.workingDays));
    entry.text("estado", DaysLeftStateWord(listed.left.state));
    entry.flag("cumplido", e.done);
    entry.text("sincronizacion", listed.sync);
    entry.end();
}

// Only one's own entries, where --mios asks (nothing where it does not); or why not.
Result<std::optional<OwnEntries>> OwnAsked(const DeadlinesRequest& request)
{
    if (!request.mine)
        return Result<std::optional<OwnEntries>>::Of(std::nullopt);
    const Result<OwnEntries> own = ReadOwnEntries();
    if (!own.value)
        return Result<std::optional<OwnEntries>>::Failed(own.failure);
    return Result<std::optional<OwnEntries>>::Of(*own.value);
}

// The entries a list shows, with their sync state where the register is shared.
Result<std::vector<ListedDeadline>> Listed(const DeadlinesRead& read, const DeadlinesRequest& request,
                                           const std::optional<OwnEntries>& own, const SyncStates& states)
{
    std::vector<ListedDeadline> listed = ListedDeadlines(read.entries, request.today, request.all, request.search);
    if (own)
        std::erase_if(listed, [&](const ListedDeadline& l) { return !own->keeps(l.entry->responsible); });
    for (ListedDeadline& l : listed)
        l.sync = states.of(l.entry->id);
    return Result<std::vector<ListedDeadline>>::Of(std::move(listed));
}

int List(std::FILE* out, const DeadlinesRequest& request)
{
    const Result<std::optional<OwnEntries>> own = OwnAsked(request);
    if (!own.value)
        return Failed(own.failure);
    if (request.format == Format::Text)
        return ListText(out, request, *own.value);
    const Result<DeadlinesRead> read = ReadDeadlines();
    const Result<SyncStates> states = request.format == Format::Json || request.format == Format::Csv
                                          ? ReadSyncStates() : Result<SyncStates>::Of({});
    if (!read.value || !states.value)
        return Failed(!read.value ? read.failure : states.failure);
    const std::vector<ListedDeadline> listed = *Listed(*read.value, request, *own.value, *states.value).value;
    if (request.format == Format::Pdf) {
        WriteDeadlineSheet(DeadlineSheetOf(listed, *request.period, request.search, request.today), request.paper, request.output);
    } else if (request.format == Format::Json) {  // as a JSON writer indents it by two
        std::string text = "[";
        for (const ListedDeadline& l : listed) {
            AppendEntryJson(text.append(&l == listed.data() ? "\n  " : ",\n  "), l);
            WritePage(out, text);
        }
        text.append(listed.empty() ? "]\n" : "\n]\n");
        WritePage(out, text, true);
    } else if (request.format == Format::Csv) {
        std::string text = CsvLine(DeadlineCsvHeader);
        for (const ListedDeadline& l : listed) {
            AppendDeadlineCsvLine(text, l);
            WritePage(out, text);
        }
        WritePage(out, text, true);
    } else {
        std::vector<Deadline> shown;
        for (const ListedDeadline& l : listed)
            shown.push_back(*l.entry);  // each on the date every calendar of the register carries
        std::fputs(DeadlinesIcsText(shown).c_str(), out);
    }
    return 0;
}

int Add(std::FILE* out, const DeadlinesRequest& request)
{
    const TermSum sum = SumOf(request.entry.term);
    const std::optional<TermAnswer> answer = request.entry.term.amount ? std::optional(AnswerOf(sum)) : std::nullopt;
    Deadline entry = WithDeadline(request.entry, answer);
    if (!request.responsibleGiven)
        entry.responsible = DefaultResponsible();
    const Result<Deadline> added = AddDeadline(entry);
    if (!added.value)
        return Failed(added.failure);
    std::fprintf(out, "%s\n", IsoDate(entry.due).c_str());
    if (answer)
        WriteSumExplanation(out, sum, *answer);
    std::fprintf(out, "Guardado como el vencimiento número %ld: %s, %s.\n", added.value->number,
                 Escaped(entry.subject).c_str(), LongDate(entry.due).c_str());
    AfterChange(out);
    return 0;
}

// The entry's deadline computed for the term asked again, as «agregar» computes it; its lines written
// as «agregar» writes them, then what changed, with the date before where it moved.
int ChangeEntry(std::FILE* out, const DeadlinesRequest& request)
{
    DeadlineChange change = request.change;
    std::optional<TermSum> sum;
    std::optional<TermAnswer> answer;
    if (change.term) {
        sum = SumOf(change.term->term);
        answer = change.term->term.amount ? std::optional(AnswerOf(*sum)) : std::nullopt;
        change.term = WithDeadline(*change.term, answer);
    }
    const Result<ChangedDeadline> changed = ChangeDeadline(request.number, change);
    if (!changed.value)
        return Failed(changed.failure);
    const Deadline& after = changed.value->after;
    const CivilDate before = ShownDeadline(changed.value->before), now = ShownDeadline(after);
    if (change.term)
        std::fprintf(out, "%s\n", IsoDate(after.due).c_str());
    if (answer)
        WriteSumExplanation(out, *sum, *answer);
    std::fprintf(out, "Cambiado el vencimiento número %ld: %s, %s%s.\n", after.number, Escaped(after.subject).c_str(),
                 LongDate(now).c_str(), before != now ? (" (antes: " + LongDate(before) + ")").c_str() : "");
    AfterChange(out);
    return 0;
}

int Change(std::FILE* out, const DeadlinesRequest& request)
{
    const Result<Deadline> changed = request.verb == Verb::Delete ? DeleteDeadline(request.number)
                                     : SetDeadlineDone(request.number, request.verb == Verb::Done);
    if (!changed.value)
        return Failed(changed.failure);
    const Deadline& e = *changed.value;
    const std::string what = "el vencimiento número " + std::to_string(e.number) + ": " + Escaped(e.subject) + " (" +
                             IsoDate(ShownDeadline(e)) +
                             (e.nowDue ? "; antes: " + IsoDate(e.due) + "; las reglas de esta versión dan otra fecha: "
                                         "revíselo" : "") + ")";
    const char* done = request.verb == Verb::Delete ? "Se borró " : request.verb == Verb::Done ? "Cumplido " : "Reabierto ";
    std::fprintf(out, "%s%s.\n", done, what.c_str());
    AfterChange(out);
    return 0;
}

// «vencimientos avisos»: the register's own switch, which the holidays' never touches.
int Reminders(std::FILE* out, const DeadlinesRequest& request)
{
    if (request.turnOn) {
        if (const Outcome set = SetDeadlineRemindersOn(*request.turnOn); !set.ok)
            return Failed(set.message);
        std::fputs(*request.turnOn ? "Avisos de vencimientos activados: 5 y 2 días hábiles antes de cada uno y el día.\n"
                                   : "Avisos de vencimientos desactivados; los de los festivos siguen como estaban.\n",
                   out);
        return 0;
    }
    const Result<bool> on = DeadlineRemindersOn();
    if (!on.value)
        return Failed(on.failure);
    std::fprintf(out, "Los avisos de vencimientos están %s.\n", *on.value ? "activados" : "desactivados");
    return 0;
}

int Import(std::FILE* out, const DeadlinesRequest& request)
{
    const Result<std::string> imported = ImportDeadlinesFile(request.file);
    if (!imported.value)
        return Failed(imported.failure);
    std::fprintf(out, "%s\n", imported.value->c_str());
    AfterChange(out);
    return 0;
}

// The password of `user` on the server of `url`, asked on the terminal without echo where none is at
// hand (neither the keyring's nor ~/.netrc), and kept in the desktop's keyring; nothing to do where
// one is at hand, or there is no terminal to ask on (the command then says where to put it).
Outcome AskPasswordWhereNone(const std::string& url, const std::string& user)
{
    if (user.empty() || !isatty(STDIN_FILENO))
        return Outcome::Done();
    const Result<bool> atHand = CalDavPasswordAtHand(url, user);
    if (!atHand.value || *atHand.value)
        return Outcome::Done();  // what stands in the way is said by the command itself
    const std::optional<std::string> typed =
        ReadWithoutEcho("Contraseña de " + Escaped(user) + " en " + Escaped(url.substr(0, url.find('/', url.find("://") + 3))) + ": ");
    if (!typed || typed->empty())
        return Outcome::Failed("no se escribió la contraseña");
    return KeepCalDavPassword(url, user, *typed);
}

// Publishes the agenda, removes it, or says where and when it was last published.
int Agenda(std::FILE* out, const DeadlinesRequest& request)
{
    if (const Outcome asked = request.url.empty() ? Outcome::Done() : AskPasswordWhereNone(request.url, request.user);
        !asked.ok)
        return Failed(asked.message);
    if (request.remove || !request.url.empty()) {
        const Result<std::string> done = request.remove ? RemoveAgenda() : PublishAgenda(request.url, request.user);
        if (!done.value)
            return Failed(done.failure);
        std::fputs((Escaped(*done.value) + "\n").c_str(), out);
        return 0;
    }
    const Result<std::optional<AgendaPlace>> place = AgendaPublished();
    if (!place.value)
        return Failed(place.failure);
    const std::string said = *place.value ? "La agenda se publicó por última vez el " + (*place.value)->when + " en " +
                                                (*place.value)->url + ((*place.value)->user.empty() ? "" : " como " + (*place.value)->user) + "."
                                          : "La agenda no está publicada; «festivos vencimientos agenda URL» la publica.";
    std::fputs((Escaped(said) + "\n").c_str(), out);
    return 0;
}

// A message of several lines, each escaped.
void WriteLines(std::FILE* out, const std::string& text)
{
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::fputs((Escaped(std::string_view(text).substr(start, end - start)) + "\n").c_str(), out);
        start = end + 1;
    }
}

// Shares the register, stops sharing it, or says where it is shared and when it last synced.
int Share(std::FILE* out, const DeadlinesRequest& request)
{
    if (const Outcome asked = request.url.empty() ? Outcome::Done() : AskPasswordWhereNone(request.url, request.user);
        !asked.ok)
        return Failed(asked.message);
    if (request.remove || !request.url.empty()) {
        const Result<std::string> done = request.remove ? StopSharing() : ShareRegister(request.url, request.user);
        if (!done.value)
            return Failed(done.failure);
        WriteLines(out, *done.value);
        RefreshCalendar();
        return 0;
    }
    const Result<std::optional<SharePlace>> place = SharedPlace();
    if (!place.value)
        return Failed(place.failure);
    const std::optional<SharePlace>& p = *place.value;
    WriteLines(out, !p ? "El registro no se comparte; «festivos vencimientos compartir URL» lo comparte."
                       : "El registro se comparte con " + p->url + (p->user.empty() ? "" : " como " + p->user) +
                             (p->when.empty() ? "; todavía no se ha sincronizado." : "; última sincronización: " + p->when + "."));
    return 0;
}

int Sync(std::FILE* out, const DeadlinesRequest& request)
{
    const bool sync = request.verb == Verb::Sync;
    const Result<std::string> done = sync ? SyncRegisterWhenFree(request.acceptDeletions)
                                          : SettleShared(request.number, request.keepLocal);
    if (!done.value)
        return Failed(done.failure);
    WriteLines(out, *done.value);
    if (sync)
        RefreshCalendar();
    else
        AfterChange(out);  // the version kept is sent
    return 0;
}

}  // namespace

int AnswerDeadlines(std::FILE* out, const DeadlinesRequest& request)
{
    switch (request.verb) {
    case Verb::List: return List(out, request);
    case Verb::Add: return Add(out, request);
    case Verb::Change: return ChangeEntry(out, request);
    case Verb::Import: return Import(out, request);
    case Verb::Reminders: return Reminders(out, request);
    case Verb::Agenda: return Agenda(out, request);
    case Verb::Share: return Share(out, request);
    case Verb::Sync: case Verb::Settle: return Sync(out, request);
    case Verb::Done: case Verb::Reopen: case Verb::Delete: break;
    }
    return Change(out, request);
}

std::vector<Outcome> DeadlinesDailyCheck(CivilDate today)
{
    if (!HasDeadlineRegister())
        return {};
    std::vector<Outcome> synced;  // a shared register brought up to date before its reminders
    if (RegisterShared()) {
        const Result<std::string> sync = SyncRegisterWhenFree(false);
        synced.push_back(sync.value ? Outcome::Done() : Outcome::Failed(sync.failure));
    }
    const Result<DeadlinesRead> due = ReadRemindableDeadlines(today);
    if (!due.value)
        return {Outcome::Failed(due.failure)};
    // The desktop's calendar of deadlines brought up to date every day where subscribed (written only
    // where it changed): one left stale by two writers at once is mended by the next day.
    std::vector<Outcome> outcomes = synced;
    outcomes.push_back(RefreshSubscribedDeadlineCalendar());
    if (!due.value->remindersOn)  // the register's own switch: the holidays' never touches it
        return outcomes;
    for (const DeadlineNotice& notice : DeadlineNoticesDue(due.value->entries, today)) {
        outcomes.push_back(SendNotification(notice.summary, notice.body, "x-ostaril.deadline", notice.urgent));
        if (!outcomes.back().ok)
            break;
        outcomes.back().message = "Aviso: " + Escaped(notice.summary);
        outcomes.push_back(MarkDeadlineReminders(notice.marks));
        if (!outcomes.back().ok)  // shown, not noted: it comes again, and the user is told why
            outcomes.push_back(SendNotification("No se pudo anotar el aviso de vencimientos",
                                                NotificationText("Se mostrará otra vez hasta que se pueda guardar: " +
                                                                 Escaped(outcomes.back().message)),
                                                "x-ostaril.deadline", false));
    }
    return outcomes;
}

Outcome SubscribeDeadlines(bool remove)
{
    if (remove)
        return RemoveDeadlineCalendar();
    if (!HasDeadlineRegister())
        return Outcome::Done();
    const Result<DeadlinesRead> read = ReadDeadlines();
    Outcome refreshed = read.value ? RefreshDeadlineCalendar(read.value->entries) : Outcome::Failed(read.failure);
    if (refreshed.ok)
        refreshed.message = "Sus vencimientos pendientes están en el calendario «Vencimientos», al lado.";
    return refreshed;
}
