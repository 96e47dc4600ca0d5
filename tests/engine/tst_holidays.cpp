// Tests of the holiday engine: calendar arithmetic against std::chrono, the holiday table by year.
#include "Holidays.h"

#include <QtTest>

#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Anchors checked at compile time.
static_assert(IsLeapYear(2000) && !IsLeapYear(1900) && IsLeapYear(1996) && !IsLeapYear(2100));
static_assert(WeekdayNumber({1901, 1, 1}) == 2);
static_assert(EasterDayNumber(1998) == DaysBeforeMonth[4] + 12);  // 12 April
static_assert(DaysBeforeMonth[3] + 22 == 81 && DaysBeforeMonth[3] + 31 == 90);
static_assert(CharCount(HolidayRules[11].name) == HolidayNameCapacity);  // Independencia de Cartagena
static_assert(HolidayCountOf(2025) == 18 && HolidayCountOf(2026) == 19);
static_assert(CharCount("Año Nuevo") == 9 && std::string_view("Año Nuevo").size() == 10);

struct Row {
    int month, day;
    std::string name;
    bool operator==(const Row&) const = default;
};

std::vector<Row> TableOf(std::uint16_t year)
{
    std::vector<Row> rows;
    for (const Holiday& h : BuildHolidayTable(year))
        rows.push_back({h.month, h.day, std::string(h.name)});
    return rows;
}

// The holiday of that name in a year's table, or nullptr.
const Holiday* Find(const HolidayTable& table, std::string_view name)
{
    for (const Holiday& h : table)
        if (h.name == name)
            return &h;
    return nullptr;
}

// Position of a holiday in the year's table, or -1.
int IndexOf(const std::vector<Row>& rows, const std::string& name)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const HolidayRule& RuleOf(std::string_view name)
{
    for (const HolidayRule& rule : HolidayRules)
        if (rule.name == name)
            return rule;
    throw std::logic_error("no such rule");
}

// Independent Easter: the anonymous Gregorian algorithm (Meeus/Jones/Butcher). Month, day.
std::pair<int, int> MeeusEaster(int y)
{
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25;
    const int g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    return {(h + l - 7 * m + 114) / 31, (h + l - 7 * m + 114) % 31 + 1};
}

// Independent weekday (0 Sunday) from std::chrono; the Gregorian week cycle repeats every
// 400 years, which brings years beyond chrono's range back into it.
int ChronoWeekday(int y, int m, int d)
{
    while (y > 9999)
        y -= 400;
    using namespace std::chrono;
    return static_cast<int>(weekday(sys_days(year(y) / month(m) / day(d))).c_encoding());
}

// A year's holidays placed and sorted as the rules say, written here: each rule's own date (fixed,
// or days after Easter Sunday), moved from 1986 on to the first Monday from it where the rule says
// so, then sorted by date with the exchange sort, whose exchanges decide the order of a shared date.
struct Placed {
    int month, day, unmovedMonth, unmovedDay;
    std::string_view name;
};

std::vector<Placed> PlacedByTheRules(int y)
{
    using namespace std::chrono;
    const int cycle = y > 9999 ? (y - 9999 + 399) / 400 * 400 : 0;  // chrono's years; the calendar repeats
    std::vector<Placed> rows;
    for (const HolidayRule& rule : HolidayRules) {
        if (rule.firstYear > y)
            continue;
        int month = rule.date.month, day = rule.date.day;
        if (month == 0) {  // a common-year day number after Easter, counted through the months
            day = EasterDayNumber(std::uint16_t(y)) + rule.date.day;
            for (month = 1; day > DaysInMonth[std::size_t(month)]; ++month)
                day -= DaysInMonth[std::size_t(month)];
        }
        sys_days kept = sys_days(year(y - cycle) / std::chrono::month(unsigned(month)) / std::chrono::day(unsigned(day)));
        if (y >= MondayRuleFirstYear && rule.monday == MondayRule::ToMonday)
            kept += days((8 - ChronoWeekday(y, month, day)) % 7);
        const year_month_day ymd{kept};
        rows.push_back({int(unsigned(ymd.month())), int(unsigned(ymd.day())), month, day, rule.name});
    }
    const auto key = [](const Placed& p) { return p.month * 100 + p.day; };
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (key(rows[i]) > key(rows[j]))
                std::swap(rows[i], rows[j]);
    return rows;
}

}  // namespace

class TestHolidays : public QObject {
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
    void unmovedDates_data();
    void unmovedDates();
    void invariantsEveryYear();
    void tableIsTheExchangeSortEveryYear();
};

void TestHolidays::leapYears_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("leap");
    for (auto [y, leap] : {std::pair{1900, false}, {1996, true}, {2000, true}, {2100, false},
                           {2004, true}, {2023, false}, {0, true}, {65535, false}, {65200, true}})
        QTest::addRow("%d", y) << y << leap;
}

void TestHolidays::leapYears()
{
    QFETCH(int, year);
    QFETCH(bool, leap);
    QCOMPARE(IsLeapYear(static_cast<std::uint16_t>(year)), leap);
}

void TestHolidays::weekdayCases_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("weekday");
    struct C { int y, m, d, w; };
    for (C c : {C{1901, 1, 1, 2}, C{1998, 4, 9, 4}, C{2000, 2, 29, 2}, C{2000, 3, 1, 3},
                C{1900, 12, 2, 0}, C{1900, 12, 31, 1}, C{2099, 12, 31, 4}, C{2100, 3, 1, 1},
                C{1896, 3, 1, 0}, C{1901, 2, 28, 4}, C{1904, 3, 1, 2}})
        QTest::addRow("%04d-%02d-%02d", c.y, c.m, c.d) << c.y << c.m << c.d << c.w;
}

void TestHolidays::weekdayCases()
{
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(int, weekday);
    const CivilDate date{std::uint16_t(y), std::uint16_t(m), std::uint16_t(d)};
    QCOMPARE(int(WeekdayNumber(date)), weekday);
}

void TestHolidays::weekdayAgreesWithChronoEveryDay()
{
    using namespace std::chrono;
    const sys_days last = 9999y / December / 31d;
    for (sys_days day = 1896y / March / 1d; day <= last; day += days{1}) {
        const year_month_day ymd{day};
        const CivilDate date{std::uint16_t(int(ymd.year())), std::uint16_t(unsigned(ymd.month())),
                              std::uint16_t(unsigned(ymd.day()))};
        const int expected = int(weekday(day).c_encoding());
        if (WeekdayNumber(date) != expected)
            QFAIL(qPrintable(QStringLiteral("%1-%2-%3: %4, chrono says %5")
                                 .arg(date.year).arg(date.month).arg(date.day)
                                 .arg(WeekdayNumber(date)).arg(expected)));
    }
}

void TestHolidays::weekdaySampledUpTo65535()
{
    for (int y = 10000; y <= 65535; y += 7) {
        for (int m = 1; m <= 12; ++m) {
            for (int d : {1, 15, int(DaysInMonth[m]) + (m == 2 && IsLeapYear(std::uint16_t(y)))}) {
                const CivilDate date{std::uint16_t(y), std::uint16_t(m), std::uint16_t(d)};
                if (WeekdayNumber(date) != ChronoWeekday(y, m, d))
                    QFAIL(qPrintable(QStringLiteral("%1-%2-%3").arg(y).arg(m).arg(d)));
            }
        }
    }
}

void TestHolidays::table1998()
{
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
void TestHolidays::holidayDates_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    struct C { int y; const char* name; int m, d; };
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
    for (const C& c : cases)
        QTest::addRow("%d %s", c.y, c.name) << c.y << QString::fromUtf8(c.name) << c.m << c.d;
}

void TestHolidays::holidayDates()
{
    QFETCH(int, year);
    QFETCH(QString, name);
    QFETCH(int, month);
    QFETCH(int, day);
    const std::vector<Row> rows = TableOf(std::uint16_t(year));
    const int i = IndexOf(rows, name.toStdString());
    QVERIFY2(i >= 0, "holiday missing");
    QCOMPARE(rows[i].month, month);
    QCOMPARE(rows[i].day, day);
}

// Rows that share a date: the exchange sort decides their order.
void TestHolidays::sameDayOrder_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("1818") << 1818 << "San Jose" << "Jueves Santo";
    QTest::newRow("1913") << 1913 << "Ascención del Señor" << "Dia del Trabajo";
    QTest::newRow("2000") << 2000 << "Sagrado Corazón" << "San Pedro y San Pablo";
    QTest::newRow("2011") << 2011 << "Sagrado Corazón" << "San Pedro y San Pablo";
    QTest::newRow("2038") << 2038 << "Sagrado Corazón" << "San Pedro y San Pablo";
}

void TestHolidays::sameDayOrder()
{
    QFETCH(int, year);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const std::vector<Row> rows = TableOf(std::uint16_t(year));
    const int a = IndexOf(rows, first.toStdString()), b = IndexOf(rows, second.toStdString());
    QVERIFY(a >= 0 && b >= 0);
    QCOMPARE(rows[a].month * 100 + rows[a].day, rows[b].month * 100 + rows[b].day);
    QCOMPARE(b, a + 1);
    if (year == 1818) {
        const std::vector<Row> head{{1, 1, "Año Nuevo"}, {1, 6, "Reyes Magos"}, {3, 19, "San Jose"},
                                    {3, 19, "Jueves Santo"}, {3, 20, "Viernes Santo"}};
        QCOMPARE(std::vector<Row>(rows.begin(), rows.begin() + 5), head);
    }
}

// Gauss's formula against an independent algorithm over its Gregorian range.
void TestHolidays::easterAgreesWithMeeus()
{
    for (int y = 1583; y <= 4199; ++y) {
        const auto [m, d] = MeeusEaster(y);
        const std::vector<Row> rows = TableOf(std::uint16_t(y));
        const Row& friday = rows[IndexOf(rows, "Viernes Santo")];
        const int easter = DaysBeforeMonth[friday.month] + friday.day + 2;
        if (easter != DaysBeforeMonth[m] + d)
            QFAIL(qPrintable(QStringLiteral("Easter %1: %2-%3 expected").arg(y).arg(m).arg(d)));
    }
}

void TestHolidays::chiquinquira_data()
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
    QTest::newRow("65535") << 65535 << 7 << 9 + (8 - ChronoWeekday(65535, 7, 9)) % 7;
}

void TestHolidays::chiquinquira()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    const HolidayTable table = BuildHolidayTable(std::uint16_t(year));
    const Holiday* h = Find(table, "Virgen de Chiquinquirá");
    QCOMPARE(table.count, month ? 19 : 18);
    if (!month) {
        QVERIFY(!h);
        return;
    }
    QVERIFY(h);
    QCOMPARE(int(h->month), month);
    QCOMPARE(int(h->day), day);
    QCOMPARE(int(WeekdayNumber({std::uint16_t(year), std::uint16_t(month), std::uint16_t(day)})), 1);
}

// The date a holiday had before the Monday rule moved it, and whether it moved.
void TestHolidays::unmovedDates_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("kept");
    QTest::addColumn<QDate>("unmoved");
    struct C { int y; const char* name; int m, d, um, ud; };
    const C cases[] = {
        {2026, "Virgen de Chiquinquirá", 7, 13, 7, 9},   // a Thursday
        {2026, "Reyes Magos", 1, 12, 1, 6},              // a Tuesday
        {2026, "Sagrado Corazón", 6, 15, 6, 12},         // Easter + 68, a Friday
        {2000, "Sagrado Corazón", 7, 3, 6, 30},          // across a 30-day month's end
        {1998, "Todos los Santos", 11, 2, 11, 1},        // a Sunday: one day on
        {1998, "San Pedro y San Pablo", 6, 29, 6, 29},   // already a Monday
        {1985, "San Jose", 3, 19, 3, 19},                // before the Monday rule
        {2026, "Jueves Santo", 4, 2, 4, 2},              // never moves
    };
    for (const C& c : cases)
        QTest::addRow("%d %s", c.y, c.name) << c.y << QString::fromUtf8(c.name) << QDate(c.y, c.m, c.d)
                                            << QDate(c.y, c.um, c.ud);
}

void TestHolidays::unmovedDates()
{
    QFETCH(int, year);
    QFETCH(QString, name);
    QFETCH(QDate, kept);
    QFETCH(QDate, unmoved);
    const HolidayTable table = BuildHolidayTable(std::uint16_t(year));
    const std::string utf8 = name.toStdString();
    const Holiday* h = Find(table, utf8);
    QVERIFY(h);
    QCOMPARE(QDate(year, h->month, h->day), kept);
    QCOMPARE(QDate(year, h->unmovedMonth, h->unmovedDay), unmoved);
    QCOMPARE(h->moved(), kept != unmoved);
}

void TestHolidays::invariantsEveryYear()
{
    for (int y = 0; y <= 65535; ++y) {
        const auto year = std::uint16_t(y);
        const HolidayTable table = BuildHolidayTable(year);
        const QString at = QStringLiteral("year %1").arg(y);
        QVERIFY2(table.count == (y >= 2026 ? 19 : 18), qPrintable(at));
        std::set<std::string_view> names;
        int previous = 0;
        for (const Holiday& e : table) {
            const int length = DaysInMonth[e.month] + (e.month == 2 && IsLeapYear(year));
            QVERIFY2(e.month >= 1 && e.month <= 12 && e.day >= 1 && e.day <= length, qPrintable(at));
            const int key = DaysBeforeMonth[e.month] + e.day;
            QVERIFY2(key >= previous, qPrintable(at));
            previous = key;
            names.insert(e.name);
            // From 1986 every holiday under the Monday rule is kept on the first Monday from its
            // own date on; nothing else ever moves.
            const int unmovedKey = DaysBeforeMonth[e.unmovedMonth] + e.unmovedDay;
            if (y >= MondayRuleFirstYear && RuleOf(e.name).monday == MondayRule::ToMonday) {
                QVERIFY2(key >= unmovedKey && key - unmovedKey < 7, qPrintable(at));
                QVERIFY2(WeekdayNumber({year, e.month, e.day}) == 1, qPrintable(at));
            } else {
                QVERIFY2(!e.moved(), qPrintable(at));
            }
        }
        QVERIFY2(int(names.size()) == table.count, qPrintable(at));
    }
}

// The table sorts through a bitmap of the days where no two holidays share one; every year against
// the rules placed and exchange-sorted by the test itself.
void TestHolidays::tableIsTheExchangeSortEveryYear()
{
    for (int y = 0; y <= 65535; ++y) {
        const std::vector<Placed> expected = PlacedByTheRules(y);
        const HolidayTable table = BuildHolidayTable(std::uint16_t(y));
        QVERIFY(table.count == int(expected.size()));
        for (int r = 0; r < table.count; ++r) {
            const Holiday& a = table[r];
            const Placed& b = expected[std::size_t(r)];
            if (a.month != b.month || a.day != b.day || a.name != b.name || a.unmovedMonth != b.unmovedMonth ||
                a.unmovedDay != b.unmovedDay)
                QFAIL(qPrintable(QStringLiteral("year %1, row %2").arg(y).arg(r)));
        }
    }
}

QTEST_APPLESS_MAIN(TestHolidays)
#include "tst_holidays.moc"
