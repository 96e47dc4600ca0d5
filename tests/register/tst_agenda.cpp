// Tests of the agenda's objects: alarms on the working days counted by hand on the calendars of
// December 2026 and January 2027, triggers of days and hours only, the same bytes for the same
// entry whenever they are written.
#include "DeadlineAgenda.h"

#include <QRegularExpression>
#include <QTest>

#include <string>

namespace {

Deadline Entry(CivilDate due, bool judicial)
{
    Deadline entry;
    entry.id = "0b7e1c2a-5d1f-4c3e-9a4b-2f6d8e0c1a3b";
    entry.subject = "Contestación, «réplica»; y más";
    entry.caseNumber = "11001-31-03-003-2026-00042";
    entry.term.from = due;  // a fixed date: the deadline is the day itself
    entry.term.judicial = judicial;
    entry.due = due;
    return entry;
}

// When an alarm fires, from its trigger before an all-day event's start: days and hours, in hours.
long HoursBefore(const QString& trigger)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^-P(?:(\\d+)D)?(?:T(\\d+)H)?$")).match(trigger);
    return m.hasMatch() ? m.captured(1).toLong() * 24 + m.captured(2).toLong() : -1;
}

QStringList Triggers(const std::string& text)
{
    QStringList triggers;
    for (const QString& line : QString::fromStdString(text).split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("TRIGGER:")))
            triggers << line.mid(8);
    return triggers;
}

}  // namespace

Q_DECLARE_METATYPE(CivilDate)

class TestAgenda : public QObject {
    Q_OBJECT
private slots:
    void alarmsFallOnTheWorkingDaysBefore_data();
    void alarmsFallOnTheWorkingDaysBefore();
    void theSameEntryGivesTheSameBytes();
};

void TestAgenda::alarmsFallOnTheWorkingDaysBefore_data()
{
    QTest::addColumn<CivilDate>("due");
    QTest::addColumn<bool>("judicial");
    QTest::addColumn<QList<CivilDate>>("days");  // the fifth, second and first working days before
    // Monday 21 December 2026: Friday 18 back to Monday 14, a plain week.
    QTest::newRow("a Monday") << CivilDate{2026, 12, 21} << false
                              << QList<CivilDate>{{2026, 12, 14}, {2026, 12, 17}, {2026, 12, 18}};
    // A hearing on Saturday 19 December: Friday 18 is the working day before.
    QTest::newRow("a Saturday") << CivilDate{2026, 12, 19} << false
                                << QList<CivilDate>{{2026, 12, 14}, {2026, 12, 17}, {2026, 12, 18}};
    // Tuesday 29 December: Friday 25 (Christmas) and the weekend skipped.
    QTest::newRow("after Christmas") << CivilDate{2026, 12, 29} << false
                                     << QList<CivilDate>{{2026, 12, 21}, {2026, 12, 24}, {2026, 12, 28}};
    // Tuesday 12 January 2027 in the courts: Monday 11 (the Epiphany, moved there) and their vacation
    // (20 December to 10 January) closed, and Thursday 17 December, whose closing is uncertain,
    // counted closed so that no alarm comes late.
    QTest::newRow("the courts' vacation") << CivilDate{2027, 1, 12} << true
                                          << QList<CivilDate>{{2026, 12, 11}, {2026, 12, 16}, {2026, 12, 18}};
}

void TestAgenda::alarmsFallOnTheWorkingDaysBefore()
{
    QFETCH(CivilDate, due);
    QFETCH(bool, judicial);
    QFETCH(QList<CivilDate>, days);
    const QStringList triggers = Triggers(AgendaObjectOf(Entry(due, judicial)).text);
    QCOMPARE(triggers.size(), 3);
    const int hours[] = {8, 8, 15};  // mornings, and the afternoon of the day before
    for (int i = 0; i < 3; ++i) {
        const long expected = (DayNumber(due) - DayNumber(days[i])) * 24 - hours[i];
        QCOMPARE(HoursBefore(triggers[i]), expected);
        QVERIFY2(!triggers[i].contains(QLatin1Char('W')), qPrintable(triggers[i]));
    }
}

// Written at any moment, the object is the same: its stamp is its deadline's, not the clock's.
void TestAgenda::theSameEntryGivesTheSameBytes()
{
    const Deadline entry = Entry({2026, 12, 21}, false);
    const AgendaObject first = AgendaObjectOf(entry);
    QCOMPARE(AgendaObjectOf(entry).text, first.text);
    QCOMPARE(first.name, entry.id + ".ics");
    QVERIFY(first.text.find("DTSTAMP:20261221T000000Z\r\n") != std::string::npos);
    QVERIFY(first.text.find("DTSTART;VALUE=DATE:20261221\r\n") != std::string::npos);
    QVERIFY(first.text.find("SUMMARY:Vence: Contestación\\, «réplica»\\; y más\r\n") != std::string::npos);
}

QTEST_APPLESS_MAIN(TestAgenda)
#include "tst_agenda.moc"
