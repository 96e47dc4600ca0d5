// Test fixture of the main window: a fresh window on a set today, its controls by object name, and
// an oracle of day colours.
#pragma once

#include "AboutBox.h"
#include "Application.h"
#include "Holidays.h"
#include "MainWindow.h"
#include "PooledThreads.h"
#include "SpanishText.h"
#include "Today.h"

#include <QtTest>

#include <chrono>
#include <memory>

// A control of a window by its designed object name ("mainCalendar", "holidayLine1", "nextMonthButton").
template <typename T>
T* Control(const QWidget& window, const char* objectName)
{
    T* control = window.findChild<T*>(QLatin1String(objectName));
    if (!control)
        qFatal("no control %s", objectName);
    return control;
}
inline ColorCalendar* Calendar(const QWidget& w, const char* name) { return Control<ColorCalendar>(w, name); }
inline QLabel* Label(const QWidget& w, const char* name) { return Control<QLabel>(w, name); }
inline QPushButton* Button(const QWidget& w, const char* name) { return Control<QPushButton>(w, name); }

// The main window as start-up makes it, on a given today; errors are recorded instead of shown.
struct WindowFixture {
    QStringList errors;
    std::unique_ptr<MainWindow> form;

    explicit WindowFixture(QDate today)
    {
        Today::setForTesting(today);
        Application::setErrorReporterForTesting(
            [this](const QString& caption, const QString& text) { errors << caption + QStringLiteral(" | ") + text; });
        Application::setTitle(QStringLiteral("Ostaril de festivos en Colombia"));
        form = std::make_unique<MainWindow>();
    }
    ~WindowFixture()
    {
        Application::setErrorReporterForTesting(nullptr);
        Today::setForTesting(std::nullopt);
    }

    // The window on screen in the three-month view; the window on screen and active.
    [[nodiscard]] bool ShowThreeMonths()
    {
        form->showThreeMonths();
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
    [[nodiscard]] bool ShowActive()
    {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    // The window's About box, made by the window when first asked for.
    AboutBox& About() const { return *form->aboutBox(); }

    // Puts the main calendar on a date and refreshes, as a date command does.
    void Show(QDate date) { form->showDate(date); }
    QDate Main() const { return Calendar(*form, "mainCalendar")->shownDate(); }
    // The seven holiday lines shown under the main calendar.
    QStringList Lines() const
    {
        QStringList lines;
        for (const char* name : {"holidayLine1", "holidayLine2", "holidayLine3", "holidayLine4", "holidayLine5", "holidayLine6", "holidayLine7"})
            lines << Label(*form, name)->text();
        return lines;
    }
};

// A user's click on a day of a calendar.
inline void PickDay(ColorCalendar* calendar, int day)
{
    QTest::mouseClick(calendar, Qt::LeftButton, {},
                      calendar->cellRect(calendar->layout().cellOf(day)).center());
}

// The colour a day must have, from the engine's table and std::chrono's weekdays.
inline QColor ExpectedDayColor(int year, int month, int day, bool mainCalendar, QDate today)
{
    if (mainCalendar && today == QDate(year, month, day))
        return QColor(0, 128, 0);
    for (const Holiday& holiday : BuildHolidayTable(static_cast<std::uint16_t>(year)))
        if (holiday.month == month && holiday.day == day)
            return QColor(255, 0, 0);
    using namespace std::chrono;
    const weekday w{sys_days{std::chrono::year(year) / std::chrono::month(unsigned(month)) / std::chrono::day(unsigned(day))}};
    return w == Sunday ? QColor(0, 0, 255) : QColor(255, 255, 255);
}

// Every shown day of a calendar has its expected colour; the first wrong day, or an empty text.
inline QString WrongDayColor(const ColorCalendar* calendar, bool mainCalendar, QDate today)
{
    const int year = calendar->year(), month = calendar->month();
    for (int day = 1; day <= QDate(year, month, 1).daysInMonth(); ++day) {
        const QColor expected = ExpectedDayColor(year, month, day, mainCalendar, today);
        if (calendar->dayColors()[day] != expected)
            return QStringLiteral("%1-%2-%3: %4 instead of %5")
                .arg(year).arg(month).arg(day).arg(calendar->dayColors()[day].name(), expected.name());
    }
    return {};
}
