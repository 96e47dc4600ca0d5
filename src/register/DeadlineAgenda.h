// The agenda on a phone: each pending deadline as a calendar object of its own for a CalDAV
// collection, with alarms that phones fire, the same bytes for the same entry on every machine.
#pragma once

#include "DeadlineStore.h"

#include <string>
#include <vector>

// An alarm of the agenda: the day it fires and its hour, in the phone's own time (an all-day event
// has no zone: a lawyer's phone in Colombia fires it in Bogotá's).
struct AgendaAlarm {
    CivilDate day;
    int hour;
    bool operator==(const AgendaAlarm&) const = default;
};

// The hours of the alarms: the mornings of the fifth and second working days before, and the
// afternoon of the working day before (what stands for the day's own alarm: a phone's calendar may
// not fire an alarm after an all-day event has begun).
inline constexpr int AgendaMorningHour = 8, AgendaAfternoonHour = 15;

// An entry's alarms, earliest first: at AgendaMorningHour on the fifth and second working days
// before its EarlierDeadline, and at AgendaAfternoonHour on the working day before, under its own
// calendar (as the desktop's reminders count them); one that the years covered do not hold is left
// out.
[[nodiscard]] std::vector<AgendaAlarm> AgendaAlarms(const Deadline& entry);

// An alarm as a trigger before an all-day event that starts on `start`: "-P4DT16H", "-PT9H": days
// and hours only (never weeks), always before the start.
[[nodiscard]] std::string AgendaTrigger(CivilDate start, AgendaAlarm alarm);

// A pending entry as the agenda's object: its resource name in the collection ("ID.ics") and the
// whole calendar object (the event as every calendar of the register writes it, with a DTSTAMP of
// its own deadline, so that two machines write the same bytes, and its alarms).
struct AgendaObject {
    std::string name, text;
};
[[nodiscard]] AgendaObject AgendaObjectOf(const Deadline& entry);
