// festivos' command and option tables, and the help text and bash completion made from them.
#include "Commands.h"

#include "DateText.h"
#include "DeadlineVerbs.h"
#include "Readers.h"
#include "Utf8.h"

#include <getopt.h>

#include <algorithm>
#include <vector>

const char* const VersionText = "festivos 1.0.0 (Ostaril)\n";

namespace {

constexpr unsigned CountingOptions = Bit(OptionId::Format) | Bit(OptionId::Saturdays) | Bit(OptionId::Judicial) |
                                     Bit(OptionId::Closures) | Bit(OptionId::Detail);
constexpr unsigned TermOptions = Bit(OptionId::Months) | Bit(OptionId::Years) | Bit(OptionId::CalendarDays) |
                                 Bit(OptionId::Email) | Bit(OptionId::Aviso);

}  // namespace

// Each option's help says what it does; the help puts the commands that take it before that.
const std::array<OptionSpec, 29> OptionTable{{
    {.id = OptionId::Format, .shortName = 'f', .longName = "formato", .argument = required_argument,
     .shownName = "--formato", .names = "-f, --formato FORMATO", .completion = "texto csv json ics pdf",
     .help = "texto (por omisión), csv o json; en las listas también ics, un archivo iCalendar para importar en "
             "Google Calendar, Thunderbird u Outlook; en la de vencimientos también pdf, para imprimir"},
    {.id = OptionId::Saturdays, .shortName = 's', .longName = "sabados", .otherName = "sábados",
     .argument = no_argument, .shownName = "--sabados", .names = "-s, --sabados",
     .help = "cuenta los sábados como días hábiles"},
    {.id = OptionId::Judicial, .longName = "judicial", .argument = no_argument, .shownName = "--judicial",
     .names = "--judicial",
     .help = "el calendario de los juzgados; al contar, tampoco son hábiles la vacancia judicial (20 de diciembre "
             "a 10 de enero) ni lunes a miércoles de Semana Santa, y en un calendario se marcan"},
    {.id = OptionId::Closures, .longName = "cierres", .argument = required_argument, .shownName = "--cierres",
     .names = "--cierres ARCHIVO", .completion = "FILE",
     .help = "los días que la oficina cierra, que no son hábiles, en un archivo de fechas (2026-12-21) y rangos "
             "(2026-12-20:2027-01-10), uno por línea, con un nombre si se quiere; # empieza un comentario"},
    {.id = OptionId::Months, .longName = "meses", .argument = no_argument, .shownName = "--meses", .names = "--meses",
     .help = "N es un número de meses; el término corre desde el día siguiente a FECHA y vence el mismo día del "
             "mes N meses después (el último, si ese mes no lo tiene) o, si no es hábil, el siguiente hábil"},
    {.id = OptionId::Years, .longName = "años", .otherName = "anos", .argument = no_argument, .shownName = "--años",
     .names = "--años", .help = "N es un número de años, contados como --meses (sin eñe: anos)"},
    {.id = OptionId::CalendarDays, .longName = "calendario", .argument = no_argument, .shownName = "--calendario",
     .names = "--calendario",
     .help = "N días calendario, como los de un contrato; si el último no es hábil, dice el hábil siguiente, al que "
             "se extiende un plazo comercial (Código de Comercio, art. 829)"},
    {.id = OptionId::Email, .longName = "correo", .argument = no_argument, .shownName = "--correo",
     .names = "--correo",
     .help = "FECHA es el acuse de recibo (o el acceso) de una notificación por correo electrónico, que se "
             "entiende hecha dos días hábiles después (Ley 2213 de 2022, art. 8; C-420 de 2020)"},
    {.id = OptionId::Aviso, .longName = "aviso", .argument = no_argument, .shownName = "--aviso", .names = "--aviso",
     .help = "FECHA es la entrega de una notificación por aviso, que se entiende hecha al finalizar el día "
             "siguiente (Código General del Proceso, art. 292)"},
    {.id = OptionId::Detail, .longName = "detalle", .argument = no_argument, .shownName = "--detalle",
     .names = "--detalle", .help = "cada día, con su número si cuenta o por qué no cuenta"},
    {.id = OptionId::Output, .shortName = 'o', .longName = "salida", .argument = required_argument,
     .shownName = "-o", .names = "-o, --salida ARCHIVO", .completion = "FILE",
     .help = "el archivo PDF que se escribe (- o sin -o: la salida estándar, si no es una terminal)"},
    {.id = OptionId::Paper, .shortName = 'p', .longName = "papel", .argument = required_argument,
     .shownName = "--papel", .names = "-p, --papel PAPEL", .completion = "carta a4",
     .help = "carta (por omisión) o a4"},
    {.id = OptionId::Remove, .longName = "quitar", .argument = no_argument, .shownName = "--quitar",
     .names = "--quitar", .help = "quita el calendario del escritorio; con «vencimientos agenda», la agenda del servidor; con "
             "«vencimientos compartir», deja de compartir el registro"},
    {.id = OptionId::Colour, .longName = "color", .argument = optional_argument, .shownName = "--color",
     .names = "--color[=CUÁNDO]", .completion = "auto always never",
     .help = "festivos en rojo, domingos en azul y hoy en vídeo inverso; CUÁNDO es auto (por omisión: en una "
             "terminal, si no hay NO_COLOR ni TERM=dumb), always o never; sin CUÁNDO, always"},
    {.id = OptionId::ThreeMonths, .shortName = '3', .argument = no_argument, .shownName = "-3", .names = "-3",
     .help = "el mes anterior y el siguiente al lado del mes"},
    {.id = OptionId::All, .longName = "todos", .argument = no_argument, .shownName = "--todos", .names = "--todos",
     .help = "la lista también con los vencimientos cumplidos"},
    {.id = OptionId::Subject, .longName = "asunto", .argument = required_argument, .shownName = "--asunto",
     .names = "--asunto T", .help = "al cambiar un vencimiento, su nuevo asunto"},
    {.id = OptionId::CaseNumber, .longName = "radicado", .argument = required_argument, .shownName = "--radicado",
     .names = "--radicado R", .help = "al agregar o cambiar, el número de radicado del proceso"},
    {.id = OptionId::Office, .longName = "despacho", .argument = required_argument, .shownName = "--despacho",
     .names = "--despacho D",
     .help = "al agregar o cambiar, el despacho o juzgado; en la lista, solo los vencimientos de los despachos que lo "
             "contienen, sin distinguir mayúsculas ni tildes"},
    {.id = OptionId::Note, .longName = "nota", .argument = required_argument, .shownName = "--nota",
     .names = "--nota T", .help = "al agregar o cambiar, una nota"},
    {.id = OptionId::Responsible, .longName = "responsable", .argument = required_argument,
     .shownName = "--responsable", .names = "--responsable R",
     .help = "al agregar o cambiar, quién responde por el vencimiento (vacío: nadie)"},
    {.id = OptionId::User, .longName = "usuario", .argument = required_argument, .shownName = "--usuario",
     .names = "--usuario U",
     .help = "con «vencimientos agenda» o «compartir», el usuario del servidor (por omisión, el de ~/.netrc para su "
             "máquina)"},
    {.id = OptionId::AcceptDeletions, .longName = "aceptar-borrados", .argument = no_argument,
     .shownName = "--aceptar-borrados", .names = "--aceptar-borrados",
     .help = "con «vencimientos sincronizar», sigue aunque el servidor haya perdido muchos vencimientos o esté vacío"},
    {.id = OptionId::Mine, .longName = "mios", .otherName = "míos", .argument = no_argument, .shownName = "--mios",
     .names = "--mios",
     .help = "en la lista, solo los vencimientos de los que responde quien comparte el registro y los que no tienen "
             "responsable"},
    {.id = OptionId::Search, .longName = "buscar", .argument = required_argument, .shownName = "--buscar",
     .names = "--buscar TEXTO",
     .help = "en la lista, solo los vencimientos cuyo asunto, radicado, despacho, nota o responsable contienen TEXTO, sin "
             "distinguir mayúsculas ni tildes («contestacion» halla «Contestación»)"},
    {.id = OptionId::From, .longName = "desde", .argument = required_argument, .shownName = "--desde",
     .names = "--desde FECHA", .help = "en la lista, solo los vencimientos de FECHA en adelante"},
    {.id = OptionId::Until, .longName = "hasta", .argument = required_argument, .shownName = "--hasta",
     .names = "--hasta FECHA", .help = "en la lista, solo los vencimientos hasta FECHA"},
    {.id = OptionId::Help, .shortName = 'h', .longName = "help", .otherName = "ayuda", .argument = no_argument,
     .shownName = "--help", .names = "-h, --help", .help = "muestra esta ayuda y termina"},
    {.id = OptionId::Version, .shortName = 'V', .longName = "version", .argument = no_argument,
     .shownName = "--version", .names = "-V, --version", .help = "muestra la versión y termina"},
}};

const std::array<CommandSpec, 11> CommandTable{{
    {.name = "", .mostValues = AnyNumberOfValues, .options = Bit(OptionId::Format),
     .ignoredOptions = Bit(OptionId::Saturdays), .listsAllFormats = true,
     .usage = "festivos [AÑO | DESDE:HASTA] [--formato FORMATO]",
     .help = "  (ninguna)            lista los festivos del año AÑO (por omisión, el actual) o de los\n"
             "                       años DESDE:HASTA, uno por línea\n",
     .read = ReadList},
    {.name = "es", .leastValues = 1, .mostValues = 1, .options = Bit(OptionId::Format), .usage = "festivos es FECHA",
     .help = "  es FECHA             escribe el nombre del festivo de esa fecha; nada si no lo es\n",
     .read = ReadIsHoliday},
    {.name = "proximo", .otherName = "próximo", .mostValues = 1, .options = Bit(OptionId::Format),
     .usage = "festivos proximo [FECHA]",
     .help = "  proximo [FECHA]      el primer festivo después de FECHA (por omisión, hoy), en cuántos\n"
             "                       días llega y el puente que forma\n",
     .read = ReadNext},
    {.name = "habiles", .otherName = "hábiles", .leastValues = 2, .mostValues = 2, .options = CountingOptions,
     .usage = "festivos habiles DESDE HASTA [--sabados | --judicial] [--cierres ARCHIVO] [--detalle]",
     .help = "  habiles DESDE HASTA  cuántos días hábiles corren desde el día siguiente a DESDE hasta\n"
             "                       HASTA inclusive, como se cuentan los términos legales\n",
     .read = ReadCount},
    {.name = "sumar", .leastValues = 2, .mostValues = 2, .options = CountingOptions | TermOptions,
     .usage = "festivos sumar FECHA N [--meses | --años | --calendario] [--correo | --aviso] [--sabados | --judicial] "
              "[--cierres ARCHIVO] [--detalle]",
     .help = "  sumar FECHA N        la fecha del día hábil número N después de FECHA (antes de ella\n"
             "                       si N es negativo), o con --meses, --años o --calendario, el\n"
             "                       vencimiento de un término de N meses, años o días calendario\n",
     .read = ReadAdd},
    {.name = "calendario", .mostValues = 1,
     .options = Bit(OptionId::Output) | Bit(OptionId::Paper) | Bit(OptionId::Judicial),
     .usage = "festivos calendario [AÑO] [-o ARCHIVO] [--papel carta|a4] [--judicial]",
     .help = "  calendario [AÑO]     el calendario del año (por omisión, el actual) para imprimir: una\n"
             "                       hoja PDF con los doce meses y sus festivos\n",
     .read = ReadSheet},
    {.name = "mes", .mostValues = AnyNumberOfValues,
     .options = Bit(OptionId::Format) | Bit(OptionId::Colour) | Bit(OptionId::Judicial) | Bit(OptionId::ThreeMonths),
     .usage = "festivos mes [AAAA-MM | MES AÑO | AÑO] [-3] [--color[=CUÁNDO]] [--judicial]",
     .help = "  mes                  el mes (por omisión, el actual) como lo muestra cal, con sus festivos\n"
             "                       debajo; con -3, el mes anterior y el siguiente al lado; con un\n"
             "                       año, sus doce meses\n",
     .read = ReadMonths},
    {.name = "suscribir", .options = Bit(OptionId::Remove), .usage = "festivos suscribir [--quitar]",
     .help = "  suscribir            pone «Festivos de Colombia» en el calendario del escritorio (el de\n"
             "                       GNOME, Evolution y el reloj): del año pasado a cinco años adelante,\n"
             "                       y en el reloj de KDE Plasma, para todos los años; con --quitar,\n"
             "                       lo quita\n",
     .read = ReadSubscribe},
    {.name = "avisos", .mostValues = 1, .usage = "festivos avisos [activar | desactivar]",
     .help = "  avisos activar|desactivar  un aviso en el escritorio el día hábil antes de cada\n"
             "                       festivo o puente; sin más, dice si están activados (los de los\n"
             "                       vencimientos van aparte: «vencimientos avisos»)\n",
     .completion = "activar desactivar", .read = ReadReminders},
    {.name = "avisar", .usage = "festivos avisar",
     .help = "  avisar               lo que hace cada día el temporizador del sistema: pone al día el\n"
             "                       calendario del escritorio y muestra el aviso que toque\n",
     .read = ReadDailyCheck},
    {.name = "vencimientos", .mostValues = AnyNumberOfValues,
     .options = DeadlineVerbOptions(),
     .listsAllFormats = true, .printsList = true, .keepsClosureNames = true,
     .usage = DeadlinesUsage,
     .help = "  vencimientos         los vencimientos guardados, el más próximo primero, con los días\n"
             "                       hábiles que quedan; agregar ASUNTO FECHA N guarda el de «sumar FECHA\n"
             "                       N» (sin N, una fecha fija); cambiar N corrige sus textos o su término;\n"
             "                       cumplido, reabrir y borrar N lo cambian;\n"
             "                       importar ARCHIVO lee el csv de la lista; se avisan 5 y 2 días\n"
             "                       hábiles antes y el día, hasta «vencimientos avisos desactivar»;\n"
             "                       agenda URL los publica en un calendario CalDAV, para el teléfono;\n"
             "                       compartir URL los comparte con la firma en un calendario CalDAV de\n"
             "                       tareas y sincronizar los pone al día\n",
     .completion = DeadlinesCompletion, .read = ReadDeadlines},
}};

const CommandSpec& ListCommand() { return CommandTable[0]; }

const CommandSpec* FindCommand(std::string_view name)
{
    for (const CommandSpec& command : CommandTable)
        if (!command.name.empty() && (name == command.name || (!command.otherName.empty() && name == command.otherName)))
            return &command;
    return nullptr;
}

namespace {

// "a, b y c", each part as `shown` writes it.
template <typename Shown>
std::string Enumeration(const std::vector<std::string_view>& parts, Shown shown)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " y " : ", ") + shown(parts[i]);
    return text;
}

std::vector<std::string_view> NamedCommands(unsigned withOption)
{
    std::vector<std::string_view> names;
    for (const CommandSpec& command : CommandTable)
        if (!command.name.empty() && (withOption == 0 || (command.options & withOption) != 0))
            names.push_back(command.name);
    return names;
}

std::string Guillemets(std::string_view name) { return "«" + std::string(name) + "»"; }

// The words of a text, with the spaces inside brackets kept within a word ("[--sabados | --judicial]").
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && (text[i] == '[' || text[i] == ']'))
            depth += text[i] == '[' ? 1 : -1;
        if (i == text.size() || (text[i] == ' ' && depth == 0)) {
            if (i > start)
                words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

// `text` after `lead`, wrapped at its words to lines of at most HelpWidth characters, the lines
// after the first indented by `indent` spaces.
constexpr std::size_t HelpWidth = 92;
std::string Wrapped(std::string lead, std::string_view text, std::size_t indent)
{
    std::string out;
    std::size_t column = CharCount(lead);
    for (const std::string_view word : Words(text)) {
        const bool first = lead.find_first_not_of(' ') == std::string::npos || lead.back() == ' ';
        if (!first && column + 1 + CharCount(word) > HelpWidth) {
            out.append(lead).append("\n");
            lead.assign(indent, ' ');
            column = indent;
        } else if (!first) {
            lead.push_back(' ');
            ++column;
        }
        lead.append(word);
        column += CharCount(word);
    }
    return out.append(lead).append("\n");
}

// An option's entry: its names, then the commands that take it and what it does.
std::string OptionHelp(const OptionSpec& option)
{
    std::string lead = "  " + std::string(option.names);
    lead.append(CharCount(lead) < 25 ? 25 - CharCount(lead) : 1, ' ');
    std::vector<std::string_view> owners = NamedCommands(Bit(option.id));
    std::string text;
    if (!owners.empty()) {
        const bool lists = (ListCommand().options & Bit(option.id)) != 0;
        text = "con " + std::string(lists ? "las listas" : "") + (lists && !owners.empty() ? ", " : "") +
               Enumeration(owners, Guillemets) + ": ";
    }
    return Wrapped(lead, text + std::string(option.help), 25);
}

}  // namespace

std::string OwnersOf(OptionId option)
{
    const std::vector<std::string_view> names = NamedCommands(Bit(option));
    if ((ListCommand().options & Bit(option)) != 0)
        return "listar festivos y para " + Enumeration(names, [](std::string_view name) { return std::string(name); });
    return Enumeration(names, Guillemets);
}

std::string CommandNames()
{
    return Enumeration(NamedCommands(0), [](std::string_view name) { return std::string(name); });
}

std::string HelpText()
{
    std::string text;
    for (const CommandSpec& command : CommandTable)
        text += Wrapped(&command == &ListCommand() ? "Uso:" : "     ", command.usage, 14);
    text += "\nLos festivos de Colombia de cualquier año de " + YearsCovered() +
            ", con los traslados al lunes:\nlos mismos que marca Ostaril.\n\nÓrdenes:\n";
    for (const CommandSpec& command : CommandTable)
        text.append(command.help);
    text += "\nOpciones:\n";
    for (const OptionSpec& option : OptionTable)
        text.append(OptionHelp(option));
    return text + "  --                     termina las opciones: lo que sigue son valores\n"
                  "\n"
                  "Las fechas se escriben 2026-12-15 o 15/12/2026. Domingos y festivos nunca son hábiles.\n"
                  "Con --judicial, la vacancia judicial y la Semana Santa de los juzgados no son hábiles: es\n"
                  "un cálculo a partir de la ley; los cierres extraordinarios del despacho (paros,\n"
                  "suspensiones) se descuentan con --cierres. Los despachos sin vacancia colectiva cuentan\n"
                  "sin --judicial.\n"
                  "\n"
                  "Estado de salida: 0 si todo fue bien y, con «es», si la fecha es festivo; 1 si no lo es;\n"
                  "2 si la entrada no es válida, la salida no se pudo escribir completa, un archivo no se\n"
                  "pudo escribir o un aviso no se pudo mostrar.\n";
}

namespace {

// The words completion offers after a dash for a command: its options (an optional value's forms
// too), --help and --version among them.
std::string OptionWords(const CommandSpec& command)
{
    std::string words;
    for (const OptionSpec& option : OptionTable) {
        if ((command.options & Bit(option.id)) == 0 && option.id != OptionId::Help && option.id != OptionId::Version)
            continue;
        words.append(words.empty() ? "" : " ");
        if (option.longName.empty())
            words.append("-").append(1, option.shortName);
        else
            words.append("--").append(option.longName);
        if (option.argument == optional_argument)
            for (std::size_t at = 0; at < option.completion.size();) {
                const std::size_t end = std::min(option.completion.find(' ', at), option.completion.size());
                words.append(" --").append(option.longName).append("=").append(option.completion.substr(at, end - at));
                at = end + 1;
            }
    }
    return words;
}

// The case branches that complete an option's value.
std::string ValueCases()
{
    std::string cases, files;
    for (const OptionSpec& option : OptionTable) {
        std::string names;
        if (option.shortName)
            names.append("-").append(1, option.shortName).append("|");
        names.append("--").append(option.longName);
        if (option.completion == "FILE")
            files.append(files.empty() ? "" : "|").append(names);
        else if (!option.completion.empty() && option.argument == required_argument)
            cases.append("        ").append(names).append(")\n            COMPREPLY=($(compgen -W '")
                .append(option.completion).append("' -- \"$cur\"))\n            return\n            ;;\n");
    }
    return cases.append("        ").append(files).append(
        ")\n            COMPREPLY=($(compgen -f -- \"$cur\"))\n            return\n            ;;\n");
}

// The case branches that complete a dash for each command, the list's last.
std::string OptionCases()
{
    std::string cases;
    for (const CommandSpec& command : CommandTable)
        if (!command.name.empty()) {
            cases.append("            ").append(command.name);
            if (!command.otherName.empty())
                cases.append("|").append(command.otherName);
            cases.append(") words='").append(OptionWords(command)).append("' ;;\n");
        }
    return cases.append("            *) words='").append(OptionWords(ListCommand())).append("' ;;\n");
}

// The case branches that complete a command's first value.
std::string FirstValueCases()
{
    std::string cases;
    for (const CommandSpec& command : CommandTable)
        if (!command.completion.empty())
            cases.append("            ").append(command.name).append(") COMPREPLY=($(compgen -W '")
                .append(command.completion).append("' -- \"$cur\")) ;;\n");
    return cases;
}

std::string CommandWords()
{
    std::string words;
    for (const std::string_view name : NamedCommands(0))
        words.append(words.empty() ? "" : " ").append(name);
    return words;
}

}  // namespace

std::string CompletionScript()
{
    return "# bash completion for festivos, made from its table of commands and options.\n"
           "_festivos()\n{\n    local cur prev words\n"
           "    cur=${COMP_WORDS[COMP_CWORD]}\n    prev=${COMP_WORDS[COMP_CWORD-1]}\n"
           "    case $prev in\n" + ValueCases() + "    esac\n"
           "    if [[ $cur == -* ]]; then\n        case ${COMP_WORDS[1]} in\n" + OptionCases() +
           "        esac\n        COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
           "    elif ((COMP_CWORD == 1)); then\n        COMPREPLY=($(compgen -W '" + CommandWords() + "' -- \"$cur\"))\n"
           "    elif ((COMP_CWORD == 2)); then\n        case $prev in\n" + FirstValueCases() + "        esac\n"
           "    fi\n}\ncomplete -F _festivos festivos\n";
}
