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

// Why the netrc file cannot give the password: missing, or readable by others.
std::optional<std::string> NetrcProblem(const std::string& netrc)
{
    struct stat status{};
    if (stat(netrc.c_str(), &status) != 0)
        return "no hay contraseña: póngala en " + netrc + " (machine SERVIDOR login USUARIO password CLAVE, modo 600)";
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
    return {url, user, (home ? *home : std::string()) + "/.netrc"};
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
