// The application frame: the title, the error box and the start-up error box.
#pragma once

#include <QApplication>
#include <QWidget>
#include <QString>

#include <exception>
#include <functional>

namespace Application {

// Qt's own dialogs (the print dialog among them) in Spanish, from the toolkit's translations.
void installToolkitTranslations();

// The application's title: the caption of error boxes.
QString title();
void setTitle(const QString& title);

// The error box: modal over its window, captioned with the title, the message followed by a full
// stop, a stop icon and an OK button. The program goes on after it.
void showError(QWidget* window, const QString& message);
QString errorBoxText(const QString& message);

// Tests may take the reports instead of the box: (caption, text).
using ErrorReporter = std::function<void(const QString& caption, const QString& text)>;
void setErrorReporterForTesting(ErrorReporter reporter);

// The text of the box for an error during start-up outside the main window's creation.
QString startupErrorText(const QString& kind, const QString& module, quintptr address, const QString& message);

// Shows the start-up error box ("Application Error"); the caller then ends with exit code 1.
void showStartupError(const std::exception& error);

}  // namespace Application
