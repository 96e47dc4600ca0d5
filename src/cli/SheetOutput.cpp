// The year sheet's PDF from the module that draws it, written beside its file and renamed.
#include "SheetOutput.h"

#include "HolidayList.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using SheetFunction = int (*)(int year, int a4, void (*write)(const char*, unsigned long, void*), void* context);

// The folder of the running program.
std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    const std::string program(path, std::size_t(length));
    return program.substr(0, program.rfind('/'));
}

// The drawing module: beside the program in a build, in its library folder once installed.
SheetFunction LoadSheetModule()
{
    const std::string folder = ProgramFolder();
    for (const std::string& path : {folder + "/festivos_sheet.so", folder + "/" FESTIVOS_SHEET_FROM_BIN "/festivos_sheet.so"})
        if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
            if (void* function = dlsym(module, "festivos_year_sheet"))
                return reinterpret_cast<SheetFunction>(function);
    throw WriteError("no se encontró el módulo que dibuja el calendario (festivos_sheet.so)");
}

std::string SheetPdf(const Request& request)
{
    std::string pdf;
    const auto append = [](const char* data, unsigned long size, void* context) {
        static_cast<std::string*>(context)->append(data, size);
    };
    if (LoadSheetModule()(request.firstYear, request.paper == SheetPaper::A4, append, &pdf) != 0 || pdf.empty())
        throw WriteError("no se pudo dibujar el calendario de " + std::to_string(request.firstYear));
    return pdf;
}

[[noreturn]] void FailWriting(const std::string& output, int error)
{
    throw WriteError("no se pudo escribir " + Quoted(output) + ": " + std::strerror(error));
}

// The file appears whole or not at all: written under a temporary name beside it, then renamed.
void WriteFileWhole(const std::string& output, const std::string& data)
{
    std::string temporary = output + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        FailWriting(output, errno);
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0;
    for (std::size_t done = 0; ok && done < data.size();) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        ok = n > 0 || (n < 0 && errno == EINTR);
        done += n > 0 ? std::size_t(n) : 0;
    }
    const int error = errno;
    ok = close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), output.c_str()) != 0) {
        const int cause = ok ? errno : error;
        unlink(temporary.c_str());
        FailWriting(output, cause);
    }
}

}  // namespace

void WriteYearSheet(const Request& request)
{
    if (request.output.empty() && isatty(STDOUT_FILENO))
        throw UsageError("el calendario es un archivo PDF: escríbalo con -o ARCHIVO o redirija la salida a un archivo");
    const std::string pdf = SheetPdf(request);
    if (request.output.empty())
        std::fwrite(pdf.data(), 1, pdf.size(), stdout);  // a failed write is told by the final flush
    else
        WriteFileWhole(request.output, pdf);
}
