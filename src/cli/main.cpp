// festivos: Colombia's public holidays on the command line: lists, calendar export, business days.
#include "DesktopCalendar.h"
#include "HolidayList.h"
#include "Reminders.h"
#include "Request.h"
#include "SheetOutput.h"
#include "SpanishDates.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

CivilDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The names of the holidays of a date, one per line; exit 0 when there is one, 1 when not.
int PrintIsHoliday(CivilDate date)
{
    const HolidayTable holidays = HolidaysOn(date);
    for (const Holiday& h : holidays)
        std::printf("%s\n", std::string(h.name).c_str());
    return holidays.count > 0 ? 0 : 1;
}

// "viernes 25 de diciembre de 2026 (en 10 días): Navidad", and the long weekend it makes.
int PrintNext(CivilDate date)
{
    const std::optional<CivilDate> next = NextHolidayAfter(date);
    if (!next) {
        std::printf("No hay festivos después del %s dentro de los años 1 a 9999.\n", LongDate(date).c_str());
        return 0;
    }
    const CivilDate day = *next;
    std::string names;
    for (const Holiday& h : HolidaysOn(day))
        names += (names.empty() ? "" : "; ") + std::string(h.name);
    const long in = DayNumber(day) - DayNumber(date);
    std::printf("%s (en %ld %s): %s\n", LongDate(day).c_str(), in, in == 1 ? "día" : "días", names.c_str());
    if (const auto weekend = LongWeekendOf(day))
        std::printf("Puente: %s\n", LongWeekendText(*weekend).c_str());
    return 0;
}

int PrintSum(const Request& request)
{
    const auto date = AddBusinessDays(request.date, request.days, request.saturdays);
    if (!date)
        throw UsageError("el resultado cae fuera de los años 1 a 9999");
    std::printf("%s\n", IsoDate(*date).c_str());
    return 0;
}

// What a desktop change did: its message on standard output, or on standard error with exit 2.
int Report(const Outcome& outcome)
{
    if (!outcome.ok) {
        std::fprintf(stderr, "festivos: %s\n", outcome.message.c_str());
        return 2;
    }
    if (!outcome.message.empty())
        std::printf("%s\n", outcome.message.c_str());
    return 0;
}

int Subscribe(const Request& request)
{
    return Report(request.remove ? UnsubscribeDesktopCalendar() : SubscribeDesktopCalendar(request.date));
}

int SetReminders(const Request& request)
{
    if (request.remindersOn)
        return Report(SetRemindersEnabled(*request.remindersOn));
    std::printf("Los avisos están %s.\n", RemindersEnabled() ? "activados" : "desactivados");
    return 0;
}

// The daily job: the desktop's calendar kept current, and the reminder that is due shown once. A
// reminder that could not be shown is not marked as sent, so that the next run tries it again.
// Each failure is told once (both parts fail alike where there is no home folder).
int DailyCheck(CivilDate today)
{
    std::vector<Outcome> outcomes{RefreshDesktopCalendar(today)};
    std::string failure;
    const std::optional<DueReminder> due = ReminderDue(today, failure);
    if (!failure.empty())
        outcomes.push_back({false, failure});
    if (due) {
        outcomes.push_back(SendReminder(due->text));
        if (outcomes.back().ok)
            outcomes.push_back(MarkReminderSent(due->holiday));
    }
    int status = 0;
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        if (i == 0 || outcomes[i].message != outcomes[i - 1].message)
            status = std::max(status, Report(outcomes[i]));
    return status;
}

int Run(const Request& request)
{
    switch (request.kind) {
    case Request::Help: std::fputs(HelpText, stdout); return 0;
    case Request::Version: std::fputs(VersionText, stdout); return 0;
    case Request::List: WriteHolidays(stdout, request.firstYear, request.lastYear, request.format); return 0;
    case Request::IsHoliday: return PrintIsHoliday(request.date);
    case Request::Next: return PrintNext(request.date);
    case Request::Count:
        std::printf("%ld\n", BusinessDaysBetween(request.date, request.to, request.saturdays));
        return 0;
    case Request::Add: return PrintSum(request);
    case Request::Sheet: WriteYearSheet(request); return 0;
    case Request::Months:
        std::fputs(MonthsText(request.date.year, request.date.month, request.shown, Today(), UseColour(request.colour)).c_str(),
                   stdout);
        return 0;
    case Request::Subscribe: return Subscribe(request);
    case Request::DailyCheck: return DailyCheck(request.date);
    case Request::Reminders: return SetReminders(request);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    try {
        const int status = Run(ParseRequest(argc, argv, Today()));
        if (std::fflush(stdout) != 0) {
            std::fputs("festivos: no se pudo escribir la salida\n", stderr);
            return 2;
        }
        return status;
    } catch (const UsageError& error) {
        std::fprintf(stderr, "festivos: %s\n", error.what());
        return 2;
    } catch (const WriteError& error) {
        std::fprintf(stderr, "festivos: %s\n", error.what());
        return 2;
    }
}
