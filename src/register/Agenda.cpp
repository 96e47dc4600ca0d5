// Publishing the agenda: the register's pending entries against the collection's members, through
// the CalDAV module, and what was published recorded in the register's settings.
#include "Agenda.h"

#include "CalDav.h"
#include "DeadlineAgenda.h"
#include "Deadlines.h"
#include "Modules.h"
#include "UserFiles.h"

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <sstream>

namespace {

// What this register published: each object's name, the ETag it was written with, and a hash of
// its text, one a line in the setting "agenda_objetos".
struct Published {
    std::string etag;
    std::uint64_t hash = 0;
};
using PublishedObjects = std::map<std::string, Published>;

std::uint64_t Fnv1a(const std::string& text)  // FNV-1a, 64 bits: the same on every machine
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

PublishedObjects ObjectsOf(const std::string& text)
{
    PublishedObjects objects;
    std::istringstream lines(text);
    std::string name, etag;
    std::uint64_t hash = 0;
    while (lines >> name >> etag >> hash)
        objects[name] = {etag == "-" ? std::string() : etag, hash};
    return objects;
}

std::string TextOf(const PublishedObjects& objects)
{
    std::string text;
    for (const auto& [name, p] : objects)
        text += name + " " + (p.etag.empty() ? "-" : p.etag) + " " + std::to_string(p.hash) + "\n";
    return text;
}

const CalDavClient* Client()
{
    static const CalDavClient* const client = [] {
        const auto find = LoadModuleFunction<decltype(&ostaril_caldav_client)>(CalDavModuleFile, "ostaril_caldav_client");
        return find ? find() : nullptr;
    }();
    return client;
}

std::string NoModule()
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

std::string NameOf(const std::string& href) { return href.substr(href.rfind('/') + 1); }

// The account for a collection's URL (with its final "/"), the password in ~/.netrc.
CalDavAccount AccountOf(std::string url, const std::string& user)
{
    if (!url.ends_with('/'))
        url += '/';
    const std::optional<std::string> home = XdgFolder("HOME", "");
    return {url, user, (home ? *home : std::string()) + "/.netrc"};
}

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

// Why a request to the account cannot be made, checked before the module that makes it is loaded.
std::optional<std::string> AccountProblem(const CalDavAccount& account)
{
    if (const std::optional<std::string> problem = UrlProblem(account.url))
        return problem;
    return NetrcProblem(account.netrc);
}

// Records where and what was published; the failure, where there was one, said after.
Result<std::string> Record(const CalDavAccount& account, const PublishedObjects& objects, Result<std::string> told)
{
    const Outcome saved = SetDeadlineSettings({{"agenda_url", account.url}, {"agenda_usuario", account.user},
                                               {"agenda_publicada", LocalNow()}, {"agenda_objetos", TextOf(objects)}});
    if (!saved.ok)
        return Result<std::string>::Failed(saved.message);
    return told;
}

}  // namespace

Result<std::optional<AgendaPlace>> AgendaPublished()
{
    using Place = Result<std::optional<AgendaPlace>>;
    AgendaPlace place;
    for (const auto& [key, into] : {std::pair("agenda_url", &place.url), std::pair("agenda_usuario", &place.user),
                                    std::pair("agenda_publicada", &place.when)}) {
        const Result<std::optional<std::string>> read = DeadlineSetting(key);
        if (!read.value)
            return Place::Failed(read.failure);
        *into = read.value->value_or("");
    }
    return Place::Of(place.url.empty() ? std::nullopt : std::optional(place));
}

namespace {

// One publication: the pending entries written against the collection as listed, then what this
// register had published that is no longer pending removed; what was done kept as it goes.
class Publication {
public:
    Publication(CalDavAccount account, const std::vector<CalDavMember>& members, PublishedObjects before)
        : account_(std::move(account)), before_(std::move(before))
    {
        for (const CalDavMember& member : members)
            listed_[NameOf(member.href)] = member;
    }

    // Each pending entry's object written where it is new or not as this register wrote it; why
    // it stopped, where it did.
    [[nodiscard]] std::optional<std::string> write(const std::vector<Deadline>& entries)
    {
        for (const Deadline& entry : entries) {
            if (entry.done)
                continue;
            ++pending_;
            const AgendaObject object = AgendaObjectOf(entry);
            const auto there = listed_.find(object.name);
            const auto was = before_.find(object.name);
            const std::uint64_t hash = Fnv1a(object.text);
            if (there != listed_.end() && was != before_.end() && was->second.etag == there->second.etag &&
                was->second.hash == hash) {
                now_[object.name] = was->second;  // there as this register wrote it
                continue;
            }
            const std::string etag = there != listed_.end() ? there->second.etag : std::string();
            const Result<std::string> put = Client()->put(account_, object.name, object.text, etag);
            if (!put.value)
                return put.failure;
            now_[object.name] = {*put.value, hash};
            added_ += there == listed_.end();
        }
        return std::nullopt;
    }

    // What this register published before and no longer has pending, removed in the version listed.
    [[nodiscard]] std::optional<std::string> removeGone()
    {
        for (const auto& [name, published] : before_)
            if (const auto there = listed_.find(name); !now_.contains(name) && there != listed_.end()) {
                if (const Outcome gone = Client()->remove(account_, there->second.href, there->second.etag); !gone.ok)
                    return gone.message;
                listed_.erase(there);
                ++removed_;
            }
        return std::nullopt;
    }

    // What is this register's on the server now: what it wrote, and what it wrote before and did not
    // come to remove (a publication that stopped halfway), so that a later one still removes it.
    [[nodiscard]] PublishedObjects published() const
    {
        PublishedObjects objects = now_;
        for (const auto& [name, published] : before_)
            if (listed_.contains(name))
                objects.emplace(name, published);
        return objects;
    }
    [[nodiscard]] std::string summary() const
    {
        return "Agenda publicada en " + account_.url + ": " + std::to_string(pending_) +
               (pending_ == 1 ? " vencimiento pendiente" : " vencimientos pendientes") + " (" + std::to_string(added_) +
               (added_ == 1 ? " nuevo, " : " nuevos, ") + std::to_string(removed_) + (removed_ == 1 ? " quitado)." : " quitados).");
    }

private:
    CalDavAccount account_;
    PublishedObjects before_, now_;
    std::map<std::string, CalDavMember> listed_;
    long pending_ = 0, added_ = 0, removed_ = 0;
};

}  // namespace

Result<std::string> PublishAgenda(const std::string& url, const std::string& user)
{
    using Told = Result<std::string>;
    if (!HasDeadlineRegister())
        return Told::Failed("todavía no hay vencimientos guardados; «festivos vencimientos agregar» guarda el primero");
    const CalDavAccount account = AccountOf(url, user);
    if (const std::optional<std::string> problem = AccountProblem(account))
        return Told::Failed(*problem);
    if (Client() == nullptr)
        return Told::Failed(NoModule());
    const Result<DeadlinesRead> read = ReadDeadlines();
    const Result<std::optional<std::string>> where = DeadlineSetting("agenda_url"), known = DeadlineSetting("agenda_objetos");
    if (!read.value || !where.value || !known.value)
        return Told::Failed(!read.value ? read.failure : !where.value ? where.failure : known.failure);
    const Result<std::vector<CalDavMember>> members = Client()->members(account, true);
    if (!members.value)
        return Told::Failed(members.failure);
    Publication publication(account, *members.value,
                            *where.value == account.url ? ObjectsOf(known.value->value_or("")) : PublishedObjects{});
    std::optional<std::string> failure = publication.write(read.value->entries);
    if (!failure)
        failure = publication.removeGone();
    return Record(account, publication.published(), failure ? Told::Failed(*failure) : Told::Of(publication.summary()));
}

Result<std::string> RemoveAgenda()
{
    using Told = Result<std::string>;
    const Result<std::optional<AgendaPlace>> place = AgendaPublished();
    const Result<std::optional<std::string>> known = DeadlineSetting("agenda_objetos");
    if (!place.value || !known.value)
        return Told::Failed(!place.value ? place.failure : known.failure);
    if (!*place.value)
        return Told::Of("La agenda no está publicada en ningún servidor.");
    const CalDavAccount account = AccountOf((*place.value)->url, (*place.value)->user);
    if (const std::optional<std::string> problem = AccountProblem(account))
        return Told::Failed(*problem);
    if (Client() == nullptr)
        return Told::Failed(NoModule());
    const Result<std::vector<CalDavMember>> members = Client()->members(account, false);
    if (!members.value)
        return Told::Failed(members.failure);
    PublishedObjects left = ObjectsOf(known.value->value_or(""));
    for (const CalDavMember& member : *members.value)
        if (left.contains(NameOf(member.href))) {
            if (const Outcome gone = Client()->remove(account, member.href, member.etag); !gone.ok)
                return Record(account, left, Told::Failed(gone.message));
            left.erase(NameOf(member.href));
        }
    const Outcome forgotten = SetDeadlineSettings({{"agenda_url", std::nullopt}, {"agenda_usuario", std::nullopt},
                                                   {"agenda_publicada", std::nullopt}, {"agenda_objetos", std::nullopt}});
    if (!forgotten.ok)
        return Told::Failed(forgotten.message);
    return Told::Of("Se quitó la agenda de " + account.url + ".");
}
