// The CalDAV module loaded at first use, and an account's URL and password file checked before it is.
#include "CalDavAccess.h"

#include "Modules.h"
#include "UserFiles.h"

#include <sys/stat.h>

#include <ctime>

namespace {

// Why a URL is not one to send a password to: not http(s), or plain http beyond this machine.
std::optional<std::string> UrlProblem(const std::string& url)
{
    if (url.starts_with("https://"))
        return std::nullopt;
    if (!url.starts_with("http://"))
        return "la dirección debe empezar por https://";
    const std::string host = url.substr(7, url.find('/', 7) - 7);
    for (const char* loopback : {"127.0.0.1", "localhost", "[::1]"})
        if (host == loopback || host.starts_with(std::string(loopback) + ":"))
            return std::nullopt;
    return "http:// sin cifrar solo se acepta hacia esta misma máquina; use https://";
}

// Why the netrc file must not give the password: readable by others.
std::optional<std::string> NetrcProblem(const std::string& netrc)
{
    struct stat status{};
    if (stat(netrc.c_str(), &status) != 0)
        return std::nullopt;  // none: the keyring's, or none at all (said once the keyring was asked)
    if ((status.st_mode & 077) != 0)
        return netrc + " lo pueden leer otros usuarios; no se usa: dele el modo 600 (chmod 600 " + netrc + ")";
    return std::nullopt;
}

}  // namespace

const CalDavClient* CalDavModule()
{
    static const CalDavClient* const client = [] {
        const auto find = LoadModuleFunction<decltype(&ostaril_caldav_client)>(CalDavModuleFile, "ostaril_caldav_client");
        return find ? find() : nullptr;
    }();
    return client;
}

std::string NoCalDavModule()
{
    return "no se encontró el módulo que habla con los servidores CalDAV (" + std::string(CalDavModuleFile) + ")";
}

std::string LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string MemberName(const std::string& href) { return href.substr(href.rfind('/') + 1); }

// The account for a collection's URL (with its final "/"), the password in ~/.netrc.
CalDavAccount CalDavAccountOf(std::string url, const std::string& user)
{
    if (!url.ends_with('/'))
        url += '/';
    const std::optional<std::string> home = XdgFolder("HOME", "");
    return {url, user, (home ? *home : std::string()) + "/.netrc", {}};
}

// Why a request to the account cannot be made, checked before the module that makes it is loaded.
std::optional<std::string> CalDavAccountProblem(const CalDavAccount& account)
{
    if (const std::optional<std::string> problem = UrlProblem(account.url))
        return problem;
    return NetrcProblem(account.netrc);
}


std::string MemberPath(const CalDavAccount& account, const std::string& name)
{
    const std::size_t scheme = account.url.find("://");
    const std::size_t path = scheme == std::string::npos ? std::string::npos : account.url.find('/', scheme + 3);
    return (path == std::string::npos ? std::string("/") : account.url.substr(path)) + name;
}

namespace {

// The account for a URL, checked and the module loaded (its password not yet looked for); or why not.
Result<CalDavAccount> CheckedAccount(const std::string& url, const std::string& user)
{
    CalDavAccount account = CalDavAccountOf(url, user);
    if (const std::optional<std::string> problem = CalDavAccountProblem(account))
        return Result<CalDavAccount>::Failed(*problem);
    if (CalDavModule() == nullptr)
        return Result<CalDavAccount>::Failed(NoCalDavModule());
    return Result<CalDavAccount>::Of(std::move(account));
}

bool NetrcThere(const CalDavAccount& account)
{
    struct stat status{};
    return stat(account.netrc.c_str(), &status) == 0;
}

}  // namespace

Result<CalDavAccount> ReadyCalDavAccount(const std::string& url, const std::string& user)
{
    Result<CalDavAccount> account = CheckedAccount(url, user);
    if (!account.value)
        return account;
    account.value->password = CalDavModule()->keyringPassword(*account.value);
    if (account.value->password.empty() && !NetrcThere(*account.value))
        return Result<CalDavAccount>::Failed(
            "no hay contraseña para " + (user.empty() ? std::string("el servidor") : user) + ": en una terminal, "
            "«festivos vencimientos compartir URL --usuario U» (o «agenda») la pide y la guarda en el llavero del "
            "escritorio; o póngala en " + account.value->netrc + " (machine SERVIDOR login USUARIO password CLAVE, modo 600)");
    return account;
}

Result<bool> CalDavPasswordAtHand(const std::string& url, const std::string& user)
{
    const Result<CalDavAccount> account = CheckedAccount(url, user);
    if (!account.value)
        return Result<bool>::Failed(account.failure);
    return Result<bool>::Of(NetrcThere(*account.value) || !CalDavModule()->keyringPassword(*account.value).empty());
}

Outcome KeepCalDavPassword(const std::string& url, const std::string& user, const std::string& password)
{
    const Result<CalDavAccount> account = CheckedAccount(url, user);
    if (!account.value)
        return Outcome::Failed(account.failure);
    return CalDavModule()->keepPassword(*account.value, password);
}
