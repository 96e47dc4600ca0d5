// The firm's register: the local register kept in step with a shared CalDAV collection of tasks,
// one per entry, that every desktop of the firm syncs with; where it is shared, each entry's sync
// state, and the conflicts and deletions the user settles.
#pragma once

#include "Deadlines.h"
#include "Outcome.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Where the register is shared: the collection, the user (empty: the one ~/.netrc names) and when it
// last synced, in local time (empty: never).
struct SharePlace {
    std::string url, user, when;
};
[[nodiscard]] Result<std::optional<SharePlace>> SharedPlace();

// Shares the register with the collection at `url` (made where it is missing) and syncs it: the
// entries of both sides end on both. A register shared elsewhere is not moved: it is unshared first.
[[nodiscard]] Result<std::string> ShareRegister(const std::string& url, const std::string& user);

// One sync: what the server changed since the last one merged here field by field, what changed
// here sent, each write conditional on the version last seen. One that would remove more than
// MostDeletionsUnasked entries, or finds the collection emptied, changes nothing unless `accept`.
// What to tell the user, or why it stopped (what it had done until then is kept on both sides).
inline constexpr long MostDeletionsUnasked = 5;
[[nodiscard]] Result<std::string> SyncRegister(bool acceptDeletions);

// The same, waiting first for a sync under way (one runs at a time); where the register is not
// shared, nothing to do, said.
[[nodiscard]] Result<std::string> SyncRegisterWhenFree(bool acceptDeletions);

// After a change: where the register is shared, a sync started in a process of its own, returned
// from once that process holds the sync's turn (a sync asked after it waits for it): the change never
// waits on the network. Whether one was started. For a process of one thread (festivos); the window
// starts «festivos vencimientos sincronizar» instead.
[[nodiscard]] bool StartSyncInBackground();

// Whether the register is shared (a failure to read it: not).
[[nodiscard]] bool RegisterShared();

// Stops sharing: every copy and the place forgotten, the local register whole; the server untouched.
[[nodiscard]] Result<std::string> StopSharing();

// Settles an entry in conflict or removed from the server while pending here: keeping this
// register's version (sent at the next sync) or taking the server's (for one removed there: the
// entry removed here too).
[[nodiscard]] Result<std::string> SettleShared(long number, bool keepLocal);

// Each entry's sync state by its identifier: "sincronizado", "pendiente", "conflicto" or
// "borrado_en_servidor"; an entry not in it is "pendiente" where the register is shared, "local"
// where it is not (`shared` false).
struct SyncStates {
    bool shared = false;
    std::map<std::string, std::string> byId;
    [[nodiscard]] std::string_view of(const std::string& id) const;
};
[[nodiscard]] Result<SyncStates> ReadSyncStates();

// The entries one's own in a register shared with a user named (SharedOwnEntries); refused where it
// is not shared, or shared without naming the user.
[[nodiscard]] Result<OwnEntries> ReadOwnEntries();
