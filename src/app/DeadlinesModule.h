// The window's deadlines module: the register's marks on the days shown, the dialog that adds a
// deadline and the list that manages them. The window loads it once there is a register or the
// user opens "Nuevo vencimiento…" or "Vencimientos…", so that it starts without their code.
#pragma once

#include "Dates.h"
#include "DeadlineWindowFrame.h"
#include "Outcome.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

inline constexpr const char* DeadlinesModuleFile = "ostaril_vencimientos.so";

// One window's deadlines.
class WindowDeadlines {
public:
    virtual ~WindowDeadlines() = default;

    // The months from `first`'s to `last`'s read, where they were not since the register last
    // changed (half a year either side in the same read); none without a register.
    [[nodiscard]] virtual Outcome readMonths(CivilDate first, CivilDate last) = 0;
    // What was read, read again at the next read: the register changed.
    virtual void forget() = 0;
    // Whether the register's files changed since the last read (a read of its own changes nothing).
    [[nodiscard]] virtual bool changedSinceRead() const = 0;

    // The days of the month a pending deadline falls on, and a day's words for its deadlines
    // ("Vence: ASUNTO — radicado N", one each), as last read.
    [[nodiscard]] virtual std::vector<int> dueDays(int year, int month) const = 0;
    [[nodiscard]] virtual std::vector<std::string> dueLines(CivilDate day) const = 0;

    // "Nuevo vencimiento…": the dialog over `window`, from the day notified; `saved` once stored.
    virtual void addFrom(QWidget* window, const QDate& notified, bool judicial, std::function<void()> saved) = 0;
    // "Vencimientos…": the window's one list, in front, made the first time and read again after;
    // `showDate` asks the window for a deadline's day, `changed` follows a change made from it.
    virtual void showList(QWidget* window, std::function<void(const QDate&)> showDate,
                          std::function<void()> changed) = 0;
    // "Compartir…": the window's one sharing dialog, in front; `changed` follows a share or its end.
    virtual void showSharing(QWidget* window, std::function<void()> changed) = 0;
    // The list read again where it is shown: the register changed.
    virtual void reloadList() = 0;

    // Where the register is shared, a sync started in a process of its own («festivos vencimientos
    // sincronizar»): after a change, and every few minutes while the window is open. The window reads
    // what it brings as any change to the register.
    virtual void syncShared() = 0;

    // The desktop's calendar of deadlines brought up to date where the user subscribed to it.
    [[nodiscard]] virtual Outcome refreshDesktopCalendar() = 0;

    // The register's own reminders' switch: whether they are on, and turning them on or off.
    [[nodiscard]] virtual Result<bool> remindersOn() const = 0;
    [[nodiscard]] virtual Outcome setRemindersOn(bool on) = 0;
};

// The module's one function: a window's deadlines, the caller's to delete.
extern "C" __attribute__((visibility("default"))) WindowDeadlines* ostaril_window_deadlines(
    const DeadlineWindowFrame* frame);
