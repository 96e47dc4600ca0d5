// The requests the register makes of a CalDAV server (a collection's members, a member written or
// removed, each write conditional), in a module loaded only where a command talks to a server.
#pragma once

#include "Outcome.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where and as whom: the collection's URL (ending in "/"), the user (empty: the one the netrc file
// names for the host), the netrc file the password is read from, and the password the desktop's
// keyring gave (empty: the netrc file's), held in memory only.
struct CalDavAccount {
    std::string url, user, netrc, password;
};

// A member of a collection: its path as the server names it ("/ana/agenda/ID.ics") and its ETag.
struct CalDavMember {
    std::string href, etag;
};

// What changed in a collection since a sync token: each member changed or added with its text, the
// members removed, and the token to ask with next. `whole`: every member is listed (the first sync,
// or one whose token the server no longer knew), and one not listed is gone.
struct CalDavObject {
    std::string href, etag, text;
};
struct CalDavChanges {
    std::string token;
    std::vector<CalDavObject> changed;
    std::vector<std::string> removed;
    bool whole = false;
};

// A calendar collection found on a server: its URL, its name, and whether it holds tasks.
struct CalDavCalendar {
    std::string url, name;
    bool tasks = false;
};

// Where a URL leads: a calendar collection (or nothing yet, to be made there), or else the user's
// calendar home and calendars, found from it as RFC 6764 and RFC 4791 say (the current user's
// principal, by way of the server's /.well-known/caldav where the URL names none).
struct CalDavPlace {
    bool collection = false;
    std::string home;
    std::vector<CalDavCalendar> calendars;
};

// A task's fields by the names of the register's CSV columns ("asunto", "vence", "cumplido"...).
using TaskFields = std::map<std::string, std::string>;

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
    // What changed since `token` (empty: everything), each member with its ETag (no text), in one
    // report; a token the server no longer knows is asked again as everything.
    Result<CalDavChanges> (*changes)(const CalDavAccount& account, const std::string& token);
    // The members at these paths with their texts, in one report (calendar-multiget); one removed
    // meanwhile is left out.
    Result<std::vector<CalDavObject>> (*fetch)(const CalDavAccount& account, const std::vector<std::string>& hrefs);
    // Where the account's URL leads.
    Result<CalDavPlace> (*locate)(const CalDavAccount& account);
    // The password the desktop's keyring (the Secret Service: GNOME Keyring, KWallet) keeps for the
    // account's server and user; empty where it keeps none, or there is no keyring.
    std::string (*keyringPassword)(const CalDavAccount& account);
    // Keeps a password in the keyring for the account's server and user; why not.
    Outcome (*keepPassword)(const CalDavAccount& account, const std::string& password);
    // A calendar object's task as the register's fields: its UID as "id", SUMMARY, DESCRIPTION,
    // DUE's day, done where STATUS, COMPLETED or PERCENT-COMPLETE says so, and the register's own
    // properties; nothing where it holds no task with a due day (another client's, left alone).
    // Refused where it is not iCalendar.
    Result<std::optional<TaskFields>> (*readTask)(const std::string& text);
};

// The property names of the register's own fields in a task: X-OSTARIL- and the column's name in
// capitals ("X-OSTARIL-DESPACHO"), the value with every byte that a calendar program may read as
// structure written as %XX, so that any program keeps it as it is.
inline constexpr const char* TaskPropertyPrefix = "X-OSTARIL-";

// How a conditional write or removal refused because the member changed since it was listed starts.
inline constexpr std::string_view CalDavChangedMeanwhile = "otro programa cambió ";

inline constexpr const char* CalDavModuleFile = "festivos_caldav.so";

extern "C" __attribute__((visibility("default"))) const CalDavClient* ostaril_caldav_client();
