// Tests of legal terms: counts, sums and their detail against a day-by-day walk written here (its
// own Easter, vacation and Holy Week), known answers of the courts' calendar, the uncertain day
// counted the safe way in both directions, and answers that never leave years 1..9999.
#include "SpanishDates.h"
#include "TestSeed.h"
#include "Terms.h"

#include <QtTest>

#include <chrono>
#include <random>

namespace {

using namespace std::chrono;

sys_days Chrono(CivilDate d) { return year(d.year) / month(unsigned(d.month)) / day(unsigned(d.day)); }

CivilDate Civil(sys_days d)
{
    const year_month_day ymd{d};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

QString Text(CivilDate d) { return QString::fromStdString(IsoDate(d)); }
QString Text(std::optional<CivilDate> d) { return d ? Text(*d) : QStringLiteral("nada"); }

CivilDate Date(const QString& iso)
{
    const QDate d = QDate::fromString(iso, Qt::ISODate);
    return {d.year(), d.month(), d.day()};
}

// Easter Sunday by the anonymous Gregorian algorithm (Meeus), not the engine's formula.
sys_days Easter(int y)
{
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451, monthOf = (h + l - 7 * m + 114) / 31, dayOf = (h + l - 7 * m + 114) % 31 + 1;
    return year(y) / month(unsigned(monthOf)) / day(unsigned(dayOf));
}

// The national suspensions of judicial terms, as the acuerdos give them: 16 March to 30 June 2020
// (PCSJA20-11517 and its extensions), 14 to 20 September 2023 (PCSJA23-12089).
bool Suspended(sys_days d)
{
    return (d >= sys_days(2020y / 3 / 16) && d <= sys_days(2020y / 6 / 30)) ||
           (d >= sys_days(2023y / 9 / 14) && d <= sys_days(2023y / 9 / 20));
}

// The oracle: whether a day counts, from its weekday, the year's holiday list, the courts' 20
// December to 10 January, Monday to Wednesday before Easter and the national suspensions (where
// asked), and the ranges.
struct Oracle {
    Saturdays saturdays;
    bool judicial;
    Closures ranges;  // as drawn: unsorted, overlapping
    bool judiciaryDayClosed = false;  // 17 December, where a count backwards closes it

    bool works(sys_days d) const
    {
        const unsigned w = weekday(d).c_encoding();
        const CivilDate c = Civil(d);
        const bool vacation = (c.month == 12 && c.day >= 20) || (c.month == 1 && c.day <= 10);
        const bool holyWeek = d >= Easter(c.year) - days{6} && d <= Easter(c.year) - days{4};
        const bool office = std::any_of(ranges.begin(), ranges.end(), [&](const ClosedRange& r) {
            return Chrono(r.first) <= d && d <= Chrono(r.last);
        });
        const bool judiciaryDay = judiciaryDayClosed && c.month == 12 && c.day == 17;
        if (w == 0 || (w == 6 && saturdays == Saturdays::Rest) || (judicial && (vacation || holyWeek || Suspended(d))) || office ||
            judiciaryDay)
            return false;
        for (const Holiday& h : BuildHolidayTable(std::uint16_t(c.year)))
            if (h.month == c.month && h.day == c.day)
                return false;
        return true;
    }
};

Counting CountingOf(const Oracle& oracle)
{
    Counting counting;
    counting.saturdays = oracle.saturdays;
    counting.judicial = oracle.judicial;
    counting.closed.merged = MergedClosures(oracle.ranges);
    for (const ClosedRange& range : oracle.ranges)
        counting.closed.lines.push_back({range, "cierre"});
    return counting;
}

// The days a detail numbers as counted.
long CountedInDetail(const TermAnswer& answer, const Counting& counting)
{
    long counted = 0;
    WalkDetail(answer, counting, [&](const DetailDay& day) { counted += day.kind == DetailDay::Kind::Counted; });
    return counted;
}

TermSum SumOf(const QString& from, long n, bool judicial, bool email = false, TermUnit unit = TermUnit::Days)
{
    TermSum sum{Date(from), n, unit, email ? NoticeBy::Email : NoticeBy::Day, {}, true};
    sum.counting.judicial = judicial;
    return sum;
}

}  // namespace

Q_DECLARE_METATYPE(Saturdays)

class TestTerms : public QObject {
    Q_OBJECT
private slots:
    void countSumAndDetailAgreeWithADayByDayWalk_data();
    void countSumAndDetailAgreeWithADayByDayWalk();
    void knownAnswers_data();
    void knownAnswers();
    void uncertainDaysThatCanChangeTheAnswer();
    void suspensionsMeetTermsOfMonths_data();
    void suspensionsMeetTermsOfMonths();
    void answersStayWithinTheYearsCovered();
};

// Random spans and closures (overlapping, touching, on holidays and weekends), with or without the
// courts' calendar: the count, the detail's counted days and the sum both ways equal the walk.
void TestTerms::countSumAndDetailAgreeWithADayByDayWalk_data()
{
    QTest::addColumn<bool>("judicial");
    QTest::addColumn<int>("firstYear");
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("longestTerm");
    QTest::newRow("office closures, both Saturday rules") << false << 2026 << 2 << 40;
    QTest::newRow("courts' calendar and an office closure") << true << 1900 << 200 << 400;
}

void TestTerms::countSumAndDetailAgreeWithADayByDayWalk()
{
    QFETCH(bool, judicial);
    QFETCH(int, firstYear);
    QFETCH(int, years);
    QFETCH(int, longestTerm);
    std::mt19937 random(TestSeed(QTest::currentDataTag(), 20261216));
    const auto number = [&](long lo, long hi) { return std::uniform_int_distribution<long>(lo, hi)(random); };
    const long lo = DayNumber({firstYear, 1, 1}), hi = DayNumber({firstYear + years - 1, 12, 31});
    for (int round = 0; round < 300; ++round) {
        Oracle oracle{!judicial && round % 3 == 0 ? Saturdays::Work : Saturdays::Rest, judicial, {}};
        const CivilDate from = DateOfDayNumber(number(lo, hi)), to = DateOfDayNumber(number(lo, hi));
        for (long i = number(0, judicial ? 1 : 6); i > 0; --i) {  // a closure now and then over the vacation
            const CivilDate first = DateOfDayNumber(number(std::min(DayNumber(from), DayNumber(to)) - 30, hi));
            oracle.ranges.push_back({first, DateOfDayNumber(DayNumber(first) + number(0, 40))});
        }
        const Counting counting = CountingOf(oracle);
        long walked = 0;
        for (sys_days d = std::min(Chrono(from), Chrono(to)) + days{1}; d <= std::max(Chrono(from), Chrono(to)); d += days{1})
            walked += oracle.works(d);
        const TermAnswer count = CountTerm({from, to, counting, true});
        QCOMPARE(count.count, to < from ? -walked : walked);
        QCOMPARE(CountedInDetail(count, counting), walked);

        const long n = number(-longestTerm, longestTerm);
        oracle.judiciaryDayClosed = judicial && n < 0;  // backwards, the uncertain day is closed
        sys_days d = Chrono(from);
        for (long left = std::abs(n); left > 0;)
            left -= oracle.works(d += days{n < 0 ? -1 : 1});
        const TermResult sum = AddTerm({from, n, TermUnit::Days, NoticeBy::Day, counting, true});
        QVERIFY(sum.answer);
        QCOMPARE(Text(sum.answer->ends), Text(Civil(d)));
        QCOMPARE(CountedInDetail(*sum.answer, counting), std::abs(n));
    }
}

// Published resumption dates and the law's own cases, as `festivos sumar` answers them.
void TestTerms::knownAnswers_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("unit");  // TermUnit
    QTest::addColumn<bool>("email");
    QTest::addColumn<QString>("ends");
    QTest::addColumn<QString>("runsFrom");  // "" for none
    const int days = int(TermUnit::Days), months = int(TermUnit::Months), years = int(TermUnit::Years);
    QTest::newRow("vacancia 2025: martes 13 de enero") << "2025-12-19" << 1 << days << false << "2026-01-13" << "";
    QTest::newRow("Semana Santa 2025") << "2025-04-11" << 1 << days << false << "2025-04-21" << "";
    QTest::newRow("San José y lunes santo 2027") << "2027-03-19" << 1 << days << false << "2027-03-29" << "";
    QTest::newRow("atrás sobre el 17 de diciembre") << "2025-12-19" << -2 << days << false << "2025-12-16" << "";
    QTest::newRow("atrás hasta el 18 de diciembre") << "2025-12-19" << -1 << days << false << "2025-12-18" << "";
    QTest::newRow("atrás sin 17 de diciembre") << "2025-12-12" << -2 << days << false << "2025-12-10" << "";
    QTest::newRow("correo: dos días hábiles") << "2026-03-02" << 10 << days << true << "2026-03-18" << "2026-03-05";
    QTest::newRow("un mes desde el 31 de enero") << "2026-01-30" << 1 << months << false << "2026-03-02" << "2026-01-31";
    QTest::newRow("un año hasta la vacancia") << "2025-12-20" << 1 << years << false << "2027-01-12" << "2025-12-21";
    // The national suspensions: 16 March to 30 June 2020, 14 to 20 September 2023.
    QTest::newRow("10 días desde el 13 de marzo de 2020") << "2020-03-13" << 10 << days << false << "2020-07-14" << "";
    QTest::newRow("5 días desde el 11 de septiembre de 2023") << "2023-09-11" << 5 << days << false << "2023-09-25" << "";
    QTest::newRow("atrás sobre la suspensión de 2020") << "2020-07-10" << -10 << days << false << "2020-03-11" << "";
    // Notified 2 July 2020, the second working day after the suspension.
    QTest::newRow("correo enviado el 13 de marzo de 2020") << "2020-03-13" << 1 << days << true << "2020-07-03" << "2020-07-03";
    // 6 days left on 16 March (16 to 21 March) run from 1 July: 6 July.
    QTest::newRow("un mes con 6 días por correr") << "2020-02-20" << 1 << months << false << "2020-07-06" << "2020-02-21";
    // 57 days left (16 March to 11 May) run from 1 July: 26 August.
    QTest::newRow("tres meses con 57 días por correr") << "2020-02-10" << 3 << months << false << "2020-08-26" << "2020-02-11";
    // 6 days left (16 to 21 March) of a year from 21 March 2019: 6 July.
    QTest::newRow("un año con 6 días por correr") << "2019-03-20" << 1 << years << false << "2020-07-06" << "2019-03-21";
    // 67 days left (16 March to 21 May) from 1 July: Saturday 5 September, so Monday 7.
    QTest::newRow("un año que llegaba dentro de la suspensión") << "2019-05-20" << 1 << years << false << "2020-09-07" << "2019-05-21";
    // Begun within the suspension, it runs from 1 July: Saturday 1 August, so Monday 3.
    QTest::newRow("un mes que empieza suspendido") << "2020-04-15" << 1 << months << false << "2020-08-03" << "2020-04-16";
    // No law stopped terms of months in 2023: it reaches Friday 15 September, closed, so Thursday 21.
    QTest::newRow("un mes que llega a la suspensión de 2023") << "2023-08-14" << 1 << months << false << "2023-09-21" << "2023-08-15";
    QTest::newRow("un mes después de la suspensión de 2020") << "2020-06-30" << 1 << months << false << "2020-08-03" << "2020-07-01";
}

void TestTerms::knownAnswers()
{
    QFETCH(QString, from);
    QFETCH(int, n);
    QFETCH(int, unit);
    QFETCH(bool, email);
    QFETCH(QString, ends);
    QFETCH(QString, runsFrom);
    const TermResult result = AddTerm(SumOf(from, n, /*judicial=*/true, email, TermUnit(unit)));
    QVERIFY(result.answer);
    QCOMPARE(Text(result.answer->ends), ends);
    QCOMPARE(result.answer->runsFrom ? Text(*result.answer->runsFrom) : QString(), runsFrom);
}

// Forwards an uncertain day counts as a working day, backwards as a closed one, so the answer is
// never later than the true one; only days that could move the answer are told.
// How a national suspension met a term of months: stopped it (2020, a law suspended terms of months
// too) with the days it had left, or not (2023) and the later reading kept; the law's month for
// fewer than 30 days left as the later reading; the explanation names the acuerdo and the decree.
void TestTerms::suspensionsMeetTermsOfMonths_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("months");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<int>("daysLeft");
    QTest::addColumn<QString>("reachedWithout");
    QTest::addColumn<QString>("otherEnds");  // "nada" for none
    QTest::addColumn<QString>("named");      // in the explanation
    QTest::newRow("6 días por correr: el mes del decreto") << "2020-02-20" << 1 << true << 6 << "2020-03-21"
                                                          << "2020-08-03" << "Decreto Legislativo 564 de 2020";
    QTest::newRow("29 días por correr: el mes del decreto") << "2020-03-12" << 1 << true << 29 << "2020-04-13"
                                                           << "2020-08-03" << "los 29 días calendario";
    QTest::newRow("30 días por correr: sin el mes del decreto") << "2020-03-13" << 1 << true << 30 << "2020-04-14"
                                                               << "nada" << "los 30 días calendario";
    QTest::newRow("empieza suspendido") << "2020-04-15" << 1 << true << 0 << "2020-05-16" << "nada"
                                        << "empezaba a correr durante la suspensión";
    // Reached Friday 15 September 2023; stopped, it would reach 22 September.
    QTest::newRow("2023: corre, y la otra lectura") << "2023-08-14" << 1 << false << 0 << "2023-09-15"
                                                    << "2023-09-22" << "PCSJA23-12089";
}

void TestTerms::suspensionsMeetTermsOfMonths()
{
    QFETCH(QString, from);
    QFETCH(int, months);
    QFETCH(bool, stopped);
    QFETCH(int, daysLeft);
    QFETCH(QString, reachedWithout);
    QFETCH(QString, otherEnds);
    QFETCH(QString, named);
    const TermSum sum = SumOf(from, months, /*judicial=*/true, false, TermUnit::Months);
    const TermResult result = AddTerm(sum);
    QVERIFY(result.answer);
    QCOMPARE(result.answer->suspendedMonths.size(), std::size_t(1));
    const SuspendedMonths& met = result.answer->suspendedMonths.front();
    QCOMPARE(met.resumes.has_value(), stopped);
    QCOMPARE(met.daysLeft, long(daysLeft));
    QCOMPARE(Text(met.reachedWithout), reachedWithout);
    QCOMPARE(Text(met.otherEnds), otherEnds);
    std::string text;
    for (const std::string& line : SumExplanationLines(sum, *result.answer, "con --cierres"))
        text += line + "\n";
    QVERIFY2(text.find(named.toStdString()) != std::string::npos, text.c_str());
    QVERIFY2(text.find("salvo en tutela, hábeas corpus y control de garantías") != std::string::npos, text.c_str());
    // Without the courts' calendar no suspension is met.
    TermSum plain = sum;
    plain.counting.judicial = false;
    QVERIFY(AddTerm(plain).answer->suspendedMonths.empty());
}

void TestTerms::uncertainDaysThatCanChangeTheAnswer()
{
    const TermResult forwards = AddTerm(SumOf("2025-12-15", 3, true));
    QCOMPARE(Text(forwards.answer->ends), QStringLiteral("2025-12-18"));  // the 17th counted
    QCOMPARE(forwards.answer->uncertain, (std::vector<CivilDate>{{2025, 12, 17}}));
    QVERIFY(!forwards.answer->uncertainClosed);

    const TermResult backwards = AddTerm(SumOf("2025-12-19", -2, true));
    QCOMPARE(backwards.answer->uncertain, (std::vector<CivilDate>{{2025, 12, 17}}));
    QVERIFY(backwards.answer->uncertainClosed);
    std::vector<std::string> reasons;
    WalkDetail(*backwards.answer, {}, [&](const DetailDay& day) {
        if (day.date == CivilDate{2025, 12, 17})
            reasons = day.reasons;
    });
    QCOMPARE(reasons, std::vector<std::string>{std::string(UncertainDayClosedReason)});

    // A month term from November: the 17th inside the term cannot move its end, and is not told.
    QVERIFY(AddTerm(SumOf("2025-11-30", 1, true, false, TermUnit::Months)).answer->uncertain.empty());
    // One that reaches the 17th itself can.
    QCOMPARE(AddTerm(SumOf("2025-11-16", 1, true, false, TermUnit::Months)).answer->uncertain,
             (std::vector<CivilDate>{{2025, 12, 17}}));
    QCOMPARE(UncertainCourtDaysText({{2025, 12, 17}}, false, "con --cierres"),
             std::string("El miércoles 17 de diciembre de 2025, día de la Justicia, algunos despachos no atienden: "
                         "se contó como hábil; si el suyo cerró, agréguelo con --cierres."));
    const TermAnswer all = CountTerm({FirstDate, LastDate, SumOf("2000-01-01", 0, true).counting, false});
    QCOMPARE(QString::fromStdString(UncertainCourtDaysText(all.uncertain, false, "con --cierres")).count(QLatin1Char('\n')), 0);
    QVERIFY(UncertainCourtDaysText(all.uncertain, false, "con --cierres").starts_with(std::to_string(all.uncertain.size()) + " días 17"));
}

void TestTerms::answersStayWithinTheYearsCovered()
{
    QCOMPARE(AddTerm(SumOf("9999-12-29", 0, false, true)).fault, TermFault::OutOfRange);  // runs from 10000-01-01
    QCOMPARE(AddTerm(SumOf("9999-12-29", 1, false)).fault, TermFault::None);              // Thursday 30 December
    QCOMPARE(AddTerm(SumOf("9999-12-31", 1, false)).fault, TermFault::OutOfRange);
    QCOMPARE(AddTerm(SumOf("0001-01-03", -2, false)).fault, TermFault::OutOfRange);
    QCOMPARE(AddTerm(SumOf("9999-12-31", 1, false, false, TermUnit::Months)).fault, TermFault::OutOfRange);
    QCOMPARE(AddTerm(SumOf("9999-11-29", 1, false, false, TermUnit::Months)).fault, TermFault::None);
    QCOMPARE(AddTerm(SumOf("9999-12-01", 1, false, false, TermUnit::Months)).fault, TermFault::EndsAfterLastDate);
    QCOMPARE(IsoDate({10000, 1, 1}), std::string("10000-01-01"));  // never wrapped into "0000"
}

QTEST_APPLESS_MAIN(TestTerms)
#include "tst_terms.moc"
