// The answers of the orders that answer with data: one text form for people, and CSV and JSON
// with the same content for scripts.
#include "Answers.h"

#include "HolidayList.h"
#include "MonthLayout.h"
#include "Quoting.h"
#include "SpanishDates.h"
#include "TerminalMonths.h"
#include "DateText.h"
#include "Failures.h"
#include "Terms.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Where festivos' user adds an office's closures, as the courts' notice says it.
constexpr std::string_view ClosuresAddedHere = "con --cierres";

void WriteJson(std::FILE* out, const Json& json) { std::fputs((json.dump(2) + "\n").c_str(), out); }

// A CSV table: its header, then its rows, each a line of CsvLine (RFC 4180, CRLF).
void WriteCsv(std::FILE* out, const std::vector<std::string>& header, const std::vector<std::string>& rows)
{
    std::fputs(CsvLine(header).c_str(), out);
    for (const std::string& row : rows)
        std::fputs(row.c_str(), out);
}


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

namespace {

const char* KindWord(DetailDay::Kind kind)
{
    switch (kind) {
    case DetailDay::Kind::Counted: return "día";
    case DetailDay::Kind::Email: return "correo: día hábil";
    case DetailDay::Kind::Ends: return "vence";
    case DetailDay::Kind::Skipped: break;
    }
    return "no cuenta:";
}

// "  2025-12-20 sábado     no cuenta: sábado; vacancia judicial", "  2026-01-13 martes     día 1",
// appended to `text`: its fixed part put together in place, a detail runs to many thousand lines.
void AppendDetailLine(std::string& text, const DetailDay& day)
{
    const std::string_view weekday = WeekdayNames[WeekdayOf(day.date)], kind = KindWord(day.kind);
    char line[64];
    char* at = line;
    const auto put = [&at](std::string_view part) { at = std::copy(part.begin(), part.end(), at); };
    put("  ");
    put(IsoDate(day.date));
    put(" ");
    put(weekday);
    at = std::fill_n(at, 11 - CharCount(weekday), ' ');
    put(kind);
    text.append(line, std::size_t(at - line));
    if (day.kind == DetailDay::Kind::Counted || day.kind == DetailDay::Kind::Email)
        text.append(" ").append(std::to_string(day.number));
    if (day.kind == DetailDay::Kind::Email)
        text.append(" de 2");
    for (std::size_t i = 0; i < day.reasons.size(); ++i)
        text.append(i ? "; " : " ").append(day.reasons[i]);
    text.push_back('\n');
}

// A JSON string: quoted, and escaped by the JSON writer where it has anything to escape.
std::string JsonString(std::string_view text)
{
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) { return c == '"' || c == '\\' || (c >= 0 && c < 0x20); });
    return plain ? "\"" + std::string(text) + "\"" : Json(text).dump();
}

// A detail day as a member of the "detalle" array, indented as the JSON writer indents it there:
// {"fecha", "dia", "cuenta", "correo", "vence", "motivos"}.
void AppendDetailJson(std::string& text, const DetailDay& day)
{
    const auto numberIf = [&](DetailDay::Kind kind) { return day.kind == kind ? std::to_string(day.number) : "null"; };
    text.append("    {\n      \"fecha\": \"").append(IsoDate(day.date)).append("\",\n      \"dia\": \"");
    text.append(WeekdayNames[WeekdayOf(day.date)]).append("\",\n      \"cuenta\": ").append(numberIf(DetailDay::Kind::Counted));
    text.append(",\n      \"correo\": ").append(numberIf(DetailDay::Kind::Email));
    text.append(",\n      \"vence\": ").append(day.kind == DetailDay::Kind::Ends ? "true" : "false");
    text.append(",\n      \"motivos\": ");
    if (day.reasons.empty())
        text.append("[]");
    for (std::size_t i = 0; i < day.reasons.size(); ++i)
        text.append(i ? ",\n        " : "[\n        ").append(JsonString(day.reasons[i]));
    text.append(day.reasons.empty() ? "\n    }" : "\n      ]\n    }");
}

// A detail day as a CSV row: fecha, dia, cuenta, correo, vence, motivos (joined by "; ").
std::string DetailCsvLine(const DetailDay& day)
{
    const auto numberIf = [&](DetailDay::Kind kind) { return day.kind == kind ? std::to_string(day.number) : ""; };
    std::string reasons;
    for (const std::string& reason : day.reasons)
        reasons.append(reasons.empty() ? "" : "; ").append(reason);
    return CsvLine({IsoDate(day.date), WeekdayNames[WeekdayOf(day.date)], numberIf(DetailDay::Kind::Counted),
                    numberIf(DetailDay::Kind::Email), day.kind == DetailDay::Kind::Ends ? "true" : "false", reasons});
}

// The summary with the detail's days as its last member, "detalle", written as they are walked.
void WriteJsonDetail(std::FILE* out, Json summary, const TermAnswer& answer, const Counting& counting)
{
    summary["detalle"] = Json::array();
    const std::string head = summary.dump(2);
    std::fwrite(head.data(), 1, head.rfind("[]") + 1, out);  // through the array's "["
    bool first = true;
    std::string item;
    WalkDetail(answer, counting, [&](const DetailDay& day) {
        item.assign(first ? "\n" : ",\n");
        AppendDetailJson(item, day);
        std::fwrite(item.data(), 1, item.size(), out);
        first = false;
    });
    std::fputs(first ? "]\n}\n" : "\n  ]\n}\n", out);
}

// The detail's days as a CSV table, a row written as each is walked.
void WriteCsvDetail(std::FILE* out, const TermAnswer& answer, const Counting& counting)
{
    bool first = true;
    WalkDetail(answer, counting, [&](const DetailDay& day) {
        if (first)
            std::fputs(CsvLine({"fecha", "dia", "cuenta", "correo", "vence", "motivos"}).c_str(), out);
        std::fputs(DetailCsvLine(day).c_str(), out);
        first = false;
    });
    if (first)
        std::fputs(CsvLine(std::vector<std::string>{}).c_str(), out);  // no days: an empty table
}

// A flat JSON object as a CSV table of one row: its keys, then its values.
void WriteCsvRow(std::FILE* out, const Json& row)
{
    const auto field = [](const Json& value) {  // a list of strings joined by "; "
        std::string joined;
        for (const Json& item : value.is_array() ? value : Json::array({value}))
            joined.append(joined.empty() ? "" : "; ").append(item.is_string() ? item.get<std::string>()
                                                             : item.is_null() ? "" : item.dump());
        return joined;
    };
    std::vector<std::string> header, fields;
    for (const auto& [key, value] : row.items()) {
        header.push_back(key);
        fields.push_back(field(value));
    }
    WriteCsv(out, header, {CsvLine(fields)});
}

// The national suspensions a count or a sum passed over: objects in JSON, "desde:hasta acuerdo"
// texts for a CSV cell.
Json SuspensionsJson(const std::vector<const TermSuspension*>& suspensions, Format format)
{
    Json list = Json::array();
    for (const TermSuspension* s : suspensions)
        if (format == Format::Json)
            list.push_back({{"desde", IsoDate(s->first)}, {"hasta", IsoDate(s->last)}, {"acuerdo", s->order},
                            {"exceptuados", s->excepted}});
        else
            list.push_back(IsoDate(s->first) + ":" + IsoDate(s->last) + " " + std::string(s->order));
    return list;
}

// How the national suspensions met a term of months or years: where one stopped it, the day it
// reached before, the day it ran again and the days it had left; the other reading's end.
Json SuspendedMonthsJson(const std::vector<SuspendedMonths>& met)
{
    Json list = Json::array();
    for (const SuspendedMonths& m : met)
        list.push_back({{"acuerdo", m.suspension->order}, {"detuvo_el_termino", m.resumes.has_value()},
                        {"llegaba_a", IsoDate(m.reachedWithout)},
                        {"corre_de_nuevo", m.resumes ? Json(IsoDate(*m.resumes)) : Json()},
                        {"dias_que_quedaban", m.resumes ? Json(m.daysLeft) : Json()},
                        {"fecha_otra_lectura", m.otherEnds ? Json(IsoDate(*m.otherEnds)) : Json()}});
    return list;
}

// The summary and the detail of a count or a sum: in JSON, or in CSV (the detail's days where
// asked for, else the summary's one row).
void WriteData(std::FILE* out, Format format, Json summary, const TermAnswer& answer, const Counting& counting,
               bool detail)
{
    if (counting.judicial) {
        summary["judicial"] = true;
        Json uncertain = Json::array();
        for (const CivilDate day : answer.uncertain)
            uncertain.push_back(IsoDate(day));
        summary["dias_inciertos"] = uncertain;
        if (answer.uncertainClosed && !answer.uncertain.empty())
            summary["inciertos_contados_como"] = "no hábiles";
        if (!answer.suspensions.empty())
            summary["suspensiones"] = SuspensionsJson(answer.suspensions, format);
    }
    if (format == Format::Json && detail)
        WriteJsonDetail(out, std::move(summary), answer, counting);
    else if (format == Format::Json)
        WriteJson(out, summary);
    else if (detail)
        WriteCsvDetail(out, answer, counting);
    else
        WriteCsvRow(out, summary);
}

// The lines after a count's or a sum's first, `lines` (the engine's), with the day-by-day detail
// before the last of them where it is the courts' calendar's notice, which closes the answer.
void WriteTextNotes(std::FILE* out, const std::vector<std::string>& lines, const Counting& counting,
                    const TermAnswer& answer, bool detail)
{
    const std::size_t beforeNotice = lines.size() - (counting.judicial && !lines.empty() ? 1 : 0);
    for (std::size_t i = 0; i < beforeNotice; ++i)
        std::fprintf(out, "%s\n", lines[i].c_str());
    if (detail) {
        std::fputs("Detalle:\n", out);
        std::string line;
        WalkDetail(answer, counting, [&](const DetailDay& day) {
            line.clear();
            AppendDetailLine(line, day);
            std::fwrite(line.data(), 1, line.size(), out);
        });
    }
    for (std::size_t i = beforeNotice; i < lines.size(); ++i)
        std::fprintf(out, "%s\n", lines[i].c_str());
}

}  // namespace

int AnswerCount(std::FILE* out, const CountRequest& request)
{
    const TermCount& count = request.term;
    const TermAnswer answer = CountTerm(count);
    const DayKinds& kinds = answer.kinds;  // asked for by JSON, CSV and the text's detail
    if (request.format == Format::Text) {
        std::fprintf(out, "%ld\n", answer.count);
        if (count.detail)
            std::fprintf(out, "Sábados: %ld; domingos: %ld; festivos: %ld (en domingo: %ld; en sábado: %ld).\n",
                         kinds.saturdays, kinds.sundays, kinds.holidays, kinds.holidaysOnSunday, kinds.holidaysOnSaturday);
        std::vector<std::string> lines = TermNoteLines(count.counting, answer, true, ClosuresAddedHere);
        if (count.counting.judicial)
            lines.push_back(JudicialNoticeLine(ClosuresAddedHere));
        WriteTextNotes(out, lines, count.counting, answer, count.detail);
        return 0;
    }
    const Json summary{{"desde", IsoDate(count.from)}, {"hasta", IsoDate(count.to)},
                       {"sabados_habiles", count.counting.saturdays == Saturdays::Work},
                       {"dias_habiles", answer.count}, {"dias_de_cierre", answer.closed},
                       {"sabados", kinds.saturdays}, {"domingos", kinds.sundays}, {"festivos", kinds.holidays},
                       {"festivos_en_domingo", kinds.holidaysOnSunday}, {"festivos_en_sabado", kinds.holidaysOnSaturday}};
    WriteData(out, request.format, summary, answer, count.counting, count.detail);
    return 0;
}

namespace {

const char* UnitKey(TermUnit unit)
{
    return unit == TermUnit::Months ? "meses" : unit == TermUnit::Years ? "años"
           : unit == TermUnit::CalendarDays ? "dias_calendario" : "dias_habiles";
}

}  // namespace

TermAnswer AnswerOf(const TermSum& sum)
{
    TermResult result = AddTerm(sum);
    if (result.fault == TermFault::EndsAfterLastDate)
        throw UsageError("el término vence después del " + IsoDate(LastDate) + ", fuera de los años " + YearsCovered());
    if (!result.answer)
        throw UsageError("el resultado cae fuera de los años " + YearsCovered());
    return std::move(*result.answer);
}

// The sum's explanation as the engine gives it to every front end (the window's dialog too), with
// the detail where asked for.
void WriteSumExplanation(std::FILE* out, const TermSum& sum, const TermAnswer& answer)
{
    WriteTextNotes(out, SumExplanationLines(sum, answer, ClosuresAddedHere), sum.counting, answer, sum.detail);
}

int AnswerSum(std::FILE* out, const AddRequest& request)
{
    const TermSum& sum = request.term;
    const TermAnswer answer = AnswerOf(sum);
    const bool days = sum.unit == TermUnit::Days;
    if (request.format == Format::Text) {
        std::fprintf(out, "%s\n", IsoDate(*answer.ends).c_str());
        WriteSumExplanation(out, sum, answer);
        return 0;
    }
    Json summary{{"desde", IsoDate(sum.from)}, {UnitKey(sum.unit), sum.amount},
                 {"sabados_habiles", sum.counting.saturdays == Saturdays::Work}};
    if (answer.notified)
        summary["notificado"] = IsoDate(*answer.notified);
    if (answer.runsFrom)
        summary["corre_desde"] = IsoDate(*answer.runsFrom);
    if (!answer.suspendedMonths.empty())
        summary["termino_suspendido"] = SuspendedMonthsJson(answer.suspendedMonths);
    if (answer.reached)
        summary["llega_a"] = IsoDate(*answer.reached);
    summary["fecha"] = IsoDate(*answer.ends);
    if (answer.extendedTo)
        summary["se_extiende_a"] = IsoDate(*answer.extendedTo);
    if (answer.endsIfWorkingDay)
        summary["fecha_si_dia_siguiente_habil"] = IsoDate(*answer.endsIfWorkingDay);
    if (days)
        summary["dias_de_cierre"] = answer.closed;
    WriteData(out, request.format, summary, answer, sum.counting, sum.detail);
    return 0;
}

int AnswerMonths(std::FILE* out, const MonthsRequest& request, CivilDate today, bool colour)
{
    const std::vector<CivilDate> months = MonthsOf(request.month.year, request.month.month, request.shown);
    if (request.format == Format::Text) {
        std::fputs(MonthsText(request.month.year, request.month.month, request.shown, today, colour, request.judicial).c_str(),
                   out);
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
    if (request.format == Format::Json && request.judicial) {
        Json courts = Json::array();
        for (const CourtClosure& closure : CourtClosuresShown(months))
            courts.push_back({{"desde", IsoDate(closure.days.first)}, {"hasta", IsoDate(closure.days.last)},
                              {"motivo", CourtClosureReason(closure)}});
        WriteJson(out, {{"meses", list}, {"festivos", holidays}, {"cierres_judiciales", courts}});
    } else if (request.format == Format::Json)
        WriteJson(out, {{"meses", list}, {"festivos", holidays}});
    else
        WriteCsv(out, HolidayCsvHeader, rows);
    return 0;
}
