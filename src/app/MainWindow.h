// The main window: its controls and layout, start-up, the month view refresh and the commands.
#pragma once

#include "ColorCalendar.h"
#include "Dates.h"
#include "DeadlinesModule.h"
#include "Holidays.h"
#include "RegisterWatch.h"

#include <QAccessibleInterface>
#include <QContextMenuEvent>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QSocketNotifier>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

class AboutBox;
class QAction;
class QTimer;

// Today's date for the main calendar: the window shows January 1901 to December 9999.
QDate todayForMainCalendar();

// For screen readers the main window is a frame, named by its caption: the program installs this
// accessibility factory at start-up.
QAccessibleInterface* accessibleMainWindow(const QString& className, QObject* object);

class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignedWidth = 430, DesignedHeight = 445;  // client size, three-month view
    static constexpr int ViewShift = 122;       // designed top of the main calendar minus its one-month top
    static constexpr int HolidayLineSlots = 18;  // lines kept by a refresh; the first seven are shown

    // Creates the controls as designed, then centres the window, shows today's month and switches
    // to the one-month view.
    explicit MainWindow(QWidget* parent = nullptr);

    // The box "A&cerca de..." shows: the window's child, made when it is first asked for (start-up
    // does not pay for it), the same box from then on.
    AboutBox* aboutBox();

    int shownYear() const { return shown_.year; }
    QAction* printAction() const { return printAction_; }
    QAction* desktopCalendarAction() const { return desktopCalendarAction_; }
    QAction* remindersAction() const { return remindersAction_; }
    QAction* judicialCalendarAction() const { return judicialCalendarAction_; }
    bool showsJudicialCalendar() const { return judicialCalendarAction_->isChecked(); }
    QAction* newDeadlineAction() const { return newDeadlineAction_; }
    QAction* deadlinesAction() const { return deadlinesAction_; }
    QAction* shareAction() const { return shareAction_; }
    QAction* deadlineRemindersAction() const { return deadlineRemindersAction_; }

    bool isThreeMonthView() const { return !oneMonthButton_->isHidden(); }
    bool staysOnTop() const { return staysOnTop_; }
    const std::array<QString, HolidayLineSlots>& holidayLines() const { return holidayLines_; }

    // Shows a date: the main calendar on it, the neighbours on the months around it, the caption,
    // the month names, the day colours and the holiday lines. The date lies in 1901..9999.
    void showDate(const QDate& date);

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
    void printYear();
    // The desktop's calendar of holidays and the reminders, on or off as festivos turns them.
    void setDesktopCalendar(bool on);
    void setReminders(bool on);
    // The courts' closed days (the vacation, Holy Week) hatched, and said in their tooltips;
    // remembered across starts.
    void setJudicialCalendar(bool on);
    // "Nuevo vencimiento…": the dialog, its term from the day the menu was opened on (today
    // elsewhere).
    void newDeadline();
    // "Vencimientos…": the list of the pending deadlines, one for the window.
    void showDeadlines();
    // "Compartir…": the register shared with the firm's calendar, and the phone's agenda.
    void showSharing();
    // The deadlines read again and marked: after a change here or elsewhere.
    void refreshDeadlines();
    // The same after a change made in this window, and the desktop's calendar of deadlines with it.
    void changedHere();
    // "Avisarme de mis vencimientos": the register's own reminders on or off; the holidays' switch is
    // another.
    void setDeadlineReminders(bool on);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void createControls();
    void createActions();
    ColorCalendar* makeCalendar(const char* objectName, QRect place, int fontHeight);
    QLabel* makeLabel(const char* objectName, QRect place);
    QLabel* makeLegend(const char* objectName, QRect place, const char* text, const QColor& color, const char* meaning);
    QPushButton* makeButton(const char* objectName, QRect place, const char* caption, void (MainWindow::*command)());
    void orderTabs();
    QAction* addDesktopAction(const char* text, void (MainWindow::*command)(bool));
    void showDesktopStates();
    void reportFailure(const char* what, const std::string& why);
    void reportNotice(const std::string& notice);  // something left alone the user should know of
    void prepareFirstShowing();
    void keepLegendsReadable();
    void placeOnceFramed();
    void centreAboutBox();

    std::array<QWidget*, 4> threeMonthControls() const;
    void shiftControls(int dy);
    void showNextMonthCalendar();
    void showMonthOf(CivilDate date);
    void stepYears(int delta);
    void stepMonth(int delta);
    void refreshMonths();
    void refreshDays();
    void markDays(ColorCalendar* calendar, const HolidayTable& holidays);
    [[nodiscard]] WindowDeadlines* deadlines(bool asked);
    void tellDeadlinesFailure(const std::string& why);
    void readShownDeadlines();
    QStringList describeDay(const QDate& date) const;
    QDate menuDate(const QContextMenuEvent& event) const;
    void watchRegister();
    void showDeadlineRemindersState();
    void registerMayHaveChanged();
    void listHolidays(int month, const HolidayTable& holidays, int& count);

    // Outer edges and size, frame included, in screen coordinates.
    int outerLeft() const { return x(); }
    int outerTop() const { return y(); }
    int outerWidth() const { return frameGeometry().width(); }
    int outerHeight() const { return frameGeometry().height(); }
    void setOuterTop(int top) { move(x(), top); }
    void setOuterHeight(int height);
    void setClientSize(QSize size);
    void letWindowSystemPlace();
    // Whether the window system lets a window keep itself above the others and choose its own
    // place: a Wayland session does not.
    static bool windowPlacesItself();

    std::vector<QWidget*> controls_;  // every control, in the order the form makes them

    ColorCalendar *mainCalendar_, *previousCalendar_, *nextCalendar_;
    QLabel *monthTitle_, *previousMonthName_, *nextMonthName_;
    std::array<QLabel*, 7> holidayLineLabels_;
    QLabel *todayLegend_, *holidayLegend_, *sundayLegend_;
    QPushButton *previousYearButton_, *nextYearButton_, *previousMonthButton_, *nextMonthButton_, *todayButton_;
    QPushButton *aboutButton_, *oneMonthButton_, *threeMonthsButton_, *stayOnTopButton_;
    QAction* printAction_;
    QAction *desktopCalendarAction_, *remindersAction_, *judicialCalendarAction_;
    QAction *newDeadlineAction_, *deadlinesAction_, *shareAction_, *deadlineRemindersAction_;

    CivilDate shown_{FirstCommandYear, 1, 1};  // the main calendar's date: the window's state
    std::array<QString, HolidayLineSlots> holidayLines_;
    AboutBox* aboutBox_ = nullptr;
    bool framed_ = false;  // the window manager's frame was known once and the window placed by it
    bool staysOnTop_ = false;
    std::unique_ptr<WindowDeadlines> deadlines_;  // loaded once there is a register, or asked for
    std::string deadlinesFailure_;  // the last failure told, told again only when it changes
    QDate menuDate_;                // the day the context menu was opened on
    // A shared register synced every few minutes while the window is open.
    void syncSharedEvery();
    static constexpr int SharedSyncMinutes = 5;
    std::unique_ptr<RegisterWatch> registerWatch_;
    std::unique_ptr<QSocketNotifier> registerNotifier_;  // gone before the descriptor it waits on
    QTimer* registerChanged_ = nullptr;
    bool registerWritten_ = false;  // the register or its log written since the last refresh
};
