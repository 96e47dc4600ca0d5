// The main window: controls, start-up, the view layouts, the month view refresh and the commands.
#include "MainWindow.h"

#include "AboutBox.h"
#include "Application.h"
#include "Holidays.h"
#include "SpanishDates.h"
#include "Today.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace {

constexpr ColorCode DayWhite = clWhite, DaySunday = clBlue, DayHoliday = clRed, DayToday = clGreen;
constexpr int FirstYear = 1901;  // the commands never take the main calendar below January 1901
constexpr int LastYear = 9999;

constexpr std::array<const char*, 13> MonthNames{
    "",      "Enero",  "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
    "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

QString textOf(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

QString monthAndYear(int year, int month) { return monthName(month) + QStringLiteral(" de ") + QString::number(year); }

// The frame the window manager put around a window: empty until it is first shown and framed.
QMargins frameMarginsOf(const QWidget* window)
{
    const QRect inner = window->geometry(), outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Whether the window system lets a window keep itself above the others and choose its own place:
// a Wayland session does not.
bool windowPlacesItself() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// A label that takes the width of its text.
void setAutoSizedText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->resize(label->fontMetrics().horizontalAdvance(text), label->height());
}

// For screen readers the main window is a frame, named by its caption.
QAccessibleInterface* accessibleMainWindow(const QString&, QObject* object)
{
    if (auto* window = qobject_cast<MainWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

// A neighbour's year step that the calendar's years allow (1..9999); the refresh places it anyway.
void stepYear(MonthGrid* calendar, int delta)
{
    const int year = calendar->year() + delta;
    if (year >= 1 && year <= LastYear)
        calendar->setYear(year);
}

}  // namespace

QString monthName(int month) { return QString::fromUtf8(MonthNames[month]); }

QString holidayLine(int month, int day, std::string_view name)
{
    const QString line = monthName(month) + QLatin1Char(' ') + QString::number(day) + QLatin1Char(' ') +
                         textOf(name);
    return line.left(HolidayLineCapacity);  // every character of the names is a single UTF-16 unit
}

QDate todayForMainCalendar() { return Today::within(QDate(FirstYear, 1, 1), QDate(LastYear, 12, 31)); }

QStringList dayDescription(const QDate& date)
{
    const CivilDate day{date.year(), date.month(), date.day()};
    QStringList lines{textOf(LongDate(day))};
    const HolidayTable holidays = HolidaysOn(day);
    for (const Holiday& h : holidays) {
        lines << QStringLiteral("Festivo: ") + textOf(h.name);
        if (h.moved())
            lines << textOf(MovedFromText(day.year, h));
    }
    if (date == Today::date())
        lines << QStringLiteral("Hoy");
    if (const std::optional<LongWeekend> weekend = holidays.count > 0 ? LongWeekendOf(day) : std::nullopt)
        lines << QStringLiteral("Puente: ") + textOf(LongWeekendText(*weekend));
    return lines;
}

// ---------------------------------------------------------------------------------------------
// The window and its controls, as designed for the three-month view

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    static const bool accessible = (QAccessible::installFactory(accessibleMainWindow), true);
    (void)accessible;
    setObjectName(QStringLiteral("Form1"));
    setFont(designFont(11));
    setClientSize({DesignedWidth, DesignedHeight});
    createControls();
    orderTabs();
    prepareFirstShowing();
}

MainWindow::~MainWindow() = default;

// The designed form: each control's object name, place in the three-month view (a width of 0 for
// a label that takes the width of its text), and its text, font or command.
void MainWindow::createControls()
{
    previousCalendar_    = makeCalendar("ColorCalendar2", {10, 10, 200, 102}, 8);
    nextCalendar_        = makeCalendar("ColorCalendar3", {220, 10, 200, 102}, 8);
    previousMonthName_   = makeLabel("Label3", {100, 112, 0, 13});
    nextMonthName_       = makeLabel("Label4", {300, 112, 0, 13});
    mainCalendar_        = makeCalendar("ColorCalendar1", {10, 132, 410, 125}, 13);
    monthTitle_          = makeLabel("Label1", {0, 262, 0, 25});
    previousYearButton_  = makeButton("BitBtn1", {10, 292, 75, 25}, "Año &Anterior", &MainWindow::showPreviousYear);
    previousMonthButton_ = makeButton("BitBtn3", {96, 292, 73, 25}, "Mes A&nterior", &MainWindow::showPreviousMonth);
    todayButton_         = makeButton("BitBtn5", {178, 292, 75, 25}, "&Hoy", &MainWindow::showToday);
    nextMonthButton_     = makeButton("BitBtn4", {261, 292, 75, 25}, "Mes S&iguiente", &MainWindow::showNextMonth);
    nextYearButton_      = makeButton("BitBtn2", {345, 292, 75, 25}, "Año &Siguiente", &MainWindow::showNextYear);
    aboutButton_         = makeButton("BitBtn6", {261, 366, 75, 25}, "A&cerca de...", &MainWindow::showAbout);
    oneMonthButton_      = makeButton("BitBtn7", {261, 329, 75, 25}, "&Un solo mes", &MainWindow::showOneMonth);
    threeMonthsButton_   = makeButton("BitBtn8", {261, 329, 75, 25}, "&Tres meses", &MainWindow::showThreeMonths);
    stayOnTopButton_     = makeButton("BitBtn9", {261, 401, 75, 25}, "Siempre &visible", &MainWindow::toggleStayOnTop);
    holidayLineLabels_ = {makeLabel("Label5", {24, 326, 0, 13}),  makeLabel("Label6", {24, 342, 0, 13}),
                          makeLabel("Label7", {24, 358, 0, 13}),  makeLabel("Label8", {24, 374, 0, 13}),
                          makeLabel("Label9", {24, 390, 0, 13}),  makeLabel("Label10", {24, 406, 0, 13}),
                          makeLabel("Label11", {24, 422, 0, 13})};
    todayLegend_         = makeLegend("Label12", {352, 336, 50, 13}, "Hoy", clGreen, "Verde: el día de hoy");
    holidayLegend_       = makeLegend("Label13", {352, 372, 50, 13}, "Festivo", clRed, "Rojo: un día festivo");
    sundayLegend_        = makeLegend("Label14", {352, 406, 50, 13}, "Domingo", clBlue, "Azul: un domingo");

    keepLegendsReadable();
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

ColorCalendar* MainWindow::makeCalendar(const char* objectName, QRect place, int fontHeight)
{
    auto* calendar = new ColorCalendar(this);
    calendar->setObjectName(QLatin1String(objectName));
    calendar->setGeometry(place);
    calendar->setFont(designFont(fontHeight));
    calendar->setColor(clMenu);
    calendar->setStartOfWeek(0);
    calendar->setCursor(Qt::ForbiddenCursor);
    calendar->setDayDescriber(dayDescription);
    return calendar;
}

QLabel* MainWindow::makeLabel(const char* objectName, QRect place)
{
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(objectName));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A colour legend: a fixed size, its text centred on the colour.
QLabel* MainWindow::makeLegend(const char* objectName, QRect place, const char* text, ColorCode color,
                               const char* meaning)
{
    QLabel* label = makeLabel(objectName, place);
    label->setAccessibleDescription(QString::fromUtf8(meaning));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, resolveColor(color, palette));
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

// Keyboard order: the buttons, then the main and the two small calendars.
void MainWindow::orderTabs()
{
    QWidget* const order[] = {previousYearButton_, previousMonthButton_, todayButton_,     nextMonthButton_,
                              nextYearButton_,     aboutButton_,         oneMonthButton_,  threeMonthsButton_,
                              stayOnTopButton_,    mainCalendar_,        previousCalendar_, nextCalendar_};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void MainWindow::setOuterHeight(int height)
{
    const int frame = frameGeometry().height() - QWidget::height();
    setClientSize({width(), height - frame});
}

// A fixed size, which is also the base of the size steps that a scaled screen asks the window
// manager for (2 pixels at 1.5): without it, a window manager that keeps to those steps would
// give an odd width one pixel less.
void MainWindow::setClientSize(QSize size)
{
    setFixedSize(size);
    setBaseSize(size);
}

// Centred on the screen at the three-month size, on today's month, then in the one-month view.
void MainWindow::prepareFirstShowing()
{
    Application::guard([&] {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        move(screen.width() / 2 - outerWidth() / 2, screen.height() / 2 - outerHeight() / 2);
        if (const QDate today = todayForMainCalendar(); today != mainCalendar_->shownDate())
            mainCalendar_->setShownDate(today);  // a clock outside the years the window shows
        parkNeighbours();
        refresh();
        Application::setTitle(QStringLiteral("Ostaril"));
        setWindowIconText(Application::title());  // what task bars and window lists show
        showOneMonth();
    });
}

// Before its first showing the window's frame is unknown, so start-up centred it by its client
// size. Once the window manager has framed it, the start-up place is worked out again with the
// outer size, and the month title is centred on the outer width as every refresh does.
void MainWindow::placeOnceFramed()
{
    const QMargins frame = frameMarginsOf(this);
    if (framed_ || frame.isNull())
        return;
    framed_ = true;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = QSize(DesignedWidth, DesignedHeight).grownBy(frame);
    const int top = screen.height() / 2 - outer.height() / 2 + (isThreeMonthView() ? 0 : ViewShift);
    move(screen.width() / 2 - outer.width() / 2, top);
    monthTitle_->move((outerWidth() - monthTitle_->width()) / 2, monthTitle_->y());
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    placeOnceFramed();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeOnceFramed();
}

// ---------------------------------------------------------------------------------------------
// Views

// The controls that the view changes move, in the order they move.
std::array<QWidget*, 21> MainWindow::shiftedControls() const
{
    const auto& lines = holidayLineLabels_;
    return {mainCalendar_,   monthTitle_,      previousYearButton_, nextYearButton_,    previousMonthButton_,
            nextMonthButton_, todayButton_,    aboutButton_,        oneMonthButton_,    threeMonthsButton_,
            stayOnTopButton_, lines[0],        lines[1],            lines[2],           lines[3],
            lines[4],         lines[5],        lines[6],            todayLegend_,       holidayLegend_,
            sundayLegend_};
}

void MainWindow::shiftControls(int dy)
{
    for (QWidget* control : shiftedControls())
        control->move(control->x(), control->y() + dy);
}

// The next-month calendar and its name show in the three-month view while a month follows.
void MainWindow::showNextMonthCalendar()
{
    const bool shown = isThreeMonthView() && hasMonthAfter(mainCalendar_->year(), mainCalendar_->month());
    nextCalendar_->setVisible(shown);
    nextMonthName_->setVisible(shown);
}

void MainWindow::showOneMonth()
{
    const bool focused = oneMonthButton_->hasFocus();
    previousCalendar_->hide();
    nextCalendar_->hide();
    previousMonthName_->hide();
    nextMonthName_->hide();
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

// A window that cannot move itself grows downward from where it stands and may end below the
// screen's edge. Shown anew at its new size, it is placed by the window system, which puts a
// new window where it fits on the screen.
void MainWindow::letWindowSystemPlace()
{
    const QScreen* shownOn = screen();
    if (!isVisible() || !shownOn || shownOn->availableGeometry().height() < outerHeight())
        return;  // the screen's size is not known, or no place would fit
    hide();
    show();
    activateWindow();
}

// The window system is told the new stacking without the window being hidden and shown again,
// so the window stays where it is, active, with its focused control.
void MainWindow::toggleStayOnTop()
{
    const bool onTop = !staysOnTop_;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    overrideWindowFlags(flags);
    if (QWindow* handle = windowHandle())
        handle->setFlags(flags);
    staysOnTop_ = onTop;
    stayOnTopButton_->setText(QString::fromUtf8(onTop ? "Segundo &plano" : "Siempre &visible"));
}

// Return or Enter on a focused button presses it, as it does in dialogs.
void MainWindow::keyPressEvent(QKeyEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (button && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        button->animateClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The About box in front, centred over the window by both outer sizes. Before the box is first
// framed its frame is unknown: it is placed with the frame this window has, and placed again once
// the window manager has framed it.
void MainWindow::showAbout()
{
    if (!aboutBox_) {  // made when first needed: start-up does not pay for it
        ownAboutBox_ = std::make_unique<AboutBox>();
        aboutBox_ = ownAboutBox_.get();
    }
    aboutBox_->winId();  // its native window, made transient for this one: above it in either style
    if (aboutBox_->windowHandle()->transientParent() != windowHandle())
        aboutBox_->windowHandle()->setTransientParent(windowHandle());
    aboutBox_->show();
    aboutBox_->raise();
    aboutBox_->activateWindow();
    if (!aboutShown_) {  // its own placement at the first showing: the middle of the screen
        aboutShown_ = true;
        aboutBox_->installEventFilter(this);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize box = aboutBoxOuterSize();
        placeAboutBox({std::max(0, (screen.width() - box.width()) / 2), std::max(0, (screen.height() - box.height()) / 2)});
    }
    centreAboutBox();
}

QSize MainWindow::aboutBoxOuterSize() const
{
    const QMargins own = frameMarginsOf(aboutBox_);
    return aboutBox_->size().grownBy(own.isNull() ? frameMarginsOf(this) : own);
}

// Puts the box's outer top left at a point. A window not yet framed is placed by its inside.
void MainWindow::placeAboutBox(QPoint outerTopLeft)
{
    const bool framed = !frameMarginsOf(aboutBox_).isNull();
    const QMargins frame = frameMarginsOf(this);
    aboutBox_->move(framed ? outerTopLeft : outerTopLeft + QPoint(frame.left(), frame.top()));
}

void MainWindow::centreAboutBox()
{
    const QSize box = aboutBoxOuterSize();
    placeAboutBox({(outerWidth() - box.width()) / 2 + outerLeft(), (outerHeight() - box.height()) / 2 + outerTop()});
}

// The first time the box is framed, while it is shown: placed again by its real outer size.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool geometry = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (watched == aboutBox_ && geometry && !aboutFramed_ && !frameMarginsOf(aboutBox_).isNull()) {
        aboutFramed_ = true;
        if (aboutBox_->isVisible())
            centreAboutBox();
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Date commands: each moves the main calendar, then refreshes. A year step from 29 February fails
// with the calendar's date error before anything changes; the default error handler shows it.

// The neighbour calendars on day 1, which every month has, whatever day the user picked in them.
void MainWindow::parkNeighbours()
{
    previousCalendar_->setDay(1);
    nextCalendar_->setDay(1);
}

void MainWindow::refresh()
{
    RefreshMonths();
    RefreshDays(mainCalendar_, previousCalendar_, nextCalendar_);
}

// The three calendars a year back (-1) or forward (+1); month and day stay.
void MainWindow::stepYears(int delta)
{
    Application::guard([&] {
        mainCalendar_->setYear(mainCalendar_->year() + delta);
        parkNeighbours();  // a day picked in a neighbour might not exist in the other year
        stepYear(previousCalendar_, delta);
        stepYear(nextCalendar_, delta);
        refresh();
    });
}

// The main calendar a month back (-1) or forward (+1): across the year with the day kept,
// otherwise with the day clamped to the new month's common-year length while the old month is set.
void MainWindow::stepMonth(int delta)
{
    const int month = mainCalendar_->month(), target = month + delta;
    if (target < 1 || target > 12) {
        mainCalendar_->setMonth(target < 1 ? 12 : 1);
        mainCalendar_->setYear(mainCalendar_->year() + delta);
    } else {
        if (DaysInMonth[target] < mainCalendar_->day())
            mainCalendar_->setDay(DaysInMonth[target]);
        mainCalendar_->setMonth(target);
    }
    refresh();
}

void MainWindow::showPreviousYear()
{
    if (mainCalendar_->year() > FirstYear)
        stepYears(-1);
}

void MainWindow::showNextYear()
{
    if (mainCalendar_->year() < LastYear)
        stepYears(1);
}

void MainWindow::showPreviousMonth()
{
    if (previousCalendar_->year() >= FirstYear)
        stepMonth(-1);
}

void MainWindow::showNextMonth()
{
    if (hasMonthAfter(mainCalendar_->year(), mainCalendar_->month()))
        stepMonth(1);
}

void MainWindow::showToday()
{
    mainCalendar_->setShownDate(todayForMainCalendar());
    refresh();
}

// ---------------------------------------------------------------------------------------------
// The month view refresh

void MainWindow::RefreshMonths()
{
    const int year = mainCalendar_->year(), month = mainCalendar_->month();
    setWindowTitle(QStringLiteral("Ostaril de festivos en Colombia - ") + monthAndYear(year, month));

    parkNeighbours();
    if (hasMonthAfter(year, month)) {
        if (month == 12) {
            nextCalendar_->setMonth(1);
            nextCalendar_->setYear(year + 1);
        } else {
            nextCalendar_->setMonth(month + 1);
            nextCalendar_->setYear(year);
        }
    }
    if (month == 1) {
        previousCalendar_->setYear(year - 1);
        previousCalendar_->setMonth(12);
    } else {
        previousCalendar_->setMonth(month - 1);
        previousCalendar_->setYear(year);
    }

    setAutoSizedText(monthTitle_, monthAndYear(year, month));
    monthTitle_->move((outerWidth() - monthTitle_->width()) / 2, monthTitle_->y());
    setAutoSizedText(previousMonthName_, monthName(previousCalendar_->month()));
    setAutoSizedText(nextMonthName_, hasMonthAfter(year, month) ? monthName(nextCalendar_->month()) : QString());
    showNextMonthCalendar();
}

void MainWindow::RefreshDays(ColorCalendar* main, ColorCalendar* previous, ColorCalendar* next)
{
    // The next-month calendar has a month to show unless the main one is on December 9999.
    ColorCalendar* const shownNext = hasMonthAfter(main->year(), main->month()) ? next : nullptr;
    for (ColorCalendar* calendar : {main, previous, shownNext})
        if (calendar)
            paintWeekdays(calendar);

    holidayLines_.fill(QString());
    int count = 0;
    for (ColorCalendar* calendar : {previous, main, shownNext})  // the order of the list
        if (calendar)
            markHolidays(calendar, count);

    markToday(main);
    for (std::size_t i = 0; i < holidayLineLabels_.size(); ++i)
        setAutoSizedText(holidayLineLabels_[i], holidayLines_[i]);
}

// Every day of the calendar's month white, Sundays blue.
void MainWindow::paintWeekdays(ColorCalendar* calendar)
{
    const auto year = static_cast<std::uint16_t>(calendar->year());
    const auto month = static_cast<std::uint16_t>(calendar->month());
    for (int day = 1, days = MonthLength(year, month); day <= days; ++day) {
        calendar->SetDayColor(day, DayWhite);
        if (WeekdayNumber({year, month, static_cast<std::uint16_t>(day)}) == 0)
            calendar->SetDayColor(day, DaySunday);
    }
}

// The holidays of the calendar's month red, each listed after the `count` lines before it.
void MainWindow::markHolidays(ColorCalendar* calendar, int& count)
{
    const int month = calendar->month();
    for (const Holiday& holiday : BuildHolidayTable(static_cast<std::uint16_t>(calendar->year()))) {
        if (holiday.month != month)
            continue;
        if (count < HolidayLineSlots)
            holidayLines_[std::size_t(count++)] = holidayLine(month, holiday.day, holiday.name);
        calendar->SetDayColor(holiday.day, DayHoliday);
    }
}

// Today green, on the main calendar only, while it shows today's month.
void MainWindow::markToday(ColorCalendar* main)
{
    const QDate today = Today::date();
    if (main->year() == today.year() && main->month() == today.month())
        main->SetDayColor(today.day(), DayToday);
}
