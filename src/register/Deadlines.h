// The register of deadlines as festivos and the window use it: its reads, each checked against
// this version's rules first, its reminders' own switch and its changes, one transaction each.
#pragma once

#include "DeadlineEntries.h"
#include "DeadlineRegister.h"
#include "DeadlineStore.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Entries read, and whether the read had to check them against this version's rules first.
struct DeadlinesRead {
    std::vector<Deadline> entries;
    bool rulesChecked = false;
    bool remindersOn = true;  // as the read found the register's own switch (a remindable read)
};

// The entries, done ones too, in the order they were added; none without a register. Each read
// first checks the register against this version's rules.
[[nodiscard]] Result<DeadlinesRead> ReadDeadlines();

// The same entries as a list shows them, given to `visit` one at a time: for a register too large
// to hold whole.
[[nodiscard]] Outcome VisitDeadlines(const std::function<void(const DeadlineListing&)>& visit);

// The register as a window reads the months it shows: each month's pending entries read once,
// by date, and kept until the register's files change. No connection is held between reads (a
// process that closes a file of the database drops the locks of every connection it has on it).
class DeadlineReader {
public:
    // Reads the months from `first`'s to `last`'s where they were not read since the register last
    // changed, with half a year either side, in one read; none without a register. Each read first
    // checks the register against this version's rules.
    [[nodiscard]] Outcome readMonths(CivilDate first, CivilDate last);

    // The pending entries marked on a day of the month (MarkedDays), soonest first, as last read;
    // none for a month not read. Each holds what its day's mark says: its number, subject, case
    // number and deadlines.
    [[nodiscard]] const std::vector<Deadline>& dueIn(int year, int month) const;

    // What was read, read again at the next read: the register changed.
    void forget() { months_.clear(); }

    // Whether the register's files changed since the last read: a read of its own makes and removes
    // the log beside the register, and changes nothing of this.
    [[nodiscard]] bool changedSinceRead() const;

private:
    // The register's file and its log as they are: device, inode, size and time of change of each.
    using Stamp = std::array<std::int64_t, 10>;
    Stamp stamp_{};
    std::map<long, std::vector<Deadline>> months_;  // by MonthIndex
};

// The pending entries a reminder or a change's notice may be due for on `today`: those due within
// ReminderHorizonDays (five working days before is never further back, but for an office's own
// closures, whose entries are always read), and those whose change was not told.
inline constexpr long ReminderHorizonDays = 62;
[[nodiscard]] Result<DeadlinesRead> ReadRemindableDeadlines(CivilDate today);

// The register's reminders have a switch of their own, on unless the user turns it off; the holiday
// reminders' switch never touches it. Without a register they are on and there is nothing to switch.
[[nodiscard]] Result<bool> DeadlineRemindersOn();
[[nodiscard]] Outcome SetDeadlineRemindersOn(bool on);

// Each change in one transaction; the front end then refreshes the desktop's calendar of
// deadlines (RefreshDeadlineCalendar).
[[nodiscard]] Result<Deadline> AddDeadline(Deadline entry);  // a new identifier where it has none
[[nodiscard]] Result<Deadline> SetDeadlineDone(long number, bool done);
[[nodiscard]] Result<Deadline> DeleteDeadline(long number);
// The entry as it was and as the change made it (Changed), in one transaction.
struct ChangedDeadline {
    Deadline before, after;
};
[[nodiscard]] Result<ChangedDeadline> ChangeDeadline(long number, const DeadlineChange& change);
[[nodiscard]] Result<long> ImportDeadlines(std::vector<Deadline> entries);  // a new identifier where one has none
Outcome MarkDeadlineReminders(const std::vector<ReminderMark>& marks);

// A setting the register keeps of its own ("agenda_url"), nothing where it has none or there is no
// register; settings written in one transaction (one without a value removed).
[[nodiscard]] Result<std::optional<std::string>> DeadlineSetting(const std::string& key);
using DeadlineSettings = std::vector<std::pair<std::string, std::optional<std::string>>>;
[[nodiscard]] Outcome SetDeadlineSettings(const DeadlineSettings& settings);

// The register as a sync of a shared collection reads it and applies what it made (how many steps
// were skipped, their entry changed meanwhile), and the sharing forgotten, the entries kept; each
// copy's state, for the lists (none without a register).
[[nodiscard]] Result<SharedRegister> ReadSharedRegister();
[[nodiscard]] Result<long> ApplySharedSync(const SharedSync& sync);
[[nodiscard]] Outcome ForgetSharedRegister();
[[nodiscard]] Result<std::vector<SharedCopy>> SharedCopies();

// The entries that are one's own in a register shared with a user named: those the user answers for,
// and those no one does; what their agenda and desktop reminders carry. Nothing where the register is
// not shared so: every entry is one's own.
struct OwnEntries {
    std::string user;
    [[nodiscard]] bool keeps(std::string_view responsible) const { return responsible.empty() || responsible == user; }
};
[[nodiscard]] Result<std::optional<OwnEntries>> SharedOwnEntries();

// Who answers for a new entry no one was named for: the user the register is shared as; no one where
// it is not shared so.
[[nodiscard]] std::string DefaultResponsible();
