// Holiday engine: the yearly table, with the exchange sort's outcome worked out at compile time.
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

using SortOrder = std::array<std::uint8_t, MaxHolidayCount>;  // sorted position -> rule

// The exchange sort's outcome for a shape: the sort is exact about holidays that share a date.
constexpr SortOrder SortOrderOf(const YearShape& shape)
{
    std::array<Holiday, MaxHolidayCount> rows{};
    PlaceHolidays(shape, rows);
    struct Item { int key, rule; };
    std::array<Item, MaxHolidayCount> items{};
    for (int r = 0; r < shape.count; ++r)
        items[std::size_t(r)] = {DateKey(rows[std::size_t(r)]), r};
    ExchangeSort(items, shape.count, [](const Item& item) { return item.key; });
    SortOrder order{};
    for (int r = 0; r < shape.count; ++r)
        order[std::size_t(r)] = static_cast<std::uint8_t>(items[std::size_t(r)].rule);
    return order;
}

// Each shape's sort outcome, worked out by the compiler: a year's table is then placed row by
// row straight into its sorted position.
constexpr std::array<SortOrder, ShapeCount> SortOrders = [] {
    std::array<SortOrder, ShapeCount> orders{};
    for (int e = 81; e < 81 + EasterDates; ++e) {
        const YearShape unmoved{std::uint16_t(e), false, 0, false, std::uint8_t(BaseCount)};
        orders[std::size_t(ShapeIndex(unmoved))] = SortOrderOf(unmoved);
        for (int count = BaseCount; count <= MaxHolidayCount; ++count)
            for (int leap = 0; leap < 2; ++leap)
                for (int w = 0; w < 7; ++w) {
                    const YearShape moved{std::uint16_t(e), true, std::uint8_t(w), leap == 1, std::uint8_t(count)};
                    orders[std::size_t(ShapeIndex(moved))] = SortOrderOf(moved);
                }
    }
    return orders;
}();

}  // namespace

HolidayTable BuildHolidayTable(std::uint16_t year)
{
    const YearShape shape = ShapeOf(year);
    const SortOrder& order = SortOrders[std::size_t(ShapeIndex(shape))];
    HolidayTable table;
    table.count = shape.count;
    for (int i = 0; i < shape.count; ++i)
        table.rows[std::size_t(i)] = PlaceHoliday(shape, order[std::size_t(i)]);
    return table;
}
