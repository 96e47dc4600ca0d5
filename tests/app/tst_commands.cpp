// Tests of the main window's commands: year and month steps, today, the views, stay on top.
#include "FormFixture.h"

namespace {

enum Command { YearBack, YearForward, MonthBack, MonthForward, Today };

void Run(TForm1& form, Command command)
{
    QPushButton* const buttons[] = {form.BitBtn1, form.BitBtn2, form.BitBtn3, form.BitBtn4, form.BitBtn5};
    buttons[command]->click();
}

// What the window shows, to see that a failed command left it unchanged.
QStringList Snapshot(const FormFixture& f)
{
    const TForm1& form = *f.form;
    QStringList s{form.windowTitle(), form.Label1->text(), form.Label3->text(), form.Label4->text()};
    s << f.Lines();
    for (const TColorCalendar* c : {form.ColorCalendar1, form.ColorCalendar2, form.ColorCalendar3}) {
        s << c->ShownDate().toString(Qt::ISODate);
        for (int day = 1; day <= 31; ++day)
            s << QString::number(c->DayColors()[day], 16);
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
    QTest::newRow("today from far away") << QDate(8200, 11, 3) << Today << QDate(2026, 12, 15);
}

void TestCommands::steps()
{
    QFETCH(QDate, start);
    QFETCH(Command, command);
    QFETCH(QDate, expected);
    FormFixture f(QDate(2026, 12, 15));
    f.Show(start);
    Run(*f.form, command);
    QCOMPARE(f.Main(), expected);
    QVERIFY(f.errors.isEmpty());
    // The refresh ran: neighbours, captions and colours follow the main calendar.
    QCOMPARE(f.form->ColorCalendar2->ShownDate(), QDate(expected.year(), expected.month(), 1).addMonths(-1));
    QCOMPARE(f.form->Label1->text().right(4), QString::number(expected.year()));
    QCOMPARE(WrongDayColor(f.form->ColorCalendar1, true, QDate(2026, 12, 15)), QString());
}

void TestCommands::floorsAtJanuary1901()
{
    FormFixture f(QDate(2026, 12, 15));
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
    QCOMPARE(f.form->ColorCalendar2->ShownDate(), QDate(1900, 12, 1));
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
    FormFixture f(QDate(2004, 2, 29));
    const QStringList before = Snapshot(f);
    Run(*f.form, command);
    QCOMPARE(f.errors, QStringList{"Ostaril | Invalid argument to date encode."});
    QCOMPARE(Snapshot(f), before);
}

// At the top of the range: December 9999 is the last month; a forward command that cannot go
// on does nothing, and the next-month calendar, with no month to show, is not shown.
void TestCommands::topOfRange()
{
    FormFixture f(QDate(2026, 12, 15));
    TForm1& form = *f.form;
    form.BitBtn8Click();
    f.Show(QDate(9999, 10, 31));
    Run(form, MonthForward);
    QCOMPARE(f.Main(), QDate(9999, 11, 30));
    QVERIFY(!form.ColorCalendar3->isHidden());
    Run(form, MonthForward);
    QCOMPARE(f.Main(), QDate(9999, 12, 30));
    QVERIFY(form.ColorCalendar3->isHidden());
    QVERIFY(form.Label4->isHidden());
    QCOMPARE(form.Label4->text(), QString());
    const QStringList lines = f.Lines();
    QVERIFY(lines.contains("Diciembre 25 Navidad"));
    for (const QString& line : lines)
        QVERIFY2(line.isEmpty() || line.startsWith("Noviembre") || line.startsWith("Diciembre"), qPrintable(line));
    const QStringList december = Snapshot(f);
    Run(form, MonthForward);
    Run(form, YearForward);
    QCOMPARE(Snapshot(f), december);
    form.BitBtn7Click();  // the views keep the rule
    form.BitBtn8Click();
    QVERIFY(form.ColorCalendar3->isHidden());
    Run(form, MonthBack);
    QVERIFY(!form.ColorCalendar3->isHidden());
    QCOMPARE(form.ColorCalendar3->ShownDate(), QDate(9999, 12, 1));
    f.Show(QDate(9998, 12, 31));
    Run(form, YearForward);
    QCOMPARE(f.Main(), QDate(9999, 12, 31));
    Run(form, YearBack);
    QCOMPARE(f.Main(), QDate(9998, 12, 31));
    QCOMPARE(form.ColorCalendar3->ShownDate(), QDate(9999, 1, 1));
    f.Show(QDate(9999, 3, 1));
    Run(form, YearForward);
    QCOMPARE(f.Main(), QDate(9999, 3, 1));
    QVERIFY(f.errors.isEmpty());
}

// A day picked in a neighbour never makes a year step fail once the main calendar has moved.
void TestCommands::neighbourDayPickedNeverBreaksYearStep()
{
    FormFixture f(QDate(2024, 3, 10));
    TForm1& form = *f.form;
    form.BitBtn8Click();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TColorCalendar* previous = form.ColorCalendar2;  // February 2024
    PickDay(previous, 29);
    QCOMPARE(previous->ShownDate(), QDate(2024, 2, 29));
    Run(form, YearForward);
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(f.Main(), QDate(2025, 3, 10));
    QCOMPARE(previous->ShownDate(), QDate(2025, 2, 1));
}

void TestCommands::views()
{
    FormFixture f(QDate(2026, 12, 15));
    TForm1& form = *f.form;
    form.move(100, 300);
    const int top = form.Top();
    form.BitBtn8->click();  // three months
    QVERIFY(form.ThreeMonthView());
    QVERIFY(!form.ColorCalendar2->isHidden() && !form.ColorCalendar3->isHidden());
    QVERIFY(!form.Label3->isHidden() && !form.Label4->isHidden());
    QVERIFY(form.BitBtn8->isHidden() && !form.BitBtn7->isHidden());
    QCOMPARE(form.height(), 445);
    QCOMPARE(form.Top(), top - 122);
    QCOMPARE(form.ColorCalendar1->y(), 132);
    QCOMPARE(form.BitBtn9->y(), 401);
    QCOMPARE(form.Label12->y(), 336);
    form.BitBtn7->click();  // one month
    QVERIFY(!form.ThreeMonthView());
    QCOMPARE(form.Top(), top);
    QCOMPARE(form.height(), 323);
    QCOMPARE(form.ColorCalendar1->y(), 10);
    QVERIFY(form.ColorCalendar2->isHidden() && form.Label4->isHidden());
}

void TestCommands::threeMonthsNearTheTopOfTheScreen()
{
    FormFixture f(QDate(2026, 12, 15));
    TForm1& form = *f.form;
    form.move(100, 122);
    form.BitBtn8Click();
    QCOMPARE(form.Top(), 1);  // 0 becomes 1 too
    form.BitBtn7Click();
    QCOMPARE(form.Top(), 123);
    form.move(100, 40);
    form.BitBtn8Click();
    QCOMPARE(form.Top(), 1);
}

void TestCommands::stayOnTop()
{
    FormFixture f(QDate(2026, 12, 15));
    TForm1& form = *f.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPoint place = form.pos();
    form.BitBtn9->click();
    QCOMPARE(form.FormStyle(), TForm1::fsStayOnTop);
    QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(form.BitBtn9->text(), QString("Segundo &plano"));
    QVERIFY(form.isVisible());
    QCOMPARE(form.pos(), place);
    form.BitBtn9->click();
    QCOMPARE(form.FormStyle(), TForm1::fsNormal);
    QVERIFY(!(form.windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(form.BitBtn9->text(), QString("Siempre &visible"));
    QVERIFY(form.isVisible());
    QCOMPARE(form.pos(), place);
}

void TestCommands::accessKeys()
{
    FormFixture f(QDate(2026, 12, 15));
    TForm1& form = *f.form;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_I, Qt::AltModifier);  // Mes S&iguiente
    QTRY_COMPARE(f.Main(), QDate(2027, 1, 15));
    QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);  // Año &Siguiente
    QTRY_COMPARE(f.Main(), QDate(2028, 1, 15));
    QTest::keyClick(&form, Qt::Key_H, Qt::AltModifier);  // &Hoy
    QTRY_COMPARE(f.Main(), QDate(2026, 12, 15));
    QTest::keyClick(&form, Qt::Key_T, Qt::AltModifier);  // &Tres meses
    QTRY_VERIFY(form.ThreeMonthView());
    QTest::keyClick(&form, Qt::Key_U, Qt::AltModifier);  // &Un solo mes
    QTRY_VERIFY(!form.ThreeMonthView());
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
