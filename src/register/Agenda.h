// The agenda on a CalDAV server: the pending deadlines published to a calendar collection the user
// already has (a phone reads it), kept in step at each publication, removed on request, and where
// and when it was last published, kept in the register.
#pragma once

#include "Outcome.h"

#include <optional>
#include <string>

// Where the agenda was last published: the collection, the user (empty: the one ~/.netrc names),
// and when, in local time ("2026-12-18 10:40").
struct AgendaPlace {
    std::string url, user, when;
};
[[nodiscard]] Result<std::optional<AgendaPlace>> AgendaPublished();

// Publishes the pending deadlines to the collection at `url` (made where it is missing; where `url` is
// a server's and not a calendar's, AgendaCollectionName in the user's calendar home), as `user`,
// with the password ~/.netrc keeps for its host: each pending entry's object written where it is
// new or changed, only over the version listed (never over another's change); the objects this
// register published that are no longer pending removed; nothing else in the collection touched.
// What to tell the user, or why it stopped (what was done until then is recorded).
inline constexpr const char* AgendaCollectionName = "vencimientos/";
[[nodiscard]] Result<std::string> PublishAgenda(const std::string& url, const std::string& user);

// Removes from the collection what this register published there, and forgets the place.
[[nodiscard]] Result<std::string> RemoveAgenda();
