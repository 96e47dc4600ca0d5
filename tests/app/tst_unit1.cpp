// Tests of the main window: start-up, the month view refresh, and the default error box.
#include "FormFixture.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

// Checks the main window by opening it through a fixture under a chosen clock date, moving it to
// other dates and comparing captions, calendars, colours and holiday lines with fixed
// expectations. The fixture also gathers reported errors, which most of these tests require to be
// absent. The data functions supply the rows for the tests of the same name. Clock and error
// reporter are set through Application, so a test must set them before the click that depends on
// them.
class TestUnit1 : public QObject {
    Q_OBJECT
private slots:
    void startUp();
    void controlsAsDesigned();
    void refresh_data();
    void refresh();
    void linesEmptiedWhenFewerFollow();
    void neighbourDayPickedNeverBreaksRefresh();
    void clockOutsideTheYearsShown_data();
    void clockOutsideTheYearsShown();
    void noErrorOnAnyMonth();
    void errorBox();
    void startupErrorText();
};

void TestUnit1::startUp()
{
    FormFixture f(QDate(1998, 3, 9));
    TForm1& form = *f.form;
    QCOMPARE(Application::Title(), QString("Ostaril"));
    QCOMPARE(f.Main(), QDate(1998, 3, 9));
    QVERIFY(!form.ThreeMonthView());
    QVERIFY(!form.BitBtn8->isHidden());
    QVERIFY(form.BitBtn7->isHidden());
    QVERIFY(form.ColorCalendar2->isHidden() && form.ColorCalendar3->isHidden());
    QVERIFY(form.Label3->isHidden() && form.Label4->isHidden());
    QCOMPARE(form.BitBtn8->text(), QString("&Tres meses"));
    // The neighbour calendars are filled and placed on the first of their month even while hidden.
    QCOMPARE(form.ColorCalendar2->ShownDate(), QDate(1998, 2, 1));
    QCOMPARE(form.ColorCalendar3->ShownDate(), QDate(1998, 4, 1));
    QCOMPARE(form.windowTitle(), QString("Ostaril de festivos en Colombia - Marzo de 1998"));
    // The array is indexed by day of the month, so entry 9 is today, painted in the green of the
    // "Hoy" legend.
    QCOMPARE(form.ColorCalendar1->DayColors()[9], 0x008000);
    // Centred at the three-month size, then 122 pixels shorter with the bottom edge kept.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // On a screen 1080 high this is 540 - 222 + 122 = 440. The bottom edge is then 440 + 323 =
    // 763, the same as for the full 445 pixels starting at 318.
    QCOMPARE(form.Top(), screen.height() / 2 - 445 / 2 + 122);
    QCOMPARE(form.Left(), screen.width() / 2 - 430 / 2);
    QCOMPARE(form.height(), 445 - 122);
    QCOMPARE(form.ColorCalendar1->y(), 10);
    QCOMPARE(form.BitBtn1->y(), 170);
    QCOMPARE(form.Label11->y(), 300);
    QCOMPARE(form.Label14->y(), 284);
    // The lines cover the neighbouring months in the one-month view too: two of these three are in
    // April.
    QCOMPARE(f.Lines(), (QStringList{"Marzo 23 San Jose", "Abril 9 Jueves Santo", "Abril 10 Viernes Santo", "", "", "", ""}));
}

// Pins the fixed layout, fonts, captions and focus order, so a deliberate design change has to be
// repeated here.
void TestUnit1::controlsAsDesigned()
{
    FormFixture f(QDate(1998, 3, 9));
    TForm1& form = *f.form;
    QCOMPARE(form.size(), QSize(430, 323));
    QCOMPARE(form.minimumSize(), form.maximumSize());  // not resizable
    QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(form.ColorCalendar1->geometry(), QRect(10, 10, 410, 125));
    QCOMPARE(form.ColorCalendar2->geometry(), QRect(10, 10, 200, 102));
    QCOMPARE(form.ColorCalendar3->geometry(), QRect(220, 10, 200, 102));
    QCOMPARE(form.ColorCalendar1->font().pixelSize(), 13);
    QCOMPARE(form.ColorCalendar2->font().pixelSize(), 8);
    QCOMPARE(form.Label1->font().pixelSize(), 19);
    QVERIFY(form.Label1->font().bold());
    for (TColorCalendar* c : {form.ColorCalendar1, form.ColorCalendar2, form.ColorCalendar3}) {
        QCOMPARE(c->Color(), clMenu);
        QCOMPARE(c->StartOfWeek(), 0);
        QCOMPARE(c->cursor().shape(), Qt::ForbiddenCursor);
    }
    // The access letters are A, N, H, I, S, C, U, T and V. None repeats, so each key reaches one
    // button; a new caption must keep that.
    const QList<std::pair<QPushButton*, QString>> buttons{
        {form.BitBtn1, "Año &Anterior"}, {form.BitBtn3, "Mes A&nterior"}, {form.BitBtn5, "&Hoy"},
        {form.BitBtn4, "Mes S&iguiente"}, {form.BitBtn2, "Año &Siguiente"}, {form.BitBtn6, "A&cerca de..."},
        {form.BitBtn7, "&Un solo mes"}, {form.BitBtn8, "&Tres meses"}, {form.BitBtn9, "Siempre &visible"}};
    for (const auto& [button, caption] : buttons)
        QCOMPARE(button->text(), caption);
    // The two view buttons share one spot, which works because only one of them is shown at a
    // time.
    QCOMPARE(form.BitBtn7->geometry(), form.BitBtn8->geometry());
    // Tab order: the buttons, then the three calendars.
    QWidget* w = form.BitBtn1;
    // The order differs from the numbering: after the first button come 3, 5, 4 and 2.
    const QList<QWidget*> order{form.BitBtn3, form.BitBtn5, form.BitBtn4, form.BitBtn2, form.BitBtn6,
                                form.BitBtn7, form.BitBtn8, form.BitBtn9, form.ColorCalendar1, form.ColorCalendar2,
                                form.ColorCalendar3};
    for (QWidget* next : order) {
        // The focus chain also holds widgets that Tab does not stop at, such as labels, so these
        // are passed over. Hidden widgets are in it too, which is why BitBtn7 is found. Stepping
        // before testing keeps the walk from stopping on the widget it starts from.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        QCOMPARE(w, next);
    }
    // Legends: fixed 50 pixels, centred text, on green, red and blue.
    const QList<std::tuple<TLabel*, QString, QColor>> legends{
        {form.Label12, "Hoy", QColor(0, 128, 0)}, {form.Label13, "Festivo", QColor(255, 0, 0)},
        {form.Label14, "Domingo", QColor(0, 0, 255)}};
    for (const auto& [label, text, color] : legends) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->width(), 50);
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        // A pixel by the corner lies clear of the centred text, so it shows the background colour.
        QCOMPARE(label->grab().toImage().pixelColor(1, 1), color);
    }
    // The title sits by the outer width, and takes the width of its text.
    QCOMPARE(form.Label1->text(), QString("Marzo de 1998"));
    QCOMPARE(form.Label1->x(), (form.Width() - form.Label1->width()) / 2);
    QCOMPARE(form.Label1->width(), form.Label1->fontMetrics().horizontalAdvance("Marzo de 1998"));
}

// In each row, "today" sets the clock and "shown" the date moved to. The two month names belong to
// the neighbour labels, and the lines must number seven with blanks at the end.
void TestUnit1::refresh_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QStringList>("lines");
    // The previous month lies in 1900, before the first year the window can show, yet its holidays
    // are still listed.
    QTest::newRow("January 1901") << QDate(1998, 3, 9) << QDate(1901, 1, 1) << "Diciembre" << "Febrero"
        << QStringList{"Diciembre 8 Inmaculada Concepción", "Diciembre 25 Navidad", "Enero 1 Año Nuevo",
                       "Enero 6 Reyes Magos", "", "", ""};
    // Fills all seven lines with no blank left over.
    QTest::newRow("May 1901") << QDate(1998, 3, 9) << QDate(1901, 5, 20) << "Abril" << "Junio"
        << QStringList{"Abril 4 Jueves Santo", "Abril 5 Viernes Santo", "Mayo 1 Dia del Trabajo",
                       "Mayo 16 Ascención del Señor", "Junio 6 Corpus Christi", "Junio 14 Sagrado Corazón",
                       "Junio 29 San Pedro y San Pablo"};
    // The last two lines need the holidays of 1999 while the window shows 1998; the 31st also has
    // no counterpart in November.
    QTest::newRow("December 1998") << QDate(1998, 3, 9) << QDate(1998, 12, 31) << "Noviembre" << "Enero"
        << QStringList{"Noviembre 2 Todos los Santos", "Noviembre 16 Independencia de Cartagena",
                       "Diciembre 8 Inmaculada Concepción", "Diciembre 25 Navidad", "Enero 1 Año Nuevo",
                       "Enero 11 Reyes Magos", ""};
    QTest::newRow("January 1999") << QDate(1998, 3, 9) << QDate(1999, 1, 15) << "Diciembre" << "Febrero"
        << QStringList{"Diciembre 8 Inmaculada Concepción", "Diciembre 25 Navidad", "Enero 1 Año Nuevo",
                       "Enero 11 Reyes Magos", "", "", ""};
    // February has no holiday of its own, so the lines pass from January to March. The 29th is
    // both today and a Sunday.
    QTest::newRow("February 2004, 29 a Sunday") << QDate(2004, 2, 29) << QDate(2004, 2, 29) << "Enero" << "Marzo"
        << QStringList{"Enero 1 Año Nuevo", "Enero 12 Reyes Magos", "Marzo 22 San Jose", "", "", "", ""};
    // The 25th is a holiday, a Sunday and today at once, while the selected day is the 1st, so the
    // colour rules have to settle which one wins.
    QTest::newRow("December 2022, Navidad on a Sunday") << QDate(2022, 12, 25) << QDate(2022, 12, 1) << "Noviembre"
        << "Enero"
        << QStringList{"Noviembre 7 Todos los Santos", "Noviembre 14 Independencia de Cartagena",
                       "Diciembre 8 Inmaculada Concepción", "Diciembre 25 Navidad", "Enero 1 Año Nuevo",
                       "Enero 9 Reyes Magos", ""};
    // 15 March is marked as today only in the previous-month calendar; the main one must show no
    // such day.
    QTest::newRow("today only in a neighbour") << QDate(2024, 3, 15) << QDate(2024, 4, 1) << "Marzo" << "Mayo"
        << QStringList{"Marzo 25 San Jose", "Marzo 28 Jueves Santo", "Marzo 29 Viernes Santo",
                       "Mayo 1 Dia del Trabajo", "Mayo 13 Ascención del Señor", "", ""};
    // Two holidays on one date give two lines, and that date is also today.
    QTest::newRow("June 2025, two holidays on the 30th") << QDate(2025, 6, 30) << QDate(2025, 6, 30) << "Mayo"
        << "Julio"
        << QStringList{"Mayo 1 Dia del Trabajo", "Junio 2 Ascención del Señor", "Junio 23 Corpus Christi",
                       "Junio 30 Sagrado Corazón", "Junio 30 San Pedro y San Pablo", "Julio 20 Independencia Nacional",
                       ""};
    // San Pedro y San Pablo falls in July this year, so June contributes a single line.
    QTest::newRow("July 2027") << QDate(2027, 7, 1) << QDate(2027, 7, 1) << "Junio" << "Agosto"
        << QStringList{"Junio 7 Sagrado Corazón", "Julio 5 San Pedro y San Pablo", "Julio 12 Virgen de Chiquinquirá",
                       "Julio 20 Independencia Nacional", "Agosto 7 Batalla de Boyaca", "Agosto 16 Asunción", ""};
}

void TestUnit1::refresh()
{
    QFETCH(QDate, today);
    QFETCH(QDate, shown);
    QFETCH(QString, previous);
    QFETCH(QString, next);
    QFETCH(QStringList, lines);
    FormFixture f(today);
    f.Show(shown);
    TForm1& form = *f.form;
    const QString title = QStringLiteral("%1 de %2").arg(QString::fromUtf8(MonthNames[shown.month()].data())).arg(shown.year());
    QCOMPARE(form.windowTitle(), "Ostaril de festivos en Colombia - " + title);
    QCOMPARE(form.Label1->text(), title);
    QCOMPARE(form.Label3->text(), previous);
    QCOMPARE(form.Label4->text(), next);
    // Counted from the first of the month: for 31 December 1998 the neighbours are 1 November 1998
    // and 1 January 1999. The selected day has no effect on them.
    QCOMPARE(form.ColorCalendar2->ShownDate(), QDate(shown.year(), shown.month(), 1).addMonths(-1));
    QCOMPARE(form.ColorCalendar3->ShownDate(), QDate(shown.year(), shown.month(), 1).addMonths(1));
    QCOMPARE(f.Lines(), lines);
    // Today is passed for all three calendars, even when it falls in none of the months shown.
    QCOMPARE(WrongDayColor(form.ColorCalendar1, true, today), QString());
    QCOMPARE(WrongDayColor(form.ColorCalendar2, false, today), QString());
    QCOMPARE(WrongDayColor(form.ColorCalendar3, false, today), QString());
    QVERIFY(f.errors.isEmpty());
}

// Goes from a full list to a short one, since text left in the unused lines would otherwise look
// like real holidays.
void TestUnit1::linesEmptiedWhenFewerFollow()
{
    FormFixture f(QDate(1998, 3, 9));
    f.Show(QDate(1901, 5, 1));
    // Confirms the starting point: without seven filled lines the next step would prove nothing.
    QCOMPARE(f.Lines().count(QString()), 0);
    f.Show(QDate(1901, 2, 1));
    QCOMPARE(f.Lines(), (QStringList{"Enero 1 Año Nuevo", "Enero 6 Reyes Magos", "Marzo 19 San Jose", "", "", "", ""}));
    // The shared array behind the lines must be empty beyond the seven shown as well.
    QCOMPARE(HolidayLines[8], std::string());
}

// A day picked in a neighbour calendar: the refresh still moves it, with no error.
void TestUnit1::neighbourDayPickedNeverBreaksRefresh()
{
    FormFixture f(QDate(2024, 3, 10));
    TForm1& form = *f.form;
    // The neighbour calendars are hidden until the three-month view is on, and the picks below
    // need them on screen.
    form.BitBtn8Click();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    PickDay(form.ColorCalendar3, 30);  // April 2024
    QCOMPARE(form.ColorCalendar3->Day(), 30);
    // The risky case is changing the month while day 30 is still selected, as 30 February does not
    // exist. The calendar must land on the 1st instead.
    f.Show(QDate(2023, 1, 15));     // the next-month calendar goes to February, which has no 30th
    QCOMPARE(form.ColorCalendar3->ShownDate(), QDate(2023, 2, 1));
    PickDay(form.ColorCalendar2, 29);  // December 2022
    QCOMPARE(form.ColorCalendar2->Day(), 29);
    // The same for the other neighbour, this time with the main date on the 31st.
    f.Show(QDate(2023, 3, 31));     // the previous-month calendar goes to February 2023: no 29th
    QCOMPARE(form.ColorCalendar2->ShownDate(), QDate(2023, 2, 1));
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(form.Label3->text(), QString("Febrero"));
    QCOMPARE(WrongDayColor(form.ColorCalendar2, false, QDate(2024, 3, 10)), QString());
}

// Covers both sides of the range: earlier dates open on 1 January 1901 and later ones on 31
// December 9999. A null date counts as earlier.
void TestUnit1::clockOutsideTheYearsShown_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("shown");
    QTest::newRow("31 December 1900") << QDate(1900, 12, 31) << QDate(1901, 1, 1);
    QTest::newRow("year 1") << QDate(1, 1, 1) << QDate(1901, 1, 1);
    QTest::newRow("before year 1") << QDate(-40, 3, 1) << QDate(1901, 1, 1);
    QTest::newRow("year 10000") << QDate(10000, 1, 1) << QDate(9999, 12, 31);
    QTest::newRow("no date at all") << QDate() << QDate(1901, 1, 1);
}

// The window shows January 1901 to December 9999; a clock outside opens the nearest end, with no
// day marked as today and no error.
void TestUnit1::clockOutsideTheYearsShown()
{
    QFETCH(QDate, today);
    QFETCH(QDate, shown);
    FormFixture f(today);
    QCOMPARE(f.Main(), shown);
    QVERIFY(f.errors.isEmpty());
    // Both months reached here have 31 days, so the loop covers the whole month. None may carry
    // the today colour, not even the day selected.
    for (int day = 1; day <= 31; ++day)
        QVERIFY(f.form->ColorCalendar1->DayColors()[day] != 0x008000);
    // The button has to apply the same limits as start-up, since the clock is still outside the
    // range.
    f.form->BitBtn5->click();
    QCOMPARE(f.Main(), shown);
    QVERIFY(f.errors.isEmpty());
}

// "&Hoy" on the last day of every month from January 1901 to December 9999: never an error.
void TestUnit1::noErrorOnAnyMonth()
{
    FormFixture f(QDate(1901, 1, 1));
    // Turns on the three-month view so that the neighbours are on display through the whole run.
    f.form->BitBtn8Click();
    // Steps from first to first, because stepping from a month's end would drift: 31 January, 28
    // February, 28 March. The loop covers 8099 years, or 97188 months, and stops on reaching the
    // year 10000.
    for (QDate first(1901, 1, 1); first.year() <= 9999; first = first.addMonths(1)) {
        const QDate last(first.year(), first.month(), first.daysInMonth());
        // The clock must change before the handler runs, since the handler takes its date from it.
        Application::SetTodayForTesting(last);
        f.form->BitBtn5Click();
        if (!f.errors.isEmpty() || f.Main() != last)
            QFAIL(qPrintable(last.toString(Qt::ISODate) + QStringLiteral(": ") + f.errors.join(" / ")));
    }
}

// The default error box: caption the title, text with a full stop, stop icon, one OK; then on.
void TestUnit1::errorBox()
{
    FormFixture f(QDate(2004, 2, 29));
    // Removes the fixture's collector so that the real message box appears; errors raised from
    // here on do not reach the fixture's list.
    Application::SetErrorReporterForTesting(nullptr);
    TForm1& form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString before = form.windowTitle();
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // Must be queued before the click below, which does not return while the box is open. The
    // box's own event loop runs this function, which copies what it needs and then presses OK.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->buttons().size());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    form.BitBtn2->click();  // 29 February 2004, a year on: no such date
    QCOMPARE(caption, QString("Ostaril"));
    QCOMPARE(text, QString("Invalid argument to date encode."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    // The failed move leaves date and caption as they were.
    QCOMPARE(f.Main(), QDate(2004, 2, 29));
    QCOMPARE(form.windowTitle(), before);
    form.BitBtn4->click();  // the program goes on
    // The day is kept, as March has a 29th; this also shows that the error left the window
    // working.
    QCOMPARE(f.Main(), QDate(2004, 3, 29));
    // The full stop is added without looking at the text, so a message that already has one ends
    // in two.
    QCOMPARE(Application::ErrorBoxText("Already ends."), QString("Already ends.."));
}

void TestUnit1::startupErrorText()
{
    // The address is written as eight hexadecimal digits in capitals, with a full stop added to
    // the message.
    QCOMPARE(Application::StartupErrorText("EOutOfMemory", "ostaril", 0x1234ABCD, "Out of memory"),
             QString("Exception EOutOfMemory in module ostaril at 1234ABCD.\nOut of memory."));
    // Small addresses are padded with zeros. Unlike in the error box, a message that already ends
    // in a full stop gets no second one.
    QCOMPARE(Application::StartupErrorText("EReadError", "ostaril", 0x10, "Stream read error."),
             QString("Exception EReadError in module ostaril at 00000010.\nStream read error."));
    // An empty message gets no full stop, but the line break before it remains.
    QCOMPARE(Application::StartupErrorText("E", "m", 0, ""), QString("Exception E in module m at 00000000.\n"));
}

QTEST_MAIN(TestUnit1)
#include "tst_unit1.moc"
