// The iCalendar file, written by the module that holds libical, loaded when a calendar is written.
#include "IcsCalendar.h"

#include "UserFiles.h"

namespace {

using IcsFunction = int (*)(int firstYear, int lastYear, void (*write)(const char*, unsigned long, void*),
                            void* context, char* failure, unsigned long failureSize);

}  // namespace

void WriteIcsCalendar(int firstYear, int lastYear, const std::function<void(std::string_view)>& write)
{
    const auto writeCalendar = reinterpret_cast<IcsFunction>(LoadModuleFunction("festivos_ics.so", "festivos_ics_calendar"));
    if (writeCalendar == nullptr)
        throw WriteError("no se encontró el módulo que escribe el calendario (festivos_ics.so)");
    const auto hand = [](const char* data, unsigned long size, void* context) {
        (*static_cast<const std::function<void(std::string_view)>*>(context))(std::string_view(data, size));
    };
    char failure[256] = "";
    if (writeCalendar(firstYear, lastYear, hand, const_cast<std::function<void(std::string_view)>*>(&write), failure,
                      sizeof failure) != 0)
        throw WriteError(failure);
}

std::string IcsCalendarText(int firstYear, int lastYear)
{
    std::string text;
    WriteIcsCalendar(firstYear, lastYear, [&text](std::string_view part) { text += part; });
    return text;
}
