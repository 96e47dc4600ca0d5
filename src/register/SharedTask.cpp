// The shared task of an entry: its fields as the CSV's columns, the task written over what the
// server held with only the register's own properties replaced, and the three-way merge.
#include "SharedTask.h"

#include "DeadlineCsv.h"
#include "IcsCalendar.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// The fields merged as one: a term is its request and the deadline it gave, together.
struct FieldGroup {
    const char* shown;
    std::vector<const char*> columns;
};
const std::array<FieldGroup, 7> FieldGroups{{
    {"asunto", {"asunto"}},
    {"radicado", {"radicado"}},
    {"despacho", {"despacho"}},
    {"nota", {"nota"}},
    {"responsable", {"responsable"}},
    {"término", {"desde", "termino", "unidad", "correo", "aviso", "sabados", "judicial", "cierres", "vence"}},
    {"cumplido", {"cumplido"}},
}};

// The register's own columns written as properties of their own (the rest are the task's SUMMARY,
// DESCRIPTION, DUE and STATUS).
constexpr std::array<const char*, 11> OwnColumns{"radicado", "despacho", "responsable", "desde", "termino", "unidad",
                                                 "correo", "aviso", "sabados", "judicial", "cierres"};

// The properties the register writes in a task: every other line is another client's, kept.
bool RegisterOwns(std::string_view name)
{
    for (const char* owned : {"UID", "SUMMARY", "DESCRIPTION", "DUE", "STATUS", "COMPLETED", "PERCENT-COMPLETE", "DTSTAMP",
                              "LAST-MODIFIED"})
        if (name == owned)
            return true;
    return name.starts_with(TaskPropertyPrefix);
}

std::string Value(const TaskFields& fields, const std::string& name)
{
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

// A value as the register's own properties hold it: what a calendar program may read as structure
// (",", ";", ":", "\", quotes, "%" and control characters) as %XX.
std::string PercentEncoded(std::string_view text)
{
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || std::string_view(",;:\\\"%").find(c) != std::string_view::npos) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            encoded += hex;
        } else {
            encoded += c;
        }
    }
    return encoded;
}

// The task's logical lines (continuations joined), each with its physical text as it came.
struct ContentLine {
    std::string logical, physical;
};
std::vector<ContentLine> ContentLines(const std::string& text)
{
    std::vector<ContentLine> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string physical = text.substr(start, end - start);
        std::string logical = physical;
        while (!logical.empty() && (logical.back() == '\n' || logical.back() == '\r'))
            logical.pop_back();
        if ((physical[0] == ' ' || physical[0] == '\t') && !lines.empty()) {
            lines.back().logical += logical.substr(1);
            lines.back().physical += physical;
        } else {
            lines.push_back({logical, physical});
        }
        start = end;
    }
    for (ContentLine& line : lines)
        if (!line.physical.ends_with("\r\n"))  // a bare LF line ends as iCalendar's lines do
            line.physical = line.physical.substr(0, line.physical.find_last_not_of("\r\n") + 1) + "\r\n";
    return lines;
}

std::string NameOf(std::string_view logical)
{
    std::string name(logical.substr(0, logical.find_first_of(";:")));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return name;
}

// The completion time the previous task gave, where it was done.
std::string PreviousCompleted(const std::vector<ContentLine>& lines)
{
    for (const ContentLine& line : lines)
        if (NameOf(line.logical) == "COMPLETED")
            return line.logical.substr(line.logical.find(':') + 1);
    return {};
}

std::string OwnLines(const TaskFields& fields, const std::string& completed, const std::string& stamp)
{
    const bool done = Value(fields, "cumplido") == "true";
    std::string due = Value(fields, "vence");
    due.erase(std::remove(due.begin(), due.end(), '-'), due.end());
    std::string lines = IcsContentLine("UID", IcsTextValue(Value(fields, "id"))) + IcsContentLine("DTSTAMP", stamp) +
                        IcsContentLine("SUMMARY", IcsTextValue(Value(fields, "asunto"))) +
                        IcsContentLine("DUE;VALUE=DATE", due);
    if (!Value(fields, "nota").empty())
        lines += IcsContentLine("DESCRIPTION", IcsTextValue(Value(fields, "nota")));
    lines += IcsContentLine("STATUS", done ? "COMPLETED" : "NEEDS-ACTION");
    if (done)
        lines += IcsContentLine("COMPLETED", completed.empty() ? stamp : completed) +
                 IcsContentLine("PERCENT-COMPLETE", "100");
    for (const char* column : OwnColumns)
        if (const std::string value = Value(fields, column); !value.empty() && value != "false")
            lines += IcsContentLine(std::string(TaskPropertyPrefix) + NameOf(column), PercentEncoded(value));
    return lines;
}

}  // namespace

TaskFields SharedFieldsOf(const Deadline& entry) { return DeadlineColumnsOf(entry); }

Result<Deadline> SharedEntryOf(const TaskFields& fields, const std::string& where)
{
    Result<Deadline> entry = DeadlineOfColumns(fields, where);
    if (entry.value)  // the adder's deadline kept; this version's rules' beside it where they give another
        entry.value->nowDue = RecomputedDeadline(*entry.value);
    return entry;
}

std::string SharedFieldsText(const TaskFields& fields)
{
    std::string text;
    for (const auto& [name, value] : fields) {
        text += name + "=";
        for (const char c : value)
            text += c == '\\' ? "\\\\" : c == '\n' ? "\\n" : std::string(1, c);
        text += '\n';
    }
    return text;
}

TaskFields SharedFieldsOfText(std::string_view text)
{
    TaskFields fields;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        const std::string_view line = text.substr(start, end - start);
        const std::size_t equals = line.find('=');
        std::string value;
        for (std::size_t i = equals + 1; equals != std::string_view::npos && i < line.size(); ++i)
            value += line[i] == '\\' && i + 1 < line.size() ? (line[++i] == 'n' ? '\n' : line[i]) : line[i];
        if (equals != std::string_view::npos)
            fields[std::string(line.substr(0, equals))] = value;
        start = end + 1;
    }
    return fields;
}

std::string SharedTaskText(const TaskFields& fields, const std::string& previous, const std::string& stamp)
{
    const std::vector<ContentLine> lines = ContentLines(previous);
    const auto taskEdge = [](const ContentLine& line, const char* edge) {
        return NameOf(line.logical) == edge && NameOf(line.logical.substr(line.logical.find(':') + 1)) == "VTODO";
    };
    const auto begin = std::find_if(lines.begin(), lines.end(), [&](const ContentLine& l) { return taskEdge(l, "BEGIN"); });
    if (begin == lines.end())
        return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + IcsContentLine("PRODID", IcsProductId) + "BEGIN:VTODO\r\n" +
               OwnLines(fields, {}, stamp) + "END:VTODO\r\nEND:VCALENDAR\r\n";
    std::string text;
    int depth = 0;  // components open inside the task (its alarms)
    bool ended = false;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        const std::string name = NameOf(line->logical);
        if (line > begin && !ended) {
            if (depth == 0 && taskEdge(*line, "END")) {
                text += OwnLines(fields, PreviousCompleted(lines), stamp);
                ended = true;
            } else if (name == "BEGIN" || name == "END") {
                depth += name == "BEGIN" ? 1 : -1;
            } else if (depth == 0 && RegisterOwns(name)) {
                continue;  // written again, as the entry now is
            }
        }
        text += line->physical;
    }
    return text;
}

SharedMerge MergeShared(const TaskFields& local, const std::optional<TaskFields>& base, const TaskFields& server)
{
    SharedMerge merge{local, {}};
    merge.merged["id"] = Value(local, "id");
    for (const FieldGroup& group : FieldGroups) {
        const auto differ = [&](const TaskFields& a, const TaskFields& b) {
            return std::any_of(group.columns.begin(), group.columns.end(),
                               [&](const char* c) { return Value(a, c) != Value(b, c); });
        };
        const bool localChanged = !base || differ(local, *base), serverChanged = !base || differ(server, *base);
        if (!differ(local, server) || !serverChanged)
            continue;  // the same on both sides, or only here: the local value
        if (localChanged) {
            merge.conflicts.push_back(group.shown);
            continue;
        }
        for (const char* column : group.columns)
            merge.merged[column] = Value(server, column);
    }
    return merge;
}
