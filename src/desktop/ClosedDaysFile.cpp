// Reading a file of closed days: a line at a time, each checked and reported by its number.
#include "ClosedDaysFile.h"

#include "DateText.h"
#include "Quoting.h"
#include "SpanishDates.h"
#include "UserFiles.h"

#include <variant>

namespace {

constexpr std::size_t LongestLine = 4096;

// The name after a line's dates: up to a comment, without the blanks around it.
std::string NameOf(std::string_view rest)
{
    rest = rest.substr(0, rest.find('#'));
    const std::size_t first = rest.find_first_not_of(" \t"), last = rest.find_last_not_of(" \t");
    return first == std::string_view::npos ? std::string() : std::string(rest.substr(first, last - first + 1));
}

// Whether a line is text a terminal shows as it is: printable UTF-8, tabs between its fields.
bool IsPrintableLine(std::string_view line)
{
    for (std::size_t start = 0; start <= line.size();) {
        const std::size_t tab = std::min(line.find('\t', start), line.size());
        if (!IsPrintableUtf8(line.substr(start, tab - start)))
            return false;
        start = tab + 1;
    }
    return true;
}

// A line's closure, or why it is not one.
using LineRead = std::variant<NamedClosure, std::string>;

// A date or a range at the start of a line; the rest of it is the name, or a comment.
LineRead ReadLine(std::string_view line)
{
    const std::size_t end = line.find_first_of(" \t");
    const std::string dates(line.substr(0, end));
    const std::size_t colon = dates.find(':');
    const std::optional<CivilDate> first = DateOf(dates.substr(0, colon));
    const std::optional<CivilDate> last = DateOf(colon == std::string::npos ? dates : dates.substr(colon + 1));
    if (!first || !last)
        return "fecha no válida: " + Quoted(first ? dates.substr(colon + 1) : dates.substr(0, colon)) +
               "; se aceptan 2026-12-21 o 2026-12-20:2027-01-10";
    if (*last < *first)
        return "el rango " + Quoted(dates) + " termina antes de empezar";
    return NamedClosure{{*first, *last}, end == std::string_view::npos ? std::string() : NameOf(line.substr(end))};
}

// A line as the file has it, checked: its closure, nothing for a blank or comment line, or why not.
std::optional<LineRead> CheckedLine(std::string_view line)
{
    if (line.size() > LongestLine)
        return LineRead("la línea pasa de " + std::to_string(LongestLine) + " bytes");
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (!IsPrintableLine(line))
        return LineRead("no es texto: el archivo de cierres es un texto de fechas");
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#')
        return std::nullopt;
    return ReadLine(line.substr(first));
}

}  // namespace

Result<ClosedDays> ReadClosedDays(const std::string& path, bool withLines)
{
    const Result<std::string> text = ReadUserFile(path, LargestClosuresFile, "el archivo de cierres " + Quoted(path));
    if (!text.value)
        return Result<ClosedDays>::Failed(text.failure);
    return ClosedDaysOfText(*text.value, Escaped(path) + ":", withLines);
}

Result<ClosedDays> ClosedDaysOfText(std::string_view text, const std::string& where, bool withLines)
{
    ClosedDays days;
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::optional<LineRead> line = CheckedLine(text.substr(start, end - start));
        start = end + 1;
        if (!line)
            continue;
        if (const std::string* why = std::get_if<std::string>(&*line))
            return Result<ClosedDays>::Failed(where + std::to_string(number + 1) + ": " + *why);
        const NamedClosure& read = std::get<NamedClosure>(*line);
        days.merged.push_back(read.days);
        if (withLines)
            days.lines.push_back(read);
    }
    days.merged = MergedClosures(std::move(days.merged));
    return Result<ClosedDays>::Of(std::move(days));
}

std::string ClosureLine(const NamedClosure& closure)
{
    std::string line = IsoDate(closure.days.first);
    if (closure.days.last != closure.days.first)
        line += ":" + IsoDate(closure.days.last);
    return closure.name.empty() ? line : line + " " + closure.name;
}
