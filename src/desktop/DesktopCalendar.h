// The holidays in the desktop's calendar store: a read-only calendar "Festivos de Colombia" over an
// iCalendar file of Ostaril's, registered where the store's source registry reads its calendars.
#pragma once

#include "Dates.h"
#include "Outcome.h"

#include <string>
#include <string_view>

// The years the calendar covers on a day: the year before it through five years ahead.
struct YearSpan {
    int first;
    int last;
};
[[nodiscard]] YearSpan DesktopCalendarYears(CivilDate today);

// Whether the calendar is registered.
[[nodiscard]] bool IsDesktopCalendarSubscribed();

// Writes the calendar's file, then registers it; a running store shows it within seconds. Again,
// it changes nothing. Another program's file at either path is left alone, and the subscription
// fails; a registration is never left pointing at a missing or partial file.
Outcome SubscribeDesktopCalendar(CivilDate today);

// Removes the registration, then the file. With nothing subscribed it says so, and succeeds.
Outcome UnsubscribeDesktopCalendar();

// Rewrites the calendar's file, whole, when its years or dates are not this version's on `today`;
// the UIDs of unchanged holidays stay. Does nothing when nothing is subscribed; the message is
// empty when nothing changed.
Outcome RefreshDesktopCalendar(CivilDate today);

// A path as a file: URI, with the bytes that a URI cannot hold percent-encoded.
[[nodiscard]] std::string FileUri(const std::string& path);

// The registry's source of a read-only local calendar over an iCalendar file of Ostaril's, named
// `name`, ending with `mark` (a group of Ostaril's that says the source is its own).
[[nodiscard]] std::string ReadOnlySourceText(std::string_view name, const std::string& file, std::string_view colour,
                                             std::string_view mark);
