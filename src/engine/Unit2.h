// Holiday engine: Gregorian calendar arithmetic and the yearly table of Colombia's public holidays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// ---------------------------------------------------------------------------------------------
// Text: UTF-8, with capacities counted in characters (code points), never in bytes.

// The first `chars` characters of `text`; a cut never splits a character.
constexpr std::string_view CutToChars(std::string_view text, std::size_t chars)
{
    std::size_t i = 0;
    for (std::size_t n = 0; i < text.size() && n < chars; ++n) {
        ++i;  // the lead byte, then its continuation bytes 10xxxxxx
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u)
            ++i;
    }
    return text.substr(0, i);
}

constexpr std::size_t CharCount(std::string_view text)
{
    std::size_t n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Calendar arithmetic. Months are 1..12; entry 0 of the month tables is unused.

struct DateRecord {
    std::uint16_t Year;
    std::uint16_t Month;  // 1..12
    std::uint16_t Day;    // 1..31
};

// Month lengths of a common year: February has 28 days here.
inline constexpr std::array<std::uint8_t, 13> DaysInMonth{
    0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Days of a common year before the first of each month.
inline constexpr std::array<std::uint16_t, 13> DaysBeforeMonth{
    0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// A set of month numbers 1..12.
struct MonthSet {
    std::uint16_t bits;
    constexpr bool contains(unsigned month) const { return month < 16 && ((bits >> month) & 1u); }
};

inline constexpr MonthSet ThirtyDayMonths{(1u << 4) | (1u << 6) | (1u << 9) | (1u << 11)};

constexpr bool IsLeapYear(std::uint16_t year)
{
    return year % 100 != 0 ? year % 4 == 0 : year % 400 == 0;
}

// Weekday of a date: 0 Sunday, 1 Monday, ... 6 Saturday.
// Counts days from Tuesday 1 January 1901; leap days are added for the leap years from 1901 on
// and never subtracted before it, so the answer is the Gregorian weekday from 1 March 1896 on.
constexpr std::uint8_t WeekdayNumber(DateRecord date)
{
    // D: days since 1 January 1901 (negative before it); last: the last year whose leap day
    // lies before the date; leaps(n): leap years in 1..n.
    const std::int32_t y = date.Year;
    std::int32_t d = (y - 1901) * 365 + DaysBeforeMonth[date.Month] + date.Day - 1;
    const std::int32_t last = date.Month > 2 ? y : y - 1;  // [-1, 65535]
    if (last > 1900) {
        constexpr auto leaps = [](std::int32_t n) { return n / 4 - n / 100 + n / 400; };
        d += leaps(last) - leaps(1900);
    }
    const std::int32_t r = ((d % 7) + 7) % 7;  // [0, 6], also for negative d
    return static_cast<std::uint8_t>((r + 2) % 7);
}

// ---------------------------------------------------------------------------------------------
// The yearly holiday table.

inline constexpr int BaseHolidayCount = 18;        // every year
inline constexpr int MaxHolidayCount = 19;         // from ChiquinquiraFirstYear on
inline constexpr std::uint16_t ChiquinquiraFirstYear = 2026;
inline constexpr std::uint16_t MondayRuleFirstYear = 1986;
inline constexpr std::size_t HolidayNameCapacity = 26;  // characters

struct HolidayEntry {
    std::uint16_t DayOfYear;  // common-year day number of an Easter-based row before its move
    std::uint8_t Month;       // 1..12
    std::uint8_t Day;         // 1..length of the month
    std::string_view Name;    // at most HolidayNameCapacity characters
};

// Rows 1..19 in the order every computation starts from; row 0 is unused.
inline constexpr std::array<std::string_view, MaxHolidayCount + 1> HolidayNames = [] {
    std::array<std::string_view, MaxHolidayCount + 1> names{
        "",
        "Jueves Santo",                // 1  Easter - 3
        "Viernes Santo",               // 2  Easter - 2
        "Ascención del Señor",         // 3  Easter + 39, Monday rule
        "Corpus Christi",              // 4  Easter + 60, Monday rule
        "Sagrado Corazón",             // 5  Easter + 68, Monday rule
        "Reyes Magos",                 // 6  6 January,   Monday rule
        "San Jose",                    // 7  19 March,    Monday rule
        "San Pedro y San Pablo",       // 8  29 June,     Monday rule
        "Asunción",                    // 9  15 August,   Monday rule
        "Dia de la Raza",              // 10 12 October,  Monday rule
        "Todos los Santos",            // 11 1 November,  Monday rule
        "Independencia de Cartagena",  // 12 11 November, Monday rule
        "Año Nuevo",                   // 13 1 January
        "Dia del Trabajo",             // 14 1 May
        "Independencia Nacional",      // 15 20 July
        "Batalla de Boyaca",           // 16 7 August
        "Inmaculada Concepción",       // 17 8 December
        "Navidad",                     // 18 25 December
        "Virgen de Chiquinquirá",      // 19 9 July,      Monday rule, from 2026
    };
    for (auto& name : names)
        name = CutToChars(name, HolidayNameCapacity);
    return names;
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

using HolidayRows = std::array<HolidayEntry, MaxHolidayCount + 1>;  // rows 1..19; row 0 unused

// All that a year's holiday dates depend on.
struct YearShape {
    std::uint16_t easter;   // common-year day number of Easter Sunday, [81, 115]
    bool moved;             // the Monday rule applies (from 1986 on)
    std::uint8_t weekday0;  // weekday of 1 January; 0 where nothing moves
    bool leap;              // leap year; false where nothing moves
    std::uint8_t count;     // rows: 18, or 19 from 2026 on
};

constexpr YearShape ShapeOf(std::uint16_t year)
{
    const bool moved = year >= MondayRuleFirstYear;
    return {EasterDayNumber(year), moved,
            moved ? WeekdayNumber({year, 1, 1}) : std::uint8_t{0}, moved && IsLeapYear(year),
            static_cast<std::uint8_t>(year >= ChiquinquiraFirstYear ? MaxHolidayCount : BaseHolidayCount)};
}

namespace holiday_detail {

// The table every computation starts from: names in row order, fixed dates in place.
inline constexpr HolidayRows StartRows = [] {
    struct Fixed { int row, month, day; };
    constexpr Fixed fixed[] = {
        {6, 1, 6},     // Reyes Magos
        {7, 3, 19},    // San Jose
        {8, 6, 29},    // San Pedro y San Pablo
        {9, 8, 15},    // Asunción
        {10, 10, 12},  // Dia de la Raza
        {11, 11, 1},   // Todos los Santos
        {12, 11, 11},  // Independencia de Cartagena
        {13, 1, 1},    // Año Nuevo
        {14, 5, 1},    // Dia del Trabajo
        {15, 7, 20},   // Independencia Nacional
        {16, 8, 7},    // Batalla de Boyaca
        {17, 12, 8},   // Inmaculada Concepción
        {18, 12, 25},  // Navidad
        {19, 7, 9},    // Virgen de Chiquinquirá
    };
    HolidayRows rows{};
    for (int r = 1; r <= MaxHolidayCount; ++r)
        rows[r] = {1, 1, 1, HolidayNames[r]};
    for (const Fixed& f : fixed) {
        rows[f.row].Month = static_cast<std::uint8_t>(f.month);
        rows[f.row].Day = static_cast<std::uint8_t>(f.day);
    }
    return rows;
}();

// Easter-based rows 1..5: days after Easter Sunday.
inline constexpr std::array<int, 6> EasterOffsets{0, -3, -2, 39, 60, 68};

// Rows that the Monday rule moves: 3..12, and 19 where the year has it.
constexpr bool MovesToMonday(int row) { return (row >= 3 && row <= 12) || row == 19; }

// Moves a row n days forward; a moved row never reaches February or December.
constexpr void MoveForward(HolidayEntry& row, int n)
{
    const int length = ThirtyDayMonths.contains(row.Month) ? 30 : 31;
    if (row.Day + n > length) {
        row.Day = static_cast<std::uint8_t>(row.Day + n - length);
        ++row.Month;
    } else {
        row.Day = static_cast<std::uint8_t>(row.Day + n);
    }
}

}  // namespace holiday_detail

// Row r (1..count) of a year before the sort: its Easter-based or fixed date, moved by the
// Monday rule where that applies.
constexpr HolidayEntry PlaceHoliday(const YearShape& shape, int r)
{
    using namespace holiday_detail;
    HolidayEntry row = StartRows[r];
    if (r <= 5) {
        // n: the row's common-year day number, [78, 183]; m: the last month starting before it.
        const int n = shape.easter + EasterOffsets[r];
        int m = 7;
        while (DaysBeforeMonth[m] >= n)
            --m;
        row.DayOfYear = static_cast<std::uint16_t>(n);
        row.Month = static_cast<std::uint8_t>(m);
        row.Day = static_cast<std::uint8_t>(n - DaysBeforeMonth[m]);
    }
    if (shape.moved && MovesToMonday(r)) {
        // The row's weekday, as WeekdayNumber gives it: from 1 January by its day number.
        const int n = DaysBeforeMonth[row.Month] + row.Day - 1 + (shape.leap && row.Month > 2);
        const int w = (shape.weekday0 + n) % 7;  // 0 Sunday, 1 Monday, ...
        if (w == 0)
            MoveForward(row, 1);
        else if (w >= 2)
            MoveForward(row, 8 - w);
    }
    return row;
}

// A year's rows 1..count in row order, before the sort.
constexpr void PlaceHolidays(const YearShape& shape, HolidayRows& rows)
{
    for (int r = 1; r <= shape.count; ++r)
        rows[r] = PlaceHoliday(shape, r);
}

// The exchange sort of items 1..count by key: for each i, for each j after it, items i and j
// change places when i's key is larger. Equal keys are never exchanged with each other, but an
// exchange with a third item can carry one past the other: this exact procedure decides their
// order.
template <typename Items, typename Key>
constexpr void ExchangeSort(Items& items, int count, Key key)
{
    for (int i = 1; i < count; ++i)
        for (int j = i + 1; j <= count; ++j)
            if (key(items[i]) > key(items[j]))
                std::swap(items[i], items[j]);
}

// The sort key of a row: its common-year day number.
constexpr int DateKey(const HolidayEntry& row) { return DaysBeforeMonth[row.Month] + row.Day; }

// The engine's one table: rows 1..HolidayCount of the year computed last; row 0 is unused.
extern HolidayRows HolidayTable;
extern int HolidayCount;  // 18 before 2026, 19 from 2026 on

// Fills HolidayTable and HolidayCount for any year 0..65535, sorted by date.
void BuildHolidayTable(std::uint16_t year);

// ---------------------------------------------------------------------------------------------
// Program-wide texts and records of the month view.

inline constexpr std::array<std::string_view, 13> MonthNames{
    "",      "Enero",  "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
    "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};

inline constexpr int HolidayLineSlots = 18;
inline constexpr std::size_t HolidayLineCapacity = 40;  // characters

// Holiday lines 1..18 of the last refresh; slot 0 is unused.
extern std::array<std::string, HolidayLineSlots + 1> HolidayLines;

// "<Mes> <día> <nombre>", cut to HolidayLineCapacity characters.
std::string HolidayLine(int month, int day, std::string_view name);

// The month view's one date record: the date asked about, or today's date.
extern DateRecord RefreshDate;
