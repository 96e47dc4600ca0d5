// The one source of today's date for the calendars and the windows built on them.
#pragma once

#include <QDate>

#include <optional>

namespace Today {

// Today's local date: the system clock, unless a test has set a date.
QDate date();
void setForTesting(std::optional<QDate> date);

// Today's date brought into [first, last]; a clock with no valid date gives first.
QDate within(QDate first, QDate last);

}  // namespace Today
