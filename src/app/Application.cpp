// The application frame: title, default error handler, start-up error box and today's date.
#include "Application.h"

#include <QFileInfo>
#include <QMessageBox>

#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Application {

namespace {
QString title;
std::optional<QDate> testToday;
ErrorReporter reporter;

// The class name of an error, as the user sees it in the start-up box.
QString KindOf(const std::exception& error)
{
    const char* mangled = typeid(error).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : mangled);
}
}  // namespace

QString Title() { return title; }

void SetTitle(const QString& newTitle) { title = newTitle; }

QDate Today() { return testToday ? *testToday : QDate::currentDate(); }

QDate TodayWithin(QDate first, QDate last)
{
    const QDate today = Today();
    return !today.isValid() || today < first ? first : today > last ? last : today;
}

void SetTodayForTesting(std::optional<QDate> date) { testToday = date; }

QString ErrorBoxText(const QString& message) { return message + QLatin1Char('.'); }

namespace {
// A modal box with a stop icon and one OK button, or the test's reporter.
void ShowErrorBox(const QString& caption, const QString& text)
{
    if (reporter) {
        reporter(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
}  // namespace

void HandleException(const std::exception& error)
{
    ShowErrorBox(title, ErrorBoxText(QString::fromUtf8(error.what())));
}

void SetErrorReporterForTesting(ErrorReporter newReporter) { reporter = std::move(newReporter); }

QString StartupErrorText(const QString& kind, const QString& module, quintptr address, const QString& message)
{
    const bool stop = message.isEmpty() || message.endsWith(QLatin1Char('.'));
    return QStringLiteral("Exception %1 in module %2 at %3.\n%4%5")
        .arg(kind, module, QStringLiteral("%1").arg(quint32(address), 8, 16, QLatin1Char('0')).toUpper(), message,
             stop ? QString() : QStringLiteral("."));
}

void ShowStartupError(const std::exception& error)
{
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    ShowErrorBox(QStringLiteral("Application Error"),
                 StartupErrorText(KindOf(error), module, 0, QString::fromUtf8(error.what())));
}

}  // namespace Application

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    Application::Guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
