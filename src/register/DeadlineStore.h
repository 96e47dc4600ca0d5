// The register of deadlines as it is kept: an entry, and the functions of the module that keeps
// the entries in their SQLite database, loaded only where the register is used.
#pragma once

#include "Modules.h"
#include "Outcome.h"
#include "Terms.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a deadline was computed from: the request of `festivos sumar`, the closures by value. No
// amount: a fixed date (a hearing), `from` itself.
struct DeadlineTerm {
    CivilDate from{};
    std::optional<long> amount;
    TermUnit unit = TermUnit::Days;
    NoticeBy notice = NoticeBy::Day;
    Saturdays saturdays = Saturdays::Rest;
    bool judicial = false;
    std::vector<NamedClosure> closures;
};

// An entry of the register. `number` is the one the user types (never given again once deleted);
// `id` a UUID that stays through export and import.
struct Deadline {
    long number = 0;
    std::string id;
    std::string subject, caseNumber, office, note;
    std::string responsible;                 // who answers for it; empty for no one named
    DeadlineTerm term;
    CivilDate due{};                         // as computed when it was added
    std::optional<CivilDate> runsFrom;       // the term's first day, where it has one
    std::optional<CivilDate> nowDue;         // where the rules now give another deadline than `due`
    bool done = false;
    std::optional<CivilDate> reminded;       // the day of the last reminder shown
    std::optional<CivilDate> changeTold;     // a recomputed deadline a notification told of
};

// An entry as a list shows it: its texts are valid during the call that gives it.
struct DeadlineListing {
    long number = 0;
    std::string_view subject, caseNumber, office, note, responsible;
    DeadlineTerm term;
    CivilDate due{};
    std::optional<CivilDate> nowDue;
    bool done = false;
};

// A change to an entry's reminder state, after a notification.
struct ReminderMark {
    long number = 0;
    std::optional<CivilDate> reminded, changeTold;
};

// What checking the entries against this version's rules found: the entries whose deadline the
// rules give otherwise (and those that no longer differ), and the rules' fingerprint (empty where
// only these entries were checked, not the register).
struct RulesCheck {
    std::string rules;
    std::vector<std::pair<long, std::optional<CivilDate>>> nowDue;
};

// Entries as read at one moment, with the rules' fingerprint the register was last checked with
// (empty for never).
struct StoredDeadlines {
    std::vector<Deadline> entries;
    std::string rules;
    bool remindersOn = true;  // the register's reminders, unless the user turned them off
};

// An entry's copy in a shared collection, as the last sync left it.
struct SharedCopy {
    std::string id;      // the entry's identifier, the task's UID
    std::string name;    // its resource name in the collection ("ID.ics")
    std::string etag;    // the version last seen there; empty: not there (yet, or again)
    std::string base;    // the fields both sides held at the last sync (SharedFieldsText)
    std::string object;  // the task as the server last held it: what other clients wrote is kept from it
    std::string state;   // "", "conflicto" or "borrado_en_servidor"
    std::string server;  // in a conflict, the server's fields (SharedFieldsText)
    bool pending = false;  // a field it shares changed here since the last sync (the store marks it)
};

// The register as a sync reads it, at one moment: the entries, their copies (those of entries
// deleted here too) and the collection's sync token (empty for none).
struct SharedRegister {
    std::vector<Deadline> entries;
    std::vector<SharedCopy> copies;
    std::string token;
};

// What a sync makes of one entry, applied only where the entry is still as it was read: another
// program's change in between is never written over, and the next sync takes it.
struct SharedStep {
    enum class Entry { Keep, Write, Delete };
    std::string id;
    std::optional<Deadline> expected;  // the entry as read; none where there was none
    Entry entry = Entry::Keep;
    Deadline written;                  // for Write: added where there was none (a new number)
    std::optional<SharedCopy> copy;    // none: the copy forgotten
};
struct SharedSync {
    std::vector<SharedStep> steps;
    std::string token;  // the collection's sync token the changes were reported under
};

// The store's functions; `path` is the database, which exists and was checked to be Ostaril's,
// but for `add` and `import`, which make it when there is none. Each change is one transaction:
// done whole or not at all, the failure said in Spanish.
struct DeadlineStore {
    Result<StoredDeadlines> (*list)(const std::string& path);  // by number: in the order added
    // The same given to `visit` one entry at a time, where the register was last checked under
    // `rules` (or `rules` is empty); false, nothing visited, where it was not.
    Result<bool> (*visit)(const std::string& path, const std::string& rules,
                          const std::function<void(const DeadlineListing&)>& visit);
    // The pending entries due from `first` to `last`, by the deadline stored or the one the rules
    // now give: what a day's mark says of each (its number, subject, case number and deadlines),
    // nothing else.
    Result<StoredDeadlines> (*between)(const std::string& path, CivilDate first, CivilDate last);
    // The pending entries a reminder may be due for by `horizon` (their deadline by then, or any
    // with closures), whose day's reminder was not shown, or whose change was not told.
    Result<StoredDeadlines> (*remindable)(const std::string& path, CivilDate horizon);
    Outcome (*recordCheck)(const std::string& path, const RulesCheck& check);
    Result<Deadline> (*add)(const std::string& path, const Deadline& entry);
    Result<Deadline> (*setDone)(const std::string& path, long number, bool done);
    Result<Deadline> (*remove)(const std::string& path, long number);
    Result<long> (*import)(const std::string& path, const std::vector<Deadline>& entries);  // how many were new
    Outcome (*mark)(const std::string& path, const std::vector<ReminderMark>& marks);
    // Whether the register's reminders are on (they are unless turned off), and turning them on or off.
    Result<bool> (*remindersOn)(const std::string& path);
    Outcome (*setRemindersOn)(const std::string& path, bool on);
    // The entry a number names, written over by what `change` makes of it as stored; the entry as
    // written (its number and identifier kept).
    Result<Deadline> (*change)(const std::string& path, long number,
                               const std::function<Deadline(const Deadline& stored)>& change);
    // A setting of the register's own (empty where it has none), and settings written in one
    // transaction (one without a value removed).
    Result<std::optional<std::string>> (*setting)(const std::string& path, const std::string& key);
    Outcome (*setSettings)(const std::string& path,
                           const std::vector<std::pair<std::string, std::optional<std::string>>>& settings);
    // The register as a sync reads it; a sync's steps and the token they came with, in one
    // transaction (the steps whose entry changed since skipped: how many were); every copy and the
    // sharing's settings ("compartir_*") forgotten, the entries kept.
    Result<SharedRegister> (*shared)(const std::string& path);
    Result<long> (*applyShared)(const std::string& path, const SharedSync& sync);
    Outcome (*forgetShared)(const std::string& path);
    // Each copy's identifier, state and mark, nothing more: what a list shows.
    Result<std::vector<SharedCopy>> (*copies)(const std::string& path);
};

// The database's format: its application_id ("OSTR"), and the schema version this program writes.
inline constexpr int DeadlineDatabaseId = 0x4F535452;
inline constexpr int DeadlineSchemaVersion = 3;

inline constexpr const char* DeadlineModuleFile = "festivos_vencimientos.so";

// The module's one function: its table.
extern "C" __attribute__((visibility("default"))) const DeadlineStore* ostaril_deadline_store();
