// The agenda's objects: the register's event with its alarms, written the same on every machine.
#include "DeadlineAgenda.h"

#include "DeadlineCalendar.h"
#include "DeadlineReminders.h"
#include "Deadlines.h"
#include "IcsCalendar.h"
#include "SpanishDates.h"

// Turns one register entry into a complete iCalendar object. AgendaObjectOf dates the event by
// EarlierDeadline and writes one VALARM for each alarm that AgendaAlarms finds, with AgendaTrigger
// expressing the alarm's day and hour as a duration before the event's midnight start.
std::vector<AgendaAlarm> AgendaAlarms(const Deadline& entry)
{
    std::vector<AgendaAlarm> alarms;
    for (const auto& [before, hour] : {std::pair(5L, AgendaMorningHour), std::pair(2L, AgendaMorningHour),
                                       std::pair(1L, AgendaAfternoonHour)})
        if (const std::optional<CivilDate> day = WorkingDayBefore(entry, before))
            alarms.push_back({*day, hour});
    return alarms;
}

std::string AgendaTrigger(CivilDate start, AgendaAlarm alarm)
{
    // An alarm at 15 on the Friday before a Monday start is 3 * 24 - 15 = 57 hours ahead, so 2
    // days and 9 hours: "-P2DT9H". The alarm's day must be earlier than the start, or the count
    // turns negative and the text is no valid duration.
    const long hours = (DayNumber(start) - DayNumber(alarm.day)) * 24 - alarm.hour;  // before the start
    const long days = hours / 24, rest = hours % 24;
    // A zero part is dropped, so 48 hours give "-P2D".
    return "-P" + (days > 0 ? std::to_string(days) + "D" : std::string()) +
           (rest > 0 || days == 0 ? "T" + std::to_string(rest) + "H" : std::string());
}

AgendaObject AgendaObjectOf(const Deadline& entry)
{
    const CivilDate due = EarlierDeadline(entry);
    const std::string alarmText = "Vence el " + WeekdayDayAndMonth(due) + ": " + entry.subject;
    std::string text = IcsContentLine("BEGIN", "VCALENDAR") + IcsContentLine("VERSION", "2.0") +
                       IcsContentLine("PRODID", IcsTextValue(IcsProductId)) + IcsContentLine("CALSCALE", "GREGORIAN") +
                       IcsContentLine("BEGIN", "VEVENT") + DeadlineEventLines(entry, IcsDateDigits(due) + "T000000Z");
    for (const AgendaAlarm& alarm : AgendaAlarms(entry))
        text += IcsContentLine("BEGIN", "VALARM") + IcsContentLine("ACTION", "DISPLAY") +
                IcsContentLine("DESCRIPTION", IcsTextValue(alarmText)) +
                IcsContentLine("TRIGGER", AgendaTrigger(due, alarm)) + IcsContentLine("END", "VALARM");
    text += IcsContentLine("END", "VEVENT") + IcsContentLine("END", "VCALENDAR");
    return {entry.id + ".ics", std::move(text)};
}
