// The register of deadlines: its path and its mark checked before the database's module is
// loaded, its reads (checked against this version's rules first) and its changes.
#include "Deadlines.h"

#include "Quoting.h"
#include "SpanishDates.h"
#include "UserFiles.h"
#include "Utf8.h"

#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdio>

namespace {

// Why the file at `path` is not a database this program may open: not a regular file (a folder,
// a link), or not marked as Ostaril's register in its header. Read without SQLite, which writes
// nothing, so that another program's file is never touched.
std::optional<std::string> NotOurs(const std::string& path)
{
    const std::string refused = Quoted(path) + " no es una base de datos de Ostaril; no se toca";
    struct stat status{};
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return refused;
    unsigned char header[100] = {};
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const ssize_t read = fd >= 0 ? pread(fd, header, sizeof header, 0) : -1;
    if (fd >= 0)
        close(fd);
    const auto at = [&header](int offset) {  // a big-endian number of the header
        return int(unsigned(header[offset]) << 24 | unsigned(header[offset + 1]) << 16 |
                   unsigned(header[offset + 2]) << 8 | unsigned(header[offset + 3]));
    };
    if (read != sizeof header || std::string_view(reinterpret_cast<char*>(header), 16) != std::string_view("SQLite format 3\0", 16) ||
        at(68) != DeadlineDatabaseId)
        return refused;
    return std::nullopt;
}

const DeadlineStore* Store()
{
    static const DeadlineStore* const store = [] {
        const auto find = LoadModuleFunction<decltype(&ostaril_deadline_store)>(DeadlineModuleFile,
                                                                                "ostaril_deadline_store");
        return find ? find() : nullptr;
    }();
    return store;
}

// The path of a register that exists and is Ostaril's (or, `creating`, of none yet, its folder
// made), and the store; or why not.
struct Register {
    std::string path;
    const DeadlineStore* store;
};
Result<Register> OpenRegister(bool creating)
{
    const std::optional<std::string> path = DeadlinesPath();
    if (!path)
        return Result<Register>::Failed(NoFolderMessage());
    if (!PathExists(*path) && !creating)
        return Result<Register>::Failed("todavía no hay vencimientos guardados; «festivos vencimientos agregar» guarda "
                                        "el primero");
    if (!PathExists(*path)) {  // Ostaril's own folder, closed to others before the register goes in it
        const std::string folder = path->substr(0, path->rfind('/'));
        if (Outcome folders = MakeFolders(folder); !folders.ok)
            return Result<Register>::Failed(folders.message);
        struct stat status{};
        if (lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))  // not through a link
            chmod(folder.c_str(), 0700);
    } else if (const std::optional<std::string> why = NotOurs(*path)) {
        return Result<Register>::Failed(*why);
    }
    if (Store() == nullptr)
        return Result<Register>::Failed("no se encontró el módulo de los vencimientos (" +
                                        std::string(DeadlineModuleFile) + ")");
    return Result<Register>::Of({*path, Store()});
}

template <typename T, typename Call>
Result<T> WithRegister(bool creating, Call call)
{
    const Result<Register> opened = OpenRegister(creating);
    if (!opened.value)
        return Result<T>::Failed(opened.failure);
    return call(*opened.value);
}

// The entries' deadlines checked against this version's rules, where the register was last checked
// under others: each entry (done ones too: one may be reopened) computed again from what was asked,
// the ones that differ marked, and the rules recorded.
Outcome CheckAgainstRules(const Register& r, const std::string& rules)
{
    const Result<StoredDeadlines> all = r.store->list(r.path);
    if (!all.value)
        return Outcome::Failed(all.failure);
    RulesCheck check{rules, {}};
    for (const Deadline& entry : all.value->entries) {
        const std::optional<CivilDate> now = RecomputedDeadline(entry);
        if (now != entry.nowDue)
            check.nowDue.emplace_back(entry.number, now);
    }
    return r.store->recordCheck(r.path, check);
}

// The entries `read` gives; read again after a check against the rules where the register was
// last checked under others.
template <typename Read>
Result<DeadlinesRead> CheckedRead(Read read)
{
    if (!HasDeadlineRegister())
        return Result<DeadlinesRead>::Of({});
    return WithRegister<DeadlinesRead>(false, [&](const Register& r) {
        Result<StoredDeadlines> stored = read(r);
        if (!stored.value)
            return Result<DeadlinesRead>::Failed(stored.failure);
        const std::string rules = DeadlineRulesFingerprint();
        if (stored.value->rules == rules)
            return Result<DeadlinesRead>::Of({std::move(stored.value->entries), false, stored.value->remindersOn});
        if (const Outcome checked = CheckAgainstRules(r, rules); !checked.ok)
            return Result<DeadlinesRead>::Failed(checked.message);
        stored = read(r);
        if (!stored.value)
            return Result<DeadlinesRead>::Failed(stored.failure);
        return Result<DeadlinesRead>::Of({std::move(stored.value->entries), true, stored.value->remindersOn});
    });
}

// The entries marked on a day from `first` to `last`, soonest first.
void KeepSoonestWithin(std::vector<Deadline>& entries, CivilDate first, CivilDate last)
{
    std::erase_if(entries, [&](const Deadline& e) {
        const std::vector<CivilDate> days = MarkedDays(e);
        return std::none_of(days.begin(), days.end(), [&](CivilDate day) { return first <= day && day <= last; });
    });
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Deadline& a, const Deadline& b) { return ShownDeadline(a) < ShownDeadline(b); });
}

}  // namespace

Result<DeadlinesRead> ReadDeadlines()
{
    return CheckedRead([](const Register& r) { return r.store->list(r.path); });
}

Outcome VisitDeadlines(const std::function<void(const DeadlineListing&)>& visit)
{
    if (!HasDeadlineRegister())
        return Outcome::Done();
    const Result<bool> visited = WithRegister<bool>(false, [&](const Register& r) {
        const std::string rules = DeadlineRulesFingerprint();
        const Result<bool> first = r.store->visit(r.path, rules, visit);
        if (!first.value || *first.value)
            return first;
        if (const Outcome checked = CheckAgainstRules(r, rules); !checked.ok)
            return Result<bool>::Failed(checked.message);
        return r.store->visit(r.path, {}, visit);  // checked now, whatever another version did since
    });
    return visited.value ? Outcome::Done() : Outcome::Failed(visited.failure);
}

namespace {

// What a file is and was last changed: device, inode, size, time of change; zeros for none.
void StampFile(const std::string& path, std::int64_t* into)
{
    struct stat status{};
    if (stat(path.c_str(), &status) == 0) {
        into[0] = std::int64_t(status.st_dev), into[1] = std::int64_t(status.st_ino);
        into[2] = status.st_size, into[3] = status.st_mtim.tv_sec, into[4] = status.st_mtim.tv_nsec;
    }
}

// The register's file and its log as they are now.
std::array<std::int64_t, 10> RegisterStamp()
{
    std::array<std::int64_t, 10> stamp{};
    if (const std::optional<std::string> path = DeadlinesPath()) {
        StampFile(*path, &stamp[0]);
        StampFile(*path + "-wal", &stamp[5]);
    }
    return stamp;
}

}  // namespace

bool DeadlineReader::changedSinceRead() const
{
    return RegisterStamp() != stamp_;
}

Outcome DeadlineReader::readMonths(CivilDate first, CivilDate last)
{
    const Stamp stamp = RegisterStamp();
    if (stamp != stamp_ || months_.size() > 120)  // changed, or long stepped through
        months_.clear();
    stamp_ = stamp;  // as it was before the read: a change made during it is read next time
    const long from = MonthIndex(first), to = MonthIndex(last);
    bool allRead = true;
    for (long index = from; allRead && index <= to; ++index)
        allRead = months_.contains(index);
    if (allRead)
        return Outcome::Done();
    // Half a year either side read with them, in the same read: the next steps find their months
    // read. Only the months not read yet at either end.
    constexpr long Ahead = 6, FirstMonth = MonthIndex(FirstDate), LastMonth = MonthIndex(LastDate);
    long missing = std::max(FirstMonth, from - Ahead), end = std::min(LastMonth, to + Ahead);
    while (missing <= end && months_.contains(missing))
        ++missing;
    while (end >= missing && months_.contains(end))
        --end;
    const CivilDate start = FirstOfMonthAfter({0, 1, 1}, missing), stop = FirstOfMonthAfter({0, 1, 1}, end);
    const CivilDate through{stop.year, stop.month, MonthLength(stop.year, stop.month)};
    Result<DeadlinesRead> read =
        CheckedRead([&](const Register& r) { return r.store->between(r.path, start, through); });
    if (!read.value) {
        stamp_ = {};  // read again at the next step
        return Outcome::Failed(read.failure);
    }
    KeepSoonestWithin(read.value->entries, start, through);
    for (long index = missing; index <= end; ++index)
        months_[index].clear();  // each month read, those without entries too
    for (const Deadline& entry : read.value->entries) {
        std::vector<long> months;  // each month it is marked in, once
        for (const CivilDate day : MarkedDays(entry))
            if (const long index = MonthIndex(day); index >= missing && index <= end &&
                std::find(months.begin(), months.end(), index) == months.end())
                months.push_back(index);
        for (const long index : months)
            months_[index].push_back(entry);
    }
    return Outcome::Done();
}

const std::vector<Deadline>& DeadlineReader::dueIn(int year, int month) const
{
    static const std::vector<Deadline> none;
    const auto found = months_.find(MonthIndex({year, month, 1}));
    return found != months_.end() ? found->second : none;
}

Result<DeadlinesRead> ReadRemindableDeadlines(CivilDate today)
{
    const long horizon = std::min(DayNumber(today) + ReminderHorizonDays, DayNumber(LastDate));
    Result<DeadlinesRead> read =
        CheckedRead([&](const Register& r) { return r.store->remindable(r.path, DateOfDayNumber(horizon)); });
    const Result<std::optional<OwnEntries>> own = read.value ? SharedOwnEntries() : Result<std::optional<OwnEntries>>::Of({});
    if (!own.value)
        return Result<DeadlinesRead>::Failed(own.failure);
    if (*own.value)  // a colleague's deadlines are reminded on the colleague's desktop
        std::erase_if(read.value->entries, [&](const Deadline& e) { return !(*own.value)->keeps(e.responsible); });
    return read;
}

Result<bool> DeadlineRemindersOn()
{
    if (!HasDeadlineRegister())
        return Result<bool>::Of(true);
    return WithRegister<bool>(false, [](const Register& r) { return r.store->remindersOn(r.path); });
}

Outcome SetDeadlineRemindersOn(bool on)
{
    const Result<bool> done = WithRegister<bool>(false, [on](const Register& r) {
        const Outcome set = r.store->setRemindersOn(r.path, on);
        return set.ok ? Result<bool>::Of(true) : Result<bool>::Failed(set.message);
    });
    return done.value ? Outcome::Done() : Outcome::Failed(done.failure);
}

Result<Deadline> AddDeadline(Deadline entry)
{
    if (entry.id.empty()) {
        const Result<std::string> id = NewDeadlineId();
        if (!id.value)
            return Result<Deadline>::Failed(id.failure);
        entry.id = *id.value;
    }
    return WithRegister<Deadline>(true, [&entry](const Register& r) { return r.store->add(r.path, entry); });
}

// A reopened entry is checked against this version's rules again: what it shows and reminds by is
// never a date the rules no longer give, whatever checked it before.
Result<Deadline> SetDeadlineDone(long number, bool done)
{
    return WithRegister<Deadline>(false, [=](const Register& r) {
        Result<Deadline> changed = r.store->setDone(r.path, number, done);
        if (!changed.value || done)
            return changed;
        const std::optional<CivilDate> now = RecomputedDeadline(*changed.value);
        if (now == changed.value->nowDue)
            return changed;
        if (const Outcome checked = r.store->recordCheck(r.path, {{}, {{number, now}}}); !checked.ok)
            return Result<Deadline>::Failed(checked.message);
        changed.value->nowDue = now;
        return changed;
    });
}

Result<ChangedDeadline> ChangeDeadline(long number, const DeadlineChange& change)
{
    return WithRegister<ChangedDeadline>(false, [&](const Register& r) {
        Deadline before;
        const Result<Deadline> after = r.store->change(r.path, number, [&](const Deadline& stored) {
            before = stored;
            return Changed(stored, change);
        });
        if (!after.value)
            return Result<ChangedDeadline>::Failed(after.failure);
        return Result<ChangedDeadline>::Of({std::move(before), *after.value});
    });
}

Result<Deadline> DeleteDeadline(long number)
{
    return WithRegister<Deadline>(false, [=](const Register& r) { return r.store->remove(r.path, number); });
}

Result<long> ImportDeadlines(std::vector<Deadline> entries)
{
    for (Deadline& entry : entries) {
        if (entry.id.empty()) {
            const Result<std::string> id = NewDeadlineId();
            if (!id.value)
                return Result<long>::Failed(id.failure);
            entry.id = *id.value;
        }
        entry.nowDue = RecomputedDeadline(entry);
    }
    return WithRegister<long>(true, [&entries](const Register& r) { return r.store->import(r.path, entries); });
}

Outcome MarkDeadlineReminders(const std::vector<ReminderMark>& marks)
{
    const Result<bool> done = WithRegister<bool>(false, [&marks](const Register& r) {
        const Outcome marked = r.store->mark(r.path, marks);
        return marked.ok ? Result<bool>::Of(true) : Result<bool>::Failed(marked.message);
    });
    return done.value ? Outcome::Done() : Outcome::Failed(done.failure);
}

Result<std::optional<std::string>> DeadlineSetting(const std::string& key)
{
    if (!HasDeadlineRegister())
        return Result<std::optional<std::string>>::Of(std::nullopt);
    return WithRegister<std::optional<std::string>>(false, [&key](const Register& r) { return r.store->setting(r.path, key); });
}

Outcome SetDeadlineSettings(const DeadlineSettings& settings)
{
    const Result<bool> done = WithRegister<bool>(false, [&settings](const Register& r) {
        const Outcome set = r.store->setSettings(r.path, settings);
        return set.ok ? Result<bool>::Of(true) : Result<bool>::Failed(set.message);
    });
    return done.value ? Outcome::Done() : Outcome::Failed(done.failure);
}

Result<SharedRegister> ReadSharedRegister()
{
    if (!HasDeadlineRegister())
        return Result<SharedRegister>::Of({});
    return WithRegister<SharedRegister>(false, [](const Register& r) { return r.store->shared(r.path); });
}

Result<long> ApplySharedSync(const SharedSync& sync)
{
    return WithRegister<long>(true, [&sync](const Register& r) { return r.store->applyShared(r.path, sync); });
}

Outcome ForgetSharedRegister()
{
    const Result<bool> done = WithRegister<bool>(false, [](const Register& r) {
        const Outcome forgotten = r.store->forgetShared(r.path);
        return forgotten.ok ? Result<bool>::Of(true) : Result<bool>::Failed(forgotten.message);
    });
    return done.value ? Outcome::Done() : Outcome::Failed(done.failure);
}

Result<std::vector<SharedCopy>> SharedCopies()
{
    if (!HasDeadlineRegister())
        return Result<std::vector<SharedCopy>>::Of({});
    return WithRegister<std::vector<SharedCopy>>(false, [](const Register& r) { return r.store->copies(r.path); });
}

Result<std::optional<OwnEntries>> SharedOwnEntries()
{
    using Own = Result<std::optional<OwnEntries>>;
    const Result<std::optional<std::string>> url = DeadlineSetting("compartir_url"), user = DeadlineSetting("compartir_usuario");
    if (!url.value || !user.value)
        return Own::Failed(!url.value ? url.failure : user.failure);
    if (!*url.value || user.value->value_or("").empty())
        return Own::Of(std::nullopt);
    return Own::Of(OwnEntries{**user.value});
}

std::string DefaultResponsible()
{
    const Result<std::optional<OwnEntries>> own = SharedOwnEntries();
    return own.value && *own.value ? (*own.value)->user : std::string();
}
