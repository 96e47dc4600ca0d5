// Tests of day arithmetic: day numbers against std::chrono, business days against a day-by-day
// count, long weekends, the reminder before each rest, and their Spanish texts.
#include "WorkingDays.h"
#include "SpanishDates.h"
#include "TestSeed.h"

#include <QtTest>

#include <chrono>
#include <random>

namespace {

static_assert(DayNumber({1970, 1, 1}) == 0 && DayNumber({1969, 12, 31}) == -1);
static_assert(DateOfDayNumber(DayNumber({2000, 2, 29})) == CivilDate{2000, 2, 29});
static_assert(WeekdayOf(CivilDate{2026, 12, 15}) == 2 && WeekdayOf(CivilDate{1, 1, 1}) == 1);

using namespace std::chrono;

sys_days Chrono(CivilDate d) { return year(d.year) / month(unsigned(d.month)) / day(unsigned(d.day)); }

CivilDate Civil(sys_days d)
{
    const year_month_day ymd{d};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

// Whether the year's holiday table lists the day.
bool OnHolidayTable(sys_days d)
{
    const CivilDate c = Civil(d);
    for (const Holiday& h : BuildHolidayTable(std::uint16_t(c.year)))
        if (h.month == c.month && h.day == c.day)
            return true;
    return false;
}

// The oracle: a day of a term, by std::chrono's weekday and the year's holiday table.
bool CountsInTerm(sys_days d, Saturdays saturdays)
{
    const unsigned w = weekday(d).c_encoding();
    return w != 0 && (w != 6 || saturdays == Saturdays::Work) && !OnHolidayTable(d);
}

// Business days in (from, to], one day at a time.
long CountDayByDay(CivilDate from, CivilDate to, Saturdays saturdays)
{
    long n = 0;
    for (sys_days d = Chrono(from) + days{1}; d <= Chrono(to); d += days{1})
        n += CountsInTerm(d, saturdays);
    return n;
}

QString Text(CivilDate d) { return QString::fromStdString(IsoDate(d)); }

}  // namespace

Q_DECLARE_METATYPE(Saturdays)

class TestDays : public QObject {
    Q_OBJECT
private slots:
    void dayNumbersAgreeWithChronoEveryDay();
    void isHolidayAgreesWithTheTableEveryDay();
    void businessDays_data();
    void businessDays();
    void businessDaysSampled();
    void addIsTheInverseOfCount();
    void addAtTheEndsOfTheRange();
    void longWeekends_data();
    void longWeekends();
    void spanishTexts();
    void nextHoliday();
    void dayMarks_data();
    void dayMarks();
    void dayKindsAgreeWithADayByDayCount();
    void reminders_data();
    void reminders();
    void remindersAgreeWithAWalkOverTheDays();
};

void TestDays::dayNumbersAgreeWithChronoEveryDay()
{
    for (sys_days d = 1y / January / 1d; d <= 9999y / December / 31d; d += days{1}) {
        const CivilDate c = Civil(d);
        const long n = DayNumber(c);
        if (n != d.time_since_epoch().count() || DateOfDayNumber(n) != c ||
            WeekdayOf(n) != int(weekday(d).c_encoding()))
            QFAIL(qPrintable(Text(c)));
    }
}

// IsHoliday places the rules without the table's sort and skips the days no rule can reach.
void TestDays::isHolidayAgreesWithTheTableEveryDay()
{
    for (int year = FirstYear; year <= LastYear; ++year) {
        const HolidayTable table = BuildHolidayTable(std::uint16_t(year));
        for (long n = DayNumber({year, 1, 1}), last = DayNumber({year, 12, 31}); n <= last; ++n) {
            const CivilDate date = DateOfDayNumber(n);
            const bool inTable = std::any_of(table.begin(), table.end(), [&](const Holiday& h) {
                return h.month == date.month && h.day == date.day;
            });
            if (IsHoliday(date) != inTable)
                QFAIL(qPrintable(Text(date)));
        }
    }
}

void TestDays::dayMarks_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("mark");
    const QDate none;
    QTest::newRow("a Tuesday") << QDate(2026, 12, 15) << none << int(DayMark::Plain);
    QTest::newRow("a Sunday") << QDate(2026, 12, 13) << none << int(DayMark::Sunday);
    QTest::newRow("a holiday on a Monday") << QDate(2026, 7, 13) << none << int(DayMark::Holiday);
    QTest::newRow("a holiday on a Sunday") << QDate(2025, 7, 20) << none << int(DayMark::Holiday);
    QTest::newRow("today, a holiday") << QDate(2026, 12, 8) << QDate(2026, 12, 8) << int(DayMark::Today);
    QTest::newRow("today, a Sunday") << QDate(2026, 12, 13) << QDate(2026, 12, 13) << int(DayMark::Today);
    QTest::newRow("another day than today") << QDate(2026, 12, 8) << QDate(2026, 12, 9) << int(DayMark::Holiday);
    QTest::newRow("a Sunday of year 1") << QDate(1, 1, 7) << none << int(DayMark::Sunday);
}

void TestDays::dayMarks()
{
    QFETCH(QDate, date);
    QFETCH(QDate, today);
    QFETCH(int, mark);
    const CivilDate d{date.year(), date.month(), date.day()};
    const std::optional<CivilDate> t =
        today.isValid() ? std::optional(CivilDate{today.year(), today.month(), today.day()}) : std::nullopt;
    QCOMPARE(int(MarkOf(d, t)), mark);
    QCOMPARE(int(MarkOf(d, BuildHolidayTable(std::uint16_t(d.year)), t)), mark);
}

void TestDays::businessDays_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<Saturdays>("saturdays");
    QTest::addColumn<int>("expected");
    const auto rest = Saturdays::Rest, work = Saturdays::Work;
    // A right of petition answered in 15 business days from Friday 4 December 2026: Tuesday 8 is
    // Inmaculada Concepción, 25 is Navidad.
    QTest::newRow("15 from 4 Dec 2026") << QDate(2026, 12, 4) << QDate(2026, 12, 29) << rest << 15;
    QTest::newRow("same day") << QDate(2026, 7, 13) << QDate(2026, 7, 13) << rest << 0;
    QTest::newRow("starts on a holiday") << QDate(2026, 7, 13) << QDate(2026, 7, 17) << rest << 4;
    QTest::newRow("ends on a holiday") << QDate(2026, 7, 10) << QDate(2026, 7, 13) << rest << 0;
    QTest::newRow("Saturdays worked") << QDate(2026, 7, 10) << QDate(2026, 7, 13) << work << 1;
    QTest::newRow("across 29 Feb 2028") << QDate(2028, 2, 25) << QDate(2028, 3, 3) << rest << 5;
    QTest::newRow("across a year") << QDate(2026, 12, 24) << QDate(2027, 1, 12) << rest << 10;
    QTest::newRow("backwards") << QDate(2026, 12, 29) << QDate(2026, 12, 4) << rest << -15;
    QTest::newRow("two holidays on a day") << QDate(2025, 6, 27) << QDate(2025, 7, 1) << rest << 1;
    QTest::newRow("whole range") << QDate(1, 1, 2) << QDate(9999, 12, 31) << rest << -1;
}

void TestDays::businessDays()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(Saturdays, saturdays);
    QFETCH(int, expected);
    const CivilDate a{from.year(), from.month(), from.day()}, b{to.year(), to.month(), to.day()};
    const long oracle = a <= b ? CountDayByDay(a, b, saturdays) : -CountDayByDay(b, a, saturdays);
    if (expected != -1)
        QCOMPARE(oracle, long(expected));
    QCOMPARE(BusinessDaysBetween(a, b, saturdays), oracle);
}

// Random ranges over the whole calendar, short and long, both Saturday rules.
void TestDays::businessDaysSampled()
{
    std::mt19937 random(TestSeed("businessDaysSampled", 20261215));
    std::uniform_int_distribution<long> day(DayNumber(FirstDate), DayNumber(LastDate));
    std::uniform_int_distribution<long> span(0, 1500);
    for (int i = 0; i < 400; ++i) {
        const long a = day(random), b = std::min(a + span(random) * (i % 10 == 0 ? 40 : 1), DayNumber(LastDate));
        const Saturdays saturdays = i % 2 ? Saturdays::Work : Saturdays::Rest;
        const CivilDate from = DateOfDayNumber(a), to = DateOfDayNumber(b);
        const long expected = CountDayByDay(from, to, saturdays);
        if (BusinessDaysBetween(from, to, saturdays) != expected)
            QFAIL(qPrintable(Text(from) + QStringLiteral(" .. ") + Text(to)));
    }
}

// The n-th business day after a date is a business day with n of them counted up to it; before a
// date, with |n| of them from it up to the day before the date.
void TestDays::addIsTheInverseOfCount()
{
    std::mt19937 random(TestSeed("addIsTheInverseOfCount", 7));
    std::uniform_int_distribution<long> day(DayNumber({1900, 1, 1}), DayNumber({2200, 12, 31}));
    std::uniform_int_distribution<long> count(-400, 400);
    for (int i = 0; i < 600; ++i) {
        const CivilDate from = DateOfDayNumber(day(random));
        const long n = count(random);
        const Saturdays saturdays = i % 3 ? Saturdays::Rest : Saturdays::Work;
        const std::optional<CivilDate> to = AddBusinessDays(from, n, saturdays);
        const QString at = Text(from) + QStringLiteral(" %1").arg(n);
        QVERIFY2(to, qPrintable(at));
        if (n == 0) {
            QCOMPARE(*to, from);
            continue;
        }
        QVERIFY2(IsBusinessDay(*to, saturdays), qPrintable(at));
        if (n > 0)
            QVERIFY2(BusinessDaysBetween(from, *to, saturdays) == n, qPrintable(at));
        else
            QVERIFY2(CountDayByDay(DateOfDayNumber(DayNumber(*to) - 1), DateOfDayNumber(DayNumber(from) - 1),
                                   saturdays) == -n, qPrintable(at));
        if (IsBusinessDay(from, saturdays))
            QVERIFY2(AddBusinessDays(*to, -n, saturdays) == from, qPrintable(at));
    }
}

void TestDays::addAtTheEndsOfTheRange()
{
    QCOMPARE(AddBusinessDays(LastDate, 1, Saturdays::Rest), std::nullopt);
    QCOMPARE(AddBusinessDays(FirstDate, -1, Saturdays::Rest), std::nullopt);
    QCOMPARE(AddBusinessDays({9999, 12, 30}, 2, Saturdays::Rest), std::nullopt);  // Friday 31 is the first
    // From Tuesday 2 January of year 1, a business day, two million forward and back again.
    const std::optional<CivilDate> far = AddBusinessDays({1, 1, 2}, 2'000'000, Saturdays::Rest);
    QVERIFY(far);
    QCOMPARE(BusinessDaysBetween({1, 1, 2}, *far, Saturdays::Rest), 2'000'000L);
    QCOMPARE(AddBusinessDays(*far, -2'000'000, Saturdays::Rest), std::optional<CivilDate>(CivilDate{1, 1, 2}));
    QCOMPARE(AddBusinessDays(*far, -2'000'001, Saturdays::Rest), std::nullopt);  // 1 January is Año Nuevo
}

void TestDays::longWeekends_data()
{
    QTest::addColumn<QDate>("holiday");
    QTest::addColumn<QString>("weekend");  // empty: none
    QTest::newRow("Monday holiday") << QDate(2026, 7, 13) << "sábado 11 a lunes 13 de julio";
    QTest::newRow("Holy Thursday and Friday") << QDate(2026, 4, 3) << "jueves 2 a domingo 5 de abril";
    QTest::newRow("Friday Christmas") << QDate(2026, 12, 25) << "viernes 25 a domingo 27 de diciembre";
    QTest::newRow("Tuesday") << QDate(2026, 12, 8) << "";
    QTest::newRow("Saturday") << QDate(2027, 12, 25) << "";
    QTest::newRow("across months") << QDate(2025, 6, 2) << "sábado 31 de mayo a lunes 2 de junio";
    QTest::newRow("across years") << QDate(2029, 1, 1)
                                   << "sábado 30 de diciembre de 2028 a lunes 1 de enero de 2029";
}

void TestDays::longWeekends()
{
    QFETCH(QDate, holiday);
    QFETCH(QString, weekend);
    const std::optional<LongWeekend> w = LongWeekendOf({holiday.year(), holiday.month(), holiday.day()});
    QCOMPARE(w ? QString::fromStdString(LongWeekendText(*w)) : QString(), weekend);
}

void TestDays::spanishTexts()
{
    QCOMPARE(LongDate({2026, 7, 13}), std::string("lunes 13 de julio de 2026"));
    QCOMPARE(LongDate({2026, 12, 16}), std::string("miércoles 16 de diciembre de 2026"));
    QCOMPARE(IsoDate({1, 2, 3}), std::string("0001-02-03"));
    const HolidayTable table = BuildHolidayTable(2026);
    for (const Holiday& h : table)
        if (h.name == "Virgen de Chiquinquirá")
            QCOMPARE(MovedFromText(2026, h), std::string("trasladado del jueves 9 de julio"));
}

void TestDays::nextHoliday()
{
    const auto next = NextHolidayAfter({2026, 12, 15});
    QVERIFY(next);
    QCOMPARE(*next, (CivilDate{2026, 12, 25}));
    QCOMPARE(HolidaysOn(*next)[0].name, std::string_view("Navidad"));
    QCOMPARE(*NextHolidayAfter({2026, 12, 25}), (CivilDate{2027, 1, 1}));
    QCOMPARE(NextHolidayAfter({9999, 12, 25}), std::nullopt);
}

// Saturdays, Sundays and holidays (each date once) of random spans, both ways, against a walk;
// the first span holds 1 January 1970, day number 0.
void TestDays::dayKindsAgreeWithADayByDayCount()
{
    std::mt19937 random(TestSeed("dayKindsAgreeWithADayByDayCount", 20261217));
    std::uniform_int_distribution<long> day(DayNumber({1900, 1, 1}), DayNumber({2100, 12, 31})), span(0, 900);
    for (int i = 0; i < 200; ++i) {
        const long a = i == 0 ? -1 : day(random), b = i == 0 ? 1 : a + span(random);
        long saturdays = 0, sundays = 0, holidays = 0, onSunday = 0, onSaturday = 0;
        for (sys_days d = Chrono(DateOfDayNumber(a)) + days{1}; d <= Chrono(DateOfDayNumber(b)); d += days{1}) {
            const unsigned w = weekday(d).c_encoding();
            const bool holiday = OnHolidayTable(d);
            saturdays += w == 6;
            sundays += w == 0;
            holidays += holiday;
            onSunday += holiday && w == 0;
            onSaturday += holiday && w == 6;
        }
        for (const bool backwards : {false, true}) {
            const CivilDate from = DateOfDayNumber(backwards ? b : a), to = DateOfDayNumber(backwards ? a : b);
            const DayKinds kinds = WorkingDaysBetween(from, to, Saturdays::Rest, {}, CourtsClosed::No, KindsOfDay::Yes).kinds;
            QCOMPARE(kinds.saturdays, saturdays);
            QCOMPARE(kinds.sundays, sundays);
            QCOMPARE(kinds.holidays, holidays);
            QCOMPARE(kinds.holidaysOnSunday, onSunday);
            QCOMPARE(kinds.holidaysOnSaturday, onSaturday);
        }
    }
}

void TestDays::reminders_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("summary");  // empty: nothing due
    QTest::addColumn<QString>("body");
    QTest::newRow("Friday before a Monday holiday") << QDate(2026, 7, 10) << "Puente festivo: sábado 11 a lunes 13 de julio"
        << "Lunes 13 de julio: Virgen de Chiquinquirá (trasladado del jueves 9)";
    QTest::newRow("missed Friday, Sunday run") << QDate(2026, 7, 12) << "Puente festivo: sábado 11 a lunes 13 de julio"
        << "Lunes 13 de julio: Virgen de Chiquinquirá (trasladado del jueves 9)";
    QTest::newRow("the holiday itself") << QDate(2026, 7, 13) << "" << "";
    QTest::newRow("Thursday before") << QDate(2026, 7, 9) << "" << "";
    QTest::newRow("Monday before a Tuesday") << QDate(2026, 12, 7) << "Festivo: martes 8 de diciembre"
        << "Martes 8 de diciembre: Inmaculada Concepción";
    QTest::newRow("Holy Week") << QDate(2026, 4, 1) << "Puente festivo: jueves 2 a domingo 5 de abril"
        << "Jueves 2 de abril: Jueves Santo\nViernes 3 de abril: Viernes Santo";
    QTest::newRow("after Holy Thursday") << QDate(2026, 4, 2) << "" << "";
    QTest::newRow("two holidays on one day") << QDate(2025, 6, 27) << "Puente festivo: sábado 28 a lunes 30 de junio"
        << "Lunes 30 de junio: Sagrado Corazón (trasladado del viernes 27)\n"
           "Lunes 30 de junio: San Pedro y San Pablo (trasladado del domingo 29)";
    QTest::newRow("moved from another month") << QDate(2027, 7, 2) << "Puente festivo: sábado 3 a lunes 5 de julio"
        << "Lunes 5 de julio: San Pedro y San Pablo (trasladado del martes 29 de junio)";
    QTest::newRow("Saturday holiday") << QDate(2027, 12, 24) << "Festivo: sábado 25 de diciembre"
        << "Sábado 25 de diciembre: Navidad";
    QTest::newRow("across years") << QDate(2028, 12, 29)
        << "Puente festivo: sábado 30 de diciembre de 2028 a lunes 1 de enero de 2029" << "Lunes 1 de enero: Año Nuevo";
}

void TestDays::reminders()
{
    QFETCH(QDate, today);
    QFETCH(QString, summary);
    QFETCH(QString, body);
    const std::optional<RestPeriod> rest = RestToRemindOf({today.year(), today.month(), today.day()});
    const RestReminder text = rest ? RestReminderText(*rest) : RestReminder{};
    QCOMPARE(QString::fromStdString(text.summary), summary);
    QCOMPARE(QString::fromStdString(text.body), body);
}

// The oracle: each working day followed by a run of days off with a holiday in it starts that
// run's reminder, which stays due until the day before the run's first holiday.
void TestDays::remindersAgreeWithAWalkOverTheDays()
{
    const auto dayOff = [](sys_days d) { return !CountsInTerm(d, Saturdays::Rest) || weekday(d) == Saturday; };
    const auto isHoliday = [](sys_days d) { return !CountsInTerm(d, Saturdays::Work) && weekday(d) != Sunday; };
    std::optional<CivilDate> due;  // the first holiday of the rest being reminded of
    for (sys_days d = 1990y / January / 1d; d <= 2110y / December / 31d; d += days{1}) {
        if (!dayOff(d) && dayOff(d + days{1})) {
            due.reset();
            for (sys_days e = d + days{1}; dayOff(e) && !due; e += days{1})
                if (isHoliday(e) || (weekday(e) == Sunday && IsHoliday(Civil(e))))
                    due = Civil(e);
        }
        if (due && Civil(d) >= *due)
            due.reset();
        const std::optional<RestPeriod> rest = RestToRemindOf(Civil(d));
        const std::optional<CivilDate> got = rest ? std::optional(FirstHolidayOf(*rest)) : std::nullopt;
        if (got != due)
            QFAIL(qPrintable(Text(Civil(d)) + ": " + (got ? Text(*got) : "-") + " != " + (due ? Text(*due) : "-")));
    }
}

QTEST_APPLESS_MAIN(TestDays)
#include "tst_days.moc"
