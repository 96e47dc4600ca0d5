// Reaching a CalDAV server from the register: the module that talks to it, loaded at first use, and
// the account a collection's URL makes, checked before any password goes out.
#pragma once

#include "CalDav.h"

#include <optional>
#include <string>

// The CalDAV module's functions, loaded at the first call; none where it is missing, and what to
// tell the user then.
[[nodiscard]] const CalDavClient* CalDavModule();
[[nodiscard]] std::string NoCalDavModule();

// The account for a collection's URL (its final "/" added), the password from ~/.netrc.
[[nodiscard]] CalDavAccount CalDavAccountOf(std::string url, const std::string& user);

// Why a request to the account cannot be made: a URL that is not https (plain http only to this
// machine), or a password file readable by others. Checked before the module is loaded.
[[nodiscard]] std::optional<std::string> CalDavAccountProblem(const CalDavAccount& account);

// The name of a collection's member: the last part of its path.
[[nodiscard]] std::string MemberName(const std::string& href);

// Now, in local time ("2026-12-18 10:40"): when a publication or a sync was made.
[[nodiscard]] std::string LocalNow();

// A member's path on the server: the collection's path and the member's name.
[[nodiscard]] std::string MemberPath(const CalDavAccount& account, const std::string& name);

// The account for a URL, ready for requests: checked, the module loaded, and a password at hand (the
// keyring's for the user, else ~/.netrc's); or why not.
[[nodiscard]] Result<CalDavAccount> ReadyCalDavAccount(const std::string& url, const std::string& user);

// Whether a password is at hand for the URL and user (false: none, to be asked); why it cannot be
// asked for.
[[nodiscard]] Result<bool> CalDavPasswordAtHand(const std::string& url, const std::string& user);

// A password the user typed, kept in the desktop's keyring for the URL's server and the user.
[[nodiscard]] Outcome KeepCalDavPassword(const std::string& url, const std::string& user, const std::string& password);
