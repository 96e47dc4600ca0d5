// The programs' modules: shared libraries loaded only for what needs them (festivos' year sheet
// and notifications, the register of deadlines, the window's printing and deadlines), so that the
// programs start without Qt's printing, Qt itself (festivos), libnotify, SQLite or the code of
// what the user has not used.
//
// A module function that does one thing returns 0 when done, or 1 with a Spanish sentence that
// says why in `failure` (of `failureSize` bytes); one that keeps state (the register's store, a
// window's deadlines) gives the table or the object that does. Its declaration is in one header
// (exported, with C linkage), included by the module that defines it and by the code that loads
// it, so that the compiler checks both against it.
#pragma once

// The module's function by its name, from where the programs' modules are: the folder the install
// puts them in beside the programs' own, which a build lays out alike. Nothing when it cannot be
// loaded.
[[nodiscard]] void* LoadModuleSymbol(const char* module, const char* function);

// The same as the function's own type: LoadModuleFunction<decltype(&festivos_notify)>(...).
template <typename Function>
[[nodiscard]] Function LoadModuleFunction(const char* module, const char* function)
{
    return reinterpret_cast<Function>(LoadModuleSymbol(module, function));
}
