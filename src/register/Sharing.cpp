// A sync of the shared register: the server's changes since the last sync read in one report, each
// entry merged against the version both sides last held, the server written only over the version
// seen, and the register's side applied with the sync token in one transaction.
#include "Sharing.h"

#include "CalDavAccess.h"
#include "DeadlineRegister.h"
#include "Deadlines.h"
#include "IcsCalendar.h"
#include "SharedTask.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <set>
#include <unordered_map>

namespace {

// A task the server reported changed: where it is, its version, its text and its fields.
struct ServerTask {
    std::string href, etag, text;
    TaskFields fields;
};

std::string Count(long n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

bool ChangedMeanwhile(const std::string& failure) { return failure.starts_with(CalDavChangedMeanwhile); }

// One sync, from what the register and the server held when it started to the steps the register
// applies after the server's writes.
class SyncRun {
public:
    SyncRun(CalDavAccount account, SharedRegister shared, CalDavChanges changes)
        : account_(std::move(account)), shared_(std::move(shared)), changes_(std::move(changes)), stamp_(IcsStamp())
    {
        for (const SharedCopy& copy : shared_.copies)
            copies_[copy.id] = &copy;
    }

    // The changed members read as tasks (fetched where the report gave no text); what is not a task
    // left alone, what is not iCalendar told after the sync.
    [[nodiscard]] std::optional<std::string> readServer();
    // Why the sync must not go ahead unasked: more removed than MostDeletionsUnasked, or emptied.
    [[nodiscard]] std::optional<std::string> guard(bool accept) const;
    // Each entry, each copy of an entry removed here and each task new to this register, with what
    // the server is written; why it stopped, where it did.
    [[nodiscard]] std::optional<std::string> run();

    [[nodiscard]] SharedSync sync(bool complete) const
    {
        return {steps_, complete ? changes_.token : shared_.token};
    }
    [[nodiscard]] std::string summary(long skipped) const;
    [[nodiscard]] const std::vector<std::string>& unreadable() const { return unreadable_; }

private:
    static constexpr std::size_t FetchedAtOnce = 200;  // members a report asks for: a few hundred kB
    void readTask(const CalDavObject& object);
    [[nodiscard]] std::optional<std::string> entry(const Deadline& entry);
    [[nodiscard]] std::optional<std::string> merge(const Deadline& entry, const SharedCopy* copy, const ServerTask& task);
    [[nodiscard]] std::optional<std::string> send(const Deadline& entry, const SharedCopy* copy);
    [[nodiscard]] std::optional<std::string> removedHere(const SharedCopy& copy);
    void arrived(const ServerTask& task);
    void noteConflicts(const Deadline& entry, const std::vector<std::string>& fields)
    {
        std::string joined;
        for (const std::string& field : fields)
            joined += (joined.empty() ? "" : ", ") + field;
        conflicts_.push_back("nº " + std::to_string(entry.number) + " «" + entry.subject + "»: " + joined);
    }
    // Writes the fields as the task over `previous` in the version `etag` (none: where there is
    // none): the copy it leaves, none where another program changed it meanwhile (the next sync
    // takes it); why it stopped.
    [[nodiscard]] Result<std::optional<SharedCopy>> write(const std::string& id, const std::string& name,
                                                          const TaskFields& fields, const std::string& previous,
                                                          const std::string& etag);
    [[nodiscard]] bool removedOnServer(const SharedCopy& copy) const;

    CalDavAccount account_;
    SharedRegister shared_;
    CalDavChanges changes_;
    std::string stamp_;
    std::unordered_map<std::string, const SharedCopy*> copies_;
    std::unordered_map<std::string, ServerTask> tasks_;  // by UID
    std::set<std::string> listedNames_, removedNames_;
    std::vector<std::string> unreadable_, conflicts_;
    std::vector<SharedStep> steps_;
    long sent_ = 0, received_ = 0, deleted_ = 0, markedDeleted_ = 0, meanwhile_ = 0;
};

std::optional<std::string> SyncRun::readServer()
{
    for (const std::string& href : changes_.removed)
        removedNames_.insert(MemberName(href));
    std::unordered_map<std::string, std::string> seen;  // each copy's ETag by its name
    for (const SharedCopy& copy : shared_.copies)
        seen[copy.name] = copy.etag;
    std::vector<std::string> wanted;
    for (const CalDavObject& object : changes_.changed) {
        listedNames_.insert(MemberName(object.href));
        const auto copy = seen.find(MemberName(object.href));
        if (copy == seen.end() || copy->second.empty() || copy->second != object.etag)
            wanted.push_back(object.href);  // not as this register last saw it
    }
    for (std::size_t first = 0; first < wanted.size(); first += FetchedAtOnce) {
        const std::vector<std::string> some(wanted.begin() + long(first),
                                            wanted.begin() + long(std::min(wanted.size(), first + FetchedAtOnce)));
        Result<std::vector<CalDavObject>> fetched = CalDavModule()->fetch(account_, some);
        if (!fetched.value)
            return fetched.failure;
        for (const CalDavObject& object : *fetched.value)
            readTask(object);
    }
    return std::nullopt;
}

// A member's text as a task: the register's fields of it, where it makes an entry.
void SyncRun::readTask(const CalDavObject& object)
{
    Result<std::optional<TaskFields>> read = CalDavModule()->readTask(object.text);
    if (!read.value) {
        unreadable_.push_back(MemberName(object.href) + ": " + read.failure);
    } else if (*read.value) {  // as the register writes an entry's fields: the same fields, the same text
        const Result<Deadline> entry = SharedEntryOf(**read.value, MemberName(object.href));
        if (!entry.value)
            unreadable_.push_back(entry.failure);
        else
            tasks_[entry.value->id] = {object.href, object.etag, object.text, SharedFieldsOf(*entry.value)};
    }
}

bool SyncRun::removedOnServer(const SharedCopy& copy) const
{
    if (copy.etag.empty())
        return false;  // not there since this register last looked
    if (removedNames_.contains(copy.name))
        return true;
    return changes_.whole && !listedNames_.contains(copy.name);
}

std::optional<std::string> SyncRun::guard(bool accept) const
{
    long removed = 0, there = 0;
    for (const SharedCopy& copy : shared_.copies) {
        removed += removedOnServer(copy) ? 1 : 0;
        there += copy.etag.empty() ? 0 : 1;
    }
    // Emptied: every task this register knew there is gone, and nothing came instead.
    const bool emptied = there > 0 && removed == there && tasks_.empty();
    if (accept || (removed <= MostDeletionsUnasked && !emptied))
        return std::nullopt;
    return (emptied ? "el calendario compartido " + account_.url + " está vacío y en la última sincronización tenía " +
                          Count(there, "vencimiento", "vencimientos")
                    : "en " + account_.url + " se borraron " + Count(removed, "vencimiento", "vencimientos") +
                          " desde la última sincronización") +
           "; no se cambió nada aquí ni allá. Si es lo que quiere, «festivos vencimientos sincronizar "
           "--aceptar-borrados»; si no, «festivos vencimientos compartir --quitar» deja el registro local como está";
}

Result<std::optional<SharedCopy>> SyncRun::write(const std::string& id, const std::string& name,
                                                 const TaskFields& fields, const std::string& previous,
                                                 const std::string& etag)
{
    using Written = Result<std::optional<SharedCopy>>;
    const std::string text = SharedTaskText(fields, previous, stamp_);
    const Result<std::string> put = CalDavModule()->put(account_, name, text, etag);
    if (!put.value && ChangedMeanwhile(put.failure)) {
        ++meanwhile_;
        return Written::Of(std::nullopt);
    }
    if (!put.value)
        return Written::Failed(put.failure);
    ++sent_;
    return Written::Of(SharedCopy{id, name, *put.value, SharedFieldsText(fields), text, "", "", false});
}

std::optional<std::string> SyncRun::send(const Deadline& entry, const SharedCopy* copy)
{
    const TaskFields fields = SharedFieldsOf(entry);
    if (copy && !copy->etag.empty() && SharedFieldsText(fields) == copy->base) {
        if (copy->pending) {  // changed and changed back: nothing to send
            SharedCopy settled = *copy;
            settled.pending = false;
            steps_.push_back({entry.id, entry, SharedStep::Entry::Keep, {}, settled});
        }
        return std::nullopt;
    }
    const Result<std::optional<SharedCopy>> written = write(
        entry.id, copy ? copy->name : entry.id + ".ics", fields, copy ? copy->object : std::string(), copy ? copy->etag : "");
    if (!written.value)
        return written.failure;
    if (*written.value)
        steps_.push_back({entry.id, entry, SharedStep::Entry::Keep, {}, **written.value});
    return std::nullopt;
}

// The server changed the task (or this register meets it first): merged field by field; a conflict
// keeps the local value, the server's beside it, and sends nothing until the user settles it.
std::optional<std::string> SyncRun::merge(const Deadline& entry, const SharedCopy* copy, const ServerTask& task)
{
    const TaskFields local = SharedFieldsOf(entry);
    const std::optional<TaskFields> base = copy ? std::optional(SharedFieldsOfText(copy->base)) : std::nullopt;
    const SharedMerge merged = MergeShared(local, base, task.fields);
    SharedStep step{entry.id, entry, SharedStep::Entry::Keep, {}, {}};
    if (merged.merged != local) {
        const Result<Deadline> written = SharedEntryOf(merged.merged, MemberName(task.href));
        if (!written.value) {
            unreadable_.push_back(written.failure);
            return std::nullopt;
        }
        step.entry = SharedStep::Entry::Write;
        step.written = *written.value;
        ++received_;
    }
    const std::string name = MemberName(task.href);
    if (!merged.conflicts.empty() || (copy && copy->state == "conflicto")) {
        noteConflicts(entry, merged.conflicts);
        step.copy = SharedCopy{entry.id, name, task.etag, SharedFieldsText(task.fields), task.text, "conflicto",
                               SharedFieldsText(task.fields), false};
    } else if (merged.merged != task.fields) {
        const Result<std::optional<SharedCopy>> written = write(entry.id, name, merged.merged, task.text, task.etag);
        if (!written.value)
            return written.failure;
        if (!*written.value)
            return std::nullopt;  // the next sync merges it again
        step.copy = **written.value;
    } else {
        step.copy = SharedCopy{entry.id, name, task.etag, SharedFieldsText(task.fields), task.text, "", "", false};
    }
    steps_.push_back(std::move(step));
    return std::nullopt;
}

std::optional<std::string> SyncRun::entry(const Deadline& entry)
{
    const auto found = copies_.find(entry.id);
    const SharedCopy* copy = found == copies_.end() ? nullptr : found->second;
    if (copy && copy->state == "borrado_en_servidor")
        return std::nullopt;  // until the user settles it
    if (copy && removedOnServer(*copy)) {
        SharedStep step{entry.id, entry, SharedStep::Entry::Keep, {}, *copy};
        if (entry.done) {  // done here and removed there: removed here too
            step.entry = SharedStep::Entry::Delete;
            step.copy.reset();
            ++deleted_;
        } else {  // kept, and marked for the user
            step.copy->state = "borrado_en_servidor";
            step.copy->etag.clear();
            ++markedDeleted_;
        }
        steps_.push_back(std::move(step));
        return std::nullopt;
    }
    if (const auto task = tasks_.find(entry.id); task != tasks_.end())
        return merge(entry, copy, task->second);
    if (copy && copy->state == "conflicto") {  // still to settle: said again
        noteConflicts(entry, MergeShared(SharedFieldsOf(entry), std::nullopt, SharedFieldsOfText(copy->base)).conflicts);
        return std::nullopt;
    }
    return send(entry, copy);
}

// A copy whose entry was removed here: removed from the server in the version last seen; where the
// server changed it meanwhile, the change comes back as an entry (nothing a colleague wrote is lost).
std::optional<std::string> SyncRun::removedHere(const SharedCopy& copy)
{
    if (const auto task = tasks_.find(copy.id); task != tasks_.end()) {
        arrived(task->second);
        return std::nullopt;
    }
    if (!copy.etag.empty() && !removedOnServer(copy) && copy.state.empty()) {
        const Outcome removed = CalDavModule()->remove(account_, MemberPath(account_, copy.name), copy.etag);
        if (!removed.ok && ChangedMeanwhile(removed.message)) {
            ++meanwhile_;
            return std::nullopt;
        }
        if (!removed.ok)
            return removed.message;
        ++sent_;
    }
    steps_.push_back({copy.id, std::nullopt, SharedStep::Entry::Keep, {}, std::nullopt});
    return std::nullopt;
}

// A task this register does not hold: added here as the server has it.
void SyncRun::arrived(const ServerTask& task)
{
    const Result<Deadline> entry = SharedEntryOf(task.fields, MemberName(task.href));
    if (!entry.value) {
        unreadable_.push_back(entry.failure);
        return;
    }
    steps_.push_back({task.fields.at("id"), std::nullopt, SharedStep::Entry::Write, *entry.value,
                      SharedCopy{task.fields.at("id"), MemberName(task.href), task.etag,
                                 SharedFieldsText(task.fields), task.text, "", "", false}});
    ++received_;
}

std::optional<std::string> SyncRun::run()
{
    std::set<std::string> here;
    for (const Deadline& e : shared_.entries) {
        here.insert(e.id);
        if (std::optional<std::string> failure = entry(e))
            return failure;
    }
    for (const SharedCopy& copy : shared_.copies)
        if (!here.contains(copy.id))
            if (std::optional<std::string> failure = removedHere(copy))
                return failure;
    for (const auto& [id, task] : tasks_)
        if (!here.contains(id) && !copies_.contains(id))
            arrived(task);
    return std::nullopt;
}

std::string SyncRun::summary(long skipped) const
{
    std::string told = "Sincronizado con " + account_.url + ": " + Count(sent_, "cambio enviado", "cambios enviados") +
                       ", " + Count(received_, "recibido", "recibidos") + ", " +
                       Count(deleted_, "borrado aquí", "borrados aquí") + ".";
    if (!conflicts_.empty()) {
        told += "\nEn conflicto (aquí se conservó lo suyo; «festivos vencimientos resolver N local|servidor»):";
        for (const std::string& conflict : conflicts_)
            told += "\n  " + conflict;
    }
    if (markedDeleted_ > 0)
        told += "\n" + Count(markedDeleted_, "vencimiento pendiente se borró", "vencimientos pendientes se borraron") +
                " en el servidor y se conservan aquí: «festivos vencimientos borrar N» lo acepta, «festivos "
                "vencimientos resolver N local» lo envía de nuevo.";
    if (meanwhile_ + skipped > 0)
        told += "\n" + Count(meanwhile_ + skipped, "cambio", "cambios") + " hecho mientras tanto se sincroniza la próxima vez.";
    return told;
}

}  // namespace

namespace {

Result<std::optional<std::string>> Setting(const char* key) { return DeadlineSetting(key); }

// The account the register is shared with, checked, and the module loaded; or why not.
Result<CalDavAccount> SharedAccount()
{
    const Result<std::optional<SharePlace>> place = SharedPlace();
    if (!place.value)
        return Result<CalDavAccount>::Failed(place.failure);
    if (!*place.value)
        return Result<CalDavAccount>::Failed("el registro no se comparte; «festivos vencimientos compartir URL» lo comparte");
    return ReadyCalDavAccount((*place.value)->url, (*place.value)->user);
}

// The steps done applied (with the token only where the sync went through) and the time recorded.
Result<std::string> Finish(const SyncRun& run, const std::optional<std::string>& failure)
{
    // The token advances only past what was all read: a task that could not be read is read again,
    // and said again, at each sync until its client mends or removes it.
    const Result<long> applied = ApplySharedSync(run.sync(!failure && run.unreadable().empty()));
    if (!applied.value)
        return Result<std::string>::Failed(applied.failure);
    if (failure)
        return Result<std::string>::Failed(*failure + "; lo hecho hasta ahí quedó guardado y la próxima sincronización sigue");
    if (const Outcome when = SetDeadlineSettings({{"compartir_ultima", LocalNow()}}); !when.ok)
        return Result<std::string>::Failed(when.message);
    if (!run.unreadable().empty()) {
        std::string why = "se sincronizó lo demás, pero no se pudo leer y no se tocó";
        for (const std::string& object : run.unreadable())
            why += (&object == &run.unreadable().front() ? ": " : "; ") + object;
        return Result<std::string>::Failed(why);
    }
    return Result<std::string>::Of(run.summary(*applied.value));
}

}  // namespace

namespace {

// What to say of a server's address given for the firm's collection: the calendars of tasks found
// there, one of which is the firm's.
std::string NotACollection(const std::string& url, const CalDavPlace& place)
{
    std::string found;
    for (const CalDavCalendar& calendar : place.calendars)
        if (calendar.tasks)
            found += (found.empty() ? "" : "; ") + (calendar.name.empty() ? "" : "«" + calendar.name + "» ") + calendar.url;
    return url + " es la dirección del servidor, no la de un calendario: " +
           (found.empty() ? "no tiene calendarios de tareas; cree el de la firma, compártalo y dé su dirección"
                          : "dé la del calendario de tareas de la firma, uno de estos: " + found);
}

}  // namespace

Result<std::optional<SharePlace>> SharedPlace()
{
    using Place = Result<std::optional<SharePlace>>;
    SharePlace place;
    for (const auto& [key, into] : {std::pair("compartir_url", &place.url), std::pair("compartir_usuario", &place.user),
                                    std::pair("compartir_ultima", &place.when)}) {
        const Result<std::optional<std::string>> read = Setting(key);
        if (!read.value)
            return Place::Failed(read.failure);
        *into = read.value->value_or("");
    }
    return Place::Of(place.url.empty() ? std::nullopt : std::optional(place));
}

Result<std::string> SyncRegister(bool acceptDeletions)
{
    using Told = Result<std::string>;
    const Result<CalDavAccount> account = SharedAccount();
    if (!account.value)
        return Told::Failed(account.failure);
    Result<SharedRegister> shared = ReadSharedRegister();
    if (!shared.value)
        return Told::Failed(shared.failure);
    Result<CalDavChanges> changes = CalDavModule()->changes(*account.value, shared.value->token);
    if (!changes.value)
        return Told::Failed(changes.failure);
    SyncRun run(*account.value, std::move(*shared.value), std::move(*changes.value));
    if (std::optional<std::string> failure = run.readServer())
        return Told::Failed(*failure);
    if (std::optional<std::string> refused = run.guard(acceptDeletions))
        return Told::Failed(*refused);
    const std::optional<std::string> failure = run.run();
    return Finish(run, failure);
}

Result<std::string> ShareRegister(const std::string& url, const std::string& user)
{
    using Told = Result<std::string>;
    const Result<std::optional<SharePlace>> place = SharedPlace();
    if (!place.value)
        return Told::Failed(place.failure);
    if (*place.value && (*place.value)->url != CalDavAccountOf(url, user).url)
        return Told::Failed("el registro ya se comparte con " + (*place.value)->url +
                            "; «festivos vencimientos compartir --quitar» primero");
    const Result<CalDavAccount> ready = ReadyCalDavAccount(url, user);
    if (!ready.value)
        return Told::Failed(ready.failure);
    const CalDavAccount& account = *ready.value;
    const Result<CalDavPlace> leads = CalDavModule()->locate(account);
    if (!leads.value)
        return Told::Failed(leads.failure);
    if (!leads.value->collection)
        return Told::Failed(NotACollection(account.url, *leads.value));
    if (const Result<std::vector<CalDavMember>> made = CalDavModule()->members(account, true); !made.value)
        return Told::Failed(made.failure);
    if (const Result<long> created = ApplySharedSync({{}, {}}); !created.value)  // a register to keep the place in
        return Told::Failed(created.failure);
    if (const Outcome set = SetDeadlineSettings({{"compartir_url", account.url}, {"compartir_usuario", user}}); !set.ok)
        return Told::Failed(set.message);
    return SyncRegisterWhenFree(false);
}

Result<std::string> StopSharing()
{
    const Result<std::optional<SharePlace>> place = SharedPlace();
    if (!place.value)
        return Result<std::string>::Failed(place.failure);
    if (!*place.value)
        return Result<std::string>::Of("El registro no se comparte.");
    if (const Outcome forgotten = ForgetSharedRegister(); !forgotten.ok)
        return Result<std::string>::Failed(forgotten.message);
    return Result<std::string>::Of("El registro ya no se comparte con " + (*place.value)->url +
                                   "; sus vencimientos siguen todos aquí y el servidor no se tocó.");
}

namespace {

// The step that settles an entry's copy: this register's version kept (sent at the next sync), or the
// server's taken.
Result<SharedStep> SettlingStep(const Deadline& entry, SharedCopy copy, bool keepLocal)
{
    SharedStep step{entry.id, entry, SharedStep::Entry::Keep, {}, std::nullopt};
    const bool removedThere = copy.state == "borrado_en_servidor";
    if (removedThere && !keepLocal) {
        step.entry = SharedStep::Entry::Delete;
        return Result<SharedStep>::Of(std::move(step));
    }
    if (!keepLocal) {  // the server's version, which the copy's base holds since the conflict
        const Result<Deadline> server = SharedEntryOf(SharedFieldsOfText(copy.base), copy.name);
        if (!server.value)
            return Result<SharedStep>::Failed(server.failure);
        step.entry = SharedStep::Entry::Write;
        step.written = *server.value;
    }
    copy.state.clear();
    copy.server.clear();
    copy.pending = keepLocal;
    step.copy = std::move(copy);
    return Result<SharedStep>::Of(std::move(step));
}

}  // namespace

Result<std::string> SettleShared(long number, bool keepLocal)
{
    using Told = Result<std::string>;
    const Result<SharedRegister> shared = ReadSharedRegister();
    if (!shared.value)
        return Told::Failed(shared.failure);
    const auto entry = std::find_if(shared.value->entries.begin(), shared.value->entries.end(),
                                    [number](const Deadline& e) { return e.number == number; });
    if (entry == shared.value->entries.end())
        return Told::Failed("no hay un vencimiento número " + std::to_string(number));
    const auto copy = std::find_if(shared.value->copies.begin(), shared.value->copies.end(),
                                   [&](const SharedCopy& c) { return c.id == entry->id && !c.state.empty(); });
    if (copy == shared.value->copies.end())
        return Told::Failed("el vencimiento " + std::to_string(number) + " no tiene nada que resolver");
    const Result<SharedStep> step = SettlingStep(*entry, *copy, keepLocal);
    if (!step.value)
        return Told::Failed(step.failure);
    const Result<long> applied = ApplySharedSync({{*step.value}, shared.value->token});
    if (!applied.value)
        return Told::Failed(applied.failure);
    if (*applied.value > 0)
        return Told::Failed("el vencimiento " + std::to_string(number) + " cambió mientras tanto; intente de nuevo");
    return Told::Of(keepLocal ? "Se conserva la versión de este registro; se envía en la próxima sincronización."
                              : "Se tomó la versión del servidor.");
}

std::string_view SyncStates::of(const std::string& id) const
{
    if (const auto found = byId.find(id); found != byId.end())
        return found->second;
    return shared ? "pendiente" : "local";
}

Result<SyncStates> ReadSyncStates()
{
    const Result<std::optional<std::string>> url = DeadlineSetting("compartir_url");
    if (!url.value)
        return Result<SyncStates>::Failed(url.failure);
    SyncStates states{url.value->has_value(), {}};
    if (!states.shared)
        return Result<SyncStates>::Of(std::move(states));
    const Result<std::vector<SharedCopy>> copies = SharedCopies();
    if (!copies.value)
        return Result<SyncStates>::Failed(copies.failure);
    for (const SharedCopy& copy : *copies.value)
        states.byId[copy.id] = !copy.state.empty() ? copy.state
                               : copy.pending || copy.etag.empty() ? "pendiente"
                                                                   : "sincronizado";
    return Result<SyncStates>::Of(std::move(states));
}

Result<OwnEntries> ReadOwnEntries()
{
    const Result<std::optional<OwnEntries>> own = SharedOwnEntries();
    if (!own.value)
        return Result<OwnEntries>::Failed(own.failure);
    if (!*own.value)
        return Result<OwnEntries>::Failed("--mios necesita saber quién es usted: «festivos vencimientos compartir URL "
                                          "--usuario U» comparte el registro con su usuario");
    return Result<OwnEntries>::Of(**own.value);
}

namespace {

// The sync's turn: a lock (flock) on a file beside the register, held by the one sync that runs and
// let go when its process ends, however it ends.
class SyncTurn {
public:
    SyncTurn() = default;
    SyncTurn(const SyncTurn&) = delete;
    SyncTurn& operator=(const SyncTurn&) = delete;
    ~SyncTurn()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    // Takes the turn, waiting for it where `wait`; whether it was taken.
    [[nodiscard]] bool take(bool wait)
    {
        const std::optional<std::string> path = DeadlinesPath();
        if (!path)
            return false;
        if (fd_ < 0)
            fd_ = open((*path + ".sincronizando").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        return fd_ >= 0 && flock(fd_, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0;
    }

private:
    int fd_ = -1;
};

}  // namespace

bool RegisterShared()
{
    const Result<std::optional<std::string>> url = DeadlineSetting("compartir_url");
    return url.value && url.value->has_value();
}

Result<std::string> SyncRegisterWhenFree(bool acceptDeletions)
{
    if (!RegisterShared())
        return Result<std::string>::Of("El registro no se comparte; no hay nada que sincronizar.");
    SyncTurn turn;
    if (!turn.take(true))
        return Result<std::string>::Failed("no se pudo tomar el turno de sincronizar junto al registro");
    return SyncRegister(acceptDeletions);
}

bool StartSyncInBackground()
{
    if (!RegisterShared())
        return false;
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
        return false;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {  // its own session, no terminal; the turn taken (or waited for) before the parent goes on
        setsid();
        const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
        for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            dup2(null, fd);
        close(ready[0]);
        SyncTurn turn;
        const bool now = turn.take(false);
        (void)!write(ready[1], now ? "1" : "0", 1);
        close(ready[1]);
        if (now || turn.take(true))
            (void)SyncRegister(false);
        _exit(0);
    }
    close(ready[1]);
    char taken = 0;
    const bool started = child > 0 && read(ready[0], &taken, 1) == 1;
    close(ready[0]);
    return started;
}
