// Publishing the agenda: the register's pending entries against the collection's members, through
// the CalDAV module, and what was published recorded in the register's settings.
#include "Agenda.h"

#include "CalDavAccess.h"
#include "DeadlineAgenda.h"
#include "Deadlines.h"
#include <cstdint>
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
    Publication(CalDavAccount account, const std::vector<CalDavMember>& members, PublishedObjects before,
                std::optional<OwnEntries> own)
        : account_(std::move(account)), before_(std::move(before)), own_(std::move(own))
    {
        for (const CalDavMember& member : members)
            listed_[MemberName(member.href)] = member;
    }

    // Each pending entry's object written where it is new or not as this register wrote it; why
    // it stopped, where it did.
    [[nodiscard]] std::optional<std::string> write(const std::vector<Deadline>& entries)
    {
        for (const Deadline& entry : entries) {
            if (entry.done || (own_ && !own_->keeps(entry.responsible)))  // a colleague's: on the colleague's phone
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
            const Result<std::string> put = CalDavModule()->put(account_, object.name, object.text, etag);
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
                if (const Outcome gone = CalDavModule()->remove(account_, there->second.href, there->second.etag); !gone.ok)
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
    std::optional<OwnEntries> own_;
    std::map<std::string, CalDavMember> listed_;
    long pending_ = 0, added_ = 0, removed_ = 0;
};

}  // namespace

Result<std::string> PublishAgenda(const std::string& url, const std::string& user)
{
    using Told = Result<std::string>;
    if (!HasDeadlineRegister())
        return Told::Failed("todavía no hay vencimientos guardados; «festivos vencimientos agregar» guarda el primero");
    Result<CalDavAccount> ready = ReadyCalDavAccount(url, user);
    if (!ready.value)
        return Told::Failed(ready.failure);
    CalDavAccount& account = *ready.value;
    const Result<CalDavPlace> place = CalDavModule()->locate(account);
    if (!place.value)
        return Told::Failed(place.failure);
    if (!place.value->collection)  // a server's address: the agenda in a calendar of its own in the user's home
        account.url = place.value->home + (place.value->home.ends_with('/') ? "" : "/") + AgendaCollectionName;
    const Result<DeadlinesRead> read = ReadDeadlines();
    const Result<std::optional<std::string>> where = DeadlineSetting("agenda_url"), known = DeadlineSetting("agenda_objetos");
    const Result<std::optional<OwnEntries>> own = SharedOwnEntries();
    if (!read.value || !where.value || !known.value || !own.value)
        return Told::Failed(!read.value ? read.failure : !where.value ? where.failure : !known.value ? known.failure : own.failure);
    const Result<std::vector<CalDavMember>> members = CalDavModule()->members(account, true);
    if (!members.value)
        return Told::Failed(members.failure);
    Publication publication(account, *members.value,
                            *where.value == account.url ? ObjectsOf(known.value->value_or("")) : PublishedObjects{},
                            *own.value);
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
    const Result<CalDavAccount> ready = ReadyCalDavAccount((*place.value)->url, (*place.value)->user);
    if (!ready.value)
        return Told::Failed(ready.failure);
    const CalDavAccount& account = *ready.value;
    const Result<std::vector<CalDavMember>> members = CalDavModule()->members(account, false);
    if (!members.value)
        return Told::Failed(members.failure);
    PublishedObjects left = ObjectsOf(known.value->value_or(""));
    for (const CalDavMember& member : *members.value)
        if (left.contains(MemberName(member.href))) {
            if (const Outcome gone = CalDavModule()->remove(account, member.href, member.etag); !gone.ok)
                return Record(account, left, Told::Failed(gone.message));
            left.erase(MemberName(member.href));
        }
    const Outcome forgotten = SetDeadlineSettings({{"agenda_url", std::nullopt}, {"agenda_usuario", std::nullopt},
                                                   {"agenda_publicada", std::nullopt}, {"agenda_objetos", std::nullopt}});
    if (!forgotten.ok)
        return Told::Failed(forgotten.message);
    return Told::Of("Se quitó la agenda de " + account.url + ".");
}
