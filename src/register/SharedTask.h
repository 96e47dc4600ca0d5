// An entry as a task of a shared collection: its fields by the CSV columns' names, as one text for
// the register, as the task other desktops and phones read, and merged field by field with the
// server's version against the one both last held.
#pragma once

#include "CalDav.h"
#include "DeadlineStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fields an entry shares: "id", "asunto", "radicado", "despacho", "nota", "responsable", its term
// ("desde", "termino", "unidad", "correo", "aviso", "sabados", "judicial", "cierres"), "vence" (the
// deadline as its adder's rules gave it) and "cumplido", each as the register's CSV writes it.
[[nodiscard]] TaskFields SharedFieldsOf(const Deadline& entry);

// The entry the fields make, checked as an import checks a CSV line (`where` names the task in what
// is told): the deadline its adder's rules gave, and this version's beside it where they give another
// (the earlier reminded, as for any entry), its first day counted under this version's rules; why not.
[[nodiscard]] Result<Deadline> SharedEntryOf(const TaskFields& fields, const std::string& where);

// The fields as one text (a line each, "name=value", newlines escaped), and back; the same fields
// give the same text.
[[nodiscard]] std::string SharedFieldsText(const TaskFields& fields);
[[nodiscard]] TaskFields SharedFieldsOfText(std::string_view text);

// The task of an entry's fields as a calendar object. Over `previous` (the task as the server last
// held it), only the properties the register owns are written again; every other line, another
// client's properties and alarms, is kept as it was. A task done keeps the time it was completed at.
// `stamp` is the time written as DTSTAMP ("20261218T101500Z").
[[nodiscard]] std::string SharedTaskText(const TaskFields& fields, const std::string& previous, const std::string& stamp);

// The fields merged field by field: where only one side changed a field since `base`, that side's
// value; where both did, to different values, the local value, and the field named in `conflicts`.
// Without a base (first met), every field both sides hold differently is a conflict.
struct SharedMerge {
    TaskFields merged;
    std::vector<std::string> conflicts;  // "asunto", "término"...
};
[[nodiscard]] SharedMerge MergeShared(const TaskFields& local, const std::optional<TaskFields>& base,
                                      const TaskFields& server);
