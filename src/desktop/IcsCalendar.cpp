// The iCalendar writer (RFC 5545): a calendar head, one VEVENT per holiday, escaped and folded lines.
#include "IcsCalendar.h"

#include "SpanishDates.h"
#include "Utf8.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <utility>

namespace {

// Plain letters for the accented ones of Spanish, for the UIDs: "20260713-virgen-de-chiquinquira".
constexpr std::array<std::pair<std::string_view, char>, 14> PlainLetters{{
    {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ñ", 'n'},
    {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}, {"Ü", 'u'}, {"Ñ", 'n'},
}};

// A holiday's name as a UID shows it: lower-case plain letters and digits, a dash for anything else.
std::string Slug(std::string_view name)
{
    std::string slug;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = FirstCharLength(name.substr(i));
        const std::string_view character = name.substr(i, length);
        char plain = '-';
        for (const auto& [accented, letter] : PlainLetters)
            if (character == accented)
                plain = letter;
        const unsigned char c = static_cast<unsigned char>(name[i]);
        slug += length == 1 && std::isalnum(c) ? char(std::tolower(c)) : plain;
        i += length;
    }
    return slug;
}

}  // namespace

std::string IcsDateDigits(CivilDate date)
{
    std::string digits = IsoDate(date);
    std::erase(digits, '-');
    return digits;
}

std::string IcsStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[80];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::string IcsCalendarHead(std::string_view name)
{
    return IcsContentLine("BEGIN", "VCALENDAR") + IcsContentLine("VERSION", "2.0") +
           IcsContentLine("PRODID", IcsTextValue(IcsProductId)) + IcsContentLine("CALSCALE", "GREGORIAN") +
           IcsContentLine("METHOD", "PUBLISH") + IcsContentLine("NAME", IcsTextValue(name)) +
           IcsContentLine("X-WR-CALNAME", IcsTextValue(name));
}

namespace {

// One holiday: all-day, transparent (it does not make the user busy), with a description where the
// Monday rule moved it.
std::string Event(int year, const Holiday& h, const std::string& stamp)
{
    const CivilDate date{year, h.month, h.day};
    std::string event = IcsContentLine("BEGIN", "VEVENT") +
                        IcsContentLine("UID", IcsDateDigits(date) + "-" + Slug(h.name) + "@festivos.ostaril.invalid") +
                        IcsContentLine("DTSTAMP", stamp) + IcsContentLine("DTSTART;VALUE=DATE", IcsDateDigits(date)) +
                        IcsContentLine("DTEND;VALUE=DATE", IcsDateDigits(NextDay(date))) +
                        IcsContentLine("SUMMARY", IcsTextValue(h.name)) + IcsContentLine("CATEGORIES", "Festivo") +
                        IcsContentLine("TRANSP", "TRANSPARENT");
    if (h.moved()) {
        std::string moved = MovedFromText(year, h);  // "Trasladado del jueves 9 de julio."
        moved[0] = 'T';
        event += IcsContentLine("DESCRIPTION", IcsTextValue(moved + "."));
    }
    return event + IcsContentLine("END", "VEVENT");
}

}  // namespace

std::string IcsTextValue(std::string_view text)
{
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == ';' || c == ',')
            escaped += {'\\', c};
        else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;  // CRLF is one line break, written at its LF
        else if (c == '\n' || c == '\r')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

std::string IcsContentLine(std::string_view nameAndParameters, std::string_view value)
{
    const std::string line = std::string(nameAndParameters) + ":" + std::string(value);
    std::string folded;
    std::size_t room = 75;  // octets on this physical line; a continuation starts with a space
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = FirstCharLength(std::string_view(line).substr(i));
        if (length > room) {
            folded += "\r\n ";
            room = 74;
        }
        folded.append(line, i, length);
        room -= length;
        i += length;
    }
    return folded + "\r\n";
}

void WriteIcsCalendar(int firstYear, int lastYear, const std::function<void(std::string_view)>& write)
{
    const std::string stamp = IcsStamp();
    write(IcsCalendarHead("Festivos de Colombia"));
    for (int year = firstYear; year <= lastYear; ++year)
        for (const Holiday& h : BuildHolidayTable(static_cast<std::uint16_t>(year)))
            write(Event(year, h, stamp));
    write(IcsContentLine("END", "VCALENDAR"));
}

std::string IcsCalendarText(int firstYear, int lastYear)
{
    std::string text;
    WriteIcsCalendar(firstYear, lastYear, [&text](std::string_view part) { text += part; });
    return text;
}
