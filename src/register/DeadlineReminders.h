// The reminders of the register: five and two working days before each pending deadline and on
// the day, once each, and a word when the rules now give another date than the one stored.
#pragma once

#include "DeadlineStore.h"

#include <optional>
#include <string>
#include <vector>

// A notification due, and what to mark once it is shown.
struct DeadlineNotice {
    std::string summary, body;
    bool urgent = false;  // a deadline today, or past
    std::vector<ReminderMark> marks;
};

// The days an entry reminds on: five and two working days before its deadline, counted back as a
// sum backwards counts (the days some courts close counted closed), and the day itself, under the
// entry's own calendar.
[[nodiscard]] std::vector<CivilDate> ReminderDays(const Deadline& entry);

// The working day `before` working days before the entry's EarlierDeadline, counted back as
// ReminderDays counts; nothing where the years covered end first.
[[nodiscard]] std::optional<CivilDate> WorkingDayBefore(const Deadline& entry, long before);

// A text for a notification's body, which the notification service may read as markup: escaped.
[[nodiscard]] std::string NotificationText(const std::string& text);

// The notifications due on `today`: one that lists every pending entry whose latest reminder day
// up to today was not shown yet (after days off, only the latest: never a flood of old ones), and
// one that tells of the entries whose deadline the rules now give otherwise.
[[nodiscard]] std::vector<DeadlineNotice> DeadlineNoticesDue(const std::vector<Deadline>& entries, CivilDate today);

