// The main window: its controls and layout, start-up, the month view refresh and the commands.
#pragma once

#include "ColorCalendar.h"

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <string_view>

class AboutBox;

// "Enero" to "Diciembre", for months 1..12.
QString monthName(int month);

// A holiday line: "<Mes> <día> <nombre>", cut to HolidayLineCapacity characters.
inline constexpr int HolidayLineCapacity = 40;
QString holidayLine(int month, int day, std::string_view name);

// Whether a month has a month after it within the calendars' years (up to December 9999).
constexpr bool hasMonthAfter(int year, int month) { return year < 9999 || month < 12; }

// Today's date for the main calendar: the window shows January 1901 to December 9999.
QDate todayForMainCalendar();

// What a day cell says, line by line: "lunes 13 de julio de 2026", "Festivo: Virgen de
// Chiquinquirá", "trasladado del jueves 9 de julio", "Hoy", "Puente: sábado 11 a lunes 13 de julio".
QStringList dayDescription(const QDate& date);

class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignedWidth = 430, DesignedHeight = 445;  // client size, three-month view
    static constexpr int ViewShift = 122;       // designed top of the main calendar minus its one-month top
    static constexpr int HolidayLineSlots = 18;  // lines kept by a refresh; the first seven are shown

    // Creates the controls as designed, then centres the window, shows today's month and switches
    // to the one-month view.
    explicit MainWindow(QWidget* parent = nullptr);

    // The box "A&cerca de..." shows: made at its first showing unless one is given.
    void setAboutBox(AboutBox* box) { aboutBox_ = box; }
    ~MainWindow() override;

    bool isThreeMonthView() const { return !oneMonthButton_->isHidden(); }
    bool staysOnTop() const { return staysOnTop_; }
    const std::array<QString, HolidayLineSlots>& holidayLines() const { return holidayLines_; }

    // The refresh: always RefreshMonths, then RefreshDays with the main, previous and next calendar.
    void RefreshMonths();
    void RefreshDays(ColorCalendar* main, ColorCalendar* previous, ColorCalendar* next);

public slots:
    void showPreviousYear();
    void showNextYear();
    void showPreviousMonth();
    void showNextMonth();
    void showToday();
    void showAbout();
    void showOneMonth();
    void showThreeMonths();
    void toggleStayOnTop();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    ColorCalendar* makeCalendar(const char* objectName, QRect place, int fontHeight);
    QLabel* makeLabel(const char* objectName, QRect place);
    QLabel* makeLegend(const char* objectName, QRect place, const char* text, ColorCode color, const char* meaning);
    QPushButton* makeButton(const char* objectName, QRect place, const char* caption, void (MainWindow::*command)());
    void orderTabs();
    void prepareFirstShowing();
    void keepLegendsReadable();
    void placeOnceFramed();
    QSize aboutBoxOuterSize() const;
    void placeAboutBox(QPoint outerTopLeft);
    void centreAboutBox();

    std::array<QWidget*, 21> shiftedControls() const;
    void shiftControls(int dy);
    void showNextMonthCalendar();
    void parkNeighbours();
    void refresh();
    void stepYears(int delta);
    void stepMonth(int delta);

    void paintWeekdays(ColorCalendar* calendar);
    void markHolidays(ColorCalendar* calendar, int& count);
    void markToday(ColorCalendar* main);

    // Outer edges and size, frame included, in screen coordinates.
    int outerLeft() const { return x(); }
    int outerTop() const { return y(); }
    int outerWidth() const { return frameGeometry().width(); }
    int outerHeight() const { return frameGeometry().height(); }
    void setOuterTop(int top) { move(x(), top); }
    void setOuterHeight(int height);
    void setClientSize(QSize size);
    void letWindowSystemPlace();

    ColorCalendar *mainCalendar_, *previousCalendar_, *nextCalendar_;
    QLabel *monthTitle_, *previousMonthName_, *nextMonthName_;
    std::array<QLabel*, 7> holidayLineLabels_;
    QLabel *todayLegend_, *holidayLegend_, *sundayLegend_;
    QPushButton *previousYearButton_, *nextYearButton_, *previousMonthButton_, *nextMonthButton_, *todayButton_;
    QPushButton *aboutButton_, *oneMonthButton_, *threeMonthsButton_, *stayOnTopButton_;

    std::array<QString, HolidayLineSlots> holidayLines_;
    AboutBox* aboutBox_ = nullptr;
    std::unique_ptr<AboutBox> ownAboutBox_;
    bool aboutShown_ = false;
    bool framed_ = false;
    bool aboutFramed_ = false;  // the About box's frame was known once and the box placed by it  // the window manager's frame was known once and the window placed by it
    bool staysOnTop_ = false;
};
