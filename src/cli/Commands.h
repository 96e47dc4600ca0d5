// festivos' commands and options, each once: the names the parser accepts, what each command
// takes, its usage and help; the help text and the bash completion are made from them.
#pragma once

#include "CommandTypes.h"

#include <array>
#include <string>
#include <string_view>

// The options in the order the help lists them and messages check them.
extern const std::array<OptionSpec, 29> OptionTable;

// The commands in the order the help lists them and messages name them.
extern const std::array<CommandSpec, 11> CommandTable;

// The list of holidays, the command without a name, and a command by its name or other spelling.
[[nodiscard]] const CommandSpec& ListCommand();
[[nodiscard]] const CommandSpec* FindCommand(std::string_view name);

// How a message names the commands that take an option: "«habiles» y «sumar»", or "listar
// festivos y para es, proximo, habiles, sumar y mes" where the list takes it too.
[[nodiscard]] std::string OwnersOf(OptionId option);

// "es, proximo, habiles, sumar, calendario, mes, suscribir, avisos y avisar".
[[nodiscard]] std::string CommandNames();

// The help text, made when asked for, and the version line.
[[nodiscard]] std::string HelpText();
extern const char* const VersionText;

// The bash completion script for festivos.
[[nodiscard]] std::string CompletionScript();
