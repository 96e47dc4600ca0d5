// "Vencimientos" in the desktop's calendar store, beside the holidays: each pending deadline as an
// all-day event in an iCalendar file of Ostaril's, registered while the holidays are.
#pragma once

#include "DeadlineStore.h"

#include <string>
#include <string_view>
#include <vector>

// How an entry's deadline was computed, in a sentence: "10 días hábiles desde el viernes 19 de
// diciembre de 2025, con el calendario de los juzgados."
[[nodiscard]] std::string TermDescription(const DeadlineTerm& term);

// The lines of an entry's all-day event on its EarlierDeadline, from UID to TRANSP, with the DTSTAMP
// given: "Vence: ASUNTO", its case number, office, responsible, how it was computed and its note in
// the description (and the other date where the rules now give another), its UID made from the
// entry's identifier. Every calendar of the register's writes its events from these.
[[nodiscard]] std::string DeadlineEventLines(const Deadline& entry, std::string_view stamp);

// The entries given as a calendar: an all-day event "Vence: ASUNTO" each on its EarlierDeadline,
// its case number, office, how it was computed and its note in the description (and the other date
// where the rules now give another), its UID made from the entry's identifier.
[[nodiscard]] std::string DeadlinesIcsText(const std::vector<Deadline>& entries);

// Writes the calendar of the pending entries and registers it, where the holidays' calendar is
// subscribed; with no change it writes nothing. Another program's file at either path is left
// alone, and said so.
Outcome RefreshDeadlineCalendar(const std::vector<Deadline>& entries);

// The same after a change to the register, from the register as it is now, where the holidays'
// calendar is subscribed; nothing read where it is not.
Outcome RefreshSubscribedDeadlineCalendar();

// Removes the registration, then the file; done also when there was none.
Outcome RemoveDeadlineCalendar();
