// Tests of the main window's commands: year and month steps, today, the views, stay on top.
#include "WindowFixture.h"

namespace {

enum Command { YearBack, YearForward, MonthBack, MonthForward, BackToToday };

void Run(MainWindow& form, Command command)
{
    QPushButton* const buttons[] = {Button(form, "previousYearButton"), Button(form, "nextYearButton"), Button(form, "previousMonthButton"), Button(form, "nextMonthButton"), Button(form, "todayButton")};
    buttons[command]->click();
}

// What the window shows, to see that a failed command left it unchanged.
QStringList Snapshot(const WindowFixture& f)
{
    const MainWindow& form = *f.form;
    QStringList s{form.windowTitle(), Label(form, "monthTitle")->text(), Label(form, "previousMonthName")->text(), Label(form, "nextMonthName")->text()};
    s << f.Lines();
    for (const ColorCalendar* c : {Calendar(form, "mainCalendar"), Calendar(form, "previousMonthCalendar"), Calendar(form, "nextMonthCalendar")}) {
        s << c->shownDate().toString(Qt::ISODate);
        for (int day = 1; day <= 31; ++day)
            s << c->dayColors()[day].name();
    }
    return s;
}

}  // namespace

Q_DECLARE_METATYPE(Command)

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void steps_data();
    void steps();
    void floorsAtJanuary1901();
    void leapDayYearStepShowsErrorAndChangesNothing_data();
    void leapDayYearStepShowsErrorAndChangesNothing();
    void topOfRange();
    void neighbourDayPickedNeverBreaksYearStep();
    void views();
    void threeMonthsNearTheTopOfTheScreen();
    void stayOnTop();
    void accessKeys();
    void keyboardOnFocusedButtons();
};

void TestCommands::steps_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("31 Jan -> 28 Feb") << QDate(2003, 1, 31) << MonthForward << QDate(2003, 2, 28);
    QTest::newRow("31 Jan -> 28 Feb in 2004") << QDate(2004, 1, 31) << MonthForward << QDate(2004, 2, 28);
    QTest::newRow("30 Mar 2004 <- 28 Feb") << QDate(2004, 3, 30) << MonthBack << QDate(2004, 2, 28);
    QTest::newRow("31 Mar <- 28 Feb") << QDate(2003, 3, 31) << MonthBack << QDate(2003, 2, 28);
    QTest::newRow("31 May <- 30 Apr") << QDate(2003, 5, 31) << MonthBack << QDate(2003, 4, 30);
    QTest::newRow("31 Dec -> 31 Jan") << QDate(2003, 12, 31) << MonthForward << QDate(2004, 1, 31);
    QTest::newRow("31 Jan <- 31 Dec") << QDate(2004, 1, 31) << MonthBack << QDate(2003, 12, 31);
    QTest::newRow("29 Feb 2004 -> 29 Mar") << QDate(2004, 2, 29) << MonthForward << QDate(2004, 3, 29);
    QTest::newRow("29 Feb 2004 <- 29 Jan") << QDate(2004, 2, 29) << MonthBack << QDate(2004, 1, 29);
    QTest::newRow("year forward") << QDate(2003, 7, 31) << YearForward << QDate(2004, 7, 31);
    QTest::newRow("year back from 1902") << QDate(1902, 5, 17) << YearBack << QDate(1901, 5, 17);
    QTest::newRow("today from far away") << QDate(8200, 11, 3) << BackToToday << QDate(2026, 12, 15);
}

void TestCommands::steps()
{
    QFETCH(QDate, start);
    QFETCH(Command, command);
    QFETCH(QDate, expected);
    WindowFixture f(QDate(2026, 12, 15));
    f.Show(start);
    Run(*f.form, command);
    QCOMPARE(f.Main(), expected);
    QVERIFY(f.errors.isEmpty());
    // The refresh ran: neighbours, captions and colours follow the main calendar.
    QCOMPARE(Calendar(*f.form, "previousMonthCalendar")->shownDate(), QDate(expected.year(), expected.month(), 1).addMonths(-1));
    QCOMPARE(Label(*f.form, "monthTitle")->text().right(4), QString::number(expected.year()));
    QCOMPARE(WrongDayColor(Calendar(*f.form, "mainCalendar"), true, QDate(2026, 12, 15)), QString());
}

void TestCommands::floorsAtJanuary1901()
{
    WindowFixture f(QDate(2026, 12, 15));
    f.Show(QDate(1901, 3, 15));
    Run(*f.form, YearBack);
    QCOMPARE(f.Main(), QDate(1901, 3, 15));
    Run(*f.form, MonthBack);
    QCOMPARE(f.Main(), QDate(1901, 2, 15));
    Run(*f.form, MonthBack);
    QCOMPARE(f.Main(), QDate(1901, 1, 15));
    const QStringList january = Snapshot(f);
    Run(*f.form, MonthBack);
    Run(*f.form, YearBack);
    QCOMPARE(Snapshot(f), january);
    QCOMPARE(Calendar(*f.form, "previousMonthCalendar")->shownDate(), QDate(1900, 12, 1));
}

void TestCommands::leapDayYearStepShowsErrorAndChangesNothing_data()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("Año Siguiente") << YearForward;
    QTest::newRow("Año Anterior") << YearBack;
}

void TestCommands::leapDayYearStepShowsErrorAndChangesNothing()
{
    QFETCH(Command, command);
    WindowFixture f(QDate(2004, 2, 29));
    const QStringList before = Snapshot(f);
    Run(*f.form, command);
    QCOMPARE(f.errors, QStringList{"Ostaril | Invalid argument to date encode."});
    QCOMPARE(Snapshot(f), before);
}

// At the top of the range: December 9999 is the last month; a forward command that cannot go
// on does nothing, and the next-month calendar, with no month to show, is not shown.
void TestCommands::topOfRange()
{
    WindowFixture f(QDate(2026, 12, 15));
    MainWindow& form = *f.form;
    form.showThreeMonths();
    f.Show(QDate(9999, 10, 31));
    Run(form, MonthForward);
    QCOMPARE(f.Main(), QDate(9999, 11, 30));
    QVERIFY(!Calendar(form, "nextMonthCalendar")->isHidden());
    Run(form, MonthForward);
    QCOMPARE(f.Main(), QDate(9999, 12, 30));
    QVERIFY(Calendar(form, "nextMonthCalendar")->isHidden());
    QVERIFY(Label(form, "nextMonthName")->isHidden());
    QCOMPARE(Label(form, "nextMonthName")->text(), QString());
    const QStringList lines = f.Lines();
    QVERIFY(lines.contains("Diciembre 25 Navidad"));
    for (const QString& line : lines)
        QVERIFY2(line.isEmpty() || line.startsWith("Noviembre") || line.startsWith("Diciembre"), qPrintable(line));
    const QStringList december = Snapshot(f);
    Run(form, MonthForward);
    Run(form, YearForward);
    QCOMPARE(Snapshot(f), december);
    form.showOneMonth();  // the views keep the rule
    form.showThreeMonths();
    QVERIFY(Calendar(form, "nextMonthCalendar")->isHidden());
    Run(form, MonthBack);
    QVERIFY(!Calendar(form, "nextMonthCalendar")->isHidden());
    QCOMPARE(Calendar(form, "nextMonthCalendar")->shownDate(), QDate(9999, 12, 1));
    f.Show(QDate(9998, 12, 31));
    Run(form, YearForward);
    QCOMPARE(f.Main(), QDate(9999, 12, 31));
    Run(form, YearBack);
    QCOMPARE(f.Main(), QDate(9998, 12, 31));
    QCOMPARE(Calendar(form, "nextMonthCalendar")->shownDate(), QDate(9999, 1, 1));
    f.Show(QDate(9999, 3, 1));
    Run(form, YearForward);
    QCOMPARE(f.Main(), QDate(9999, 3, 1));
    QVERIFY(f.errors.isEmpty());
}

// A day picked in a neighbour never makes a year step fail once the main calendar has moved.
void TestCommands::neighbourDayPickedNeverBreaksYearStep()
{
    WindowFixture f(QDate(2024, 3, 10));
    MainWindow& form = *f.form;
    QVERIFY(f.ShowThreeMonths());
    ColorCalendar* previous = Calendar(form, "previousMonthCalendar");  // February 2024
    PickDay(previous, 29);
    QCOMPARE(previous->shownDate(), QDate(2024, 2, 29));
    Run(form, YearForward);
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(f.Main(), QDate(2025, 3, 10));
    QCOMPARE(previous->shownDate(), QDate(2025, 2, 1));
}

void TestCommands::views()
{
    WindowFixture f(QDate(2026, 12, 15));
    MainWindow& form = *f.form;
    form.move(100, 300);
    const int top = form.y();
    Button(form, "threeMonthsButton")->click();  // three months
    QVERIFY(form.isThreeMonthView());
    QVERIFY(!Calendar(form, "previousMonthCalendar")->isHidden() && !Calendar(form, "nextMonthCalendar")->isHidden());
    QVERIFY(!Label(form, "previousMonthName")->isHidden() && !Label(form, "nextMonthName")->isHidden());
    QVERIFY(Button(form, "threeMonthsButton")->isHidden() && !Button(form, "oneMonthButton")->isHidden());
    QCOMPARE(form.height(), 445);
    QCOMPARE(form.y(), top - 122);
    QCOMPARE(Calendar(form, "mainCalendar")->y(), 132);
    QCOMPARE(Button(form, "stayOnTopButton")->y(), 401);
    QCOMPARE(Label(form, "todayLegend")->y(), 336);
    Button(form, "oneMonthButton")->click();  // one month
    QVERIFY(!form.isThreeMonthView());
    QCOMPARE(form.y(), top);
    QCOMPARE(form.height(), 323);
    QCOMPARE(Calendar(form, "mainCalendar")->y(), 10);
    QVERIFY(Calendar(form, "previousMonthCalendar")->isHidden() && Label(form, "nextMonthName")->isHidden());
}

void TestCommands::threeMonthsNearTheTopOfTheScreen()
{
    WindowFixture f(QDate(2026, 12, 15));
    MainWindow& form = *f.form;
    form.move(100, 122);
    form.showThreeMonths();
    QCOMPARE(form.y(), 1);  // 0 becomes 1 too
    form.showOneMonth();
    QCOMPARE(form.y(), 123);
    form.move(100, 40);
    form.showThreeMonths();
    QCOMPARE(form.y(), 1);
}

void TestCommands::stayOnTop()
{
    WindowFixture f(QDate(2026, 12, 15));
    MainWindow& form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPoint place = form.pos();
    Button(form, "stayOnTopButton")->click();
    QVERIFY(form.staysOnTop());
    QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(Button(form, "stayOnTopButton")->text(), QString("Segundo &plano"));
    QVERIFY(form.isVisible());
    QCOMPARE(form.pos(), place);
    Button(form, "stayOnTopButton")->click();
    QVERIFY(!form.staysOnTop());
    QVERIFY(!(form.windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(Button(form, "stayOnTopButton")->text(), QString("Siempre &visible"));
    QVERIFY(form.isVisible());
    QCOMPARE(form.pos(), place);
}

void TestCommands::accessKeys()
{
    WindowFixture f(QDate(2026, 12, 15));
    MainWindow& form = *f.form;
    QVERIFY(f.ShowActive());
    QTest::keyClick(&form, Qt::Key_I, Qt::AltModifier);  // Mes S&iguiente
    QTRY_COMPARE(f.Main(), QDate(2027, 1, 15));
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);  // Año &Siguiente
    QTRY_COMPARE(f.Main(), QDate(2028, 1, 15));
    QTest::keyClick(&form, Qt::Key_H, Qt::AltModifier);  // &Hoy
    QTRY_COMPARE(f.Main(), QDate(2026, 12, 15));
    QTest::keyClick(&form, Qt::Key_T, Qt::AltModifier);  // &Tres meses
    QTRY_VERIFY(form.isThreeMonthView());
    QTest::keyClick(&form, Qt::Key_U, Qt::AltModifier);  // &Un solo mes
    QTRY_VERIFY(!form.isThreeMonthView());
}

// Return presses the focused button; a view button pressed from the keyboard leaves the focus on
// the button that then stands in its place, so the same key switches back.
void TestCommands::keyboardOnFocusedButtons()
{
    WindowFixture f(QDate(2026, 12, 15));
    MainWindow& form = *f.form;
    QVERIFY(f.ShowActive());
    Button(form, "nextMonthButton")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(f.Main(), QDate(2027, 1, 15));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QTRY_COMPARE(f.Main(), QDate(2027, 2, 15));
    Button(form, "threeMonthsButton")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(form.isThreeMonthView());
    QCOMPARE(QApplication::focusWidget(), Button(form, "oneMonthButton"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(!form.isThreeMonthView());
    QCOMPARE(QApplication::focusWidget(), Button(form, "threeMonthsButton"));
    // Stay on top and back: the window stays visible, in place, with its focused control.
    Button(form, "stayOnTopButton")->setFocus();
    const QPoint place = form.pos();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTRY_VERIFY(form.staysOnTop());
    QCOMPARE(QApplication::focusWidget(), Button(form, "stayOnTopButton"));
    QCOMPARE(form.pos(), place);
    QVERIFY(form.isVisible());
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
