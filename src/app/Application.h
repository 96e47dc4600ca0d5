// The application frame: the title, the default error handler and the one source of today's date.
#pragma once

#include <QApplication>
#include <QDate>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

namespace Application {

// The application's title: the caption of error boxes.
QString Title();
void SetTitle(const QString& title);

// Today's local date: the system clock, unless a test has set a date.
QDate Today();
void SetTodayForTesting(std::optional<QDate> date);
// Today's date brought into [first, last]; a clock with no valid date gives first.
QDate TodayWithin(QDate first, QDate last);

// The default error handler: a modal box captioned with the title, the error's message followed
// by a full stop, a stop icon and an OK button. The program goes on after it.
void HandleException(const std::exception& error);
QString ErrorBoxText(const QString& message);

// Tests may take the reports instead of the box: (caption, text).
using ErrorReporter = std::function<void(const QString& caption, const QString& text)>;
void SetErrorReporterForTesting(ErrorReporter reporter);

// Runs an event handler; an error it raises goes to the default error handler, never further.
template <typename Handler>
void Guard(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        HandleException(std::runtime_error("Unknown error"));
    }
}

// The text of the box for an error during start-up outside the main window's creation.
QString StartupErrorText(const QString& kind, const QString& module, quintptr address, const QString& message);

// Shows the start-up error box ("Application Error"); the caller then ends with exit code 1.
void ShowStartupError(const std::exception& error);

}  // namespace Application

// The Qt application object; an error that escapes a handler still reaches the error box.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
