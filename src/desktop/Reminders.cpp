// Reminders: their state in $XDG_STATE_HOME/ostaril/avisos, and notifications through the module
// that speaks to the desktop's notification service.
#include "Reminders.h"

#include "Days.h"
#include "NotifyModule.h"
#include "Quoting.h"
#include "UserFiles.h"

#include <cstdio>

namespace {

const std::string StateMark = "# Ostaril: avisos de festivos";

struct ReminderState {
    bool on = false;
    std::optional<CivilDate> lastSent;  // the first holiday of the last rest reminded of
};

std::optional<std::string> StatePath()
{
    const std::optional<std::string> state = XdgFolder("XDG_STATE_HOME", ".local/state");
    return state ? std::optional(*state + "/ostaril/avisos") : std::nullopt;
}

// The state file: its mark, then "activos=si|no" and "ultimo=AAAA-MM-DD" lines. No file: all off.
Result<ReminderState> ReadState(const std::string& path)
{
    if (!PathExists(path))
        return Result<ReminderState>::Of({});
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text || text->rfind(StateMark + "\n", 0) != 0)
        return Result<ReminderState>::Failed(Quoted(path) + " no es un archivo de Ostaril; no se toca");
    ReminderState state;
    state.on = text->find("\nactivos=si\n") != std::string::npos;
    const std::size_t last = text->find("\nultimo=");
    CivilDate date{};
    if (last != std::string::npos &&
        std::sscanf(text->c_str() + last, "\nultimo=%4d-%2d-%2d", &date.year, &date.month, &date.day) == 3 &&
        IsValidDate(date))
        state.lastSent = date;
    return Result<ReminderState>::Of(state);
}

Outcome WriteState(const std::string& path, const ReminderState& state)
{
    std::string text = StateMark + "\nactivos=" + (state.on ? "si" : "no") + "\n";
    if (state.lastSent)
        text += "ultimo=" + IsoDate(*state.lastSent) + "\n";
    return WriteFileInFolders(path, text);
}

// The state where it is, or why it cannot be read.
Result<ReminderState> ReadOwnState()
{
    const std::optional<std::string> path = StatePath();
    return path ? ReadState(*path) : Result<ReminderState>::Failed(NoFolderMessage());
}

// Reads the state, changes it and writes it back whole.
template <typename Change>
Outcome UpdateState(Change change)
{
    Result<ReminderState> state = ReadOwnState();
    if (!state.value)
        return Outcome::Failed(state.failure);
    change(*state.value);
    return WriteState(*StatePath(), *state.value);
}

}  // namespace

bool RemindersEnabled()
{
    const Result<ReminderState> state = ReadOwnState();
    return state.value && state.value->on;
}

bool RemindersTurnedOff()
{
    const Result<ReminderState> state = ReadOwnState();
    const std::optional<std::string> path = StatePath();
    return !state.value || (path && PathExists(*path) && !state.value->on);
}

Outcome SetRemindersEnabled(bool on)
{
    Outcome outcome = UpdateState([on](ReminderState& state) { state.on = on; });
    if (outcome.ok)
        outcome.message = on ? "Avisos activados: llegará uno el día hábil antes de cada festivo."
                             : "Avisos desactivados.";
    return outcome;
}

Result<std::optional<DueReminder>> ReminderDue(CivilDate today)
{
    using Due = Result<std::optional<DueReminder>>;
    const Result<ReminderState> state = ReadOwnState();
    if (!state.value)
        return Due::Failed(state.failure);
    const std::optional<RestPeriod> rest = state.value->on ? RestToRemindOf(today) : std::nullopt;
    if (!rest)
        return Due::Of(std::nullopt);
    const CivilDate holiday = FirstHolidayOf(*rest);
    if (state.value->lastSent && holiday <= *state.value->lastSent)
        return Due::Of(std::nullopt);
    return Due::Of(DueReminder{holiday, RestReminderText(*rest)});
}

Outcome MarkReminderSent(CivilDate holiday)
{
    return UpdateState([holiday](ReminderState& state) { state.lastSent = holiday; });
}

Outcome SendReminder(const RestReminder& reminder)
{
    Outcome sent = SendNotification(reminder.summary, reminder.body, "x-ostaril.holiday", false);
    if (sent.ok)
        sent.message = "Aviso: " + reminder.summary;
    return sent;
}

Outcome SendNotification(const std::string& summary, const std::string& body, const char* category, bool urgent)
{
    const auto notify = LoadModuleFunction<decltype(&festivos_notify)>(NotifyModuleFile, "festivos_notify");
    if (notify == nullptr)
        return Outcome::Failed("no se encontró el módulo que muestra los avisos (festivos_notify.so)");
    char failure[512] = "";
    if (notify(summary.c_str(), body.c_str(), category, urgent ? 1 : 0, failure, sizeof failure) != 0) {
        std::string reason = failure;
        for (char& c : reason)  // one line: the service's own words may hold line breaks
            c = static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        return Outcome::Failed("no se pudo mostrar el aviso: " + reason + "; se intentará de nuevo en la próxima revisión");
    }
    return Outcome::Done();
}
