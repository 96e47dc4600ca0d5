// The sheets' PDF from the module that draws them, written to the output the user named.
#include "SheetOutput.h"

#include "Failures.h"

#include "Modules.h"
#include "SheetModule.h"
#include "UserFiles.h"

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

using Writer = void (*)(const char* data, unsigned long size, void* context);

// A module function of the sheet module, or WriteError where the module is not there.
template <typename Function>
Function SheetFunction(const char* name)
{
    const auto function = LoadModuleFunction<Function>(SheetModuleFile, name);
    if (function == nullptr)
        throw WriteError(std::string("no se encontró el módulo que dibuja las hojas (") + SheetModuleFile + ")");
    return function;
}

// The PDF `draw` hands over (the module loaded only then), written to `output` whole, or to standard
// output where that is not a terminal. `what` names it in messages: "el calendario".
void WritePdf(const std::string& output, const std::string& what,
              const std::function<int(Writer, void*, char*, unsigned long)>& draw)
{
    const bool standardOutput = output.empty() || output == "-";
    if (standardOutput && isatty(STDOUT_FILENO))
        throw UsageError(what + " es un archivo PDF: escríbalo con -o ARCHIVO o redirija la salida a un archivo");
    std::string pdf;
    const Writer append = [](const char* data, unsigned long size, void* context) {
        static_cast<std::string*>(context)->append(data, size);
    };
    char failure[256] = "";
    if (draw(append, &pdf, failure, sizeof failure) != 0)
        throw WriteError(failure);
    if (standardOutput)
        std::fwrite(pdf.data(), 1, pdf.size(), stdout);  // a failed write is told by the final flush
    else if (const Outcome written = WriteNamedOutput(output, pdf, what); !written.ok)
        throw WriteError(written.message);
}

}  // namespace

void WriteYearSheet(const SheetRequest& request)
{
    WritePdf(request.output, "el calendario", [&](Writer write, void* context, char* failure, unsigned long size) {
        const auto drawSheet = SheetFunction<decltype(&festivos_year_sheet)>("festivos_year_sheet");
        return drawSheet(request.year, request.paper == SheetPaper::A4, request.judicial, write, context, failure, size);
    });
}

void WriteDeadlineSheet(const DeadlineSheetContent& content, SheetPaper paper, const std::string& output)
{
    WritePdf(output, "la lista de vencimientos", [&](Writer write, void* context, char* failure, unsigned long size) {
        const auto drawSheet = SheetFunction<decltype(&festivos_deadline_sheet)>("festivos_deadline_sheet");
        return drawSheet(&content, paper == SheetPaper::A4, write, context, failure, size);
    });
}
