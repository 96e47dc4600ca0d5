// Holiday engine: the holiday rules of Colombia, Easter, and the yearly table of public holidays.
#pragma once

#include "Dates.h"
#include "Utf8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

// ---------------------------------------------------------------------------------------------
// Calendar arithmetic of the holiday table. Months are 1..12.

// The month and day of each common-year day number [1, 365]; entry 0 is unused.
struct MonthDay {
    std::uint8_t month, day;
};
inline constexpr std::array<MonthDay, 366> MonthDayOfDayNumber = [] {
    std::array<MonthDay, 366> table{};
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= DaysInMonth[std::size_t(month)]; ++day)
            table[std::size_t(DaysBeforeMonth[std::size_t(month)] + day)] = {std::uint8_t(month), std::uint8_t(day)};
    return table;
}();

// Common-year day number of Easter Sunday by Gauss's formula: [81, 115] (22 March is 81).
constexpr std::uint16_t EasterDayNumber(std::uint16_t year)
{
    // a, b, c: the year's place in the leap, week and lunar cycles; k, q, p: century
    // corrections; d: days from 21 March to the Paschal full moon; e: days from the day after
    // it on to Sunday.
    const int a = year % 4, b = year % 7, c = year % 19;
    const int k = year / 100, q = year / 400, p = year / 300;
    const int d = (k + 19 * c + 15 - q - p) % 30;     // [0, 29]
    int e = (k - q + 2 * a + 4 * b + 6 * d + 4) % 7;  // [0, 6]
    if ((d == 29 && e == 6) || (d == 28 && e == 6 && c > 10))
        e = -1;                                       // 19 or 18 April
    return static_cast<std::uint16_t>(d + e + 81);    // [81, 115]
}

// ---------------------------------------------------------------------------------------------
// The holiday rules, one row per holiday.

// Where a rule's date comes from: a fixed month and day, or days after Easter Sunday.
struct RuleDate {
    int month;  // 1..12; 0 for a date that hangs on Easter
    int day;    // the day of the month, or the days after Easter Sunday
};
constexpr RuleDate OnDate(int month, int day) { return {month, day}; }
constexpr RuleDate AfterEaster(int days) { return {0, days}; }

// Whether the Monday rule (from 1986 on) moves a holiday that is not on a Monday to the next one.
enum class MondayRule : bool { Stays, ToMonday };

struct HolidayRule {
    std::string_view name;    // UTF-8, at most HolidayNameCapacity characters
    RuleDate date;
    MondayRule monday;
    std::uint16_t firstYear;  // the first year that has the holiday
};

inline constexpr std::uint16_t MondayRuleFirstYear = 1986;
inline constexpr std::size_t HolidayNameCapacity = 26;  // characters

// Every computation starts from the rows in this order: the exchange sort of BuildHolidayTable
// begins with it, and it decides the order of holidays that share a date. Rows with a later first
// year stand last, so the holidays of any year are a leading part of the table.
inline constexpr std::array<HolidayRule, 19> HolidayRules{{
    //  name                          date               Monday rule             first year
    {"Jueves Santo",                  AfterEaster(-3),   MondayRule::Stays,      0},
    {"Viernes Santo",                 AfterEaster(-2),   MondayRule::Stays,      0},
    {"Ascención del Señor",           AfterEaster(39),   MondayRule::ToMonday,   0},
    {"Corpus Christi",                AfterEaster(60),   MondayRule::ToMonday,   0},
    {"Sagrado Corazón",               AfterEaster(68),   MondayRule::ToMonday,   0},
    {"Reyes Magos",                   OnDate(1, 6),      MondayRule::ToMonday,   0},
    {"San Jose",                      OnDate(3, 19),     MondayRule::ToMonday,   0},
    {"San Pedro y San Pablo",         OnDate(6, 29),     MondayRule::ToMonday,   0},
    {"Asunción",                      OnDate(8, 15),     MondayRule::ToMonday,   0},
    {"Dia de la Raza",                OnDate(10, 12),    MondayRule::ToMonday,   0},
    {"Todos los Santos",              OnDate(11, 1),     MondayRule::ToMonday,   0},
    {"Independencia de Cartagena",    OnDate(11, 11),    MondayRule::ToMonday,   0},
    {"Año Nuevo",                     OnDate(1, 1),      MondayRule::Stays,      0},
    {"Dia del Trabajo",               OnDate(5, 1),      MondayRule::Stays,      0},
    {"Independencia Nacional",        OnDate(7, 20),     MondayRule::Stays,      0},
    {"Batalla de Boyaca",             OnDate(8, 7),      MondayRule::Stays,      0},
    {"Inmaculada Concepción",         OnDate(12, 8),     MondayRule::Stays,      0},
    {"Navidad",                       OnDate(12, 25),    MondayRule::Stays,      0},
    {"Virgen de Chiquinquirá",        OnDate(7, 9),      MondayRule::ToMonday,   2026},
}};

inline constexpr int MaxHolidayCount = int(HolidayRules.size());

// The number of holidays a year has: the rules whose first year it has reached, which stand first.
constexpr int HolidayCountOf(std::uint16_t year)
{
    int count = MaxHolidayCount;
    while (count > 0 && HolidayRules[std::size_t(count - 1)].firstYear > year)
        --count;
    return count;
}

// The common-year day numbers [1, 365] a holiday can be kept on in some year: each rule's own
// date, or Easter's range moved by its days, and the six days after it where the Monday rule may
// move it. A day outside it is no holiday in any year.
inline constexpr std::array<bool, 366> HolidayWindow = [] {
    std::array<bool, 366> window{};
    for (const HolidayRule& rule : HolidayRules) {
        const bool easter = rule.date.month == 0;
        const int first = easter ? 81 + rule.date.day : DaysBeforeMonth[std::size_t(rule.date.month)] + rule.date.day;
        const int last = (easter ? 115 + rule.date.day : first) + (rule.monday == MondayRule::ToMonday ? 6 : 0);
        for (int n = first; n <= last; ++n)
            window[std::size_t(n)] = true;
    }
    return window;
}();

// ---------------------------------------------------------------------------------------------
// The yearly holiday table.

struct Holiday {
    std::uint8_t month;         // 1..12, the day it is kept
    std::uint8_t day;           // 1..length of the month
    std::uint8_t unmovedMonth;  // the date before the Monday rule moved it; the same date when
    std::uint8_t unmovedDay;    // it did not move
    std::string_view name;      // UTF-8, at most HolidayNameCapacity characters

    constexpr bool moved() const { return month != unmovedMonth || day != unmovedDay; }
};

// One year's holidays sorted by date.
struct HolidayTable {
    std::array<Holiday, MaxHolidayCount> rows{};
    int count = 0;  // the year's holidays: the rows 0..count-1

    constexpr const Holiday* begin() const { return rows.data(); }
    constexpr const Holiday* end() const { return rows.data() + count; }
    constexpr const Holiday& operator[](int i) const { return rows[std::size_t(i)]; }
    constexpr int size() const { return count; }
};

// The table of any year 0..65535, sorted by date.
HolidayTable BuildHolidayTable(std::uint16_t year);

// ---------------------------------------------------------------------------------------------
// The steps of BuildHolidayTable, open for tests and benchmarks.

// All that a year's holiday dates depend on.
struct YearShape {
    std::uint16_t easter;   // common-year day number of Easter Sunday, [81, 115]
    bool moved;             // the Monday rule applies (from 1986 on)
    std::uint8_t weekday0;  // weekday of 1 January; 0 where nothing moves
    bool leap;              // leap year; false where nothing moves
    std::uint8_t count;     // the year's holidays
};

constexpr YearShape ShapeOf(std::uint16_t year)
{
    const bool moved = year >= MondayRuleFirstYear;
    return {EasterDayNumber(year), moved, moved ? WeekdayNumber({year, 1, 1}) : std::uint8_t{0},
            moved && IsLeapYear(year), static_cast<std::uint8_t>(HolidayCountOf(year))};
}

// Rule r's dates in a year of that shape, as common-year day numbers: its own (Easter-based or
// fixed) and the one it is kept on, moved by the Monday rule where that applies. A moved holiday
// never reaches February or the next year, so common-year day numbers hold both.
struct RuleDays {
    int own;   // [78, 183] after Easter, else [1, 359]
    int kept;  // own, or the first Monday after it
};
constexpr RuleDays PlaceRule(const YearShape& shape, int r)
{
    constexpr std::array<int, 7> DaysToMonday{1, 0, 6, 5, 4, 3, 2};  // by weekday, 0 Sunday
    const HolidayRule& rule = HolidayRules[std::size_t(r)];
    const int own = rule.date.month == 0 ? shape.easter + rule.date.day
                                         : DaysBeforeMonth[std::size_t(rule.date.month)] + rule.date.day;
    if (!shape.moved || rule.monday != MondayRule::ToMonday)
        return {own, own};
    // The weekday, as WeekdayNumber gives it: from 1 January by the day number.
    const int weekday = (shape.weekday0 + own - 1 + (shape.leap && own > 59)) % 7;
    return {own, own + DaysToMonday[std::size_t(weekday)]};
}

// The exchange sort of items 0..count-1 by key: for each i, for each j after it, items i and j
// change places when i's key is larger. Equal keys are never exchanged with each other, but an
// exchange with a third item can carry one past the other: this exact procedure decides their
// order.
template <typename Items, typename Key>
constexpr void ExchangeSort(Items& items, int count, Key key)
{
    for (int i = 0; i + 1 < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (key(items[std::size_t(i)]) > key(items[std::size_t(j)]))
                std::swap(items[std::size_t(i)], items[std::size_t(j)]);
}

// Checked once, where the table is declared.
static_assert([] {
    for (const HolidayRule& rule : HolidayRules)
        if (CharCount(rule.name) > HolidayNameCapacity)
            return false;
    for (std::size_t r = 1; r < HolidayRules.size(); ++r)
        if (HolidayRules[r].firstYear < HolidayRules[r - 1].firstYear)
            return false;
    return true;
}(), "names fit their capacity; rules with a later first year stand last");
