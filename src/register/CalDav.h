// The requests the register makes of a CalDAV server (a collection's members, a member written or
// removed, each write conditional), in a module loaded only where a command talks to a server.
#pragma once

#include "Outcome.h"

#include <string>
#include <vector>

// Where and as whom: the collection's URL (ending in "/"), the user (empty: the one the netrc file
// names for the host) and the netrc file the password is read from.
struct CalDavAccount {
    std::string url, user, netrc;
};

// A member of a collection: its path as the server names it ("/ana/agenda/ID.ics") and its ETag.
struct CalDavMember {
    std::string href, etag;
};

// The module's functions. Each failure is one Spanish sentence; the password is never in it.
struct CalDavClient {
    // The collection's members (the collection itself left out), the collection made first where
    // `make` and it is not there.
    Result<std::vector<CalDavMember>> (*members)(const CalDavAccount& account, bool make);
    // A member's body.
    Result<std::string> (*get)(const CalDavAccount& account, const std::string& href);
    // Writes a calendar object as `name` in the collection: only where there is none (`etag`
    // empty) or only over the version `etag`, never over another's change. Its new ETag.
    Result<std::string> (*put)(const CalDavAccount& account, const std::string& name, const std::string& text,
                               const std::string& etag);
    // Removes a member, only in the version `etag`.
    Outcome (*remove)(const CalDavAccount& account, const std::string& href, const std::string& etag);
};

inline constexpr const char* CalDavModuleFile = "festivos_caldav.so";

extern "C" __attribute__((visibility("default"))) const CalDavClient* ostaril_caldav_client();
