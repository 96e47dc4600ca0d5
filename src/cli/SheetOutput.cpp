// The year sheet's PDF from the module that draws it, written beside its file and renamed.
#include "SheetOutput.h"

#include "UserFiles.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using SheetFunction = int (*)(int year, int a4, void (*write)(const char*, unsigned long, void*), void* context);

SheetFunction LoadSheetModule()
{
    if (void* function = LoadModuleFunction("festivos_sheet.so", "festivos_year_sheet"))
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

}  // namespace

void WriteYearSheet(const Request& request)
{
    if (request.output.empty() && isatty(STDOUT_FILENO))
        throw UsageError("el calendario es un archivo PDF: escríbalo con -o ARCHIVO o redirija la salida a un archivo");
    const std::string pdf = SheetPdf(request);
    if (request.output.empty())
        std::fwrite(pdf.data(), 1, pdf.size(), stdout);  // a failed write is told by the final flush
    else
        if (const std::string failure = WriteFileWhole(request.output, pdf); !failure.empty())
            throw WriteError(failure);
}
