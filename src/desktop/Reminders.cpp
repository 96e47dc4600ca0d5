// Reminders: their state in $XDG_STATE_HOME/ostaril/avisos, and notifications through the module
// that speaks to the desktop's notification service.
#include "Reminders.h"

#include "Days.h"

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
std::optional<ReminderState> ReadState(const std::string& path, std::string& failure)
{
    if (!PathExists(path))
        return ReminderState{};
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text || text->rfind(StateMark + "\n", 0) != 0) {
        failure = Quoted(path) + " no es un archivo de Ostaril; no se toca";
        return std::nullopt;
    }
    ReminderState state;
    state.on = text->find("\nactivos=si\n") != std::string::npos;
    const std::size_t last = text->find("\nultimo=");
    CivilDate date{};
    if (last != std::string::npos &&
        std::sscanf(text->c_str() + last, "\nultimo=%4d-%2d-%2d", &date.year, &date.month, &date.day) == 3 &&
        IsValidDate(date))
        state.lastSent = date;
    return state;
}

Outcome WriteState(const std::string& path, const ReminderState& state)
{
    std::string text = StateMark + "\nactivos=" + (state.on ? "si" : "no") + "\n";
    if (state.lastSent)
        text += "ultimo=" + IsoDate(*state.lastSent) + "\n";
    std::string failure = MakeFolders(path.substr(0, path.rfind('/')));
    if (failure.empty())
        failure = WriteFileWhole(path, text);
    return {failure.empty(), failure};
}

// Reads the state, changes it and writes it back whole.
template <typename Change>
Outcome UpdateState(Change change)
{
    const std::optional<std::string> path = StatePath();
    if (!path)
        return {false, NoFolderMessage()};
    std::string failure;
    std::optional<ReminderState> state = ReadState(*path, failure);
    if (!state)
        return {false, failure};
    change(*state);
    return WriteState(*path, *state);
}

using NotifyFunction = int (*)(const char* summary, const char* body, char* failure, unsigned long size);

}  // namespace

bool RemindersEnabled()
{
    const std::optional<std::string> path = StatePath();
    std::string failure;
    const std::optional<ReminderState> state = path ? ReadState(*path, failure) : std::nullopt;
    return state && state->on;
}

Outcome SetRemindersEnabled(bool on)
{
    Outcome outcome = UpdateState([on](ReminderState& state) { state.on = on; });
    if (outcome.ok)
        outcome.message = on ? "Avisos activados: llegará uno el día hábil antes de cada festivo."
                             : "Avisos desactivados.";
    return outcome;
}

std::optional<DueReminder> ReminderDue(CivilDate today, std::string& failure)
{
    const std::optional<std::string> path = StatePath();
    if (!path) {
        failure = NoFolderMessage();
        return std::nullopt;
    }
    const std::optional<ReminderState> state = ReadState(*path, failure);
    if (!state || !state->on)
        return std::nullopt;
    const std::optional<RestPeriod> rest = RestToRemindOf(today);
    if (!rest)
        return std::nullopt;
    const CivilDate holiday = FirstHolidayOf(*rest);
    if (state->lastSent && holiday <= *state->lastSent)
        return std::nullopt;
    return DueReminder{holiday, RestReminderText(*rest)};
}

Outcome MarkReminderSent(CivilDate holiday)
{
    return UpdateState([holiday](ReminderState& state) { state.lastSent = holiday; });
}

Outcome SendReminder(const RestReminder& reminder)
{
    const auto notify = reinterpret_cast<NotifyFunction>(LoadModuleFunction("festivos_notify.so", "festivos_notify"));
    if (notify == nullptr)
        return {false, "no se encontró el módulo que muestra los avisos (festivos_notify.so)"};
    char failure[512] = "";
    if (notify(reminder.summary.c_str(), reminder.body.c_str(), failure, sizeof failure) != 0) {
        std::string reason = failure;
        for (char& c : reason)  // one line: the service's own words may hold line breaks
            c = static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
        return {false, "no se pudo mostrar el aviso del festivo: " + reason +
                           "; se intentará de nuevo en la próxima revisión"};
    }
    return {true, "Aviso: " + reminder.summary};
}
