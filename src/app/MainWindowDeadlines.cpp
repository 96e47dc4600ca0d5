// The main window's deadlines: the pending ones marked on their days and said in their words, a
// new one added from a day, their reminders' switch, every change (here, from festivos, from
// another window) shown within a second. Without a register nothing of it is loaded: its module
// comes with the first register, or when the user opens one of its items.
#include "MainWindow.h"

#include "Application.h"
#include "DeadlineRegister.h"
#include "DeadlinesModule.h"
#include "Modules.h"
#include "RegisterWatch.h"
#include "SpanishText.h"
#include "Today.h"

#include <QAction>
#include <QSignalBlocker>
#include <QSocketNotifier>
#include <QTimer>

#include <utility>

WindowDeadlines* MainWindow::deadlines(bool asked)
{
    if (!deadlines_ && (asked || HasDeadlineRegister())) {
        const auto make = LoadModuleFunction<decltype(&ostaril_window_deadlines)>(DeadlinesModuleFile,
                                                                                  "ostaril_window_deadlines");
        const DeadlineWindowFrame frame{Application::title(), &Today::date};
        deadlines_.reset(make ? make(&frame) : nullptr);
        if (!deadlines_)
            tellDeadlinesFailure("no se encontró el módulo de los vencimientos (" + std::string(DeadlinesModuleFile) + ")");
        else
            syncSharedEvery();
    }
    return deadlines_.get();
}

// A failure to read the register, told once, and again only when it changes.
void MainWindow::tellDeadlinesFailure(const std::string& why)
{
    if (why != deadlinesFailure_) {
        deadlinesFailure_ = why;
        reportFailure("No se pudieron leer los vencimientos", why);
    }
}

void MainWindow::readShownDeadlines()
{
    WindowDeadlines* const shownDeadlines = deadlines(false);
    if (!shownDeadlines)
        return;
    const CivilDate first = FirstOfMonthAfter(shown_, -1);  // the three months shown
    const CivilDate next = HasMonthAfter(shown_.year, shown_.month) ? FirstOfMonthAfter(shown_, 1) : shown_;
    const CivilDate last = HasMonthAfter(next.year, next.month) ? PreviousDay(FirstOfMonthAfter(next, 1)) : LastDate;
    const Outcome read = shownDeadlines->readMonths(first, last);
    if (read.ok)
        deadlinesFailure_.clear();
    else
        tellDeadlinesFailure(read.message);
}

// A day's words: its own, then a line for each deadline due on it.
QStringList MainWindow::describeDay(const QDate& date) const
{
    QStringList lines = dayDescription(date, showsJudicialCalendar());
    if (deadlines_)
        for (const std::string& line : deadlines_->dueLines(civilDateOf(date)))
            lines << qText(line);
    return lines;
}

void MainWindow::newDeadline()
{
    const QDate notified = menuDate_.isValid() ? menuDate_ : Today::date();
    menuDate_ = QDate();
    if (WindowDeadlines* const added = deadlines(true))
        added->addFrom(this, notified, showsJudicialCalendar(), [this] { changedHere(); });
}

void MainWindow::showDeadlines()
{
    if (WindowDeadlines* const listed = deadlines(true))
        listed->showList(this, [this](const QDate& date) { showDate(date); }, [this] { changedHere(); });
}

// A change made in this window: shown, and the desktop's calendar of deadlines brought up to date
// where the user subscribed (a change made elsewhere is brought there by whoever made it).
void MainWindow::showSharing()
{
    if (WindowDeadlines* shared = deadlines(true))
        shared->showSharing(this, [this] { refreshDeadlines(); });
}

void MainWindow::changedHere()
{
    if (const Outcome refreshed = deadlines_ ? deadlines_->refreshDesktopCalendar() : Outcome::Done(); !refreshed.ok)
        reportFailure("No se actualizó el calendario «Vencimientos» del escritorio", refreshed.message);
    if (deadlines_)
        deadlines_->syncShared();  // sent at once where shared; the change is already saved
    refreshDeadlines();
}

// A shared register synced every few minutes while the window is open: what colleagues changed
// comes in as any change to the register does.
void MainWindow::syncSharedEvery()
{
    auto* every = new QTimer(this);
    every->setInterval(SharedSyncMinutes * 60 * 1000);
    connect(every, &QTimer::timeout, this, [this] {
        if (deadlines_)
            deadlines_->syncShared();
    });
    every->start();
    deadlines_->syncShared();
}

void MainWindow::refreshDeadlines()
{
    if (deadlines_)
        deadlines_->forget();
    showDeadlineRemindersState();
    watchRegister();
    refreshDays();
    if (deadlines_)
        deadlines_->reloadList();
}

// A change in the register's folder is read where the register was written, or its files are not
// what the window last read: the window's own reads make and remove the log beside it, and are
// not read again for that. The watch follows first (a folder on the way to the register made or
// removed), so that what is made after the look below is told by it, never lost between the two.
void MainWindow::registerMayHaveChanged()
{
    watchRegister();
    const bool changed = deadlines_ ? deadlines_->changedSinceRead() : HasDeadlineRegister();
    if (std::exchange(registerWritten_, false) || changed)
        refreshDeadlines();
}

// The register's folder watched (or the nearest one above it, until it is made): a change made
// elsewhere writes the register or its log, or makes and removes the log. Changes are read together
// a moment later.
void MainWindow::watchRegister()
{
    if (!registerWatch_) {
        registerWatch_ = std::make_unique<RegisterWatch>();
        if (registerWatch_->descriptor() < 0)
            return;  // no live changes; the window still reads what it shows
        registerChanged_ = new QTimer(this);
        registerChanged_->setSingleShot(true);
        registerChanged_->setInterval(100);
        connect(registerChanged_, &QTimer::timeout, this, &MainWindow::registerMayHaveChanged);
        registerNotifier_ = std::make_unique<QSocketNotifier>(registerWatch_->descriptor(), QSocketNotifier::Read);
        connect(registerNotifier_.get(), &QSocketNotifier::activated, this, [this] {
            if (registerWatch_->takeWritten())
                registerWritten_ = true;
            registerChanged_->start();
        });
    }
    registerWatch_->follow();
}

// The reminders' item as the register has it: on, and only to be switched, where there is one.
void MainWindow::showDeadlineRemindersState()
{
    WindowDeadlines* const shown = deadlines(false);
    const Result<bool> on = shown ? shown->remindersOn() : Result<bool>::Of(true);
    const QSignalBlocker blocker(deadlineRemindersAction_);
    deadlineRemindersAction_->setEnabled(shown && on.value);
    deadlineRemindersAction_->setChecked(!on.value || *on.value);
}

void MainWindow::setDeadlineReminders(bool on)
{
    WindowDeadlines* const shown = deadlines(false);
    if (const Outcome set = shown ? shown->setRemindersOn(on) : Outcome::Failed("todavía no hay vencimientos"); !set.ok)
        reportFailure(on ? "No se activaron los avisos de vencimientos" : "No se desactivaron los avisos de vencimientos",
                      set.message);
    showDeadlineRemindersState();
}
