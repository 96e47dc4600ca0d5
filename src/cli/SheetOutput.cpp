// The year sheet's PDF from the module that draws it, written to the output the user named.
#include "SheetOutput.h"

#include "Failures.h"

#include "Modules.h"
#include "SheetModule.h"
#include "UserFiles.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

std::string SheetPdf(const SheetRequest& request)
{
    const auto drawSheet = LoadModuleFunction<decltype(&festivos_year_sheet)>(SheetModuleFile, "festivos_year_sheet");
    if (drawSheet == nullptr)
        throw WriteError("no se encontró el módulo que dibuja el calendario (festivos_sheet.so)");
    std::string pdf;
    const auto append = [](const char* data, unsigned long size, void* context) {
        static_cast<std::string*>(context)->append(data, size);
    };
    char failure[256] = "";
    if (drawSheet(request.year, request.paper == SheetPaper::A4, request.judicial, append, &pdf, failure, sizeof failure) != 0)
        throw WriteError(failure);
    return pdf;
}

}  // namespace

void WriteYearSheet(const SheetRequest& request)
{
    const bool standardOutput = request.output.empty() || request.output == "-";
    if (standardOutput && isatty(STDOUT_FILENO))
        throw UsageError("el calendario es un archivo PDF: escríbalo con -o ARCHIVO o redirija la salida a un archivo");
    const std::string pdf = SheetPdf(request);
    if (standardOutput)
        std::fwrite(pdf.data(), 1, pdf.size(), stdout);  // a failed write is told by the final flush
    else if (const Outcome written = WriteNamedOutput(request.output, pdf, "el calendario"); !written.ok)
        throw WriteError(written.message);
}
