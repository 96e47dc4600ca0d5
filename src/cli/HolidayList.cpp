// The holiday list in four formats: aligned text, CSV, JSON (nlohmann), and the iCalendar file.
#include "HolidayList.h"

#include "IcsCalendar.h"
#include "SpanishDates.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

// One holiday of one year, as every format lists it.
struct Listed {
    CivilDate date;
    CivilDate unmoved;
    const Holiday& holiday;
};

template <typename Write>
void ForEachHoliday(int firstYear, int lastYear, Write write)
{
    for (int year = firstYear; year <= lastYear; ++year) {
        const HolidayTable table = BuildHolidayTable(static_cast<std::uint16_t>(year));
        for (const Holiday& h : table)
            write(Listed{{year, h.month, h.day}, {year, h.unmovedMonth, h.unmovedDay}, h});
    }
}

// Pads UTF-8 text with spaces to a width in characters.
std::string Padded(std::string_view text, std::size_t width)
{
    const std::size_t chars = CharCount(text);
    return std::string(text) + std::string(chars < width ? width - chars : 0, ' ');
}

void WriteText(std::FILE* out, int firstYear, int lastYear)
{
    ForEachHoliday(firstYear, lastYear,
                   [&](const Listed& l) { std::fputs((HolidayTextLine(l.date.year, l.holiday) + "\n").c_str(), out); });
}

}  // namespace

// A CSV field, quoted where it holds a comma, a quote or a line break (RFC 4180).
std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

const std::string HolidayCsvHeader = "fecha,dia,nombre,fecha_sin_traslado";

std::string HolidayCsvRow(int year, const Holiday& holiday)
{
    const CivilDate date{year, holiday.month, holiday.day};
    return IsoDate(date) + "," + std::string(WeekdayNames[WeekdayOf(date)]) + "," + CsvField(holiday.name) + "," +
           IsoDate({year, holiday.unmovedMonth, holiday.unmovedDay});
}

nlohmann::ordered_json HolidayJson(int year, const Holiday& holiday)
{
    const CivilDate date{year, holiday.month, holiday.day};
    return {{"fecha", IsoDate(date)},
            {"dia", WeekdayNames[WeekdayOf(date)]},
            {"nombre", holiday.name},
            {"fecha_sin_traslado", IsoDate({year, holiday.unmovedMonth, holiday.unmovedDay})},
            {"trasladado", holiday.moved()}};
}

std::string HolidayTextLine(int year, const Holiday& holiday)
{
    const CivilDate date{year, holiday.month, holiday.day};
    std::string line = IsoDate(date) + "  " + Padded(WeekdayNames[WeekdayOf(date)], 10) + std::string(holiday.name);
    if (holiday.moved())
        line += " (" + MovedFromText(year, holiday) + ")";
    return line;
}

namespace {

void WriteCsv(std::FILE* out, int firstYear, int lastYear)
{
    std::fputs((HolidayCsvHeader + "\r\n").c_str(), out);
    ForEachHoliday(firstYear, lastYear,
                   [&](const Listed& l) { std::fputs((HolidayCsvRow(l.date.year, l.holiday) + "\r\n").c_str(), out); });
}

void WriteJson(std::FILE* out, int firstYear, int lastYear)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    ForEachHoliday(firstYear, lastYear, [&](const Listed& l) { list.push_back(HolidayJson(l.date.year, l.holiday)); });
    std::fputs((list.dump(2) + "\n").c_str(), out);
}

}  // namespace

void WriteHolidays(std::FILE* out, int firstYear, int lastYear, Format format)
{
    switch (format) {
    case Format::Text: return WriteText(out, firstYear, lastYear);
    case Format::Csv: return WriteCsv(out, firstYear, lastYear);
    case Format::Json: return WriteJson(out, firstYear, lastYear);
    case Format::Ics:
        return WriteIcsCalendar(firstYear, lastYear, [out](std::string_view text) {
            std::fwrite(text.data(), 1, text.size(), out);  // a failed write is told by the final flush
        });
    }
}
