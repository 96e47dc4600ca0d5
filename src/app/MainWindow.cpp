// The main window: its controls, the view layouts, the month view refresh and the commands.
#include "MainWindow.h"

#include "AboutBox.h"
#include "Application.h"
#include "DayColors.h"
#include "DesktopCalendar.h"
#include "Holidays.h"
#include "Modules.h"
#include "PlainMessageBox.h"
#include "PrintModule.h"
#include "Reminders.h"
#include "SpanishText.h"
#include "Today.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMessageBox>
#include <QSettings>
#include <QSignalBlocker>
#include <QContextMenuEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {

// A label that takes the width of its text.
void setAutoSizedText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->resize(label->fontMetrics().horizontalAdvance(text), label->height());
}

// The window's settings kept across starts: $XDG_CONFIG_HOME/ostaril/ostaril.conf.
QSettings windowSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ostaril"), QStringLiteral("ostaril"));
}

const QString JudicialCalendarKey = QStringLiteral("calendario/judicial");


}  // namespace

QAccessibleInterface* accessibleMainWindow(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<MainWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

QDate todayForMainCalendar() { return Today::within(qDateOf({FirstCommandYear, 1, 1}), qDateOf(LastDate)); }

// ---------------------------------------------------------------------------------------------
// The window and its controls, as designed for the three-month view

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("mainWindow"));
    setFont(designFont(11));
    setClientSize({DesignedWidth, DesignedHeight});
    createControls();
    orderTabs();
    connect(mainCalendar_, &MonthGrid::changed, this, [this] { shown_ = civilDateOf(mainCalendar_->shownDate()); });
    watchRegister();
    prepareFirstShowing();
}

// The designed form: each control's object name, place in the three-month view (a width of 0 for
// a label that takes the width of its text), and its text, font or command.
void MainWindow::createControls()
{
    previousCalendar_    = makeCalendar("previousMonthCalendar", {10, 10, 200, 102}, 8);
    nextCalendar_        = makeCalendar("nextMonthCalendar", {220, 10, 200, 102}, 8);
    previousMonthName_   = makeLabel("previousMonthName", {100, 112, 0, 13});
    nextMonthName_       = makeLabel("nextMonthName", {300, 112, 0, 13});
    mainCalendar_        = makeCalendar("mainCalendar", {10, 132, 410, 125}, 13);
    monthTitle_          = makeLabel("monthTitle", {0, 262, 0, 25});
    previousYearButton_  = makeButton("previousYearButton", {10, 292, 75, 25}, "Año &Anterior", &MainWindow::showPreviousYear);
    previousMonthButton_ = makeButton("previousMonthButton", {96, 292, 73, 25}, "Mes A&nterior", &MainWindow::showPreviousMonth);
    todayButton_         = makeButton("todayButton", {178, 292, 75, 25}, "&Hoy", &MainWindow::showToday);
    nextMonthButton_     = makeButton("nextMonthButton", {261, 292, 75, 25}, "Mes S&iguiente", &MainWindow::showNextMonth);
    nextYearButton_      = makeButton("nextYearButton", {345, 292, 75, 25}, "Año &Siguiente", &MainWindow::showNextYear);
    aboutButton_         = makeButton("aboutButton", {261, 366, 75, 25}, "A&cerca de...", &MainWindow::showAbout);
    oneMonthButton_      = makeButton("oneMonthButton", {261, 329, 75, 25}, "&Un solo mes", &MainWindow::showOneMonth);
    threeMonthsButton_   = makeButton("threeMonthsButton", {261, 329, 75, 25}, "&Tres meses", &MainWindow::showThreeMonths);
    stayOnTopButton_     = makeButton("stayOnTopButton", {261, 401, 75, 25}, "Siempre &visible", &MainWindow::toggleStayOnTop);
    holidayLineLabels_ = {makeLabel("holidayLine1", {24, 326, 0, 13}),  makeLabel("holidayLine2", {24, 342, 0, 13}),
                          makeLabel("holidayLine3", {24, 358, 0, 13}),  makeLabel("holidayLine4", {24, 374, 0, 13}),
                          makeLabel("holidayLine5", {24, 390, 0, 13}),  makeLabel("holidayLine6", {24, 406, 0, 13}),
                          makeLabel("holidayLine7", {24, 422, 0, 13})};
    todayLegend_         = makeLegend("todayLegend", {352, 336, 50, 13}, "Hoy", TodayGreen, "Verde: el día de hoy");
    holidayLegend_       = makeLegend("holidayLegend", {352, 372, 50, 13}, "Festivo", HolidayRed, "Rojo: un día festivo");
    sundayLegend_        = makeLegend("sundayLegend", {352, 406, 50, 13}, "Domingo", SundayBlue, "Azul: un domingo");

    keepLegendsReadable();
    createActions();
    if (!windowPlacesItself()) {  // the button would claim what does not happen
        const QString why = QString::fromUtf8("Esta sesión no deja que una ventana se mantenga encima de las demás");
        stayOnTopButton_->setEnabled(false);
        stayOnTopButton_->setToolTip(why);
        stayOnTopButton_->setAccessibleDescription(why);
    }
    monthTitle_->setFont(designFont(19, true));
    monthTitle_->setAutoFillBackground(true);
    monthTitle_->setBackgroundRole(QPalette::Button);
    threeMonthsButton_->hide();
}

// The shown year on paper (Ctrl+P) and the desktop's switches, in the window's context menu (also
// from the keyboard).
void MainWindow::createActions()
{
    printAction_ = new QAction(this);
    printAction_->setShortcut(QKeySequence::Print);
    connect(printAction_, &QAction::triggered, this, &MainWindow::printYear);
    addAction(printAction_);
    desktopCalendarAction_ = addDesktopAction("Festivos en el calendario del escritorio", &MainWindow::setDesktopCalendar);
    remindersAction_ = addDesktopAction("Avisarme antes de cada festivo", &MainWindow::setReminders);
    judicialCalendarAction_ = addDesktopAction("Calendario judicial", &MainWindow::setJudicialCalendar);
    judicialCalendarAction_->setChecked(windowSettings().value(JudicialCalendarKey, false).toBool());
    auto* separator = new QAction(this);
    separator->setSeparator(true);
    addAction(separator);
    // The deadlines' items, their reminders' switch first: the two a user opens most stay the last
    // of the menu, one and two keys up from its top.
    deadlineRemindersAction_ = new QAction(QString::fromUtf8("Avisarme de mis vencimientos"), this);
    deadlineRemindersAction_->setCheckable(true);
    connect(deadlineRemindersAction_, &QAction::triggered, this, &MainWindow::setDeadlineReminders);
    addAction(deadlineRemindersAction_);
    newDeadlineAction_ = new QAction(QString::fromUtf8("Nuevo vencimiento…"), this);
    connect(newDeadlineAction_, &QAction::triggered, this, &MainWindow::newDeadline);
    addAction(newDeadlineAction_);
    deadlinesAction_ = new QAction(QString::fromUtf8("Vencimientos…"), this);
    connect(deadlinesAction_, &QAction::triggered, this, &MainWindow::showDeadlines);
    addAction(deadlinesAction_);
    shareAction_ = new QAction(QString::fromUtf8("Compartir…"), this);
    connect(shareAction_, &QAction::triggered, this, &MainWindow::showSharing);
    addAction(shareAction_);
    showDeadlineRemindersState();
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

ColorCalendar* MainWindow::makeCalendar(const char* objectName, QRect place, int fontHeight)
{
    auto* calendar = new ColorCalendar(this);
    calendar->setObjectName(QLatin1String(objectName));
    calendar->setGeometry(place);
    calendar->setFont(designFont(fontHeight));
    calendar->setBackgroundRole(QPalette::Window);
    calendar->setStartOfWeek(0);
    calendar->setCursor(Qt::ForbiddenCursor);
    calendar->setDayDescriber([this](const QDate& date) { return describeDay(date); });
    controls_.push_back(calendar);
    return calendar;
}

QLabel* MainWindow::makeLabel(const char* objectName, QRect place)
{
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(objectName));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    controls_.push_back(label);
    return label;
}

// A colour legend: a fixed size, its text centred on the colour.
QLabel* MainWindow::makeLegend(const char* objectName, QRect place, const char* text, const QColor& color,
                               const char* meaning)
{
    QLabel* label = makeLabel(objectName, place);
    label->setAccessibleDescription(QString::fromUtf8(meaning));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    label->setPalette(palette);
    label->setText(QString::fromUtf8(text));
    return label;
}

QPushButton* MainWindow::makeButton(const char* objectName, QRect place, const char* caption,
                                    void (MainWindow::*command)())
{
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setObjectName(QLatin1String(objectName));
    button->setGeometry(place);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, command);
    controls_.push_back(button);
    return button;
}

// The legends' text in the window's text colour, or black or white where that would not be
// readable on the legend's fixed colour (a dark palette's light text on green).
void MainWindow::keepLegendsReadable()
{
    const QColor text = palette().color(QPalette::WindowText);
    for (QLabel* legend : {todayLegend_, holidayLegend_, sundayLegend_}) {
        QPalette colors = legend->palette();
        colors.setColor(QPalette::WindowText, readableTextColor(text, colors.color(QPalette::Window)));
        legend->setPalette(colors);
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        keepLegendsReadable();
}

// Keyboard order: the buttons as the form makes them, then the main and the two small calendars.
void MainWindow::orderTabs()
{
    std::vector<QWidget*> order;
    for (QWidget* control : controls_)
        if (qobject_cast<QPushButton*>(control))
            order.push_back(control);
    order.insert(order.end(), {mainCalendar_, previousCalendar_, nextCalendar_});
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

// ---------------------------------------------------------------------------------------------
// Views

// The controls only the three-month view shows, above the main calendar.
std::array<QWidget*, 4> MainWindow::threeMonthControls() const
{
    return {previousCalendar_, nextCalendar_, previousMonthName_, nextMonthName_};
}

// The views differ by the small calendars above: every other control moves by the change.
void MainWindow::shiftControls(int dy)
{
    const std::array<QWidget*, 4> above = threeMonthControls();
    for (QWidget* control : controls_)
        if (std::find(above.begin(), above.end(), control) == above.end())
            control->move(control->x(), control->y() + dy);
}

// The next-month calendar and its name show in the three-month view while a month follows.
void MainWindow::showNextMonthCalendar()
{
    const bool shown = isThreeMonthView() && HasMonthAfter(shown_.year, shown_.month);
    nextCalendar_->setVisible(shown);
    nextMonthName_->setVisible(shown);
}

void MainWindow::showOneMonth()
{
    const bool focused = oneMonthButton_->hasFocus();
    for (QWidget* control : threeMonthControls())
        control->hide();
    setOuterHeight(outerHeight() - ViewShift);
    setOuterTop(outerTop() + ViewShift);
    shiftControls(-ViewShift);
    oneMonthButton_->hide();
    threeMonthsButton_->show();
    if (focused)  // the keyboard stays on the button that now stands in the same place
        threeMonthsButton_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showThreeMonths()
{
    const bool focused = threeMonthsButton_->hasFocus();
    previousCalendar_->show();
    previousMonthName_->show();
    setOuterHeight(outerHeight() + ViewShift);
    setOuterTop(outerTop() - ViewShift);
    shiftControls(ViewShift);
    oneMonthButton_->show();
    threeMonthsButton_->hide();
    if (focused)
        oneMonthButton_->setFocus(Qt::OtherFocusReason);
    showNextMonthCalendar();
    if (outerTop() < 1)
        setOuterTop(1);
    if (!windowPlacesItself())
        letWindowSystemPlace();
}

// Return or Enter on a focused button presses it, as it does in dialogs. Shift+F10 opens the
// window's menu, as the menu key does.
void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QWidget* from = focusWidget() ? focusWidget() : this;
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, from->rect().center(), from->mapToGlobal(from->rect().center()));
        QCoreApplication::sendEvent(this, &menu);
        return;
    }
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (button && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        button->animateClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

AboutBox* MainWindow::aboutBox()
{
    if (!aboutBox_)
        aboutBox_ = new AboutBox(this);
    return aboutBox_;
}

// The About box in front, centred over the window by both outer sizes. It is placed before it
// is shown, so that the window manager maps it where it is asked to be, and again at each press
// while it is open.
void MainWindow::showAbout()
{
    AboutBox* box = aboutBox();
    centreAboutBox();
    box->show();
    box->raise();
    box->activateWindow();
}

// ---------------------------------------------------------------------------------------------
// Printing: the module that prints is loaded the first time the window is asked to print.

void MainWindow::printYear()
{
    const auto print = LoadModuleFunction<decltype(&ostaril_print_year)>(PrintModuleFile, "ostaril_print_year");
    char failure[256] = "";
    if (print == nullptr)
        reportFailure("No se pudo imprimir", "no se encontró el módulo que imprime (ostaril_print.so)");
    else if (print(this, shown_.year, showsJudicialCalendar(), failure, sizeof failure) != 0)
        reportFailure("No se pudo imprimir", failure);
}

// ---------------------------------------------------------------------------------------------
// The desktop: the holidays in the desktop's calendar, and a reminder before each of them. Their
// states are festivos' as well, so the menu shows them as they are each time it opens.

QAction* MainWindow::addDesktopAction(const char* text, void (MainWindow::*command)(bool))
{
    auto* action = new QAction(QString::fromUtf8(text), this);
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, command);
    addAction(action);
    return action;
}

void MainWindow::setJudicialCalendar(bool on)
{
    windowSettings().setValue(JudicialCalendarKey, on);
    refreshDays();
}

void MainWindow::showDesktopStates()
{
    const QSignalBlocker calendarBlocker(desktopCalendarAction_), remindersBlocker(remindersAction_);
    desktopCalendarAction_->setChecked(IsDesktopCalendarSubscribed());
    remindersAction_->setChecked(RemindersEnabled());
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        showDesktopStates();
        menuDate_ = menuDate(*static_cast<QContextMenuEvent*>(event));
    }
    return QWidget::event(event);
}

// The day under the pointer, or the focused calendar's day from the keyboard; else today.
QDate MainWindow::menuDate(const QContextMenuEvent& event) const
{
    for (ColorCalendar* calendar : {previousCalendar_, mainCalendar_, nextCalendar_}) {
        if (calendar->isHidden())
            continue;
        if (event.reason() == QContextMenuEvent::Keyboard) {
            if (calendar->hasFocus())
                return calendar->shownDate();
        } else if (const auto cell = calendar->cellAt(calendar->mapFromGlobal(event.globalPos()))) {
            if (const QDate date = calendar->dateOfCell(*cell); date.isValid())
                return date;
        }
    }
    return Today::date();
}

// A box over the window that says what could not be done and why; the window goes on meanwhile.
void MainWindow::reportFailure(const char* what, const std::string& why)
{
    QMessageBox* box = plainMessageBox(QMessageBox::Warning, Application::title(),
                                       QString::fromUtf8(what) + QStringLiteral(": ") + QString::fromStdString(why) +
                                           QLatin1Char('.'),
                                       QMessageBox::Ok, this, QStringLiteral("desktopFailureBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::reportNotice(const std::string& notice)
{
    QMessageBox* box = plainMessageBox(QMessageBox::Information, Application::title(), QString::fromStdString(notice),
                                       QMessageBox::Ok, this, QStringLiteral("desktopNoticeBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::setDesktopCalendar(bool on)
{
    const Outcome outcome = on ? SubscribeDesktopCalendar(civilDateOf(Today::date())) : UnsubscribeDesktopCalendar();
    if (!outcome.ok)
        reportFailure(on ? "No se pudo poner los festivos en el calendario del escritorio"
                                : "No se pudo quitar los festivos del calendario del escritorio",
                             outcome.message);
    else if (!outcome.notice.empty())
        reportNotice(outcome.notice);
    showDesktopStates();
}

void MainWindow::setReminders(bool on)
{
    const Outcome outcome = SetRemindersEnabled(on);
    if (!outcome.ok)
        reportFailure(on ? "No se pudo activar los avisos" : "No se pudo desactivar los avisos", outcome.message);
    showDesktopStates();
}

// ---------------------------------------------------------------------------------------------
// Date commands: each works out the date to show from the one shown, checks it, and shows it.
// A year step from 29 February into a common year names no date: the window shows the
// calendar's date error in its error box, and nothing changes.

void MainWindow::showDate(const QDate& date) { showMonthOf(civilDateOf(date)); }

// The main calendar on the date, the neighbours on day 1 of the months around it (the next one
// only while a month follows), then the texts and colours.
void MainWindow::showMonthOf(CivilDate date)
{
    shown_ = date;
    mainCalendar_->setShownDate(qDateOf(date));
    previousCalendar_->setShownDate(qDateOf(FirstOfMonthAfter(date, -1)));
    if (HasMonthAfter(date.year, date.month))
        nextCalendar_->setShownDate(qDateOf(FirstOfMonthAfter(date, 1)));
    refreshMonths();
    refreshDays();
}

void MainWindow::stepYears(int delta)
{
    const CivilDate target{shown_.year + delta, shown_.month, shown_.day};
    if (!IsValidDate(target))
        return Application::showError(this, QString::fromLatin1(InvalidDateMessage));
    showMonthOf(target);
}

// A month back (-1) or forward (+1): across the year with the day kept, otherwise with the day
// clamped to the new month's common-year length.
void MainWindow::stepMonth(int delta)
{
    const int target = shown_.month + delta;
    if (target < 1 || target > 12)
        showMonthOf({shown_.year + delta, target < 1 ? 12 : 1, shown_.day});
    else
        showMonthOf({shown_.year, target, std::min(shown_.day, CommonYearMonthLength(target))});
}

void MainWindow::showPreviousYear()
{
    if (shown_.year > FirstCommandYear)
        stepYears(-1);
}

void MainWindow::showNextYear()
{
    if (shown_.year < LastYear)
        stepYears(1);
}

void MainWindow::showPreviousMonth()
{
    if (shown_.year > FirstCommandYear || shown_.month > 1)
        stepMonth(-1);
}

void MainWindow::showNextMonth()
{
    if (HasMonthAfter(shown_.year, shown_.month))
        stepMonth(1);
}

void MainWindow::showToday() { showDate(todayForMainCalendar()); }

// ---------------------------------------------------------------------------------------------
// The month view refresh: texts, then colours and holiday lines

void MainWindow::refreshMonths()
{
    const int year = shown_.year, month = shown_.month;
    setWindowTitle(QStringLiteral("Ostaril de festivos en Colombia - ") + monthAndYear(year, month));
    printAction_->setText(QString::fromUtf8("Imprimir el año %1…").arg(year));
    setAutoSizedText(monthTitle_, monthAndYear(year, month));
    monthTitle_->move((outerWidth() - monthTitle_->width()) / 2, monthTitle_->y());
    setAutoSizedText(previousMonthName_, monthName(previousCalendar_->month()));
    setAutoSizedText(nextMonthName_, HasMonthAfter(year, month) ? monthName(nextCalendar_->month()) : QString());
    showNextMonthCalendar();
}

void MainWindow::refreshDays()
{
    readShownDeadlines();
    // The next-month calendar has a month to show unless the main one is on December 9999.
    ColorCalendar* const shownNext = HasMonthAfter(shown_.year, shown_.month) ? nextCalendar_ : nullptr;
    holidayLines_.fill(QString());
    int count = 0;
    for (ColorCalendar* calendar : {previousCalendar_, mainCalendar_, shownNext})  // the order of the list
        if (calendar) {
            const HolidayTable holidays = BuildHolidayTable(static_cast<std::uint16_t>(calendar->year()));
            markDays(calendar, holidays);
            listHolidays(calendar->month(), holidays, count);
        }
    for (std::size_t i = 0; i < holidayLineLabels_.size(); ++i)
        setAutoSizedText(holidayLineLabels_[i], holidayLines_[i]);
}

// Every day of the calendar's month in the colour of its mark; today only on the main calendar;
// with the courts' calendar, the days they close of their own hatched.
void MainWindow::markDays(ColorCalendar* calendar, const HolidayTable& holidays)
{
    const int year = calendar->year(), month = calendar->month();
    const std::optional<CivilDate> today =
        calendar == mainCalendar_ ? std::optional(civilDateOf(Today::date())) : std::nullopt;
    const bool judicial = showsJudicialCalendar();
    for (int day = 1, days = MonthLength(year, month); day <= days; ++day) {
        calendar->setDayColor(day, DayColor(MarkOf({year, month, day}, holidays, today)));
        calendar->setDayHatched(day, judicial && ClosedByCourts({year, month, day}));
        calendar->setDayMarked(day, false);
    }
    if (deadlines_)
        for (const int day : deadlines_->dueDays(year, month))
            calendar->setDayMarked(day, true);
}

// The holidays of the month, each listed after the `count` lines before it.
void MainWindow::listHolidays(int month, const HolidayTable& holidays, int& count)
{
    for (const Holiday& holiday : holidays)
        if (holiday.month == month && count < HolidayLineSlots)
            holidayLines_[std::size_t(count++)] = holidayLine(month, holiday.day, holiday.name);
}
