// Reading the command line of `festivos`: options by getopt_long as the option table names them,
// then the command, the options it takes and its values, as the command table says.
#include "Request.h"

#include "ClosedDaysFile.h"
#include "Commands.h"
#include "DateText.h"

#include <getopt.h>

#include <algorithm>
#include <cstring>

namespace {

Format ParseFormat(const std::string& text)
{
    if (text == "texto")
        return Format::Text;
    if (text == "csv")
        return Format::Csv;
    if (text == "json")
        return Format::Json;
    if (text == "ics")
        return Format::Ics;
    throw UsageError("formato desconocido: " + Quoted(text) + "; se aceptan texto, csv, json e ics");
}

SheetPaper ParsePaper(const std::string& text)
{
    if (text == "carta")
        return SheetPaper::Letter;
    if (text == "a4" || text == "A4")
        return SheetPaper::A4;
    throw UsageError("papel desconocido: " + Quoted(text) + "; se aceptan carta y a4");
}

ColourChoice ParseColour(const char* text)
{
    if (text == nullptr || std::strcmp(text, "always") == 0)
        return ColourChoice::Always;
    if (std::strcmp(text, "auto") == 0)
        return ColourChoice::Auto;
    if (std::strcmp(text, "never") == 0)
        return ColourChoice::Never;
    throw UsageError("valor no válido de --color: " + Quoted(text) + "; se aceptan auto, always y never");
}

// What getopt_long answers for an option: its short name, or a number past the characters.
int GetoptValue(const OptionSpec& option) { return option.shortName ? option.shortName : 256 + int(option.id); }

// `value`: the option's value, when it takes one.
void ReadOption(const OptionSpec& option, const char* arg, const char* value, Options& options)
{
    options.given |= Bit(option.id);
    switch (option.id) {
    case OptionId::Format: options.format = ParseFormat(value); break;
    case OptionId::Output:
        if (*value == '\0')
            throw UsageError("falta el nombre del archivo de la opción " + Quoted(arg));
        options.output = value;
        break;
    case OptionId::Paper: options.paper = ParsePaper(value); break;
    case OptionId::Colour: options.colour = ParseColour(value); break;
    case OptionId::Closures: options.closuresFile = value; break;
    case OptionId::Saturdays: case OptionId::Judicial: case OptionId::Months: case OptionId::Years:
    case OptionId::Email: case OptionId::Detail: case OptionId::Remove: case OptionId::Help: case OptionId::Version:
        break;
    }
}

void ReadOption(int c, const char* arg, const char* value, Options& options)
{
    for (const OptionSpec& option : OptionTable)
        if (GetoptValue(option) == c)
            return ReadOption(option, arg, value, options);
    if (c == ':')
        throw UsageError("falta el valor de la opción " + Quoted(arg));
    throw UsageError("opción desconocida: " + Quoted(arg) + "; vea «festivos --help»");
}

// getopt_long's view of the option table: each name and other spelling, and the short names.
struct GetoptTable {
    std::vector<option> longOptions;
    std::string shortOptions = "+:";  // stop at the first value; tell a missing value apart
};

const GetoptTable& Getopt()
{
    static const GetoptTable table = [] {
        GetoptTable t;
        for (const OptionSpec& entry : OptionTable) {
            for (const std::string_view name : {entry.longName, entry.otherName})
                if (!name.empty())
                    t.longOptions.push_back({name.data(), entry.argument, nullptr, GetoptValue(entry)});
            if (entry.shortName)
                t.shortOptions.append(1, entry.shortName).append(entry.argument == required_argument ? ":" : "");
        }
        t.longOptions.push_back({nullptr, 0, nullptr, 0});
        return t;
    }();
    return table;
}

bool IsValueWithDash(const char* arg) { return arg[0] == '-' && arg[1] >= '0' && arg[1] <= '9'; }

// Options, read with getopt_long in the order given. Values may stand before, between and after
// options. "--" ends the options: all after it are values. An argument that starts with a dash and
// a digit is a value too (a negative number of days, or a mistyped date or year, to be checked as
// such): no option is a digit.
Options ReadOptions(int argc, char** argv)
{
    // getopt is shown a stand-in without a dash for each value with a dash, so that it stops there.
    static char standIn[] = "0";
    std::vector<char*> args(argv, argv + argc);
    for (char*& arg : args)
        if (IsValueWithDash(arg))
            arg = standIn;
    args.push_back(nullptr);

    Options options;
    opterr = 0;
    optind = 0;  // a fresh scan, also when called more than once
    for (int at = 1; at < argc;) {  // `at`: where getopt stands; it stays there through a cluster (-sh)
        const int c = getopt_long(argc, args.data(), Getopt().shortOptions.c_str(), Getopt().longOptions.data(), nullptr);
        if (c != -1) {  // an option's value that getopt saw as the stand-in is the argument itself
            ReadOption(c, argv[at], optarg == standIn ? argv[optind - 1] : optarg, options);
        } else if (optind == at + 1) {  // "--": all that follows is values
            options.values.insert(options.values.end(), argv + optind, argv + argc);
            break;
        } else {  // a value; the options after it are read on the next turn
            options.values.push_back(argv[optind++]);
        }
        at = optind;
    }
    return options;
}

// An option the command does not take: named in a message with the commands that take it.
void RefuseOption(const OptionSpec& option, const CommandCall& call)
{
    const std::string target = call.typed.empty() ? "listar festivos" : Quoted(call.typed);
    throw UsageError("la opción " + std::string(option.shownName) + " es para " + OwnersOf(option.id) + ", no para " +
                     target);
}

// The options the command does not take are refused: first those that a single command takes,
// then the others, each in the table's order. Help and version are answered before.
void CheckOptions(const CommandSpec& command, const CommandCall& call)
{
    const auto takenBy = [](OptionId id) {
        return std::count_if(CommandTable.begin(), CommandTable.end(),
                             [id](const CommandSpec& c) { return (c.options & Bit(id)) != 0; });
    };
    for (const bool single : {true, false})
        for (const OptionSpec& option : OptionTable) {
            const bool own = option.id == OptionId::Help || option.id == OptionId::Version;
            if (own || !call.options.has(option.id) || (takenBy(option.id) == 1) != single)
                continue;
            if (((command.options | command.ignoredOptions) & Bit(option.id)) == 0)
                RefuseOption(option, call);
            if (option.id == OptionId::Format && call.options.format == Format::Ics && !command.listsAllFormats)
                throw UsageError("el formato ics es para listar festivos; con " + Quoted(call.typed) +
                                 " se aceptan texto, csv y json");
        }
}

void ExpectValues(const CommandSpec& command, const CommandCall& call)
{
    const std::string_view usage = command.errorUsage.empty() ? command.usage : command.errorUsage;
    const std::size_t given = call.values.size();
    if (given < std::size_t(command.leastValues))
        throw UsageError("faltan argumentos; uso: " + std::string(usage));
    if (given > std::size_t(command.mostValues))
        throw UsageError("sobra el argumento " + Quoted(call.values[std::size_t(command.mostValues)]) + "; uso: " +
                         std::string(usage));
}

CivilDate ParseDate(const std::string& text)
{
    if (const std::optional<CivilDate> date = DateOf(text))
        return *date;
    throw UsageError("fecha no válida: " + Quoted(text) + "; " + DateForms());
}

// A year of digits alone, 1..9999, or a UsageError that names it.
int CheckedYear(const std::string& text)
{
    const std::optional<int> year = YearOf(text);
    if (!year)
        throw UsageError("año no válido: " + Quoted(text) + "; se aceptan años de " + YearsCovered());
    return *year;
}

// A month of one or two digits, 1..12; `shown` is the argument it came in.
int MonthNumber(const std::string& text, const std::string& shown)
{
    const bool digits = !text.empty() && text.size() <= 2 && text[0] != '+' && text[0] != '-';
    const std::optional<long> month = digits ? ParseNumber(text) : std::nullopt;
    if (!month || *month < 1 || *month > 12)
        throw UsageError("mes no válido: " + Quoted(shown) + "; se aceptan meses de 1 a 12, como 2026-07 o 7 2026");
    return int(*month);
}

Format FormatOf(const CommandCall& call) { return call.options.format.value_or(Format::Text); }

// How a command that takes them counts: Saturdays, the courts' calendar, and the closures file,
// read whole. Courts do not work on Saturdays.
Counting CountingOf(const Options& options)
{
    if (options.has(OptionId::Judicial) && options.has(OptionId::Saturdays))
        throw UsageError("--judicial no va con --sabados: los juzgados no trabajan los sábados");
    Counting counting;
    counting.saturdays = options.has(OptionId::Saturdays) ? Saturdays::Work : Saturdays::Rest;
    counting.judicial = options.has(OptionId::Judicial);
    if (options.has(OptionId::Closures)) {
        Result<ClosedDays> read = ReadClosedDays(options.closuresFile, options.has(OptionId::Detail));
        if (!read.value)
            throw UsageError(read.failure);
        counting.closed = std::move(*read.value);
        counting.closuresGiven = true;
    }
    return counting;
}

// What `sumar` adds: days, or months or years (one of them).
TermUnit UnitOf(const Options& options)
{
    if (options.has(OptionId::Months) && options.has(OptionId::Years))
        throw UsageError("--meses no va con --años: un término es de meses o de años");
    return options.has(OptionId::Months) ? TermUnit::Months : options.has(OptionId::Years) ? TermUnit::Years : TermUnit::Days;
}

// N of `sumar`: days, negative to count back; months or years from 1.
long AmountOf(const std::string& text, TermUnit unit)
{
    const std::optional<long> n = ParseNumber(text);
    if (unit == TermUnit::Days && (!n || *n < -4'000'000 || *n > 4'000'000))
        throw UsageError("número de días no válido: " + Quoted(text) +
                         "; se acepta un número entero, negativo para contar hacia atrás");
    if (unit != TermUnit::Days && (!n || *n < 1 || *n > 4'000'000))
        throw UsageError(std::string("número de ") + (unit == TermUnit::Months ? "meses" : "años") + " no válido: " +
                         Quoted(text) + "; se acepta un número entero desde 1");
    return *n;
}

}  // namespace

Request ReadList(const CommandCall& call)
{
    ListRequest request{call.today.year, call.today.year, FormatOf(call)};
    if (call.values.empty())
        return request;
    const std::string& years = call.values[0];
    const std::size_t colon = years.find(':');
    const std::optional<int> first = YearOf(years.substr(0, colon));
    const std::optional<int> last = colon == std::string::npos ? first : YearOf(years.substr(colon + 1));
    if ((!first || !last) && call.values.size() > 1)
        throw UsageError("orden desconocida: " + Quoted(years) + "; se aceptan " + CommandNames());
    if (!first || !last)
        throw UsageError((colon == std::string::npos ? "año no válido: " : "años no válidos: ") + Quoted(years) +
                         "; se aceptan años de " + YearsCovered());
    if (call.values.size() > 1)
        throw UsageError("sobra el argumento " + Quoted(call.values[1]) + "; uso: " + std::string(ListCommand().usage));
    if (*last < *first)
        throw UsageError("rango al revés: " + Quoted(years) + "; el primer año va antes del segundo, como 2026:2030");
    request.firstYear = *first;
    request.lastYear = *last;
    return request;
}

Request ReadIsHoliday(const CommandCall& call) { return IsHolidayRequest{ParseDate(call.values[0]), FormatOf(call)}; }

Request ReadNext(const CommandCall& call)
{
    return NextRequest{call.values.empty() ? call.today : ParseDate(call.values[0]), FormatOf(call)};
}

Request ReadCount(const CommandCall& call)
{
    const CivilDate from = ParseDate(call.values[0]), to = ParseDate(call.values[1]);
    return CountRequest{{from, to, call.counting, call.options.has(OptionId::Detail)}, FormatOf(call)};
}

Request ReadAdd(const CommandCall& call)
{
    const CivilDate from = ParseDate(call.values[0]);
    const TermUnit unit = UnitOf(call.options);
    const long n = AmountOf(call.values[1], unit);
    if (call.options.has(OptionId::Email) && n < 0)
        throw UsageError("con --correo, el término corre después de la notificación: N va desde 0");
    return AddRequest{{from, n, unit, call.options.has(OptionId::Email), call.counting, call.options.has(OptionId::Detail)},
                      FormatOf(call)};
}

Request ReadSheet(const CommandCall& call)
{
    const int year = call.values.empty() ? call.today.year : CheckedYear(call.values[0]);
    return SheetRequest{year, call.options.output, call.options.paper, call.options.has(OptionId::Judicial)};
}

namespace {

// "mes [AAAA-MM | MES AÑO | AÑO]": the first day of the month asked for, and whether a year.
MonthsRequest MonthsAsked(const std::vector<std::string>& values, const std::string& usage, MonthsRequest request)
{
    if (values.size() > 2)
        throw UsageError("sobra el argumento " + Quoted(values[2]) + usage);
    if (values.size() == 2) {
        request.month = {CheckedYear(values[1]), MonthNumber(values[0], values[0]), 1};
    } else if (values.size() == 1 && values[0].find('-') == std::string::npos) {
        if (request.shown == MonthsShown::Three)
            throw UsageError("la opción -3 es para un mes, no para el año " + Quoted(values[0]));
        request.month = {CheckedYear(values[0]), 1, 1};
        request.shown = MonthsShown::Year;
    } else if (values.size() == 1) {
        const std::string& text = values[0];
        if (text.find('-') != 4 || text.size() != 7)
            throw UsageError("mes no válido: " + Quoted(text) + "; se acepta AAAA-MM, como 2026-07, o MES AÑO, como 7 2026");
        request.month = {CheckedYear(text.substr(0, 4)), MonthNumber(text.substr(5), text), 1};
    }
    return request;
}

}  // namespace

// "mes [AAAA-MM | MES AÑO | AÑO] [-3]": a month, the three around it, or a year.
Request ReadMonths(const CommandCall& call)
{
    const std::string usage = "; uso: " + std::string(FindCommand("mes")->usage);
    std::vector<std::string> values = call.values;
    const auto three = std::find(values.begin(), values.end(), "-3");
    const MonthsShown shown = three != values.end() ? MonthsShown::Three : MonthsShown::One;
    if (three != values.end())
        values.erase(three);
    const MonthsRequest request = MonthsAsked(values, usage, {{call.today.year, call.today.month, 1}, shown,
                                                              call.options.colour, FormatOf(call),
                                                              call.options.has(OptionId::Judicial)});
    if (request.judicial && request.format == Format::Csv)
        throw UsageError("con «mes», --judicial es para texto y json: el csv lista solo los festivos");
    const bool firstMonth = request.month.year == FirstYear && request.month.month == 1;
    const bool lastMonth = request.month.year == LastYear && request.month.month == 12;
    if (request.shown == MonthsShown::Three && (firstMonth || lastMonth))
        throw UsageError("con -3, el mes " + std::string(firstMonth ? "anterior" : "siguiente") +
                         " cae fuera de los años " + YearsCovered());
    return request;
}

Request ReadSubscribe(const CommandCall& call) { return SubscribeRequest{call.today, call.options.has(OptionId::Remove)}; }

Request ReadDailyCheck(const CommandCall& call) { return DailyCheckRequest{call.today}; }

Request ReadReminders(const CommandCall& call)
{
    if (call.values.empty())
        return RemindersRequest{};
    const std::string& word = call.values[0];
    if (word != "activar" && word != "desactivar")
        throw UsageError("no se entiende " + Quoted(word) + "; uso: " + std::string(FindCommand("avisos")->usage));
    return RemindersRequest{word == "activar"};
}

Request ParseRequest(int argc, char** argv, CivilDate today)
{
    const Options options = ReadOptions(argc, argv);
    if (options.has(OptionId::Help))
        return HelpRequest{};
    if (options.has(OptionId::Version))
        return VersionRequest{};
    const std::string name = options.values.empty() ? std::string() : options.values[0];
    const CommandSpec* named = FindCommand(name);
    const CommandSpec& command = named ? *named : ListCommand();
    CommandCall call{named ? name : std::string(), {}, options, today, {}};
    call.values.assign(options.values.begin() + (named ? 1 : 0), options.values.end());
    CheckOptions(command, call);
    if ((command.options & Bit(OptionId::Closures)) != 0)
        call.counting = CountingOf(options);
    ExpectValues(command, call);
    return command.read(call);
}
