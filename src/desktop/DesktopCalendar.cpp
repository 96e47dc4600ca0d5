// The desktop's calendar of holidays: its file, its registration, and keeping both current.
#include "DesktopCalendar.h"

#include "IcsCalendar.h"

#include <unistd.h>

#include <algorithm>

namespace {

const std::string CalendarName = "Festivos de Colombia";

// The mark of a registration Ostaril wrote: a group of its own, which the registry keeps.
const std::string SourceMark = "[Ostaril]";
const std::string FileMark = "PRODID:" + std::string(IcsProductId);

struct CalendarPaths {
    std::string dataFolder, file;        // $XDG_DATA_HOME/ostaril/festivos.ics
    std::string sourcesFolder, source;   // $XDG_CONFIG_HOME/evolution/sources/ostaril-festivos.source
};

std::optional<CalendarPaths> Paths()
{
    const std::optional<std::string> data = XdgFolder("XDG_DATA_HOME", ".local/share");
    const std::optional<std::string> config = XdgFolder("XDG_CONFIG_HOME", ".config");
    if (!data || !config)
        return std::nullopt;
    CalendarPaths paths{*data + "/ostaril", "", *config + "/evolution/sources", ""};
    paths.file = paths.dataFolder + "/festivos.ics";
    paths.source = paths.sourcesFolder + "/ostaril-festivos.source";
    return paths;
}

Outcome NoPaths() { return {false, NoFolderMessage()}; }

Outcome NotOurs(const std::string& path)
{
    return {false, Quoted(path) + " no es un archivo de Ostaril; no se toca"};
}

// A source of the store's registry: a local calendar over the file, read-only.
std::string SourceText(const CalendarPaths& paths)
{
    return "[Data Source]\nDisplayName=" + CalendarName + "\nEnabled=true\nParent=local-stub\n\n"
           "[Calendar]\nBackendName=local\nColor=#ff0000\nSelected=true\n\n"
           "[Local Backend]\nCustomFile=" + FileUri(paths.file) + "\nWritable=false\n\n" +
           SourceMark + "\nCalendar=festivos\n";
}

// A calendar's text without its DTSTAMP lines (the time it was written): what it says.
std::string WithoutStamps(std::string text)
{
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.compare(start, 8, "DTSTAMP:") != 0)
            kept.append(text, start, end - start);
        start = end;
    }
    return kept;
}

std::string YearsText(YearSpan years)
{
    return "festivos de " + std::to_string(years.first) + " a " + std::to_string(years.last);
}

// The file as this version writes it for `today`, when the one there says otherwise; an empty
// text when it is current.
std::optional<std::string> NewFileText(const CalendarPaths& paths, YearSpan years)
{
    std::string text = IcsCalendarText(years.first, years.last);
    const std::optional<std::string> old = ReadWholeFile(paths.file);
    if (old && WithoutStamps(*old) == WithoutStamps(text))
        return std::nullopt;
    return text;
}

}  // namespace

YearSpan DesktopCalendarYears(CivilDate today)
{
    return {std::max(FirstYear, today.year - 1), std::min(LastYear, today.year + 5)};
}

bool IsDesktopCalendarSubscribed()
{
    const std::optional<CalendarPaths> paths = Paths();
    return paths && IsFileMarked(paths->source, SourceMark);
}

Outcome SubscribeDesktopCalendar(CivilDate today)
{
    const std::optional<CalendarPaths> paths = Paths();
    if (!paths)
        return NoPaths();
    const bool hadFile = PathExists(paths->file), hadSource = PathExists(paths->source);
    if (hadFile && !IsFileMarked(paths->file, FileMark))
        return NotOurs(paths->file);
    if (hadSource && !IsFileMarked(paths->source, SourceMark))
        return NotOurs(paths->source);
    const YearSpan years = DesktopCalendarYears(today);
    std::string failure;
    try {
        if (const std::optional<std::string> text = NewFileText(*paths, years))
            if (failure = MakeFolders(paths->dataFolder); failure.empty())
                failure = WriteFileWhole(paths->file, *text);
    } catch (const WriteError& error) {
        failure = error.what();
    }
    if (failure.empty() && !hadSource)
        if (failure = MakeFolders(paths->sourcesFolder); failure.empty())
            failure = WriteFileWhole(paths->source, SourceText(*paths));
    if (!failure.empty()) {
        if (!hadSource && !hadFile)  // nothing of this attempt stays behind
            RemoveFile(paths->file), rmdir(paths->dataFolder.c_str());
        return {false, failure};
    }
    return {true, std::string(hadSource ? "Ya estaba" : "Está") + " en el calendario del escritorio «" +
                      CalendarName + "»: " + YearsText(years) + "."};
}

Outcome UnsubscribeDesktopCalendar()
{
    const std::optional<CalendarPaths> paths = Paths();
    if (!paths)
        return NoPaths();
    const bool hasFile = PathExists(paths->file), hasSource = PathExists(paths->source);
    if (!hasFile && !hasSource)
        return {true, "No hay calendario de festivos en el calendario del escritorio; nada que quitar."};
    if (hasSource && !IsFileMarked(paths->source, SourceMark))
        return NotOurs(paths->source);
    if (hasFile && !IsFileMarked(paths->file, FileMark))
        return NotOurs(paths->file);
    for (const std::string& path : {paths->source, paths->file})  // the registration first
        if (std::string failure = RemoveFile(path); !failure.empty())
            return {false, failure};
    rmdir(paths->dataFolder.c_str());  // when nothing else is left in it
    return {true, "Se quitó «" + CalendarName + "» del calendario del escritorio."};
}

Outcome RefreshDesktopCalendar(CivilDate today)
{
    const std::optional<CalendarPaths> paths = Paths();
    if (!paths)
        return NoPaths();
    if (!IsFileMarked(paths->source, SourceMark))
        return {};
    if (PathExists(paths->file) && !IsFileMarked(paths->file, FileMark))
        return NotOurs(paths->file);
    const YearSpan years = DesktopCalendarYears(today);
    try {
        const std::optional<std::string> text = NewFileText(*paths, years);
        if (!text)
            return {};
        std::string failure = MakeFolders(paths->dataFolder);
        if (failure.empty())
            failure = WriteFileWhole(paths->file, *text);
        if (!failure.empty())
            return {false, failure};
    } catch (const WriteError& error) {
        return {false, error.what()};
    }
    return {true, "Se actualizó el calendario del escritorio «" + CalendarName + "»: " + YearsText(years) + "."};
}
