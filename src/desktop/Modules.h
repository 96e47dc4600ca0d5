// festivos' modules: shared libraries loaded only for the command that needs them (a year sheet,
// a notification), so that its other commands start without Qt or libnotify.
//
// Every module function speaks one protocol: it returns 0 when done, or 1 with a Spanish sentence
// that says why in `failure` (of `failureSize` bytes). Its declaration is in one header (exported,
// with C linkage), included by the module that defines it and by the code that loads it, so that
// the compiler checks both against it.
#pragma once

// The module's function by its name, from where festivos' modules are: the folder the install puts
// them in beside the program's own, which a build lays out alike. Nothing when it cannot be loaded.
[[nodiscard]] void* LoadModuleSymbol(const char* module, const char* function);

// The same as the function's own type: LoadModuleFunction<decltype(&festivos_notify)>(...).
template <typename Function>
[[nodiscard]] Function LoadModuleFunction(const char* module, const char* function)
{
    return reinterpret_cast<Function>(LoadModuleSymbol(module, function));
}
