// The register's module: the entries in SQLite through SQLiteCpp, with statements bound, a
// write-ahead log, one transaction per change and the schema's version in user_version.
#include "DeadlineStore.h"

#include "Quoting.h"
#include "SpanishDates.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <tuple>
#include <unordered_map>

namespace {

constexpr int BusyMilliseconds = 10'000;  // another writer's transaction is a few milliseconds

// The schema, one step per version: the database at version n runs steps n.. in one transaction.
const std::array<const char*, DeadlineSchemaVersion> SchemaSteps{{
    "CREATE TABLE vencimientos ("
    " numero INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, asunto TEXT NOT NULL,"
    " radicado TEXT NOT NULL, despacho TEXT NOT NULL, nota TEXT NOT NULL,"
    " desde TEXT NOT NULL, termino INTEGER, unidad TEXT NOT NULL, notificacion TEXT NOT NULL,"
    " sabados INTEGER NOT NULL, judicial INTEGER NOT NULL,"
    " vence TEXT NOT NULL, corre_desde TEXT, vence_ahora TEXT, cumplido INTEGER NOT NULL DEFAULT 0,"
    " avisado TEXT, cambio_avisado TEXT);"
    "CREATE INDEX vencimientos_por_fecha ON vencimientos (vence);"
    "CREATE INDEX vencimientos_cambiados ON vencimientos (vence_ahora) WHERE vence_ahora IS NOT NULL;"
    "CREATE INDEX vencimientos_por_avisar ON vencimientos (vence) WHERE cumplido = 0 AND (avisado IS NULL OR avisado < vence);"
    "CREATE TABLE ajustes (clave TEXT PRIMARY KEY, valor TEXT NOT NULL);"
    "CREATE TABLE cierres (numero INTEGER NOT NULL REFERENCES vencimientos ON DELETE CASCADE,"
    " desde TEXT NOT NULL, hasta TEXT NOT NULL, nombre TEXT NOT NULL);"
    "CREATE INDEX cierres_por_vencimiento ON cierres (numero);",
    // 2: who answers for an entry.
    "ALTER TABLE vencimientos ADD COLUMN responsable TEXT NOT NULL DEFAULT '';",
    // 3: each entry's copy in a shared collection, marked pending by every change of what it shares.
    "CREATE TABLE compartidos (id TEXT PRIMARY KEY, nombre TEXT NOT NULL, etag TEXT NOT NULL, base TEXT NOT NULL,"
    " objeto TEXT NOT NULL, estado TEXT NOT NULL DEFAULT '', servidor TEXT NOT NULL DEFAULT '',"
    " pendiente INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;"
    "CREATE TRIGGER compartido_cambiado AFTER UPDATE ON vencimientos WHEN OLD.asunto IS NOT NEW.asunto OR"
    " OLD.radicado IS NOT NEW.radicado OR OLD.despacho IS NOT NEW.despacho OR OLD.nota IS NOT NEW.nota OR"
    " OLD.responsable IS NOT NEW.responsable OR OLD.desde IS NOT NEW.desde OR OLD.termino IS NOT NEW.termino OR"
    " OLD.unidad IS NOT NEW.unidad OR OLD.notificacion IS NOT NEW.notificacion OR OLD.sabados IS NOT NEW.sabados OR"
    " OLD.judicial IS NOT NEW.judicial OR OLD.vence IS NOT NEW.vence OR OLD.cumplido IS NOT NEW.cumplido"
    " BEGIN UPDATE compartidos SET pendiente = 1 WHERE id = NEW.id; END;"
    "CREATE TRIGGER compartido_borrado AFTER DELETE ON vencimientos"
    " BEGIN UPDATE compartidos SET pendiente = 1 WHERE id = OLD.id; END;"
    "CREATE TRIGGER compartido_cierre_nuevo AFTER INSERT ON cierres BEGIN UPDATE compartidos SET pendiente = 1"
    " WHERE id = (SELECT id FROM vencimientos WHERE numero = NEW.numero); END;"
    "CREATE TRIGGER compartido_cierre_quitado AFTER DELETE ON cierres BEGIN UPDATE compartidos SET pendiente = 1"
    " WHERE id = (SELECT id FROM vencimientos WHERE numero = OLD.numero); END;",
}};

constexpr std::array<const char*, 4> UnitWords{"dias", "meses", "años", "calendario"};
constexpr std::array<const char*, 3> NoticeWords{"dia", "correo", "aviso"};

// SQLite's failure in the words a user reads: what it means for their data.
std::string Why(const SQLite::Exception& error, const std::string& path)
{
    switch (error.getErrorCode() & 0xff) {
    case SQLITE_FULL: return "el disco está lleno; no se guardó nada y los vencimientos anteriores siguen intactos";
    case SQLITE_BUSY: case SQLITE_LOCKED:
        return "otro programa tiene ocupada la base de datos " + Quoted(path) + "; no se guardó nada, intente de nuevo";
    case SQLITE_READONLY: case SQLITE_CANTOPEN: case SQLITE_PERM:
        return "no se puede escribir en " + Quoted(path) + " (sin permiso, o en un disco de solo lectura); no se "
               "guardó nada y los vencimientos anteriores siguen intactos";
    case SQLITE_IOERR:
        return "el disco falló al escribir " + Quoted(path) + "; no se guardó nada y los vencimientos anteriores "
               "siguen intactos";
    case SQLITE_NOTADB: case SQLITE_CORRUPT:
        return Quoted(path) + " está dañada o no es una base de datos de Ostaril; no se toca";
    default: return "la base de datos " + Quoted(path) + " no respondió: " + error.what();
    }
}

// A database this program must not write: another program's, or a newer version's.
struct NotOurs {
    std::string why;
};

void BindDate(SQLite::Statement& statement, const char* name, const std::optional<CivilDate>& date)
{
    if (date)
        statement.bind(name, IsoDate(*date));
    else
        statement.bind(name);
}

enum class Use { Read, Change };

// Brings an older schema to this version, as a change of its own: with foreign keys off (a table
// rebuilt the way SQLite documents would otherwise take every closure with it), under the write
// lock taken first and the version read again under it (another process may have migrated
// meanwhile), the keys checked before it commits. A read-only register says it cannot be written.
void Migrate(SQLite::Database& db)
{
    db.exec("PRAGMA foreign_keys = OFF");
    SQLite::Transaction migration(db, SQLite::TransactionBehavior::IMMEDIATE);
    int version = 0;
    {
        SQLite::Statement read(db, "PRAGMA user_version");
        if (read.executeStep())
            version = read.getColumn(0).getInt();
    }
    for (int step = version; step < DeadlineSchemaVersion; ++step)
        db.exec(SchemaSteps[std::size_t(step)]);
    SQLite::Statement keys(db, "PRAGMA foreign_key_check");
    if (keys.executeStep())
        throw SQLite::Exception("foreign_key_check", SQLITE_CORRUPT);
    db.exec("PRAGMA user_version = " + std::to_string(DeadlineSchemaVersion));
    migration.commit();
}

// The database opened for a change or a read: the busy timeout set, for a change foreign keys and
// full syncs too, its schema brought to this version first (for a read too: a migration is a change
// of its own). One of a newer version is not written to.
SQLite::Database Open(const std::string& path, Use use = Use::Change)
{
    // Page cache taken page by page as a read needs it, not a block set up at once: a short read
    // touches a few pages, not a hundred kilobytes. Set before SQLite's first use in the process.
    [[maybe_unused]] static const int pageCache = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_NOFOLLOW | SQLite::OPEN_NOMUTEX, BusyMilliseconds);
    int id = 0, version = 0;
    {
        SQLite::Statement format(db, "SELECT application_id, user_version FROM pragma_application_id, pragma_user_version");
        if (format.executeStep())
            id = format.getColumn(0).getInt(), version = format.getColumn(1).getInt();
    }
    if (id != DeadlineDatabaseId)
        throw NotOurs{Quoted(path) + " no es una base de datos de Ostaril; no se toca"};
    if (version > DeadlineSchemaVersion)
        throw NotOurs{Quoted(path) + " es de una versión más nueva de Ostaril (esquema " + std::to_string(version) +
                      "); esta no la modifica: actualice Ostaril"};
    if (use == Use::Change || version < DeadlineSchemaVersion)
        db.exec("PRAGMA synchronous = FULL");  // what a write needs
    if (version < DeadlineSchemaVersion)
        Migrate(db);
    if (use == Use::Change)
        db.exec("PRAGMA foreign_keys = ON");
    return db;
}

void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// The temporary name a process makes the database under: the register's, ".nuevo." and its number.
std::string TemporaryName(const std::string& path, pid_t process)
{
    return path + ".nuevo." + std::to_string(process);
}

// What a creation killed before it finished left: a temporary database (and its log) of a process
// that no longer runs. A live process's is its creation under way, and stays.
void RemoveLeftCreations(const std::string& path)
{
    const std::string folder = path.substr(0, path.rfind('/')), prefix = path.substr(path.rfind('/') + 1) + ".nuevo.";
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!name.starts_with(prefix))
            continue;
        const std::string number = name.substr(prefix.size(), name.find('-', prefix.size()) - prefix.size());
        char* end = nullptr;
        const long process = std::strtol(number.c_str(), &end, 10);
        if (!number.empty() && *end == '\0' && process > 0 && kill(pid_t(process), 0) != 0 && errno == ESRCH)
            unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
}

// Makes the database where there is none: under a temporary name in its folder, marked, with its
// schema and its write-ahead log set, then linked to its name, which fails harmlessly where
// another process made it first. A crash leaves no half-made database under the name, and what it
// leaves under the temporary one the next add or import removes.
void Create(const std::string& path)
{
    const std::string temporary = TemporaryName(path, getpid());
    unlink(temporary.c_str());  // this process's own, left by nothing alive
    const int fd = open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw SQLite::Exception("open", SQLITE_CANTOPEN);
    close(fd);
    try {
        {
            SQLite::Database db(temporary, SQLite::OPEN_READWRITE);
            db.exec("PRAGMA application_id = " + std::to_string(DeadlineDatabaseId));
            SQLite::Transaction schema(db);
            for (const char* step : SchemaSteps)
                db.exec(step);
            db.exec("PRAGMA user_version = " + std::to_string(DeadlineSchemaVersion));
            schema.commit();
            db.exec("PRAGMA journal_mode = WAL");  // in the file before it has its name
        }
        const int made = link(temporary.c_str(), path.c_str());
        const int error = errno;
        unlink(temporary.c_str());
        if (made != 0 && error != EEXIST)
            throw SQLite::Exception("link", SQLITE_CANTOPEN);
        SyncFolder(path.substr(0, path.rfind('/')));  // the new name survives a power cut
    } catch (...) {
        unlink(temporary.c_str());
        throw;
    }
}

template <typename Words>
int IndexOf(const Words& words, std::string_view word)
{
    for (std::size_t i = 0; i < words.size(); ++i)
        if (word == words[i])
            return int(i);
    return 0;
}

// A query read row by row on SQLite's own statement: the register's reads go over every entry,
// and a SQLiteCpp column costs a shared pointer and a copy per value. Fails as SQLiteCpp does.
class Rows {
public:
    Rows(SQLite::Database& db, const std::string& sql) : db_(db.getHandle())
    {
        Check(sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &statement_, nullptr));
    }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    ~Rows() { sqlite3_finalize(statement_); }

    void bind(const char* name, std::int64_t value)
    {
        Check(sqlite3_bind_int64(statement_, sqlite3_bind_parameter_index(statement_, name), value));
    }
    void bind(const char* name, const std::string& text)
    {
        Check(sqlite3_bind_text(statement_, sqlite3_bind_parameter_index(statement_, name), text.data(),
                                int(text.size()), SQLITE_TRANSIENT));
    }
    [[nodiscard]] bool next()
    {
        const int step = sqlite3_step(statement_);
        if (step != SQLITE_ROW && step != SQLITE_DONE)
            Check(step);
        return step == SQLITE_ROW;
    }
    [[nodiscard]] std::int64_t number(int column) const { return sqlite3_column_int64(statement_, column); }
    [[nodiscard]] bool null(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
    [[nodiscard]] std::string_view text(int column) const
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return bytes ? std::string_view(bytes, std::size_t(sqlite3_column_bytes(statement_, column))) : "";
    }
    // A date column: nothing where it is empty; a text that is no date is a damaged register.
    [[nodiscard]] std::optional<CivilDate> date(int column) const
    {
        if (null(column))
            return std::nullopt;
        const std::optional<CivilDate> date = IsoDateOf(text(column));
        if (!date)
            throw SQLite::Exception("una fecha dañada", SQLITE_CORRUPT);
        return date;
    }
    // A date column that every row has.
    [[nodiscard]] CivilDate requiredDate(int column) const
    {
        const std::optional<CivilDate> date = this->date(column);
        if (!date)
            throw SQLite::Exception("una fecha que falta", SQLITE_CORRUPT);
        return *date;
    }

private:
    void Check(int code) const
    {
        if (code != SQLITE_OK)
            throw SQLite::Exception(db_, code);
    }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

const char* const EntryColumns =
    "numero, id, asunto, radicado, despacho, nota, desde, termino, unidad, notificacion, sabados, judicial, vence,"
    " corre_desde, cumplido, avisado, cambio_avisado, vence_ahora, responsable";

// What was asked, from the six columns desde, termino, unidad, notificacion, sabados, judicial that
// start at `first`; the closures are read apart.
DeadlineTerm TermOf(const Rows& row, int first)
{
    DeadlineTerm term;
    term.from = row.requiredDate(first);
    if (!row.null(first + 1))
        term.amount = row.number(first + 1);
    term.unit = TermUnit(IndexOf(UnitWords, row.text(first + 2)));
    term.notice = NoticeBy(IndexOf(NoticeWords, row.text(first + 3)));
    term.saturdays = row.number(first + 4) != 0 ? Saturdays::Work : Saturdays::Rest;
    term.judicial = row.number(first + 5) != 0;
    return term;
}

Deadline EntryOf(const Rows& row)
{
    Deadline entry;
    entry.number = row.number(0);
    entry.id = row.text(1);
    entry.subject = row.text(2);
    entry.caseNumber = row.text(3);
    entry.office = row.text(4);
    entry.note = row.text(5);
    entry.term = TermOf(row, 6);
    entry.due = row.requiredDate(12);
    entry.runsFrom = row.date(13);
    entry.done = row.number(14) != 0;
    entry.reminded = row.date(15);
    entry.changeTold = row.date(16);
    entry.nowDue = row.date(17);
    entry.responsible = row.text(18);
    return entry;
}

// The entries' closures by their number; none read where no entry has any.
std::unordered_map<long, std::vector<NamedClosure>> ClosuresByNumber(SQLite::Database& db)
{
    std::unordered_map<long, std::vector<NamedClosure>> closures;
    if (db.execAndGet("SELECT NOT EXISTS (SELECT 1 FROM cierres)").getInt() != 0)
        return closures;
    Rows rows(db, "SELECT numero, desde, hasta, nombre FROM cierres ORDER BY numero, rowid");
    while (rows.next())
        closures[long(rows.number(0))].push_back(
            {{rows.requiredDate(1), rows.requiredDate(2)}, std::string(rows.text(3))});
    return closures;
}

// Adds their closures to the entries.
void ReadClosures(SQLite::Database& db, std::vector<Deadline>& entries)
{
    if (entries.empty())
        return;
    auto closures = ClosuresByNumber(db);
    if (closures.empty())
        return;
    for (Deadline& entry : entries)
        if (const auto found = closures.find(entry.number); found != closures.end())
            entry.term.closures = std::move(found->second);
}

// The entries a WHERE clause selects (bound to :numero or :hasta where it names them), with their
// closures: the whole register by number (a scan in the table's order), a part soonest first.
std::vector<Deadline> Select(SQLite::Database& db, const std::string& where, std::optional<long> number = {},
                             std::optional<CivilDate> horizon = {})
{
    std::vector<Deadline> entries;
    const bool whole = where.empty();
    if (whole)  // room for it at once
        entries.reserve(std::size_t(db.execAndGet("SELECT count(*) FROM vencimientos").getInt64()));
    Rows query(db, std::string("SELECT ") + EntryColumns + " FROM vencimientos " + where +
                       (whole ? " ORDER BY numero" : " ORDER BY vence, numero"));
    if (number)
        query.bind(":numero", static_cast<std::int64_t>(*number));
    if (horizon)
        query.bind(":hasta", IsoDate(*horizon));
    while (query.next())
        entries.push_back(EntryOf(query));
    ReadClosures(db, entries);
    return entries;
}

// Binds an entry's texts, term and deadlines to the parameters named as their columns.
void BindTextsAndTerm(SQLite::Statement& statement, const Deadline& entry)
{
    statement.bind(":asunto", entry.subject);
    statement.bind(":radicado", entry.caseNumber);
    statement.bind(":despacho", entry.office);
    statement.bind(":nota", entry.note);
    statement.bind(":responsable", entry.responsible);
    statement.bind(":desde", IsoDate(entry.term.from));
    if (entry.term.amount)
        statement.bind(":termino", static_cast<std::int64_t>(*entry.term.amount));
    statement.bind(":unidad", UnitWords[std::size_t(entry.term.unit)]);
    statement.bind(":notificacion", NoticeWords[std::size_t(entry.term.notice)]);
    statement.bind(":sabados", entry.term.saturdays == Saturdays::Work ? 1 : 0);
    statement.bind(":judicial", entry.term.judicial ? 1 : 0);
    statement.bind(":vence", IsoDate(entry.due));
    BindDate(statement, ":corre_desde", entry.runsFrom);
    BindDate(statement, ":vence_ahora", entry.nowDue);
}

void InsertClosures(SQLite::Database& db, long number, const std::vector<NamedClosure>& closures)
{
    SQLite::Statement closure(db, "INSERT INTO cierres (numero, desde, hasta, nombre) VALUES (?, ?, ?, ?)");
    for (const NamedClosure& c : closures) {
        closure.bind(1, static_cast<std::int64_t>(number));
        closure.bind(2, IsoDate(c.days.first));
        closure.bind(3, IsoDate(c.days.last));
        closure.bind(4, c.name);
        closure.exec();
        closure.reset();
    }
}

// Inserts an entry and its closures; its number is the database's.
long Insert(SQLite::Database& db, const Deadline& entry)
{
    SQLite::Statement insert(db, "INSERT INTO vencimientos (id, asunto, radicado, despacho, nota, responsable, desde,"
                                 " termino, unidad, notificacion, sabados, judicial, vence, corre_desde, vence_ahora,"
                                 " cumplido) VALUES (:id, :asunto, :radicado, :despacho, :nota, :responsable, :desde,"
                                 " :termino, :unidad, :notificacion, :sabados, :judicial, :vence, :corre_desde,"
                                 " :vence_ahora, :cumplido)");
    insert.bind(":id", entry.id);
    BindTextsAndTerm(insert, entry);
    insert.bind(":cumplido", entry.done ? 1 : 0);
    insert.exec();
    const long number = static_cast<long>(db.getLastInsertRowid());
    InsertClosures(db, number, entry.term.closures);
    return number;
}

// Writes over an entry all that `change` may change: its texts, its term and deadline, the rules'
// date, its reminders' state and its closures.
void Rewrite(SQLite::Database& db, const Deadline& entry)
{
    SQLite::Statement update(db, "UPDATE vencimientos SET asunto = :asunto, radicado = :radicado, despacho = :despacho,"
                                 " nota = :nota, responsable = :responsable, desde = :desde, termino = :termino,"
                                 " unidad = :unidad, notificacion = :notificacion, sabados = :sabados,"
                                 " judicial = :judicial, vence = :vence,"
                                 " corre_desde = :corre_desde, vence_ahora = :vence_ahora, avisado = :avisado,"
                                 " cambio_avisado = :cambio WHERE numero = :numero");
    BindTextsAndTerm(update, entry);
    BindDate(update, ":avisado", entry.reminded);
    BindDate(update, ":cambio", entry.changeTold);
    update.bind(":numero", static_cast<std::int64_t>(entry.number));
    update.exec();
    SQLite::Statement remove(db, "DELETE FROM cierres WHERE numero = ?");
    remove.bind(1, static_cast<std::int64_t>(entry.number));
    remove.exec();
    InsertClosures(db, entry.number, entry.term.closures);
}

// Runs `work` on the database, in a transaction where it changes it; a failure in words.
template <typename T, typename Work>
Result<T> Guarded(const std::string& path, Work work)
{
    try {
        return Result<T>::Of(work());
    } catch (const SQLite::Exception& error) {
        return Result<T>::Failed(Why(error, path));
    } catch (const NotOurs& refused) {
        return Result<T>::Failed(refused.why);
    } catch (const std::bad_alloc&) {
        return Result<T>::Failed("no hubo memoria para leer " + Quoted(path) + "; no se cambió nada");
    }
}

std::string NoEntry(long number)
{
    return "no hay un vencimiento número " + std::to_string(number) + "; «festivos vencimientos --todos» los lista";
}

// The entry a number names, changed by `change` (which may delete it) in one transaction.
template <typename Change>
Result<Deadline> ChangeEntry(const std::string& path, long number, Change change)
{
    std::optional<Deadline> found;
    Result<bool> done = Guarded<bool>(path, [&] {
        SQLite::Database db = Open(path);
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        std::vector<Deadline> entries = Select(db, "WHERE numero = :numero", number);
        if (entries.empty())
            return false;
        found = std::move(entries.front());
        change(db, *found);
        transaction.commit();
        return true;
    });
    if (!done.value)
        return Result<Deadline>::Failed(done.failure);
    return *done.value ? Result<Deadline>::Of(std::move(*found)) : Result<Deadline>::Failed(NoEntry(number));
}

// The fingerprint of the rules the register was last checked with; empty for never.
std::string RulesChecked(SQLite::Database& db)
{
    SQLite::Statement query(db, "SELECT valor FROM ajustes WHERE clave = 'reglas'");
    return query.executeStep() ? query.getColumn(0).getString() : std::string();
}

// Whether the register's reminders are on: unless the user turned them off ("avisos" = "no").
bool RemindersOn(SQLite::Database& db)
{
    SQLite::Statement query(db, "SELECT valor FROM ajustes WHERE clave = 'avisos'");
    return !query.executeStep() || query.getColumn(0).getString() != "no";
}

Result<StoredDeadlines> List(const std::string& path)
{
    return Guarded<StoredDeadlines>(path, [&] {
        SQLite::Database db = Open(path, Use::Read);
        db.exec("PRAGMA cache_size = 64");  // a scan reads each page once: pages reused, not 2 MiB more
        SQLite::Transaction snapshot(db);  // the entries, their closures and the rules as of one moment
        return StoredDeadlines{Select(db, ""), RulesChecked(db)};
    });
}

// An entry as a list shows it, off a row of the listing query below; its texts in the row.
DeadlineListing ListingOf(const Rows& row)
{
    DeadlineListing entry;
    entry.number = row.number(0);
    entry.subject = row.text(1);
    entry.caseNumber = row.text(2);
    entry.office = row.text(3);
    entry.term = TermOf(row, 4);
    entry.due = row.requiredDate(10);
    entry.done = row.number(11) != 0;
    entry.nowDue = row.date(12);
    entry.note = row.text(13);
    entry.responsible = row.text(14);
    return entry;
}

Result<bool> Visit(const std::string& path, const std::string& rules,
                   const std::function<void(const DeadlineListing&)>& visit)
{
    return Guarded<bool>(path, [&] {
        SQLite::Database db = Open(path, Use::Read);
        db.exec("PRAGMA cache_size = 64");
        SQLite::Transaction snapshot(db);
        if (!rules.empty() && RulesChecked(db) != rules)
            return false;
        auto closures = ClosuresByNumber(db);
        Rows query(db, "SELECT numero, asunto, radicado, despacho, desde, termino, unidad, notificacion, sabados,"
                       " judicial, vence, cumplido, vence_ahora, nota, responsable FROM vencimientos ORDER BY numero");
        while (query.next()) {
            DeadlineListing entry = ListingOf(query);
            if (const auto found = closures.find(entry.number); found != closures.end())
                entry.term.closures = std::move(found->second);
            visit(entry);
        }
        return true;
    });
}

// What a day's mark says of an entry, off a row of the query below.
Deadline MarkOf(const Rows& row)
{
    Deadline entry;
    entry.number = row.number(0);
    entry.subject = row.text(1);
    entry.caseNumber = row.text(2);
    entry.due = row.requiredDate(3);
    entry.nowDue = row.date(4);
    return entry;
}

Result<StoredDeadlines> Between(const std::string& path, CivilDate first, CivilDate last)
{
    return Guarded<StoredDeadlines>(path, [&] {
        SQLite::Database db = Open(path, Use::Read);
        SQLite::Transaction snapshot(db);
        // By the index of dates, and the small one of the entries the rules now give otherwise.
        Rows query(db, "SELECT numero, asunto, radicado, vence, vence_ahora FROM vencimientos WHERE cumplido = 0 AND"
                       " (vence BETWEEN :desde AND :hasta OR (vence_ahora IS NOT NULL AND vence_ahora BETWEEN :desde AND"
                       " :hasta)) ORDER BY vence, numero");
        query.bind(":desde", IsoDate(first));
        query.bind(":hasta", IsoDate(last));
        std::vector<Deadline> entries;
        while (query.next())
            entries.push_back(MarkOf(query));
        return StoredDeadlines{std::move(entries), RulesChecked(db)};
    });
}

Result<StoredDeadlines> Remindable(const std::string& path, CivilDate horizon)
{
    return Guarded<StoredDeadlines>(path, [&] {
        SQLite::Database db = Open(path, Use::Read);
        SQLite::Transaction snapshot(db);
        // By the index of the entries whose day's reminder was not shown; those with closures of
        // their own, and those the rules now give otherwise (few), whatever their date.
        std::vector<Deadline> entries = Select(
            db, "WHERE numero IN (SELECT numero FROM vencimientos WHERE vence <= :hasta AND cumplido = 0 AND"
                " (avisado IS NULL OR avisado < vence) UNION SELECT numero FROM cierres UNION"
                " SELECT numero FROM vencimientos WHERE vence_ahora IS NOT NULL) AND cumplido = 0",
            std::nullopt, horizon);
        return StoredDeadlines{std::move(entries), RulesChecked(db), RemindersOn(db)};
    });
}

Outcome RecordCheck(const std::string& path, const RulesCheck& check)
{
    const Result<bool> done = Guarded<bool>(path, [&] {
        SQLite::Database db = Open(path);
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement update(db, "UPDATE vencimientos SET vence_ahora = :ahora WHERE numero = :numero");
        for (const auto& [number, nowDue] : check.nowDue) {
            BindDate(update, ":ahora", nowDue);
            update.bind(":numero", static_cast<std::int64_t>(number));
            update.exec();
            update.reset();
        }
        if (!check.rules.empty()) {  // else a few entries checked, not the register
            SQLite::Statement rules(db, "INSERT OR REPLACE INTO ajustes (clave, valor) VALUES ('reglas', ?)");
            rules.bind(1, check.rules);
            rules.exec();
        }
        transaction.commit();
        return true;
    });
    return done.value ? Outcome::Done() : Outcome::Failed(done.failure);
}

Result<Deadline> Add(const std::string& path, const Deadline& entry)
{
    return Guarded<Deadline>(path, [&] {
        RemoveLeftCreations(path);
        if (access(path.c_str(), F_OK) != 0)
            Create(path);
        SQLite::Database db = Open(path);
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        Deadline added = entry;
        added.number = Insert(db, entry);
        transaction.commit();
        return added;
    });
}

Result<Deadline> SetDone(const std::string& path, long number, bool done)
{
    return ChangeEntry(path, number, [done](SQLite::Database& db, Deadline& entry) {
        SQLite::Statement update(db, "UPDATE vencimientos SET cumplido = ? WHERE numero = ?");
        update.bind(1, done ? 1 : 0);
        update.bind(2, static_cast<std::int64_t>(entry.number));
        update.exec();
        entry.done = done;
    });
}

// The entry as `change` makes it of the one stored, written in the same transaction that read it:
// what another program changed in between is never written over unseen.
Result<Deadline> Change(const std::string& path, long number,
                        const std::function<Deadline(const Deadline& stored)>& change)
{
    return ChangeEntry(path, number, [&change](SQLite::Database& db, Deadline& entry) {
        Deadline changed = change(entry);
        changed.number = entry.number;
        Rewrite(db, changed);
        entry = std::move(changed);
    });
}

Result<Deadline> Remove(const std::string& path, long number)
{
    return ChangeEntry(path, number, [](SQLite::Database& db, const Deadline& entry) {
        SQLite::Statement remove(db, "DELETE FROM vencimientos WHERE numero = ?");
        remove.bind(1, static_cast<std::int64_t>(entry.number));
        remove.exec();
    });
}

Result<long> Import(const std::string& path, const std::vector<Deadline>& entries)
{
    return Guarded<long>(path, [&] {
        RemoveLeftCreations(path);
        if (access(path.c_str(), F_OK) != 0)
            Create(path);
        SQLite::Database db = Open(path);
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement known(db, "SELECT 1 FROM vencimientos WHERE id = ?");
        long added = 0;
        for (const Deadline& entry : entries) {
            known.bind(1, entry.id);
            const bool there = known.executeStep();
            known.reset();
            if (!there) {
                Insert(db, entry);
                ++added;
            }
        }
        transaction.commit();
        return added;
    });
}

Outcome Mark(const std::string& path, const std::vector<ReminderMark>& marks)
{
    const Result<bool> done = Guarded<bool>(path, [&] {
        SQLite::Database db = Open(path);
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement update(db, "UPDATE vencimientos SET avisado = coalesce(:avisado, avisado),"
                                     " cambio_avisado = coalesce(:cambio, cambio_avisado) WHERE numero = :numero");
        for (const ReminderMark& mark : marks) {
            BindDate(update, ":avisado", mark.reminded);
            BindDate(update, ":cambio", mark.changeTold);
            update.bind(":numero", static_cast<std::int64_t>(mark.number));
            update.exec();
            update.reset();
        }
        transaction.commit();
        return true;
    });
    return done.value ? Outcome::Done() : Outcome::Failed(done.failure);
}

Result<bool> RemindersOnIn(const std::string& path)
{
    return Guarded<bool>(path, [&] {
        SQLite::Database db = Open(path, Use::Read);
        return RemindersOn(db);
    });
}

Outcome SetRemindersOn(const std::string& path, bool on)
{
    const Result<bool> done = Guarded<bool>(path, [&] {
        SQLite::Database db = Open(path);
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement set(db, "INSERT OR REPLACE INTO ajustes (clave, valor) VALUES ('avisos', ?)");
        set.bind(1, on ? "si" : "no");
        set.exec();
        transaction.commit();
        return true;
    });
    return done.value ? Outcome::Done() : Outcome::Failed(done.failure);
}

Result<std::optional<std::string>> Setting(const std::string& path, const std::string& key)
{
    return Guarded<std::optional<std::string>>(path, [&] {
        SQLite::Database db = Open(path, Use::Read);
        SQLite::Statement query(db, "SELECT valor FROM ajustes WHERE clave = ?");
        query.bind(1, key);
        return query.executeStep() ? std::optional(query.getColumn(0).getString()) : std::nullopt;
    });
}

Outcome SetSettings(const std::string& path, const std::vector<std::pair<std::string, std::optional<std::string>>>& settings)
{
    const Result<bool> done = Guarded<bool>(path, [&] {
        SQLite::Database db = Open(path);
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement set(db, "INSERT OR REPLACE INTO ajustes (clave, valor) VALUES (?, ?)");
        SQLite::Statement remove(db, "DELETE FROM ajustes WHERE clave = ?");
        for (const auto& [key, value] : settings) {
            SQLite::Statement& statement = value ? set : remove;
            statement.bind(1, key);
            if (value)
                statement.bind(2, *value);
            statement.exec();
            statement.reset();
        }
        transaction.commit();
        return true;
    });
    return done.value ? Outcome::Done() : Outcome::Failed(done.failure);
}

// Whether two versions of an entry hold the same shared fields (what a sync compares).
bool SameShared(const Deadline& a, const Deadline& b)
{
    const auto closures = [](const Deadline& e) {
        std::vector<std::tuple<CivilDate, CivilDate, std::string>> all;
        for (const NamedClosure& c : e.term.closures)
            all.emplace_back(c.days.first, c.days.last, c.name);
        return all;
    };
    const auto fields = [](const Deadline& e) {
        return std::tie(e.id, e.subject, e.caseNumber, e.office, e.note, e.responsible, e.term.from, e.term.amount,
                        e.term.unit, e.term.notice, e.term.saturdays, e.term.judicial, e.due, e.done);
    };
    return fields(a) == fields(b) && closures(a) == closures(b);
}

SharedCopy CopyOf(SQLite::Statement& row)
{
    return {row.getColumn(0).getString(), row.getColumn(1).getString(), row.getColumn(2).getString(),
            row.getColumn(3).getString(), row.getColumn(4).getString(), row.getColumn(5).getString(),
            row.getColumn(6).getString(), row.getColumn(7).getInt() != 0};
}

Result<SharedRegister> Shared(const std::string& path)
{
    return Guarded<SharedRegister>(path, [&] {
        SQLite::Database db = Open(path, Use::Read);
        SQLite::Transaction snapshot(db);
        SharedRegister shared{Select(db, ""), {}, {}};
        SQLite::Statement copies(db, "SELECT id, nombre, etag, base, objeto, estado, servidor, pendiente FROM compartidos");
        while (copies.executeStep())
            shared.copies.push_back(CopyOf(copies));
        SQLite::Statement token(db, "SELECT valor FROM ajustes WHERE clave = 'compartir_token'");
        if (token.executeStep())
            shared.token = token.getColumn(0).getString();
        return shared;
    });
}

Result<std::vector<SharedCopy>> Copies(const std::string& path)
{
    return Guarded<std::vector<SharedCopy>>(path, [&] {
        SQLite::Database db = Open(path, Use::Read);
        std::vector<SharedCopy> copies;
        SQLite::Statement query(db, "SELECT id, '', etag, '', '', estado, '', pendiente FROM compartidos");
        while (query.executeStep())
            copies.push_back(CopyOf(query));
        return copies;
    });
}

void WriteCopy(SQLite::Database& db, const std::string& id, const std::optional<SharedCopy>& copy)
{
    if (!copy) {
        SQLite::Statement forget(db, "DELETE FROM compartidos WHERE id = ?");
        forget.bind(1, id);
        forget.exec();
        return;
    }
    SQLite::Statement write(db, "INSERT OR REPLACE INTO compartidos (id, nombre, etag, base, objeto, estado, servidor,"
                                " pendiente) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    int column = 0;
    for (const std::string* text : {&copy->id, &copy->name, &copy->etag, &copy->base, &copy->object, &copy->state, &copy->server})
        write.bind(++column, *text);
    write.bind(++column, copy->pending ? 1 : 0);
    write.exec();
}

// One step of a sync, where its entry is still as read: whether it was applied.
bool ApplyStep(SQLite::Database& db, const SharedStep& step)
{
    SQLite::Statement find(db, "SELECT numero FROM vencimientos WHERE id = ?");
    find.bind(1, step.id);
    std::optional<Deadline> now;
    if (find.executeStep()) {
        std::vector<Deadline> found = Select(db, "WHERE numero = :numero", long(find.getColumn(0).getInt64()));
        now = std::move(found.front());
    }
    if (now.has_value() != step.expected.has_value() || (now && !SameShared(*now, *step.expected)))
        return false;
    if (step.entry == SharedStep::Entry::Write && now) {
        Deadline written = step.written;
        written.number = now->number;
        const bool sameDay = written.due == now->due;  // reminders start over for another date
        written.reminded = sameDay ? now->reminded : std::nullopt;
        written.changeTold = sameDay ? now->changeTold : std::nullopt;
        Rewrite(db, written);
        SQLite::Statement done(db, "UPDATE vencimientos SET cumplido = ? WHERE numero = ?");
        done.bind(1, written.done ? 1 : 0);
        done.bind(2, static_cast<std::int64_t>(now->number));
        done.exec();
    } else if (step.entry == SharedStep::Entry::Write) {
        Insert(db, step.written);
    } else if (step.entry == SharedStep::Entry::Delete && now) {
        SQLite::Statement remove(db, "DELETE FROM vencimientos WHERE numero = ?");
        remove.bind(1, static_cast<std::int64_t>(now->number));
        remove.exec();
    }
    WriteCopy(db, step.id, step.copy);  // after the entry: its triggers mark the copy pending
    return true;
}

Result<long> ApplyShared(const std::string& path, const SharedSync& sync)
{
    return Guarded<long>(path, [&] {
        RemoveLeftCreations(path);
        if (access(path.c_str(), F_OK) != 0)  // a desktop that joins a firm's collection with none yet
            Create(path);
        SQLite::Database db = Open(path);
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        long skipped = 0;
        for (const SharedStep& step : sync.steps)
            skipped += ApplyStep(db, step) ? 0 : 1;
        SQLite::Statement token(db, "INSERT OR REPLACE INTO ajustes (clave, valor) VALUES ('compartir_token', ?)");
        token.bind(1, sync.token);
        token.exec();
        transaction.commit();
        return skipped;
    });
}

Outcome ForgetShared(const std::string& path)
{
    const Result<bool> done = Guarded<bool>(path, [&] {
        SQLite::Database db = Open(path);
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        db.exec("DELETE FROM compartidos; DELETE FROM ajustes WHERE clave LIKE 'compartir\\_%' ESCAPE '\\'");
        transaction.commit();
        return true;
    });
    return done.value ? Outcome::Done() : Outcome::Failed(done.failure);
}

const DeadlineStore Store{List,   Visit,  Between, Remindable,    RecordCheck,    Add,    SetDone,
                          Remove, Import, Mark,    RemindersOnIn, SetRemindersOn, Change, Setting,
                          SetSettings, Shared, ApplyShared, ForgetShared, Copies};

}  // namespace

const DeadlineStore* ostaril_deadline_store() { return &Store; }
