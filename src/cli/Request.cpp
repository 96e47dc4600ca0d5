// Reading the command line of `festivos`: options by getopt_long, then the command and its values.
#include "Request.h"

#include "ClosedDaysFile.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

std::string YearsCovered() { return std::to_string(FirstYear) + " a " + std::to_string(LastYear); }

const char* const VersionText = "festivos 1.0.0 (Ostaril)\n";

namespace {

// The help text on either side of the years it names.
const char* const HelpBeforeYears =
    "Uso: festivos [AÑO | DESDE:HASTA] [--formato FORMATO]\n"
    "     festivos es FECHA\n"
    "     festivos proximo [FECHA]\n"
    "     festivos habiles DESDE HASTA [--sabados] [--cierres ARCHIVO]\n"
    "     festivos sumar FECHA N [--sabados] [--cierres ARCHIVO]\n"
    "     festivos calendario [AÑO] [-o ARCHIVO] [--papel carta|a4]\n"
    "     festivos mes [AAAA-MM | MES AÑO | AÑO] [-3] [--color[=CUÁNDO]]\n"
    "     festivos suscribir [--quitar]\n"
    "     festivos avisos [activar | desactivar]\n"
    "     festivos avisar\n"
    "\n"
    "Los festivos de Colombia de cualquier año de ";
const char* const HelpAfterYears =
    ", con los traslados al lunes:\n"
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
    "  calendario [AÑO]     el calendario del año (por omisión, el actual) para imprimir: una\n"
    "                       hoja PDF con los doce meses y sus festivos\n"
    "  mes                  el mes (por omisión, el actual) como lo muestra cal, con sus festivos\n"
    "                       debajo; con -3, el mes anterior y el siguiente al lado; con un\n"
    "                       año, sus doce meses\n"
    "  suscribir            pone «Festivos de Colombia» en el calendario del escritorio (el de\n"
    "                       GNOME, Evolution y el reloj): del año pasado a cinco años adelante,\n"
    "                       y en el reloj de KDE Plasma, para todos los años; con --quitar,\n"
    "                       lo quita\n"
    "  avisos activar|desactivar  un aviso en el escritorio el día hábil antes de cada\n"
    "                       festivo o puente; sin más, dice si están activados\n"
    "  avisar               lo que hace cada día el temporizador del sistema: pone al día el\n"
    "                       calendario del escritorio y muestra el aviso que toque\n"
    "\n"
    "Opciones:\n"
    "  -f, --formato FORMATO  texto (por omisión), csv o json, para las listas y para es,\n"
    "                         proximo, habiles, sumar y mes; en las listas también ics: un\n"
    "                         archivo iCalendar para importar en Google Calendar, Thunderbird\n"
    "                         u Outlook\n"
    "  -s, --sabados          cuenta los sábados como días hábiles\n"
    "  --cierres ARCHIVO      con «habiles» y «sumar», días que la oficina cierra y no son\n"
    "                         hábiles: fechas (2026-12-21) y rangos (2026-12-20:2027-01-10),\n"
    "                         uno por línea, con un nombre si se quiere; # empieza un comentario\n"
    "  -o, --salida ARCHIVO   con «calendario», el archivo PDF que se escribe (sin -o, la salida\n"
    "                         estándar, si no es una terminal)\n"
    "  -p, --papel PAPEL      con «calendario», carta (por omisión) o a4\n"
    "  --quitar               con «suscribir», quita el calendario del escritorio\n"
    "  --color[=CUÁNDO]       con «mes», festivos en rojo, domingos en azul y hoy en vídeo\n"
    "                         inverso: auto (por omisión: en una terminal, si no hay NO_COLOR\n"
    "                         ni TERM=dumb), always o never; sin CUÁNDO, always\n"
    "  -h, --help             muestra esta ayuda y termina\n"
    "  -V, --version          muestra la versión y termina\n"
    "  --                     termina las opciones: lo que sigue son valores\n"
    "\n"
    "Las fechas se escriben 2026-12-15 o 15/12/2026. Domingos y festivos nunca son hábiles.\n"
    "Los cierres de los juzgados (vacancia judicial, Semana Santa en los juzgados) los fijan\n"
    "circulares: se descuentan con --cierres.\n"
    "\n"
    "Estado de salida: 0 si todo fue bien y, con «es», si la fecha es festivo; 1 si no lo es;\n"
    "2 si la entrada no es válida, la salida no se pudo escribir completa, un archivo no se\n"
    "pudo escribir o un aviso no se pudo mostrar.\n";

}  // namespace

std::string HelpText() { return HelpBeforeYears + YearsCovered() + HelpAfterYears; }

namespace {

std::string DateForms() { return "se aceptan fechas como 2026-12-15 o 15/12/2026, de los años " + YearsCovered(); }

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

// A year of digits alone, 1..9999, or nothing.
std::optional<int> YearOf(const std::string& text)
{
    const std::optional<long> year = ParseNumber(text);
    if (!year || text[0] == '-' || text[0] == '+' || *year < FirstYear || *year > LastYear)
        return std::nullopt;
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

// Options, read with getopt_long in the order given. Values may stand before, between and after
// options. "--" ends the options: all after it are values. An argument that starts with a dash and
// a digit is a value too (a negative number of days, or a mistyped date or year, to be checked as
// such): no option is a digit.
struct Options {
    std::optional<Format> format;
    std::optional<std::string> output;
    std::optional<SheetPaper> paper;
    bool saturdays = false, help = false, version = false, remove = false;
    std::optional<ColourChoice> colour;
    std::optional<std::string> closures;
    std::vector<std::string> values;
};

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

bool IsValueWithDash(const char* arg) { return arg[0] == '-' && arg[1] >= '0' && arg[1] <= '9'; }

// `value`: the option's value, when it takes one.
void ReadOption(int c, const char* arg, const char* value, Options& options)
{
    switch (c) {
    case 'f': options.format = ParseFormat(value); break;
    case 'o':
        if (*value == '\0')
            throw UsageError("falta el nombre del archivo de la opción " + Quoted(arg));
        options.output = value;
        break;
    case 'p': options.paper = ParsePaper(value); break;
    case 's': options.saturdays = true; break;
    case 'q': options.remove = true; break;
    case 'c': options.colour = ParseColour(value); break;
    case 'C': options.closures = value; break;
    case 'h': options.help = true; break;
    case 'V': options.version = true; break;
    case ':': throw UsageError("falta el valor de la opción " + Quoted(arg));
    default: throw UsageError("opción desconocida: " + Quoted(arg) + "; vea «festivos --help»");
    }
}

Options ReadOptions(int argc, char** argv)
{
    static const option longOptions[] = {{"formato", required_argument, nullptr, 'f'},
                                         {"salida", required_argument, nullptr, 'o'},
                                         {"papel", required_argument, nullptr, 'p'},
                                         {"sabados", no_argument, nullptr, 's'},
                                         {"quitar", no_argument, nullptr, 'q'},
                                         {"color", optional_argument, nullptr, 'c'},
                                         {"cierres", required_argument, nullptr, 'C'},
                                         {"sábados", no_argument, nullptr, 's'},
                                         {"help", no_argument, nullptr, 'h'},
                                         {"ayuda", no_argument, nullptr, 'h'},
                                         {"version", no_argument, nullptr, 'V'},
                                         {nullptr, 0, nullptr, 0}};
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
        const int c = getopt_long(argc, args.data(), "+:f:o:p:shV", longOptions, nullptr);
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
    if (!options.values.empty()) {
        const std::string& years = options.values[0];
        const std::size_t colon = years.find(':');
        const std::optional<int> first = YearOf(years.substr(0, colon));
        const std::optional<int> last = colon == std::string::npos ? first : YearOf(years.substr(colon + 1));
        if ((!first || !last) && options.values.size() > 1)
            throw UsageError("orden desconocida: " + Quoted(years) +
                             "; se aceptan es, proximo, habiles, sumar, calendario, mes, suscribir, avisos y avisar");
        if (!first || !last)
            throw UsageError((colon == std::string::npos ? "año no válido: " : "años no válidos: ") + Quoted(years) +
                             "; se aceptan años de " + YearsCovered());
        if (options.values.size() > 1)
            throw UsageError("sobra el argumento " + Quoted(options.values[1]) +
                             "; uso: festivos [AÑO | DESDE:HASTA] [--formato FORMATO]");
        request.firstYear = *first;
        request.lastYear = *last;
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
    throw UsageError("fecha no válida: " + Quoted(text) + "; " + DateForms());
}

namespace {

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

// "mes [AAAA-MM | MES AÑO | AÑO] [-3]": a month, the three around it, or a year.
void ReadMonths(const Options& options, CivilDate today, Request& request)
{
    const std::string usage = "; uso: festivos mes [AAAA-MM | MES AÑO | AÑO] [-3] [--color[=CUÁNDO]]";
    std::vector<std::string> values(options.values.begin() + 1, options.values.end());
    const auto three = std::find(values.begin(), values.end(), "-3");
    request.kind = Request::Months;
    request.shown = three != values.end() ? MonthsShown::Three : MonthsShown::One;
    if (three != values.end())
        values.erase(three);
    if (values.size() > 2)
        throw UsageError("sobra el argumento " + Quoted(values[2]) + usage);
    request.date = {today.year, today.month, 1};
    if (values.size() == 2) {
        request.date = {CheckedYear(values[1]), MonthNumber(values[0], values[0]), 1};
    } else if (values.size() == 1 && values[0].find('-') == std::string::npos) {
        if (request.shown == MonthsShown::Three)
            throw UsageError("la opción -3 es para un mes, no para el año " + Quoted(values[0]));
        request.date = {CheckedYear(values[0]), 1, 1};
        request.shown = MonthsShown::Year;
    } else if (values.size() == 1) {
        const std::string& text = values[0];
        const std::size_t dash = text.find('-');
        if (dash != 4 || text.size() != 7)
            throw UsageError("mes no válido: " + Quoted(text) + "; se acepta AAAA-MM, como 2026-07, o MES AÑO, como 7 2026");
        request.date = {CheckedYear(text.substr(0, 4)), MonthNumber(text.substr(5), text), 1};
    }
    const bool firstMonth = request.date.year == FirstYear && request.date.month == 1;
    const bool lastMonth = request.date.year == LastYear && request.date.month == 12;
    if (request.shown == MonthsShown::Three && (firstMonth || lastMonth))
        throw UsageError("con -3, el mes " + std::string(firstMonth ? "anterior" : "siguiente") +
                         " cae fuera de los años " + YearsCovered());
}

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
    } else if (command == "calendario") {
        ExpectValues(options, 0, 1, "festivos calendario [AÑO] [-o ARCHIVO] [--papel carta|a4]");
        request.kind = Request::Sheet;
        request.firstYear = request.lastYear = today.year;
        if (options.values.size() > 1)
            request.firstYear = request.lastYear = CheckedYear(options.values[1]);
        request.output = options.output.value_or(std::string());
        request.paper = options.paper.value_or(SheetPaper::Letter);
    } else if (command == "mes") {
        ReadMonths(options, today, request);
        request.colour = options.colour.value_or(ColourChoice::Auto);
    } else if (command == "suscribir" || command == "avisar") {
        ExpectValues(options, 0, 0, command == "avisar" ? "festivos avisar" : "festivos suscribir [--quitar]");
        request.kind = command == "avisar" ? Request::DailyCheck : Request::Subscribe;
        request.date = today;
    } else if (command == "avisos") {
        ExpectValues(options, 0, 1, "festivos avisos [activar | desactivar]");
        request.kind = Request::Reminders;
        if (options.values.size() > 1) {
            const std::string& word = options.values[1];
            if (word != "activar" && word != "desactivar")
                throw UsageError("no se entiende " + Quoted(word) + "; uso: festivos avisos [activar | desactivar]");
            request.remindersOn = word == "activar";
        }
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
                       command == "hábiles" || command == "sumar" || command == "calendario" ||
                       command == "mes" || command == "suscribir" || command == "avisar" || command == "avisos";
    if ((options.output || options.paper) && command != "calendario")
        throw UsageError(std::string("la opción ") + (options.output ? "-o" : "--papel") +
                         " es para «calendario», no para " + (known ? Quoted(command) : "listar festivos"));
    if (options.remove && command != "suscribir")
        throw UsageError("la opción --quitar es para «suscribir», no para " +
                         (known ? Quoted(command) : std::string("listar festivos")));
    if (options.closures && !known)
        throw UsageError("la opción --cierres es para «habiles» y «sumar», no para listar festivos");
    if (options.colour && command != "mes")
        throw UsageError("la opción --color es para «mes», no para " +
                         (known ? Quoted(command) : std::string("listar festivos")));
    if (!known)
        return ListRequest(options, today);
    const bool answers = command != "calendario" && command != "suscribir" && command != "avisar" && command != "avisos";
    if (options.format && !answers)
        throw UsageError("la opción --formato es para listar festivos y para es, proximo, habiles, sumar y mes, no para " +
                         Quoted(command));
    if (options.format == Format::Ics)
        throw UsageError("el formato ics es para listar festivos; con " + Quoted(command) + " se aceptan texto, csv y json");
    request.format = options.format.value_or(Format::Text);
    const bool counting = command == "habiles" || command == "hábiles" || command == "sumar";
    if (options.saturdays && !counting)
        throw UsageError("la opción --sabados es para «habiles» y «sumar», no para " + Quoted(command));
    if (options.closures && !counting)
        throw UsageError("la opción --cierres es para «habiles» y «sumar», no para " + Quoted(command));
    request.saturdays = options.saturdays ? Saturdays::Work : Saturdays::Rest;
    if (options.closures) {
        request.closures = ReadClosedDays(*options.closures);
        request.closuresGiven = true;
    }
    request.remove = options.remove;
    ReadCommandValues(command, options, today, request);
    return request;
}
