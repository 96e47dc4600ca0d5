// Test fixture of the main window: a fresh window on a set today, and an oracle of day colours.
#pragma once

#include "Application.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QtTest>

#include <chrono>
#include <memory>

// The main window and the About box as start-up makes them, on a given today; errors are
// recorded instead of shown.
struct FormFixture {
    QStringList errors;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TAboutBox> about;

    explicit FormFixture(QDate today)
    {
        Application::SetTodayForTesting(today);
        Application::SetErrorReporterForTesting(
            [this](const QString& caption, const QString& text) { errors << caption + QStringLiteral(" | ") + text; });
        Application::SetTitle(QStringLiteral("Ostaril de festivos en Colombia"));
        form = std::make_unique<TForm1>();
        about = std::make_unique<TAboutBox>();
    }
    ~FormFixture()
    {
        Application::SetErrorReporterForTesting(nullptr);
        Application::SetTodayForTesting(std::nullopt);
    }

    // Puts the main calendar on a date and refreshes, as a date command does.
    void Show(QDate date)
    {
        form->ColorCalendar1->SetShownDate(date);
        RefreshMonths();
        RefreshDays(form->ColorCalendar1, form->ColorCalendar2, form->ColorCalendar3);
    }
    QDate Main() const { return form->ColorCalendar1->ShownDate(); }
    QStringList Lines() const
    {
        QStringList lines;
        for (TLabel* label : form->HolidayLabels())
            lines << label->text();
        return lines;
    }
};

// A user's click on a day of a calendar.
inline void PickDay(TColorCalendar* calendar, int day)
{
    QTest::mouseClick(calendar, Qt::LeftButton, {},
                      calendar->CellRect(TCalendar::CellOfDay(calendar->FirstCellDay(), day)).center());
}

// The colour a day must have, from the engine's table and std::chrono's weekdays.
inline TColor ExpectedDayColor(int year, int month, int day, bool mainCalendar, QDate today)
{
    if (mainCalendar && today == QDate(year, month, day))
        return 0x008000;
    BuildHolidayTable(static_cast<std::uint16_t>(year));
    for (int r = 1; r <= HolidayCount; ++r)
        if (HolidayTable[r].Month == month && HolidayTable[r].Day == day)
            return 0x0000FF;
    using namespace std::chrono;
    const weekday w{sys_days{std::chrono::year(year) / std::chrono::month(unsigned(month)) / std::chrono::day(unsigned(day))}};
    return w == Sunday ? 0xFF0000 : 0xFFFFFF;
}

// Every shown day of a calendar has its expected colour; the first wrong day, or an empty text.
inline QString WrongDayColor(const TColorCalendar* calendar, bool mainCalendar, QDate today)
{
    const int year = calendar->Year(), month = calendar->Month();
    for (int day = 1; day <= QDate(year, month, 1).daysInMonth(); ++day) {
        const TColor expected = ExpectedDayColor(year, month, day, mainCalendar, today);
        if (calendar->DayColors()[day] != expected)
            return QStringLiteral("%1-%2-%3: %4 instead of %5")
                .arg(year).arg(month).arg(day).arg(calendar->DayColors()[day], 6, 16, QLatin1Char('0'))
                .arg(expected, 6, 16, QLatin1Char('0'));
    }
    return {};
}
