// Tests of the main window: start-up, the month view refresh, and the default error box.
#include "WindowFixture.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

class TestMainWindow : public QObject {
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
    void holidayLineTexts();
    void startupErrorText();
};

void TestMainWindow::startUp()
{
    WindowFixture f(QDate(1998, 3, 9));
    MainWindow& form = *f.form;
    QCOMPARE(Application::title(), QString("Ostaril"));
    QCOMPARE(f.Main(), QDate(1998, 3, 9));
    QVERIFY(!form.isThreeMonthView());
    QVERIFY(!Button(form, "threeMonthsButton")->isHidden());
    QVERIFY(Button(form, "oneMonthButton")->isHidden());
    QVERIFY(Calendar(form, "previousMonthCalendar")->isHidden() && Calendar(form, "nextMonthCalendar")->isHidden());
    QVERIFY(Label(form, "previousMonthName")->isHidden() && Label(form, "nextMonthName")->isHidden());
    QCOMPARE(Button(form, "threeMonthsButton")->text(), QString("&Tres meses"));
    QCOMPARE(Calendar(form, "previousMonthCalendar")->shownDate(), QDate(1998, 2, 1));
    QCOMPARE(Calendar(form, "nextMonthCalendar")->shownDate(), QDate(1998, 4, 1));
    QCOMPARE(form.windowTitle(), QString("Ostaril de festivos en Colombia - Marzo de 1998"));
    QCOMPARE(Calendar(form, "mainCalendar")->dayColors()[9], QColor(0, 128, 0));
    // Centred at the three-month size, then 122 pixels shorter with the bottom edge kept.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(form.y(), screen.height() / 2 - 445 / 2 + 122);
    QCOMPARE(form.x(), screen.width() / 2 - 430 / 2);
    QCOMPARE(form.height(), 445 - 122);
    QCOMPARE(Calendar(form, "mainCalendar")->y(), 10);
    QCOMPARE(Button(form, "previousYearButton")->y(), 170);
    QCOMPARE(Label(form, "holidayLine7")->y(), 300);
    QCOMPARE(Label(form, "sundayLegend")->y(), 284);
    QCOMPARE(f.Lines(), (QStringList{"Marzo 23 San Jose", "Abril 9 Jueves Santo", "Abril 10 Viernes Santo", "", "", "", ""}));
}

void TestMainWindow::controlsAsDesigned()
{
    WindowFixture f(QDate(1998, 3, 9));
    MainWindow& form = *f.form;
    QCOMPARE(form.size(), QSize(430, 323));
    QCOMPARE(form.minimumSize(), form.maximumSize());  // not resizable
    QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(Calendar(form, "mainCalendar")->geometry(), QRect(10, 10, 410, 125));
    QCOMPARE(Calendar(form, "previousMonthCalendar")->geometry(), QRect(10, 10, 200, 102));
    QCOMPARE(Calendar(form, "nextMonthCalendar")->geometry(), QRect(220, 10, 200, 102));
    QCOMPARE(Calendar(form, "mainCalendar")->font().pixelSize(), 13);
    QCOMPARE(Calendar(form, "previousMonthCalendar")->font().pixelSize(), 8);
    QCOMPARE(Label(form, "monthTitle")->font().pixelSize(), 19);
    QVERIFY(Label(form, "monthTitle")->font().bold());
    for (ColorCalendar* c : {Calendar(form, "mainCalendar"), Calendar(form, "previousMonthCalendar"), Calendar(form, "nextMonthCalendar")}) {
        QCOMPARE(c->backgroundRole(), QPalette::Window);
        QCOMPARE(c->startOfWeek(), 0);
        QCOMPARE(c->cursor().shape(), Qt::ForbiddenCursor);
    }
    const QList<std::pair<QPushButton*, QString>> buttons{
        {Button(form, "previousYearButton"), "Año &Anterior"}, {Button(form, "previousMonthButton"), "Mes A&nterior"}, {Button(form, "todayButton"), "&Hoy"},
        {Button(form, "nextMonthButton"), "Mes S&iguiente"}, {Button(form, "nextYearButton"), "Año &Siguiente"}, {Button(form, "aboutButton"), "A&cerca de..."},
        {Button(form, "oneMonthButton"), "&Un solo mes"}, {Button(form, "threeMonthsButton"), "&Tres meses"}, {Button(form, "stayOnTopButton"), "Siempre &visible"}};
    for (const auto& [button, caption] : buttons)
        QCOMPARE(button->text(), caption);
    QCOMPARE(Button(form, "oneMonthButton")->geometry(), Button(form, "threeMonthsButton")->geometry());
    // Tab order: the buttons, then the three calendars.
    QWidget* w = Button(form, "previousYearButton");
    const QList<QWidget*> order{Button(form, "previousMonthButton"), Button(form, "todayButton"), Button(form, "nextMonthButton"), Button(form, "nextYearButton"), Button(form, "aboutButton"),
                                Button(form, "oneMonthButton"), Button(form, "threeMonthsButton"), Button(form, "stayOnTopButton"), Calendar(form, "mainCalendar"), Calendar(form, "previousMonthCalendar"),
                                Calendar(form, "nextMonthCalendar")};
    for (QWidget* next : order) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        QCOMPARE(w, next);
    }
    // Legends: fixed 50 pixels, centred text, on green, red and blue.
    const QList<std::tuple<QLabel*, QString, QColor>> legends{
        {Label(form, "todayLegend"), "Hoy", QColor(0, 128, 0)}, {Label(form, "holidayLegend"), "Festivo", QColor(255, 0, 0)},
        {Label(form, "sundayLegend"), "Domingo", QColor(0, 0, 255)}};
    for (const auto& [label, text, color] : legends) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->width(), 50);
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        QCOMPARE(label->grab().toImage().pixelColor(1, 1), color);
    }
    // The title sits by the outer width, and takes the width of its text.
    QCOMPARE(Label(form, "monthTitle")->text(), QString("Marzo de 1998"));
    QCOMPARE(Label(form, "monthTitle")->x(), (form.frameGeometry().width() - Label(form, "monthTitle")->width()) / 2);
    QCOMPARE(Label(form, "monthTitle")->width(), Label(form, "monthTitle")->fontMetrics().horizontalAdvance("Marzo de 1998"));
}

void TestMainWindow::refresh_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("January 1901") << QDate(1998, 3, 9) << QDate(1901, 1, 1) << "Diciembre" << "Febrero"
        << QStringList{"Diciembre 8 Inmaculada Concepción", "Diciembre 25 Navidad", "Enero 1 Año Nuevo",
                       "Enero 6 Reyes Magos", "", "", ""};
    QTest::newRow("May 1901") << QDate(1998, 3, 9) << QDate(1901, 5, 20) << "Abril" << "Junio"
        << QStringList{"Abril 4 Jueves Santo", "Abril 5 Viernes Santo", "Mayo 1 Dia del Trabajo",
                       "Mayo 16 Ascención del Señor", "Junio 6 Corpus Christi", "Junio 14 Sagrado Corazón",
                       "Junio 29 San Pedro y San Pablo"};
    QTest::newRow("December 1998") << QDate(1998, 3, 9) << QDate(1998, 12, 31) << "Noviembre" << "Enero"
        << QStringList{"Noviembre 2 Todos los Santos", "Noviembre 16 Independencia de Cartagena",
                       "Diciembre 8 Inmaculada Concepción", "Diciembre 25 Navidad", "Enero 1 Año Nuevo",
                       "Enero 11 Reyes Magos", ""};
    QTest::newRow("January 1999") << QDate(1998, 3, 9) << QDate(1999, 1, 15) << "Diciembre" << "Febrero"
        << QStringList{"Diciembre 8 Inmaculada Concepción", "Diciembre 25 Navidad", "Enero 1 Año Nuevo",
                       "Enero 11 Reyes Magos", "", "", ""};
    QTest::newRow("February 2004, 29 a Sunday") << QDate(2004, 2, 29) << QDate(2004, 2, 29) << "Enero" << "Marzo"
        << QStringList{"Enero 1 Año Nuevo", "Enero 12 Reyes Magos", "Marzo 22 San Jose", "", "", "", ""};
    QTest::newRow("December 2022, Navidad on a Sunday") << QDate(2022, 12, 25) << QDate(2022, 12, 1) << "Noviembre"
        << "Enero"
        << QStringList{"Noviembre 7 Todos los Santos", "Noviembre 14 Independencia de Cartagena",
                       "Diciembre 8 Inmaculada Concepción", "Diciembre 25 Navidad", "Enero 1 Año Nuevo",
                       "Enero 9 Reyes Magos", ""};
    QTest::newRow("today only in a neighbour") << QDate(2024, 3, 15) << QDate(2024, 4, 1) << "Marzo" << "Mayo"
        << QStringList{"Marzo 25 San Jose", "Marzo 28 Jueves Santo", "Marzo 29 Viernes Santo",
                       "Mayo 1 Dia del Trabajo", "Mayo 13 Ascención del Señor", "", ""};
    QTest::newRow("June 2025, two holidays on the 30th") << QDate(2025, 6, 30) << QDate(2025, 6, 30) << "Mayo"
        << "Julio"
        << QStringList{"Mayo 1 Dia del Trabajo", "Junio 2 Ascención del Señor", "Junio 23 Corpus Christi",
                       "Junio 30 Sagrado Corazón", "Junio 30 San Pedro y San Pablo", "Julio 20 Independencia Nacional",
                       ""};
    QTest::newRow("July 2027") << QDate(2027, 7, 1) << QDate(2027, 7, 1) << "Junio" << "Agosto"
        << QStringList{"Junio 7 Sagrado Corazón", "Julio 5 San Pedro y San Pablo", "Julio 12 Virgen de Chiquinquirá",
                       "Julio 20 Independencia Nacional", "Agosto 7 Batalla de Boyaca", "Agosto 16 Asunción", ""};
}

void TestMainWindow::refresh()
{
    QFETCH(QDate, today);
    QFETCH(QDate, shown);
    QFETCH(QString, previous);
    QFETCH(QString, next);
    QFETCH(QStringList, lines);
    WindowFixture f(today);
    f.Show(shown);
    MainWindow& form = *f.form;
    const QString title = QStringLiteral("%1 de %2").arg(monthName(shown.month())).arg(shown.year());
    QCOMPARE(form.windowTitle(), "Ostaril de festivos en Colombia - " + title);
    QCOMPARE(Label(form, "monthTitle")->text(), title);
    QCOMPARE(Label(form, "previousMonthName")->text(), previous);
    QCOMPARE(Label(form, "nextMonthName")->text(), next);
    QCOMPARE(Calendar(form, "previousMonthCalendar")->shownDate(), QDate(shown.year(), shown.month(), 1).addMonths(-1));
    QCOMPARE(Calendar(form, "nextMonthCalendar")->shownDate(), QDate(shown.year(), shown.month(), 1).addMonths(1));
    QCOMPARE(f.Lines(), lines);
    QCOMPARE(WrongDayColor(Calendar(form, "mainCalendar"), true, today), QString());
    QCOMPARE(WrongDayColor(Calendar(form, "previousMonthCalendar"), false, today), QString());
    QCOMPARE(WrongDayColor(Calendar(form, "nextMonthCalendar"), false, today), QString());
    QVERIFY(f.errors.isEmpty());
}

void TestMainWindow::linesEmptiedWhenFewerFollow()
{
    WindowFixture f(QDate(1998, 3, 9));
    f.Show(QDate(1901, 5, 1));
    QCOMPARE(f.Lines().count(QString()), 0);
    f.Show(QDate(1901, 2, 1));
    QCOMPARE(f.Lines(), (QStringList{"Enero 1 Año Nuevo", "Enero 6 Reyes Magos", "Marzo 19 San Jose", "", "", "", ""}));
    QCOMPARE(f.form->holidayLines()[7], QString());  // the eighth slot, never shown, is emptied too
}

// A day picked in a neighbour calendar: the refresh still moves it, with no error.
void TestMainWindow::neighbourDayPickedNeverBreaksRefresh()
{
    WindowFixture f(QDate(2024, 3, 10));
    MainWindow& form = *f.form;
    QVERIFY(f.ShowThreeMonths());
    PickDay(Calendar(form, "nextMonthCalendar"), 30);  // April 2024
    QCOMPARE(Calendar(form, "nextMonthCalendar")->day(), 30);
    f.Show(QDate(2023, 1, 15));     // the next-month calendar goes to February, which has no 30th
    QCOMPARE(Calendar(form, "nextMonthCalendar")->shownDate(), QDate(2023, 2, 1));
    PickDay(Calendar(form, "previousMonthCalendar"), 29);  // December 2022
    QCOMPARE(Calendar(form, "previousMonthCalendar")->day(), 29);
    f.Show(QDate(2023, 3, 31));     // the previous-month calendar goes to February 2023: no 29th
    QCOMPARE(Calendar(form, "previousMonthCalendar")->shownDate(), QDate(2023, 2, 1));
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(Label(form, "previousMonthName")->text(), QString("Febrero"));
    QCOMPARE(WrongDayColor(Calendar(form, "previousMonthCalendar"), false, QDate(2024, 3, 10)), QString());
}

void TestMainWindow::clockOutsideTheYearsShown_data()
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
void TestMainWindow::clockOutsideTheYearsShown()
{
    QFETCH(QDate, today);
    QFETCH(QDate, shown);
    WindowFixture f(today);
    QCOMPARE(f.Main(), shown);
    QVERIFY(f.errors.isEmpty());
    for (int day = 1; day <= 31; ++day)
        QVERIFY(Calendar(*f.form, "mainCalendar")->dayColors()[day] != QColor(0, 128, 0));
    Button(*f.form, "todayButton")->click();
    QCOMPARE(f.Main(), shown);
    QVERIFY(f.errors.isEmpty());
}

// "&Hoy" on the last day of every month from January 1901 to December 9999: never an error.
void TestMainWindow::noErrorOnAnyMonth()
{
    WindowFixture f(QDate(1901, 1, 1));
    f.form->showThreeMonths();
    for (QDate first(1901, 1, 1); first.year() <= 9999; first = first.addMonths(1)) {
        const QDate last(first.year(), first.month(), first.daysInMonth());
        Today::setForTesting(last);
        f.form->showToday();
        if (!f.errors.isEmpty() || f.Main() != last)
            QFAIL(qPrintable(last.toString(Qt::ISODate) + QStringLiteral(": ") + f.errors.join(" / ")));
    }
}

// The default error box: caption the title, text with a full stop, stop icon, one OK; then on.
void TestMainWindow::errorBox()
{
    WindowFixture f(QDate(2004, 2, 29));
    Application::setErrorReporterForTesting(nullptr);
    MainWindow& form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString before = form.windowTitle();
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        owner = box->parentWidget();
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->buttons().size());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    Button(form, "nextYearButton")->click();  // 29 February 2004, a year on: no such date
    QCOMPARE(caption, QString("Ostaril"));
    QCOMPARE(text, QString("Invalid argument to date encode."));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
    QCOMPARE(owner, &form);  // a child of the window: kept above it
    QCOMPARE(f.Main(), QDate(2004, 2, 29));
    QCOMPARE(form.windowTitle(), before);
    Button(form, "nextMonthButton")->click();  // the program goes on
    QCOMPARE(f.Main(), QDate(2004, 3, 29));
    QCOMPARE(Application::errorBoxText("Already ends."), QString("Already ends.."));
}

// "<Mes> <día> <nombre>", cut to 40 characters, never splitting one.
void TestMainWindow::holidayLineTexts()
{
    QCOMPARE(holidayLine(1, 1, "Año Nuevo"), QString("Enero 1 Año Nuevo"));
    QCOMPARE(holidayLine(9, 30, "Independencia de Cartagena"),
             QString("Septiembre 30 Independencia de Cartagena"));  // exactly 40
    QCOMPARE(holidayLine(9, 30, "Independencia de Cartagenaé tail"),
             QString("Septiembre 30 Independencia de Cartagena"));
    QCOMPARE(holidayLine(12, 8, "Inmaculada Concepción"), QString("Diciembre 8 Inmaculada Concepción"));
    QCOMPARE(holidayLine(3, 31, "ñññññññññññññññññññññññññññññññññññññ").size(), 40);
}

void TestMainWindow::startupErrorText()
{
    QCOMPARE(Application::startupErrorText("EOutOfMemory", "ostaril", 0x1234ABCD, "Out of memory"),
             QString("Exception EOutOfMemory in module ostaril at 1234ABCD.\nOut of memory."));
    QCOMPARE(Application::startupErrorText("EReadError", "ostaril", 0x10, "Stream read error."),
             QString("Exception EReadError in module ostaril at 00000010.\nStream read error."));
    QCOMPARE(Application::startupErrorText("E", "m", 0, ""), QString("Exception E in module m at 00000000.\n"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
