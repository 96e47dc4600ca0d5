// Reading the command line of `festivos`: options by getopt_long as the option table names them,
// then the command, the options it takes and its values, as the command table says; the command's
// reader makes its request.
#include "CommandLine.h"

#include "ClosedDaysFile.h"
#include "Commands.h"
#include "DateText.h"
#include "Failures.h"
#include "Quoting.h"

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
    if (text == "pdf")
        return Format::Pdf;
    throw UsageError("formato desconocido: " + Quoted(text) + "; se aceptan texto, csv, json, ics y pdf");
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
    case OptionId::Subject: options.subject = value; break;
    case OptionId::CaseNumber: options.caseNumber = value; break;
    case OptionId::Office: options.office = value; break;
    case OptionId::Note: options.note = value; break;
    case OptionId::Responsible: options.responsible = value; break;
    case OptionId::User: options.user = value; break;
    case OptionId::Search: options.search = value; break;
    case OptionId::From: options.from = value; break;
    case OptionId::Until: options.until = value; break;
    case OptionId::Saturdays: case OptionId::Judicial: case OptionId::Months: case OptionId::Years:
    case OptionId::CalendarDays: case OptionId::Aviso: case OptionId::Email: case OptionId::Detail: case OptionId::Remove: case OptionId::ThreeMonths: case OptionId::Help:
    case OptionId::Version: case OptionId::All: case OptionId::AcceptDeletions: case OptionId::Mine:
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

// Whether an argument is a digit option of the table ("-3") that the command read so far takes:
// anywhere else it is a value, a negative number of days.
bool IsDigitOptionOf(const char* arg, const std::vector<std::string>& values)
{
    const CommandSpec* command = values.empty() ? nullptr : FindCommand(values[0]);
    if (!command || !IsValueWithDash(arg) || arg[2] != '\0')
        return false;
    for (const OptionSpec& option : OptionTable)
        if (option.shortName == arg[1])
            return (command->options & Bit(option.id)) != 0;
    return false;
}

// Options, read with getopt_long in the order given. Values may stand before, between and after
// options. "--" ends the options: all after it are values. An argument that starts with a dash and
// a digit is a value too (a negative number of days, or a mistyped date or year, to be checked as
// such), but for a digit option after the command that takes it (mes -3).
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
        if (args[std::size_t(at)] == standIn && IsDigitOptionOf(argv[at], options.values))
            args[std::size_t(at)] = argv[at];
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
            if (option.id == OptionId::Format && call.options.format == Format::Pdf && !command.printsList)
                throw UsageError("el formato pdf es para la lista de «vencimientos»; el año en PDF lo da "
                                 "«festivos calendario»");
        }
}

void ExpectValues(const CommandSpec& command, const CommandCall& call)
{
    const std::string_view usage = command.usage;
    const std::size_t given = call.values.size();
    if (given < std::size_t(command.leastValues))
        throw UsageError("faltan argumentos; uso: " + std::string(usage));
    if (given > std::size_t(command.mostValues))
        throw UsageError("sobra el argumento " + Quoted(call.values[std::size_t(command.mostValues)]) + "; uso: " +
                         std::string(usage));
}

// How a command that takes them counts: Saturdays, the courts' calendar, and the closures file,
// read whole. Courts do not work on Saturdays.
Counting CountingOf(const Options& options, bool withNames)
{
    if (options.has(OptionId::Judicial) && options.has(OptionId::Saturdays))
        throw UsageError("--judicial no va con --sabados: los juzgados no trabajan los sábados");
    Counting counting;
    counting.saturdays = options.has(OptionId::Saturdays) ? Saturdays::Work : Saturdays::Rest;
    counting.judicial = options.has(OptionId::Judicial);
    if (options.has(OptionId::Closures)) {
        Result<ClosedDays> read = ReadClosedDays(options.closuresFile, withNames);
        if (!read.value)
            throw UsageError(read.failure);
        counting.closed = std::move(*read.value);
        counting.closuresGiven = true;
    }
    return counting;
}

}  // namespace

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
    CommandCall call{command, named ? name : std::string(), {}, options, today, {}, OptionTable};
    call.values.assign(options.values.begin() + (named ? 1 : 0), options.values.end());
    CheckOptions(command, call);
    if ((command.options & Bit(OptionId::Closures)) != 0)
        call.counting = CountingOf(options, options.has(OptionId::Detail) || command.keepsClosureNames);
    ExpectValues(command, call);
    if (!named && call.values.size() > 1 && !YearsOf(call.values[0]))  // not years: a command mistyped
        throw UsageError("orden desconocida: " + Quoted(call.values[0]) + "; se aceptan " + CommandNames());
    return command.read(call);
}
