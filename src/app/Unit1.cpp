// The main window: controls, FormCreate, the view layouts, the month view refresh and the commands.
#include "Unit1.h"

#include "Application.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QGuiApplication>
#include <QScreen>

TForm1* Form1 = nullptr;

namespace {

constexpr TColor DayWhite = clWhite, DaySunday = clBlue, DayHoliday = clRed, DayToday = clGreen;
constexpr int FirstYear = 1901;  // the commands never take the main calendar below January 1901
constexpr int LastYear = 9999;

QString MonthName(int month) { return QString::fromUtf8(MonthNames[month].data(), int(MonthNames[month].size())); }

QString MonthAndYear(int year, int month) { return MonthName(month) + QStringLiteral(" de ") + QString::number(year); }

TColorCalendar* MakeCalendar(QWidget* parent, QRect design, int fontHeight)
{
    auto* calendar = new TColorCalendar(parent);
    calendar->setGeometry(design);
    calendar->setFont(DesignFont(fontHeight));
    calendar->SetColor(clMenu);
    calendar->SetStartOfWeek(0);
    calendar->setCursor(Qt::ForbiddenCursor);
    return calendar;
}

TLabel* MakeLegend(QWidget* parent, QRect design, const char* caption, TColor color)
{
    auto* label = new TLabel(parent, design, false);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, ResolveColor(color, palette));
    label->setPalette(palette);
    label->SetCaption(QString::fromUtf8(caption));
    return label;
}

// A neighbour's year step that the calendar's years allow (1..9999); the refresh places it anyway.
void StepYear(TCalendar* calendar, int delta)
{
    const int year = calendar->Year() + delta;
    if (year >= 1 && year <= LastYear)
        calendar->SetYear(year);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Labels

TLabel::TLabel(QWidget* parent, QRect design, bool autoSize) : QLabel(parent), autoSize_(autoSize)
{
    setGeometry(design);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::SetCaption(const QString& caption)
{
    setText(caption);
    if (autoSize_)
        resize(fontMetrics().horizontalAdvance(caption), height());
}

// ---------------------------------------------------------------------------------------------
// The window and its controls, as designed for the three-month view

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    Form1 = this;
    setObjectName("Form1");
    setFont(DesignFont(11));
    setFixedSize(430, 445);

    ColorCalendar2 = MakeCalendar(this, {10, 10, 200, 102}, 8);
    ColorCalendar3 = MakeCalendar(this, {220, 10, 200, 102}, 8);
    Label3 = new TLabel(this, {100, 112, 0, 13}, true);
    Label4 = new TLabel(this, {300, 112, 0, 13}, true);
    ColorCalendar1 = MakeCalendar(this, {10, 132, 410, 125}, 13);
    Label1 = new TLabel(this, {0, 262, 0, 25}, true);
    Label1->setFont(DesignFont(19, true));
    Label1->setAutoFillBackground(true);
    Label1->setBackgroundRole(QPalette::Button);

    BitBtn1 = MakeButton("Año &Anterior", {10, 292, 75, 25}, &TForm1::BitBtn1Click);
    BitBtn3 = MakeButton("Mes A&nterior", {96, 292, 73, 25}, &TForm1::BitBtn3Click);
    BitBtn5 = MakeButton("&Hoy", {178, 292, 75, 25}, &TForm1::BitBtn5Click);
    BitBtn4 = MakeButton("Mes S&iguiente", {261, 292, 75, 25}, &TForm1::BitBtn4Click);
    BitBtn2 = MakeButton("Año &Siguiente", {345, 292, 75, 25}, &TForm1::BitBtn2Click);
    BitBtn6 = MakeButton("A&cerca de...", {261, 366, 75, 25}, &TForm1::BitBtn6Click);
    BitBtn7 = MakeButton("&Un solo mes", {261, 329, 75, 25}, &TForm1::BitBtn7Click);
    BitBtn8 = MakeButton("&Tres meses", {261, 329, 75, 25}, &TForm1::BitBtn8Click);
    BitBtn9 = MakeButton("Siempre &visible", {261, 401, 75, 25}, &TForm1::BitBtn9Click);
    BitBtn8->hide();

    Label5 = new TLabel(this, {24, 326, 0, 13}, true);
    Label6 = new TLabel(this, {24, 342, 0, 13}, true);
    Label7 = new TLabel(this, {24, 358, 0, 13}, true);
    Label8 = new TLabel(this, {24, 374, 0, 13}, true);
    Label9 = new TLabel(this, {24, 390, 0, 13}, true);
    Label10 = new TLabel(this, {24, 406, 0, 13}, true);
    Label11 = new TLabel(this, {24, 422, 0, 13}, true);
    Label12 = MakeLegend(this, {352, 336, 50, 13}, "Hoy", clGreen);
    Label13 = MakeLegend(this, {352, 372, 50, 13}, "Festivo", clRed);
    Label14 = MakeLegend(this, {352, 406, 50, 13}, "Domingo", clBlue);

    // Keyboard order: the buttons, then the main and the two small calendars.
    const QWidget* order[] = {BitBtn1, BitBtn3, BitBtn5, BitBtn4, BitBtn2, BitBtn6, BitBtn7,
                              BitBtn8, BitBtn9, ColorCalendar1, ColorCalendar2, ColorCalendar3};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));

    FormCreate();
}

QPushButton* TForm1::MakeButton(const char* caption, QRect design, void (TForm1::*handler)())
{
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setGeometry(design);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, handler] { Application::Guard([&] { (this->*handler)(); }); });
    return button;
}

void TForm1::SetHeight(int height)
{
    const int frame = frameGeometry().height() - QWidget::height();
    setFixedHeight(height - frame);
}

// The controls that the view changes move, in the order they move.
std::array<QWidget*, 21> TForm1::ShiftedControls() const
{
    return {ColorCalendar1, Label1, BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7, BitBtn8, BitBtn9,
            Label5, Label6, Label7, Label8, Label9, Label10, Label11, Label12, Label13, Label14};
}

void TForm1::ShiftControls(int dy)
{
    for (QWidget* control : ShiftedControls())
        control->move(control->x(), control->y() + dy);
}

// The next-month calendar and its name show in the three-month view while a month follows.
void TForm1::ShowNextMonthCalendar()
{
    const bool shown = ThreeMonthView() && HasMonthAfter(ColorCalendar1->Year(), ColorCalendar1->Month());
    ColorCalendar3->setVisible(shown);
    Label4->setVisible(shown);
}

void TForm1::FormCreate()
{
    Application::Guard([&] {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        move(screen.width() / 2 - Width() / 2, screen.height() / 2 - Height() / 2);
        if (const QDate today = TodayForMainCalendar(); today != ColorCalendar1->ShownDate())
            ColorCalendar1->SetShownDate(today);  // a clock outside the years the window shows
        ParkNeighbours();
        Refresh();
        Application::SetTitle(QStringLiteral("Ostaril"));
        OneMonthLayout();
    });
}

// ---------------------------------------------------------------------------------------------
// Views

void TForm1::OneMonthLayout()
{
    ColorCalendar2->hide();
    ColorCalendar3->hide();
    Label3->hide();
    Label4->hide();
    SetHeight(Height() - ViewShift);
    SetTop(Top() + ViewShift);
    ShiftControls(-ViewShift);
    BitBtn7->hide();
    BitBtn8->show();
}

void TForm1::BitBtn7Click() { OneMonthLayout(); }

void TForm1::ParkNeighbours()
{
    ColorCalendar2->SetDay(1);
    ColorCalendar3->SetDay(1);
}

void TForm1::BitBtn8Click()
{
    ColorCalendar2->show();
    Label3->show();
    SetHeight(Height() + ViewShift);
    SetTop(Top() - ViewShift);
    ShiftControls(ViewShift);
    BitBtn7->show();
    BitBtn8->hide();
    ShowNextMonthCalendar();
    if (Top() < 1)
        SetTop(1);
}

void TForm1::BitBtn9Click()
{
    const bool onTop = formStyle_ == fsNormal;
    const QPoint place = pos();
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // this hides the window: show it again in place
    move(place);
    if (visible)
        show();
    formStyle_ = onTop ? fsStayOnTop : fsNormal;
    BitBtn9->setText(QString::fromUtf8(onTop ? "Segundo &plano" : "Siempre &visible"));
}

// ---------------------------------------------------------------------------------------------
// Date commands: each moves the main calendar, then refreshes

void TForm1::Refresh()
{
    RefreshMonths();
    RefreshDays(ColorCalendar1, ColorCalendar2, ColorCalendar3);
}

// The three calendars a year back (-1) or forward (+1); month and day stay.
void TForm1::StepYears(int delta)
{
    ColorCalendar1->SetYear(ColorCalendar1->Year() + delta);
    ParkNeighbours();  // a day picked in a neighbour might not exist in the other year
    StepYear(ColorCalendar2, delta);
    StepYear(ColorCalendar3, delta);
    Refresh();
}

// The main calendar a month back (-1) or forward (+1): across the year with the day kept,
// otherwise with the day clamped to the new month's common-year length while the old month is set.
void TForm1::StepMonth(int delta)
{
    const int month = ColorCalendar1->Month(), target = month + delta;
    if (target < 1 || target > 12) {
        ColorCalendar1->SetMonth(target < 1 ? 12 : 1);
        ColorCalendar1->SetYear(ColorCalendar1->Year() + delta);
    } else {
        if (DaysInMonth[target] < ColorCalendar1->Day())
            ColorCalendar1->SetDay(DaysInMonth[target]);
        ColorCalendar1->SetMonth(target);
    }
    Refresh();
}

void TForm1::BitBtn1Click()
{
    if (ColorCalendar1->Year() > FirstYear)
        StepYears(-1);
}

void TForm1::BitBtn2Click()
{
    if (ColorCalendar1->Year() < LastYear)
        StepYears(1);
}

void TForm1::BitBtn3Click()
{
    if (ColorCalendar2->Year() >= FirstYear)
        StepMonth(-1);
}

void TForm1::BitBtn4Click()
{
    if (HasMonthAfter(ColorCalendar1->Year(), ColorCalendar1->Month()))
        StepMonth(1);
}

void TForm1::BitBtn5Click()
{
    ColorCalendar1->SetShownDate(TodayForMainCalendar());
    Refresh();
}

void TForm1::BitBtn6Click()
{
    TAboutBox* box = AboutBox;
    box->show();
    box->raise();
    box->activateWindow();
    if (!aboutShown_) {  // its own placement at the first showing: the middle of the screen
        aboutShown_ = true;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        box->move(std::max(0, (screen.width() - box->frameGeometry().width()) / 2),
                  std::max(0, (screen.height() - box->frameGeometry().height()) / 2));
    }
    box->move((Width() - box->frameGeometry().width()) / 2 + Left(),
              (Height() - box->frameGeometry().height()) / 2 + Top());
}

QDate TodayForMainCalendar() { return Application::TodayWithin(QDate(FirstYear, 1, 1), QDate(LastYear, 12, 31)); }

// ---------------------------------------------------------------------------------------------
// The month view refresh

void RefreshMonths()
{
    TForm1& form = *Form1;
    const int year = form.ColorCalendar1->Year(), month = form.ColorCalendar1->Month();
    form.setWindowTitle(QStringLiteral("Ostaril de festivos en Colombia - ") + MonthAndYear(year, month));

    // The neighbours stand on day 1, which every month has, whatever day the user picked in them.
    TColorCalendar *next = form.ColorCalendar3, *previous = form.ColorCalendar2;
    form.ParkNeighbours();
    if (HasMonthAfter(year, month)) {
        if (month == 12) {
            next->SetMonth(1);
            next->SetYear(year + 1);
        } else {
            next->SetMonth(month + 1);
            next->SetYear(year);
        }
    }
    if (month == 1) {
        previous->SetYear(year - 1);
        previous->SetMonth(12);
    } else {
        previous->SetMonth(month - 1);
        previous->SetYear(year);
    }

    form.Label1->SetCaption(MonthAndYear(year, month));
    form.Label1->move((form.Width() - form.Label1->width()) / 2, form.Label1->y());
    form.Label3->SetCaption(MonthName(previous->Month()));
    form.Label4->SetCaption(HasMonthAfter(year, month) ? MonthName(next->Month()) : QString());
    form.ShowNextMonthCalendar();
}

void RefreshDays(TColorCalendar* main, TColorCalendar* previous, TColorCalendar* next)
{
    // The next-month calendar has a month to show unless the main one is on December 9999.
    const bool withNext = HasMonthAfter(main->Year(), main->Month());
    TColorCalendar* const painted[] = {main, previous, withNext ? next : nullptr};
    TColorCalendar* const listed[] = {previous, main, withNext ? next : nullptr};

    // Ordinary days white, Sundays blue.
    for (TColorCalendar* calendar : painted) {
        if (!calendar)
            continue;
        const auto year = static_cast<std::uint16_t>(calendar->Year());
        const auto month = static_cast<std::uint16_t>(calendar->Month());
        const int days = DaysInMonth[month] + (month == 2 && IsLeapYear(year));
        for (int day = 1; day <= days; ++day) {
            calendar->SetDayColor(day, DayWhite);
            RefreshDate = {year, month, static_cast<std::uint16_t>(day)};
            if (WeekdayNumber(RefreshDate) == 0)
                calendar->SetDayColor(day, DaySunday);
        }
    }

    // Holidays red, listed in the order previous, main, next.
    for (std::string& line : HolidayLines)
        line.clear();
    int count = 0;
    for (TColorCalendar* calendar : listed) {
        if (!calendar)
            continue;
        const int month = calendar->Month();
        BuildHolidayTable(static_cast<std::uint16_t>(calendar->Year()));
        for (int r = 1; r <= HolidayCount; ++r) {
            const HolidayEntry& row = HolidayTable[r];
            if (row.Month != month)
                continue;
            if (count < HolidayLineSlots)
                HolidayLines[++count] = HolidayLine(month, row.Day, row.Name);
            calendar->SetDayColor(row.Day, DayHoliday);
        }
    }

    // Today green, on the main calendar only.
    const QDate today = Application::Today();
    if (main->Year() == today.year() && main->Month() == today.month()) {
        RefreshDate = {static_cast<std::uint16_t>(today.year()), static_cast<std::uint16_t>(today.month()),
                       static_cast<std::uint16_t>(today.day())};
        main->SetDayColor(RefreshDate.Day, DayToday);
    }

    const std::array<TLabel*, 7> labels = Form1->HolidayLabels();
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->SetCaption(QString::fromStdString(HolidayLines[i + 1]));
}
