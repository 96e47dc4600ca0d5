// Reading the command line of `festivos`: options by getopt_long, then the command and its values.
#include "Request.h"

#include <getopt.h>

#include <charconv>
#include <vector>

const char* const VersionText = "festivos 1.0.0 (Ostaril)\n";

const char* const HelpText =
    "Uso: festivos [AÑO | DESDE:HASTA] [--formato FORMATO]\n"
    "     festivos es FECHA\n"
    "     festivos proximo [FECHA]\n"
    "     festivos habiles DESDE HASTA [--sabados]\n"
    "     festivos sumar FECHA N [--sabados]\n"
    "\n"
    "Los festivos de Colombia de cualquier año de 1 a 9999, con los traslados al lunes:\n"
    "los mismos que marca Ostaril.\n"
    "\n"
    "Órdenes:\n"
    "  (ninguna)            lista los festivos del año AÑO (por omisión, el actual) o de los\n"
    "                       años DESDE:HASTA, uno por línea\n"
    "  es FECHA             escribe el nombre del festivo de esa fecha; nada si no lo es\n"
    "  proximo [FECHA]      el primer festivo después de FECHA (por omisión, hoy), en cuántos\n"
    "                       días llega y el puente que forma\n"
    "  habiles DESDE HASTA  cuántos días hábiles corren desde el día siguiente a DESDE hasta\n"
    "                       HASTA inclusive, como se cuentan los términos legales\n"
    "  sumar FECHA N        la fecha del día hábil número N después de FECHA (antes de ella\n"
    "                       si N es negativo)\n"
    "\n"
    "Opciones:\n"
    "  -f, --formato FORMATO  texto (por omisión), csv, json o ics: un archivo iCalendar\n"
    "                         para importar en Google Calendar, Thunderbird u Outlook\n"
    "  -s, --sabados          cuenta los sábados como días hábiles\n"
    "  -h, --help             muestra esta ayuda y termina\n"
    "  -V, --version          muestra la versión y termina\n"
    "\n"
    "Las fechas se escriben 2026-12-15 o 15/12/2026. Domingos y festivos nunca son hábiles.\n"
    "Los cierres de los juzgados (vacancia judicial, Semana Santa en los juzgados) los fijan\n"
    "circulares y no se descuentan.\n"
    "\n"
    "Estado de salida: 0 si todo fue bien y, con «es», si la fecha es festivo; 1 si no lo es;\n"
    "2 si la entrada no es válida.\n";

namespace {

const char* const DateForms = "se aceptan fechas como 2026-12-15 o 15/12/2026, de los años 1 a 9999";

std::string Quoted(const std::string& text) { return "«" + text + "»"; }

// A whole decimal number with an optional sign, or nothing.
std::optional<long> ParseNumber(const std::string& text)
{
    long value = 0;
    const char* begin = text.data() + (text.size() > 1 && text[0] == '+');
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || rest != end || begin == end)
        return std::nullopt;
    return value;
}

int ParseYear(const std::string& text)
{
    const std::optional<long> year = ParseNumber(text);
    if (!year || text[0] == '-' || text[0] == '+' || *year < 1 || *year > 9999)
        throw UsageError("año no válido: " + Quoted(text) + "; se aceptan años de 1 a 9999");
    return int(*year);
}

// Splits "a<sep>b<sep>c" into three numbers of digits only.
std::optional<std::array<long, 3>> ThreeNumbers(const std::string& text, char separator)
{
    std::array<long, 3> parts{};
    std::size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? text.find(separator, start) : text.size();
        if (end == std::string::npos || end == start || end - start > 4)
            return std::nullopt;
        const std::string part = text.substr(start, end - start);
        const std::optional<long> value = part[0] == '-' || part[0] == '+' ? std::nullopt : ParseNumber(part);
        if (!value)
            return std::nullopt;
        parts[std::size_t(i)] = *value;
        start = end + 1;
    }
    return parts;
}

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

// Options, read with getopt_long. A negative number is a value, not an option: it is kept out of
// getopt's way by a stand-in that starts with no dash.
struct Options {
    std::optional<Format> format;
    bool saturdays = false, help = false, version = false;
    std::vector<std::string> values;
};

Options ReadOptions(int argc, char** argv)
{
    std::vector<std::string> texts(argv, argv + argc);
    std::vector<char*> args;
    for (std::string& text : texts) {
        if (text.size() > 1 && text[0] == '-' && ParseNumber(text))
            text = std::string(1, '\x01') + text;
        args.push_back(text.data());
    }
    args.push_back(nullptr);
    static const option longOptions[] = {{"formato", required_argument, nullptr, 'f'},
                                         {"sabados", no_argument, nullptr, 's'},
                                         {"sábados", no_argument, nullptr, 's'},
                                         {"help", no_argument, nullptr, 'h'},
                                         {"ayuda", no_argument, nullptr, 'h'},
                                         {"version", no_argument, nullptr, 'V'},
                                         {nullptr, 0, nullptr, 0}};
    Options options;
    opterr = 0;
    optind = 0;  // a fresh scan, also when called more than once
    for (int c; (c = getopt_long(argc, args.data(), "+:f:shV", longOptions, nullptr)) != -1 || optind < argc;) {
        if (c == -1) {  // a value; the options after it are read on the next turn
            options.values.push_back(args[std::size_t(optind++)]);
            continue;
        }
        switch (c) {
        case 'f': options.format = ParseFormat(optarg); break;
        case 's': options.saturdays = true; break;
        case 'h': options.help = true; break;
        case 'V': options.version = true; break;
        case ':': throw UsageError(std::string("falta el valor de la opción ") + Quoted(args[std::size_t(optind - 1)]));
        default:
            throw UsageError("opción desconocida: " + Quoted(args[std::size_t(optind - 1)]) +
                             "; vea «festivos --help»");
        }
    }
    for (std::string& value : options.values)
        if (!value.empty() && value[0] == '\x01')
            value.erase(0, 1);
    return options;
}

void ExpectValues(const Options& options, std::size_t least, std::size_t most, const char* usage)
{
    const std::size_t given = options.values.size() - 1;
    if (given < least)
        throw UsageError(std::string("faltan argumentos; uso: ") + usage);
    if (given > most)
        throw UsageError("sobra el argumento " + Quoted(options.values[most + 1]) + "; uso: " + usage);
}

Request ListRequest(const Options& options, CivilDate today)
{
    Request request;
    request.firstYear = request.lastYear = today.year;
    if (options.values.size() > 1)
        throw UsageError("sobra el argumento " + Quoted(options.values[1]) +
                         "; uso: festivos [AÑO | DESDE:HASTA] [--formato FORMATO]");
    if (!options.values.empty()) {
        const std::string& years = options.values[0];
        const std::size_t colon = years.find(':');
        request.firstYear = ParseYear(years.substr(0, colon));
        request.lastYear = colon == std::string::npos ? request.firstYear : ParseYear(years.substr(colon + 1));
        if (request.lastYear < request.firstYear)
            throw UsageError("rango al revés: " + Quoted(years) + "; el primer año va antes del segundo, como 2026:2030");
    }
    request.format = options.format.value_or(Format::Text);
    return request;
}

}  // namespace

CivilDate ParseDate(const std::string& text)
{
    const bool iso = text.find('-') != std::string::npos;
    const std::optional<std::array<long, 3>> parts = ThreeNumbers(text, iso ? '-' : '/');
    if (parts) {
        const auto [a, b, c] = *parts;
        const CivilDate date = iso ? CivilDate{int(a), int(b), int(c)} : CivilDate{int(c), int(b), int(a)};
        if (IsValidDate(date))
            return date;
    }
    throw UsageError("fecha no válida: " + Quoted(text) + "; " + DateForms);
}

namespace {

// The command's values after its name, by command.
void ReadCommandValues(const std::string& command, const Options& options, CivilDate today, Request& request)
{
    if (command == "es") {
        ExpectValues(options, 1, 1, "festivos es FECHA");
        request.kind = Request::IsHoliday;
        request.date = ParseDate(options.values[1]);
    } else if (command == "proximo" || command == "próximo") {
        ExpectValues(options, 0, 1, "festivos proximo [FECHA]");
        request.kind = Request::Next;
        request.date = options.values.size() > 1 ? ParseDate(options.values[1]) : today;
    } else if (command == "sumar") {
        ExpectValues(options, 2, 2, "festivos sumar FECHA N [--sabados]");
        request.kind = Request::Add;
        request.date = ParseDate(options.values[1]);
        const std::optional<long> n = ParseNumber(options.values[2]);
        if (!n || *n < -4'000'000 || *n > 4'000'000)
            throw UsageError("número de días no válido: " + Quoted(options.values[2]) +
                             "; se acepta un número entero, negativo para contar hacia atrás");
        request.days = *n;
    } else {
        ExpectValues(options, 2, 2, "festivos habiles DESDE HASTA [--sabados]");
        request.kind = Request::Count;
        request.date = ParseDate(options.values[1]);
        request.to = ParseDate(options.values[2]);
    }
}

}  // namespace

Request ParseRequest(int argc, char** argv, CivilDate today)
{
    const Options options = ReadOptions(argc, argv);
    Request request;
    if (options.help || options.version) {
        request.kind = options.help ? Request::Help : Request::Version;
        return request;
    }
    const std::string command = options.values.empty() ? std::string() : options.values[0];
    const bool known = command == "es" || command == "proximo" || command == "próximo" || command == "habiles" ||
                       command == "hábiles" || command == "sumar";
    if (!known)
        return ListRequest(options, today);
    if (options.format)
        throw UsageError("la opción --formato es para listar festivos, no para " + Quoted(command));
    const bool counting = command == "habiles" || command == "hábiles" || command == "sumar";
    if (options.saturdays && !counting)
        throw UsageError("la opción --sabados es para «habiles» y «sumar», no para " + Quoted(command));
    request.saturdays = options.saturdays ? Saturdays::Work : Saturdays::Rest;
    ReadCommandValues(command, options, today, request);
    return request;
}
