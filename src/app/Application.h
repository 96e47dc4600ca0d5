// The application frame: the title, the default error handler and the start-up error box.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <stdexcept>

namespace Application {

// Qt's own dialogs (the print dialog among them) in Spanish, from the toolkit's translations.
void installToolkitTranslations();

// The application's title: the caption of error boxes.
QString title();
void setTitle(const QString& title);

// The default error handler: a modal box captioned with the title, the error's message followed
// by a full stop, a stop icon and an OK button. The program goes on after it.
void handleException(const std::exception& error);
QString errorBoxText(const QString& message);

// Tests may take the reports instead of the box: (caption, text).
using ErrorReporter = std::function<void(const QString& caption, const QString& text)>;
void setErrorReporterForTesting(ErrorReporter reporter);

// Runs an event handler that can fail; an error it raises goes to the default error handler,
// never further.
template <typename Handler>
void guard(Handler&& handler) noexcept
{
    try {
        handler();
    } catch (const std::exception& error) {
        handleException(error);
    } catch (...) {
        handleException(std::runtime_error("Unknown error"));
    }
}

// The text of the box for an error during start-up outside the main window's creation.
QString startupErrorText(const QString& kind, const QString& module, quintptr address, const QString& message);

// Shows the start-up error box ("Application Error"); the caller then ends with exit code 1.
void showStartupError(const std::exception& error);

}  // namespace Application

// The Qt application object; an error that escapes a handler still reaches the error box.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
