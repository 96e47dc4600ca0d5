// Tests of the holiday engine: calendar arithmetic against std::chrono, the holiday table by year.
#include "Unit2.h"

#include <QtTest>

#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace {

// Anchors checked at compile time.
static_assert(IsLeapYear(2000) && !IsLeapYear(1900) && IsLeapYear(1996) && !IsLeapYear(2100));
// Weekdays run from 0 for Sunday, the numbering of std::chrono's c_encoding, so 2 is a Tuesday.
static_assert(WeekdayNumber({1901, 1, 1}) == 2);
static_assert(EasterDayNumber(1998) == DaysBeforeMonth[4] + 12);  // 12 April
// The table holds the days of a common year before each month and is indexed from 1. March follows
// 59 days, so 22 March, the earliest Easter, is day 81 and 31 March is day 90.
static_assert(DaysBeforeMonth[3] + 22 == 81 && DaysBeforeMonth[3] + 31 == 90);
// The name has 26 characters and fills the capacity exactly, so a longer one needs a larger
// HolidayNameCapacity. The index is a place in HolidayNames, not in the sorted table, where this
// holiday is row 16 in 1998.
static_assert(CharCount(HolidayNames[12]) == HolidayNameCapacity);  // Independencia de Cartagena
// CharCount counts characters, not bytes: ñ takes two bytes in UTF-8, hence 9 against 10. The
// build stops here if the literals are not kept in UTF-8.
static_assert(CharCount("Año Nuevo") == 9 && std::string_view("Año Nuevo").size() == 10);

struct Row {
    int month, day;
    std::string name;
    // Memberwise equality lets QCOMPARE check whole vectors of rows, their length and order
    // included.
    bool operator==(const Row&) const = default;
};

// BuildHolidayTable fills the shared HolidayTable and HolidayCount, so the rows are copied out,
// names included, and a later build cannot change them. The table starts at row 1, the returned
// vector at 0.
std::vector<Row> TableOf(std::uint16_t year)
{
    BuildHolidayTable(year);
    std::vector<Row> rows;
    for (int r = 1; r <= HolidayCount; ++r)
        rows.push_back({HolidayTable[r].Month, HolidayTable[r].Day, std::string(HolidayTable[r].Name)});
    return rows;
}

// Position of a holiday in the year's table, or -1.
int IndexOf(const std::vector<Row>& rows, const std::string& name)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// Independent Easter: the anonymous Gregorian algorithm (Meeus/Jones/Butcher). Month, day.
std::pair<int, int> MeeusEaster(int y)
{
    // For 1998: a 3, b 19, c 98, d 4, e 3, f 1, g 6, h 21, i 24, k 2, l 0, m 0. The sum 21 + 0 +
    // 114 = 135 then gives month 135 / 31 = 4 and day 135 % 31 + 1 = 12, the Easter asserted
    // above. The integer divisions must truncate.
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25;
    const int g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    return {(h + l - 7 * m + 114) / 31, (h + l - 7 * m + 114) % 31 + 1};
}

// Independent weekday (0 Sunday) from std::chrono; the Gregorian week cycle repeats every
// 400 years, which brings years beyond chrono's range back into it.
int ChronoWeekday(int y, int m, int d)
{
    // 400 years hold 146097 days, exactly 20871 weeks, and keep the leap years in place. The year
    // 65535 becomes 9935.
    while (y > 9999)
        y -= 400;
    using namespace std::chrono;
    return static_cast<int>(weekday(sys_days(year(y) / month(m) / day(d))).c_encoding());
}

}  // namespace

// QtTest runs the private slots in the order declared and feeds a test from the slot of the same
// name ending in _data, so such a pair must be renamed together. Tests that read the shared
// holiday table build it themselves first and rely on no earlier test.
class TestUnit2 : public QObject {
    Q_OBJECT
private slots:
    void leapYears_data();
    void leapYears();
    void weekdayCases_data();
    void weekdayCases();
    void weekdayAgreesWithChronoEveryDay();
    void weekdaySampledUpTo65535();
    void table1998();
    void holidayDates_data();
    void holidayDates();
    void sameDayOrder_data();
    void sameDayOrder();
    void easterAgreesWithMeeus();
    void chiquinquira_data();
    void chiquinquira();
    void invariantsEveryYear();
    void tableIsTheExchangeSortEveryYear();
    void namesAndLines();
};

void TestUnit2::leapYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("leap");
    // The first pair spells out the type that the other braces take. Years 0 and 65200 divide by
    // 400, and 65535 is the largest year a std::uint16_t holds.
    for (auto [y, leap] : {std::pair{1900, false}, {1996, true}, {2000, true}, {2100, false},
                           {2004, true}, {2023, false}, {0, true}, {65535, false}, {65200, true}})
        QTest::addRow("%d", y) << y << leap;
}

void TestUnit2::leapYears()
{
    QFETCH(int, year);
    QFETCH(bool, leap);
    QCOMPARE(IsLeapYear(static_cast<std::uint16_t>(year)), leap);
}

void TestUnit2::weekdayCases_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("weekday");
    struct C { int y, m, d, w; };
    // Several dates sit on either side of a century's missing leap day. From Thursday 31 December
    // 2099 to 1 March 2100 there are 31 + 28 + 1 = 60 days, four more than whole weeks, which
    // gives Monday; counting a 29 February would give Tuesday.
    for (C c : {C{1901, 1, 1, 2}, C{1998, 4, 9, 4}, C{2000, 2, 29, 2}, C{2000, 3, 1, 3},
                C{1900, 12, 2, 0}, C{1900, 12, 31, 1}, C{2099, 12, 31, 4}, C{2100, 3, 1, 1},
                C{1896, 3, 1, 0}, C{1901, 2, 28, 4}, C{1904, 3, 1, 2}})
        QTest::addRow("%04d-%02d-%02d", c.y, c.m, c.d) << c.y << c.m << c.d << c.w;
}

void TestUnit2::weekdayCases()
{
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(int, weekday);
    const DateRecord date{std::uint16_t(y), std::uint16_t(m), std::uint16_t(d)};
    QCOMPARE(int(WeekdayNumber(date)), weekday);
}

void TestUnit2::weekdayAgreesWithChronoEveryDay()
{
    using namespace std::chrono;
    const sys_days last = 9999y / December / 31d;
    // Close to three million days are checked, so the loop compares with a plain if and formats a
    // message just for the first mismatch, where QFAIL leaves the test.
    for (sys_days day = 1896y / March / 1d; day <= last; day += days{1}) {
        const year_month_day ymd{day};
        const DateRecord date{std::uint16_t(int(ymd.year())), std::uint16_t(unsigned(ymd.month())),
                              std::uint16_t(unsigned(ymd.day()))};
        const int expected = int(weekday(day).c_encoding());
        if (WeekdayNumber(date) != expected)
            QFAIL(qPrintable(QStringLiteral("%1-%2-%3: %4, chrono says %5")
                                 .arg(date.Year).arg(date.Month).arg(date.Day)
                                 .arg(WeekdayNumber(date)).arg(expected)));
    }
}

void TestUnit2::weekdaySampledUpTo65535()
{
    // 7 shares no factor with 400, so the sampled years still reach each position of the 400-year
    // cycle, leap years and centuries among them.
    for (int y = 10000; y <= 65535; y += 7) {
        for (int m = 1; m <= 12; ++m) {
            // The last day of the month is the third sample. DaysInMonth gives February 28 days,
            // so a leap year adds the one that its condition yields.
            for (int d : {1, 15, int(DaysInMonth[m]) + (m == 2 && IsLeapYear(std::uint16_t(y)))}) {
                const DateRecord date{std::uint16_t(y), std::uint16_t(m), std::uint16_t(d)};
                if (WeekdayNumber(date) != ChronoWeekday(y, m, d))
                    QFAIL(qPrintable(QStringLiteral("%1-%2-%3").arg(y).arg(m).arg(d)));
            }
        }
    }
}

void TestUnit2::table1998()
{
    // Easter is day 102 in 1998, and three rows follow from it: 102 + 43 = 145 is 25 May, 102 + 64
    // = 166 is 15 June and 102 + 71 = 173 is 22 June. Reyes Magos moves from Tuesday 6 January to
    // Monday 12, while San Pedro y San Pablo already falls on a Monday and stays.
    const std::vector<Row> expected{
        {1, 1, "Año Nuevo"},           {1, 12, "Reyes Magos"},
        {3, 23, "San Jose"},           {4, 9, "Jueves Santo"},
        {4, 10, "Viernes Santo"},      {5, 1, "Dia del Trabajo"},
        {5, 25, "Ascención del Señor"}, {6, 15, "Corpus Christi"},
        {6, 22, "Sagrado Corazón"},    {6, 29, "San Pedro y San Pablo"},
        {7, 20, "Independencia Nacional"}, {8, 7, "Batalla de Boyaca"},
        {8, 17, "Asunción"},           {10, 12, "Dia de la Raza"},
        {11, 2, "Todos los Santos"},   {11, 16, "Independencia de Cartagena"},
        {12, 8, "Inmaculada Concepción"}, {12, 25, "Navidad"},
    };
    QCOMPARE(TableOf(1998), expected);
}

// One holiday's date in a year: Monday moves, Easter corrections, month ends.
void TestUnit2::holidayDates_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    struct C { int y; const char* name; int m, d; };
    // In the rows marked with d and e, Gauss's formula counts Easter from March as 22 + d + e. For
    // 1954 that is 56, or 25 April, and since c = 1954 % 19 = 16 is above 10 it goes back a week
    // to 18 April, so the Friday is the 16th. In 1886 c is 5, the 25th stands and the Friday is
    // the 23rd.
    const C cases[] = {
        {1985, "San Jose", 3, 19},            {1985, "Ascención del Señor", 5, 16},  // no moves
        {1985, "Viernes Santo", 4, 5},
        {1986, "San Jose", 3, 24},            {1986, "Reyes Magos", 1, 6},  // first moves
        {1986, "Todos los Santos", 11, 3},    {1986, "Independencia de Cartagena", 11, 17},
        {1994, "Jueves Santo", 3, 31},        {1994, "Viernes Santo", 4, 1},
        {2000, "Sagrado Corazón", 7, 3},      {2000, "San Pedro y San Pablo", 7, 3},
        {2000, "Viernes Santo", 4, 21},       // Easter 23 April in a leap year
        {2011, "Sagrado Corazón", 7, 4},      {2011, "San Pedro y San Pablo", 7, 4},
        {2038, "Viernes Santo", 4, 23},       {2038, "Sagrado Corazón", 7, 5},
        {2038, "San Pedro y San Pablo", 7, 5},
        {1954, "Viernes Santo", 4, 16},       {2049, "Viernes Santo", 4, 16},  // d 28, e 6, c 16
        {1981, "Viernes Santo", 4, 17},       {2076, "Viernes Santo", 4, 17},  // d 29, e 6
        {1886, "Viernes Santo", 4, 23},       // d 28, e 6, c 5: no correction
        {1913, "Ascención del Señor", 5, 1},  {1913, "Viernes Santo", 3, 21},
        {1900, "Viernes Santo", 4, 13},       {1900, "Todos los Santos", 11, 1},  // no moves
        {1818, "Jueves Santo", 3, 19},        {1818, "Viernes Santo", 3, 20},
        {4200, "Viernes Santo", 4, 11},       // Easter 13 April by the formula
        {2026, "Reyes Magos", 1, 12},         {2025, "Sagrado Corazón", 6, 30},
        {2025, "San Pedro y San Pablo", 6, 30},
    };
    // Year and name together label the row, since several holidays are checked in the same year.
    for (const C& c : cases)
        QTest::addRow("%d %s", c.y, c.name) << c.y << QString::fromUtf8(c.name) << c.m << c.d;
}

void TestUnit2::holidayDates()
{
    QFETCH(int, year);
    QFETCH(QString, name);
    QFETCH(int, month);
    QFETCH(int, day);
    const std::vector<Row> rows = TableOf(std::uint16_t(year));
    const int i = IndexOf(rows, name.toStdString());
    // Stops the test here, because an index of -1 must not reach rows below.
    QVERIFY2(i >= 0, "holiday missing");
    QCOMPARE(rows[i].month, month);
    QCOMPARE(rows[i].day, day);
}

// Rows that share a date: the exchange sort decides their order.
void TestUnit2::sameDayOrder_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("1818") << 1818 << "San Jose" << "Jueves Santo";
    // Easter fell on 23 March in 1913 and the Ascension is still 39 days later, not moved to
    // Monday: 82 + 39 = 121, which is 1 May.
    QTest::newRow("1913") << 1913 << "Ascención del Señor" << "Dia del Trabajo";
    QTest::newRow("2000") << 2000 << "Sagrado Corazón" << "San Pedro y San Pablo";
    QTest::newRow("2011") << 2011 << "Sagrado Corazón" << "San Pedro y San Pablo";
    QTest::newRow("2038") << 2038 << "Sagrado Corazón" << "San Pedro y San Pablo";
}

void TestUnit2::sameDayOrder()
{
    QFETCH(int, year);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const std::vector<Row> rows = TableOf(std::uint16_t(year));
    const int a = IndexOf(rows, first.toStdString()), b = IndexOf(rows, second.toStdString());
    QVERIFY(a >= 0 && b >= 0);
    // Month and day packed into one number, 703 for 3 July, make a single comparison of the two
    // dates.
    QCOMPARE(rows[a].month * 100 + rows[a].day, rows[b].month * 100 + rows[b].day);
    // Asks for neighbours in this very order, so a sort that treats equal dates differently fails
    // here even though the dates are right.
    QCOMPARE(b, a + 1);
    if (year == 1818) {
        const std::vector<Row> head{{1, 1, "Año Nuevo"}, {1, 6, "Reyes Magos"}, {3, 19, "San Jose"},
                                    {3, 19, "Jueves Santo"}, {3, 20, "Viernes Santo"}};
        QCOMPARE(std::vector<Row>(rows.begin(), rows.begin() + 5), head);
    }
}

// Gauss's formula against an independent algorithm over its Gregorian range.
void TestUnit2::easterAgreesWithMeeus()
{
    // 1583 is the first full year of the Gregorian calendar. The range ends before 4200, where
    // MeeusEaster gives 20 April and the row in holidayDates expects the formula's 13 April.
    for (int y = 1583; y <= 4199; ++y) {
        const auto [m, d] = MeeusEaster(y);
        const std::vector<Row> rows = TableOf(std::uint16_t(y));
        const Row& friday = rows[IndexOf(rows, "Viernes Santo")];
        // Easter is two days after the Friday, and day numbers carry it across a month end: 30
        // March gives 59 + 30 + 2 = 91, the same as 1 April, 90 + 1. Both sides use common-year
        // counts, so leap years need no correction.
        const int easter = DaysBeforeMonth[friday.month] + friday.day + 2;
        if (easter != DaysBeforeMonth[m] + d)
            QFAIL(qPrintable(QStringLiteral("Easter %1: %2-%3 expected").arg(y).arg(m).arg(d)));
    }
}

void TestUnit2::chiquinquira_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");  // 0: not a holiday that year
    QTest::addColumn<int>("day");
    QTest::newRow("2025") << 2025 << 0 << 0;
    QTest::newRow("1998") << 1998 << 0 << 0;
    QTest::newRow("2026") << 2026 << 7 << 13;
    QTest::newRow("2027") << 2027 << 7 << 12;
    QTest::newRow("2028") << 2028 << 7 << 10;
    QTest::newRow("2029 on a Monday") << 2029 << 7 << 9;
    // Moves 9 July to the Monday on or after it: a Monday (1) adds 7 % 7 = 0, a Sunday (0) adds 1
    // and a Thursday (4) adds 4, as in 2026.
    QTest::newRow("65535") << 65535 << 7 << 9 + (8 - ChronoWeekday(65535, 7, 9)) % 7;
}

void TestUnit2::chiquinquira()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    const std::vector<Row> rows = TableOf(std::uint16_t(year));
    const int i = IndexOf(rows, "Virgen de Chiquinquirá");
    QCOMPARE(int(rows.size()), month ? 19 : 18);
    // HolidayCount still belongs to this year, since nothing has built another table after
    // TableOf.
    QCOMPARE(HolidayCount, int(rows.size()));
    if (!month) {
        QCOMPARE(i, -1);
        return;
    }
    QVERIFY(i >= 0);
    QCOMPARE(rows[i].month, month);
    QCOMPARE(rows[i].day, day);
    QCOMPARE(int(WeekdayNumber({std::uint16_t(year), std::uint16_t(month), std::uint16_t(day)})), 1);
}

void TestUnit2::invariantsEveryYear()
{
    // The counter is an int because a std::uint16_t would wrap from 65535 to 0 and never end the
    // loop.
    for (int y = 0; y <= 65535; ++y) {
        const auto year = std::uint16_t(y);
        BuildHolidayTable(year);
        const QString at = QStringLiteral("year %1").arg(y);
        QVERIFY2(HolidayCount == (y >= 2026 ? 19 : 18), qPrintable(at));
        std::set<std::string_view> names;
        int previous = 0;
        for (int r = 1; r <= HolidayCount; ++r) {
            const HolidayEntry& e = HolidayTable[r];
            const int length = DaysInMonth[e.Month] + (e.Month == 2 && IsLeapYear(year));
            QVERIFY2(e.Month >= 1 && e.Month <= 12 && e.Day >= 1 && e.Day <= length, qPrintable(at));
            const int key = DaysBeforeMonth[e.Month] + e.Day;
            // Equal keys are allowed because two holidays can share a date, as on 3 July 2000.
            QVERIFY2(key >= previous, qPrintable(at));
            previous = key;
            names.insert(e.Name);
            // From 1986 on, a row whose DayOfYear is above 1 must fall on a Monday, the two days
            // before Easter excepted. Fixed holidays pass through the same filter: 1 May 1998 was
            // a Friday, so its row needs a DayOfYear of 1 or less.
            if (y > 1985 && e.Name != "Jueves Santo" && e.Name != "Viernes Santo" && e.DayOfYear > 1)
                QVERIFY2(WeekdayNumber({year, e.Month, e.Day}) == 1, qPrintable(at));  // moved
        }
        // With the count checked above, a set of the same size shows that no name appears twice.
        QVERIFY2(int(names.size()) == HolidayCount, qPrintable(at));
    }
}

// The table looks the sort's outcome up by the year's shape; run the sort itself for every year.
void TestUnit2::tableIsTheExchangeSortEveryYear()
{
    for (int y = 0; y <= 65535; ++y) {
        const YearShape shape = ShapeOf(std::uint16_t(y));
        HolidayRows expected{};
        PlaceHolidays(shape, expected);
        // The expected rows must come from this sort and not from a library one, because the order
        // of rows with equal dates depends on the algorithm.
        ExchangeSort(expected, shape.count, DateKey);
        BuildHolidayTable(std::uint16_t(y));
        for (int r = 1; r <= shape.count; ++r) {
            const HolidayEntry &a = HolidayTable[r], &b = expected[r];
            // Name and DayOfYear are compared too, since two swapped rows of the same date agree
            // in month and day.
            if (a.Month != b.Month || a.Day != b.Day || a.Name != b.Name || a.DayOfYear != b.DayOfYear)
                QFAIL(qPrintable(QStringLiteral("year %1, row %2").arg(y).arg(r)));
        }
    }
}

void TestUnit2::namesAndLines()
{
    // Capacities count characters and never split one.
    QCOMPARE(CutToChars("Año Nuevo", 2), std::string_view("Añ"));
    QCOMPARE(CutToChars("Año Nuevo", 100), std::string_view("Año Nuevo"));
    QCOMPARE(HolidayLine(1, 1, "Año Nuevo"), std::string("Enero 1 Año Nuevo"));
    QCOMPARE(HolidayLine(9, 30, "Independencia de Cartagena"),
             std::string("Septiembre 30 Independencia de Cartagena"));  // exactly 40
    // The prefix takes 14 characters and the name's first 26 reach 40, so the cut falls just
    // before the two-byte é and must leave no part of it.
    const std::string cut = HolidayLine(9, 30, "Independencia de Cartagenaé tail");
    QCOMPARE(CharCount(cut), HolidayLineCapacity);
    QCOMPARE(cut, std::string("Septiembre 30 Independencia de Cartagena"));
    QCOMPARE(HolidayLine(12, 8, "Inmaculada Concepción"), std::string("Diciembre 8 Inmaculada Concepción"));
    for (int r = 1; r <= MaxHolidayCount; ++r)
        QVERIFY(CharCount(HolidayNames[r]) <= HolidayNameCapacity);
}

// The class with Q_OBJECT lives in this source file, so the moc output has to be included after
// it.
QTEST_APPLESS_MAIN(TestUnit2)
#include "tst_unit2.moc"
