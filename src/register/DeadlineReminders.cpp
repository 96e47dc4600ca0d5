// Which reminders of deadlines are due on a day, and their texts.
#include "DeadlineReminders.h"

#include "Deadlines.h"
#include "SpanishDates.h"

#include <algorithm>

namespace {

// The most deadlines one notification lists, the soonest; the rest it counts.
constexpr std::size_t LinesShown = 8;

std::string EntryLine(const Deadline& entry, CivilDate today)
{
    const CivilDate due = EarlierDeadline(entry);
    std::string line = LongDate(due) + " (" + DaysLeftText(DaysLeftOn(entry.term, due, today), due) + "): " + entry.subject;
    if (!entry.caseNumber.empty())
        line += " — radicado " + entry.caseNumber;
    return line;
}

// The latest of an entry's reminder days up to today that was not shown yet.
std::optional<CivilDate> ReminderDue(const Deadline& entry, CivilDate today)
{
    std::optional<CivilDate> latest;
    for (const CivilDate day : ReminderDays(entry))
        if (day <= today)
            latest = std::max(latest.value_or(day), day);
    if (!latest || (entry.reminded && *entry.reminded >= *latest))
        return std::nullopt;
    return latest;
}

std::optional<DeadlineNotice> RemindersNotice(const std::vector<Deadline>& entries, CivilDate today)
{
    DeadlineNotice notice;
    std::vector<const Deadline*> due;
    for (const Deadline& entry : entries)
        if (!entry.done)
            if (const std::optional<CivilDate> day = ReminderDue(entry, today)) {
                due.push_back(&entry);
                notice.marks.push_back({entry.number, day, std::nullopt});
                notice.urgent = notice.urgent || EarlierDeadline(entry) <= today;
            }
    if (due.empty())
        return std::nullopt;
    if (due.size() == 1) {
        const Deadline& entry = *due.front();
        const CivilDate due = EarlierDeadline(entry);
        notice.summary = (due < today ? "Venció: " : due == today ? "Vence hoy: " : "Vence pronto: ") + entry.subject;
        notice.body = NotificationText(EntryLine(entry, today));
    } else {
        notice.summary = std::to_string(due.size()) + " vencimientos";
        for (std::size_t i = 0; i < std::min(due.size(), LinesShown); ++i)
            notice.body += (notice.body.empty() ? "" : "\n") + NotificationText(EntryLine(*due[i], today));
        if (due.size() > LinesShown)
            notice.body += "\ny " + std::to_string(due.size() - LinesShown) + " más: «festivos vencimientos» los lista";
    }
    return notice;
}

std::optional<DeadlineNotice> ChangesNotice(const std::vector<Deadline>& entries)
{
    DeadlineNotice notice;
    for (const Deadline& entry : entries) {
        const std::optional<CivilDate> now = entry.done ? std::nullopt : entry.nowDue;
        if (!now || entry.changeTold == now)
            continue;
        notice.marks.push_back({entry.number, std::nullopt, now});
        notice.body += (notice.body.empty() ? "" : "\n") +
                       NotificationText(entry.subject + ": las reglas de esta versión dan el " + LongDate(*now) +
                                  " (antes: " + LongDate(entry.due) + ")");
    }
    if (notice.marks.empty())
        return std::nullopt;
    notice.summary = notice.marks.size() == 1 ? "Un vencimiento cambió" : "Cambiaron vencimientos";
    notice.body += "\nRevíselos con «festivos vencimientos»; confirme con «vencimientos cumplido» o agréguelos de nuevo.";
    notice.urgent = true;
    return notice;
}

}  // namespace

// The engine's own sum backwards, as `festivos sumar DEADLINE -5` answers it: a day whose closing
// is uncertain (17 December) counts as closed, so that a reminder never comes later.
std::optional<CivilDate> WorkingDayBefore(const Deadline& entry, long before)
{
    const TermResult back =
        AddTerm({EarlierDeadline(entry), -before, TermUnit::Days, NoticeBy::Day, CountingOf(entry.term), false});
    return back.answer ? back.answer->ends : std::nullopt;
}

std::vector<CivilDate> ReminderDays(const Deadline& entry)
{
    std::vector<CivilDate> days;
    for (const long before : {5L, 2L})
        if (const std::optional<CivilDate> day = WorkingDayBefore(entry, before))
            days.push_back(*day);
    days.push_back(EarlierDeadline(entry));
    return days;
}

std::vector<DeadlineNotice> DeadlineNoticesDue(const std::vector<Deadline>& entries, CivilDate today)
{
    std::vector<DeadlineNotice> notices;
    if (std::optional<DeadlineNotice> reminders = RemindersNotice(entries, today))
        notices.push_back(std::move(*reminders));
    if (std::optional<DeadlineNotice> changes = ChangesNotice(entries))
        notices.push_back(std::move(*changes));
    return notices;
}

std::string NotificationText(const std::string& text)
{
    std::string escaped;
    for (const char c : text)
        escaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return escaped;
}
