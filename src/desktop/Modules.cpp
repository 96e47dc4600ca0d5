// festivos' modules, loaded from the one folder where they are installed, relative to the program.
#include "Modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

void* LoadModuleSymbol(const char* module, const char* function)
{
    char program[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0)
        return nullptr;  // never a guess: no module from the working folder
    std::string path(program, std::size_t(length));
    path.erase(path.rfind('/') + 1);
    path += FESTIVOS_MODULES_FROM_BIN "/";
    path += module;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle != nullptr ? dlsym(handle, function) : nullptr;
}
