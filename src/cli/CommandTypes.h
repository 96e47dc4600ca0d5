// The shape of festivos' command and option tables: what an option and a command are, the options
// as read, and what a command's reader is given.
#pragma once

#include "Request.h"

#include <climits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class OptionId : unsigned {
    Format, Saturdays, Judicial, Closures, Months, Years, CalendarDays, Email, Aviso, Detail, Output, Paper, Remove,
    Colour, ThreeMonths, All, Subject, CaseNumber, Office, Note, Responsible, User, AcceptDeletions, Mine, Search, From, Until, Help, Version
};
constexpr unsigned Bit(OptionId id) { return 1u << unsigned(id); }

struct OptionSpec {
    OptionId id;
    char shortName = 0;               // 0 for none
    std::string_view longName{};      // "formato"; "" for a short name alone
    std::string_view otherName{};     // another spelling it is also taken by: "sábados", "ayuda"
    int argument = 0;                 // getopt_long's no_argument, required_argument or optional_argument
    std::string_view shownName{};     // as a message names it: "-o", "--papel"
    std::string_view names{};         // as the help lists it: "-f, --formato FORMATO"
    std::string_view completion{};    // the words completion offers for its value; "FILE" for files
    std::string_view help{};          // what it does, after the commands that take it
};

// The options as read from the command line, and the values among them in their order.
struct Options {
    unsigned given = 0;  // Bit(id) of each option given
    std::optional<Format> format;
    std::string output;
    SheetPaper paper = SheetPaper::Letter;
    ColourChoice colour = ColourChoice::Auto;
    std::string closuresFile;
    std::string subject, caseNumber, office, note, responsible;  // a deadline's texts
    std::string search, from, until;       // what a list of deadlines keeps
    std::string user;                      // the user a server knows
    std::vector<std::string> values;  // the command, then its values

    bool has(OptionId id) const { return (given & Bit(id)) != 0; }
};

struct CommandSpec;

// A command's values after its name, its options and the day it runs, for the function that reads
// its request.
struct CommandCall {
    const CommandSpec& command;
    std::string typed;                // the command as it was typed ("próximo"); empty for the list
    std::vector<std::string> values;  // after the command's name; for the list, all of them
    const Options& options;
    CivilDate today;
    Counting counting;  // for a command that counts business days: read before its values
    std::span<const OptionSpec> optionTable{};  // the options, for a reader that names them
};

inline constexpr int AnyNumberOfValues = INT_MAX;

struct CommandSpec {
    std::string_view name{};         // "" for the list of holidays, the command without a name
    std::string_view otherName{};    // another spelling it is also taken by: "próximo", "hábiles"
    int leastValues = 0;             // checked before `read`, which checks the rest
    int mostValues = 0;
    unsigned options = 0;            // the options it takes, Help and Version aside
    unsigned ignoredOptions = 0;     // options it takes and has no use for (kept as they were)
    bool listsAllFormats = false;    // --formato ics too
    bool printsList = false;         // --formato pdf too: its list on paper
    bool keepsClosureNames = false;  // keeps the closures' names (a register of what was asked)
    std::string_view usage{};        // in the help and in messages about its values
    std::string_view help{};         // its entry in the help, as the help writes it
    std::string_view completion{};   // the words completion offers for its first value
    Request (*read)(const CommandCall& call) = nullptr;
};
