// The answers of the orders that answer with data: one text form for people, and CSV and JSON
// with the same content for scripts.
#include "Answers.h"

#include "HolidayList.h"
#include "MonthLayout.h"
#include "SpanishDates.h"
#include "TerminalMonths.h"
#include "DateText.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

void WriteJson(std::FILE* out, const Json& json) { std::fputs((json.dump(2) + "\n").c_str(), out); }

// A CSV table: its header, then its rows, each a line of CsvLine (RFC 4180, CRLF).
void WriteCsv(std::FILE* out, const std::vector<std::string>& header, const std::vector<std::string>& rows)
{
    std::fputs(CsvLine(header).c_str(), out);
    for (const std::string& row : rows)
        std::fputs(row.c_str(), out);
}

const char* YesNo(bool value) { return value ? "true" : "false"; }

}  // namespace

int AnswerIsHoliday(std::FILE* out, const IsHolidayRequest& request)
{
    const CivilDate date = request.date;
    const HolidayTable holidays = HolidaysOn(date);
    if (request.format == Format::Text) {
        for (const Holiday& h : holidays)
            std::fprintf(out, "%s\n", std::string(h.name).c_str());
    } else if (request.format == Format::Json) {
        Json list = Json::array();
        for (const Holiday& h : holidays)
            list.push_back(HolidayJson(date.year, h));
        WriteJson(out, {{"fecha", IsoDate(date)}, {"dia", WeekdayNames[WeekdayOf(date)]},
                        {"festivo", holidays.count > 0}, {"festivos", list}});
    } else {
        std::vector<std::string> rows;
        for (const Holiday& h : holidays)
            rows.push_back(HolidayCsvLine(date.year, h));
        WriteCsv(out, HolidayCsvHeader, rows);
    }
    return holidays.count > 0 ? 0 : 1;
}

// "viernes 25 de diciembre de 2026 (en 10 días): Navidad", and the long weekend it makes.
int AnswerNext(std::FILE* out, const NextRequest& request)
{
    const std::optional<CivilDate> next = NextHolidayAfter(request.after);
    const HolidayTable holidays = next ? HolidaysOn(*next) : HolidayTable{};
    const long in = next ? DayNumber(*next) - DayNumber(request.after) : 0;
    const std::optional<LongWeekend> weekend = next ? LongWeekendOf(*next) : std::nullopt;
    if (request.format == Format::Text) {
        if (!next) {
            std::fprintf(out, "No hay festivos después del %s dentro de los años %s.\n", LongDate(request.after).c_str(),
                         YearsCovered().c_str());
            return 0;
        }
        std::string names;
        for (const Holiday& h : holidays)
            names += (names.empty() ? "" : "; ") + std::string(h.name);
        std::fprintf(out, "%s (en %ld %s): %s\n", LongDate(*next).c_str(), in, in == 1 ? "día" : "días", names.c_str());
        if (weekend)
            std::fprintf(out, "Puente: %s\n", LongWeekendText(*weekend).c_str());
    } else if (request.format == Format::Json) {
        Json list = Json::array();
        for (const Holiday& h : holidays)
            list.push_back(HolidayJson(next->year, h));
        const Json bridge = weekend ? Json{{"desde", IsoDate(weekend->first)}, {"hasta", IsoDate(weekend->last)}} : Json();
        WriteJson(out, {{"desde", IsoDate(request.after)}, {"fecha", next ? Json(IsoDate(*next)) : Json()},
                        {"en_dias", next ? Json(in) : Json()}, {"festivos", list}, {"puente", bridge}});
    } else {
        std::vector<std::string> rows;
        for (const Holiday& h : holidays)
            rows.push_back(CsvLine({IsoDate(request.after), IsoDate(*next), WeekdayNames[WeekdayOf(*next)],
                                    std::to_string(in), h.name, weekend ? IsoDate(weekend->first) : "",
                                    weekend ? IsoDate(weekend->last) : ""}));
        WriteCsv(out, {"desde", "fecha", "dia", "en_dias", "nombre", "puente_desde", "puente_hasta"}, rows);
    }
    return 0;
}

int AnswerCount(std::FILE* out, const CountRequest& request)
{
    long closed = 0;
    const long count = BusinessDaysBetween(request.from, request.to, request.counting.saturdays, request.counting.closures, closed);
    const bool saturdays = request.counting.saturdays == Saturdays::Work;
    if (request.format == Format::Text) {
        std::fprintf(out, "%ld\n", count);
        if (request.counting.closuresGiven)
            std::fprintf(out, "Días de cierre descontados: %ld\n", closed);
    } else if (request.format == Format::Json) {
        WriteJson(out, {{"desde", IsoDate(request.from)}, {"hasta", IsoDate(request.to)}, {"sabados_habiles", saturdays},
                        {"dias_habiles", count}, {"dias_de_cierre", closed}});
    } else {
        WriteCsv(out, {"desde", "hasta", "sabados_habiles", "dias_habiles", "dias_de_cierre"},
                 {CsvLine({IsoDate(request.from), IsoDate(request.to), YesNo(saturdays), std::to_string(count),
                           std::to_string(closed)})});
    }
    return 0;
}

int AnswerSum(std::FILE* out, const AddRequest& request)
{
    long closed = 0;
    const auto date = AddBusinessDays(request.from, request.days, request.counting.saturdays, request.counting.closures, closed);
    if (!date)
        throw UsageError("el resultado cae fuera de los años " + YearsCovered());
    const bool saturdays = request.counting.saturdays == Saturdays::Work;
    if (request.format == Format::Text) {
        std::fprintf(out, "%s\n", IsoDate(*date).c_str());
        if (request.counting.closuresGiven)
            std::fprintf(out, "Días de cierre descontados: %ld\n", closed);
    } else if (request.format == Format::Json) {
        WriteJson(out, {{"desde", IsoDate(request.from)}, {"dias_habiles", request.days}, {"sabados_habiles", saturdays},
                        {"fecha", IsoDate(*date)}, {"dias_de_cierre", closed}});
    } else {
        WriteCsv(out, {"desde", "dias_habiles", "sabados_habiles", "fecha", "dias_de_cierre"},
                 {CsvLine({IsoDate(request.from), std::to_string(request.days), YesNo(saturdays), IsoDate(*date),
                           std::to_string(closed)})});
    }
    return 0;
}

int AnswerMonths(std::FILE* out, const MonthsRequest& request, CivilDate today, bool colour)
{
    const std::vector<CivilDate> months = MonthsOf(request.month.year, request.month.month, request.shown);
    if (request.format == Format::Text) {
        std::fputs(MonthsText(request.month.year, request.month.month, request.shown, today, colour).c_str(), out);
        return 0;
    }
    Json list = Json::array(), holidays = Json::array();
    std::vector<std::string> rows;
    for (const CivilDate m : months) {
        const MonthLayout layout = MonthLayout::Of(m.year, m.month, 0);
        Json weeks = Json::array();
        for (int row = 1; row <= layout.weekRows(); ++row) {
            Json week = Json::array();
            for (int col = 0; col < GridColumns; ++col)
                week.push_back(layout.dayOf({col, row}) ? Json(layout.dayOf({col, row})) : Json());
            weeks.push_back(week);
        }
        list.push_back({{"año", m.year}, {"mes", m.month}, {"nombre", MonthAndYear(m.year, m.month)}, {"semanas", weeks}});
        for (const Holiday& h : BuildHolidayTable(static_cast<std::uint16_t>(m.year)))
            if (h.month == m.month) {
                holidays.push_back(HolidayJson(m.year, h));
                rows.push_back(HolidayCsvLine(m.year, h));
            }
    }
    if (request.format == Format::Json)
        WriteJson(out, {{"meses", list}, {"festivos", holidays}});
    else
        WriteCsv(out, HolidayCsvHeader, rows);
    return 0;
}
