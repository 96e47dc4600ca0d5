// The holiday list in four formats: aligned text, CSV, JSON (nlohmann), and the iCalendar file.
#include "HolidayList.h"

#include "IcsCalendar.h"
#include "Quoting.h"
#include "SpanishDates.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Calls `write(year, holiday)` year by year, in the order each table has. Both ends are included,
// and nothing is called when firstYear is after lastYear. The table lives for one turn of the
// loop, so `write` must not keep the reference to the holiday.
template <typename Write>
void ForEachHoliday(int firstYear, int lastYear, Write write)
{
    for (int year = firstYear; year <= lastYear; ++year) {
        // The table takes a 16-bit year, so callers must pass years that fit; `write` still gets
        // the year as an int.
        const HolidayTable table = BuildHolidayTable(static_cast<std::uint16_t>(year));
        for (const Holiday& h : table)
            write(year, h);
    }
}

void WriteText(std::FILE* out, int firstYear, int lastYear)
{
    ForEachHoliday(firstYear, lastYear,
                   [&](int year, const Holiday& h) { std::fputs((HolidayTextLine(year, h) + "\n").c_str(), out); });
}

}  // namespace

// The columns must stay in the order in which HolidayCsvLine gives its fields.
const std::vector<std::string> HolidayCsvHeader{"fecha", "dia", "nombre", "fecha_sin_traslado"};

// The line ending is CsvLine's business: WriteCsv writes the result as it comes and adds nothing.
std::string HolidayCsvLine(int year, const Holiday& holiday)
{
    const CivilDate date{year, holiday.month, holiday.day};
    return CsvLine({IsoDate(date), WeekdayNames[WeekdayOf(date)], holiday.name,
                    IsoDate({year, holiday.unmovedMonth, holiday.unmovedDay})});
}

// An ordered_json keeps the keys in the order written here, where the plain json type would sort
// them. It has the fields of the CSV and "trasladado" besides.
nlohmann::ordered_json HolidayJson(int year, const Holiday& holiday)
{
    const CivilDate date{year, holiday.month, holiday.day};
    return {{"fecha", IsoDate(date)},
            {"dia", WeekdayNames[WeekdayOf(date)]},
            {"nombre", holiday.name},
            {"fecha_sin_traslado", IsoDate({year, holiday.unmovedMonth, holiday.unmovedDay})},
            {"trasladado", holiday.moved()}};
}

std::string Padded(std::string_view text, std::size_t width)
{
    std::string padded;
    AppendPadded(padded, text, width);
    return padded;
}

// Pads on the right and never cuts: a text as wide as the column, or wider, goes in whole without
// spaces.
void AppendPadded(std::string& line, std::string_view text, std::size_t width)
{
    // Counted in characters because an accented letter takes two bytes in UTF-8: "sábado" is 7
    // bytes but 6 characters, so a width of 10 adds 4 spaces, not 3.
    const std::size_t chars = CharCount(text);
    // The comparison comes before the subtraction since both numbers are unsigned, and a longer
    // text would wrap round to a huge count of spaces.
    line.append(text).append(chars < width ? width - chars : 0, ' ');
}

// Returns the line without its newline, which WriteText adds.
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
    std::fputs(CsvLine(HolidayCsvHeader).c_str(), out);
    ForEachHoliday(firstYear, lastYear,
                   [&](int year, const Holiday& h) { std::fputs(HolidayCsvLine(year, h).c_str(), out); });
}

void WriteJson(std::FILE* out, int firstYear, int lastYear)
{
    // Started as an array explicitly, so that a range without holidays gives "[]" and not "null".
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    ForEachHoliday(firstYear, lastYear, [&](int year, const Holiday& h) { list.push_back(HolidayJson(year, h)); });
    // The whole list is held in memory and written in one call, unlike the text and the CSV, which
    // go out line by line.
    std::fputs((list.dump(2) + "\n").c_str(), out);
}

}  // namespace

void WriteHolidays(std::FILE* out, int firstYear, int lastYear, Format format)
{
    switch (format) {
    case Format::Text: return WriteText(out, firstYear, lastYear);
    case Format::Csv: return WriteCsv(out, firstYear, lastYear);
    case Format::Json: return WriteJson(out, firstYear, lastYear);
    case Format::Pdf: return;  // refused by the command line: the year on paper is «calendario»
    case Format::Ics:
        // The calendar arrives in pieces as views, which need not end in NUL, so each is written
        // by its size and not with fputs.
        return WriteIcsCalendar(firstYear, lastYear, [out](std::string_view text) {
            std::fwrite(text.data(), 1, text.size(), out);  // a failed write is told by the final flush
        });
    }
}
