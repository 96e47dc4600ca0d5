// festivos: Colombia's public holidays on the command line: lists, calendar export, business days.
#include "Answers.h"
#include "DesktopCalendar.h"
#include "Commands.h"
#include "HolidayList.h"
#include "Reminders.h"
#include "CommandLine.h"
#include "Failures.h"
#include "Report.h"
#include "DeadlineAnswers.h"
#include "TerminalMonths.h"
#include "SheetOutput.h"
#include "SpanishDates.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <variant>
#include <vector>

namespace {

CivilDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int Subscribe(const SubscribeRequest& request)
{
    if (request.remove) {
        if (const int status = Report(SubscribeDeadlines(true)); status != 0)
            return status;
        return Report(UnsubscribeDesktopCalendar());
    }
    if (const int status = Report(SubscribeDesktopCalendar(request.today)); status != 0)
        return status;
    return Report(SubscribeDeadlines(false));
}

int SetReminders(const RemindersRequest& request)
{
    if (request.turnOn)
        return Report(SetRemindersEnabled(*request.turnOn));
    std::printf("Los avisos están %s.\n", RemindersEnabled() ? "activados" : "desactivados");
    return 0;
}

// The daily job: the desktop's calendar kept current, and the reminder that is due shown once. A
// reminder that could not be shown is not marked as sent, so that the next run tries it again.
// Each failure is told once (both parts fail alike where there is no home folder).
int DailyCheck(CivilDate today)
{
    std::vector<Outcome> outcomes{RefreshDesktopCalendar(today)};
    const Result<std::optional<DueReminder>> due = ReminderDue(today);
    if (!due.value)
        outcomes.push_back(Outcome::Failed(due.failure));
    else if (const std::optional<DueReminder>& reminder = *due.value) {
        outcomes.push_back(SendReminder(reminder->text));
        if (outcomes.back().ok)
            outcomes.push_back(MarkReminderSent(reminder->holiday));
    }
    for (Outcome& outcome : DeadlinesDailyCheck(today))
        outcomes.push_back(std::move(outcome));
    int status = 0;
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        if (i == 0 || outcomes[i].message != outcomes[i - 1].message)
            status = std::max(status, Report(outcomes[i]));
    return status;
}

// Each request's answer: what it writes, and the exit status.
struct Answer {
    int operator()(const HelpRequest&) const { return std::fputs(HelpText().c_str(), stdout), 0; }
    int operator()(const VersionRequest&) const { return std::fputs(VersionText, stdout), 0; }
    int operator()(const ListRequest& r) const { return WriteHolidays(stdout, r.firstYear, r.lastYear, r.format), 0; }
    int operator()(const IsHolidayRequest& r) const { return AnswerIsHoliday(stdout, r); }
    int operator()(const NextRequest& r) const { return AnswerNext(stdout, r); }
    int operator()(const CountRequest& r) const { return AnswerCount(stdout, r); }
    int operator()(const AddRequest& r) const { return AnswerSum(stdout, r); }
    int operator()(const SheetRequest& r) const { return WriteYearSheet(r), 0; }
    int operator()(const MonthsRequest& r) const { return AnswerMonths(stdout, r, Today(), UseColour(r.colour)); }
    int operator()(const SubscribeRequest& r) const { return Subscribe(r); }
    int operator()(const DailyCheckRequest& r) const { return DailyCheck(r.today); }
    int operator()(const RemindersRequest& r) const { return SetReminders(r); }
    int operator()(const DeadlinesRequest& r) const { return AnswerDeadlines(stdout, r); }
};

}  // namespace

int main(int argc, char** argv)
{
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    try {
        const int status = std::visit(Answer{}, ParseRequest(argc, argv, Today()));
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
