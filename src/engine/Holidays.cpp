// Holiday engine: the yearly table, every year shape's sorted table worked out at compile time.
#include "Holidays.h"

namespace {

// Every year has one of these shapes: 35 Easter dates without the Monday rule, and with it
// 35 Easter dates × 7 weekdays of 1 January × common or leap × the two holiday counts.
constexpr int EasterDates = 35;
constexpr int UnmovedShapes = EasterDates;
constexpr int BaseCount = HolidayCountOf(MondayRuleFirstYear);  // the rules from the start
constexpr int CountsWithMoves = MaxHolidayCount - BaseCount + 1;
constexpr int ShapeCount = UnmovedShapes + EasterDates * 7 * 2 * CountsWithMoves;

static_assert(HolidayCountOf(MondayRuleFirstYear - 1) == BaseCount,
              "a rule that starts before the Monday rule needs its own unmoved shapes");

constexpr int ShapeIndex(const YearShape& s)
{
    const int easter = s.easter - 81;  // [0, 34]
    if (!s.moved)
        return easter;
    const int rest = ((s.count - BaseCount) * 2 + s.leap) * 7 + s.weekday0;  // [0, 7 × 2 × counts)
    return UnmovedShapes + rest * EasterDates + easter;
}

// A year's table as numbers: for each sorted position, the rule and its dates.
struct TableRow {
    std::uint8_t rule, month, day, unmovedMonth, unmovedDay;
};
using ShapeTable = std::array<TableRow, MaxHolidayCount>;

// The sorted table of a shape: the holidays placed, then the exchange sort, which is exact about
// holidays that share a date.
constexpr ShapeTable TableOf(const YearShape& shape)
{
    std::array<Holiday, MaxHolidayCount> rows{};
    PlaceHolidays(shape, rows);
    struct Item { int key, rule; };
    std::array<Item, MaxHolidayCount> items{};
    for (int r = 0; r < shape.count; ++r)
        items[std::size_t(r)] = {DateKey(rows[std::size_t(r)]), r};
    ExchangeSort(items, shape.count, [](const Item& item) { return item.key; });
    ShapeTable table{};
    for (int i = 0; i < shape.count; ++i) {
        const int r = items[std::size_t(i)].rule;
        const Holiday& h = rows[std::size_t(r)];
        table[std::size_t(i)] = {std::uint8_t(r), h.month, h.day, h.unmovedMonth, h.unmovedDay};
    }
    return table;
}

// Every shape's sorted table, worked out by the compiler: a year's table is then read, not made.
constexpr std::array<ShapeTable, ShapeCount> ShapeTables = [] {
    std::array<ShapeTable, ShapeCount> tables{};
    for (int e = 81; e < 81 + EasterDates; ++e) {
        const YearShape unmoved{std::uint16_t(e), false, 0, false, std::uint8_t(BaseCount)};
        tables[std::size_t(ShapeIndex(unmoved))] = TableOf(unmoved);
        for (int count = BaseCount; count <= MaxHolidayCount; ++count)
            for (int leap = 0; leap < 2; ++leap)
                for (int w = 0; w < 7; ++w) {
                    const YearShape moved{std::uint16_t(e), true, std::uint8_t(w), leap == 1, std::uint8_t(count)};
                    tables[std::size_t(ShapeIndex(moved))] = TableOf(moved);
                }
    }
    return tables;
}();

}  // namespace

HolidayTable BuildHolidayTable(std::uint16_t year)
{
    const YearShape shape = ShapeOf(year);
    const ShapeTable& rows = ShapeTables[std::size_t(ShapeIndex(shape))];
    HolidayTable table;
    table.count = shape.count;
    for (int i = 0; i < shape.count; ++i) {
        const TableRow& row = rows[std::size_t(i)];
        table.rows[std::size_t(i)] = {row.month, row.day, row.unmovedMonth, row.unmovedDay, HolidayRules[row.rule].name};
    }
    return table;
}
