// Holiday engine: the yearly holiday table, the holiday lines and the month view's date record.
#include "Unit2.h"

#include <optional>

HolidayRows HolidayTable{};
int HolidayCount = BaseHolidayCount;
std::array<std::string, HolidayLineSlots + 1> HolidayLines{};
DateRecord RefreshDate{};

namespace {

// Every year has one of these shapes: 35 Easter dates without the Monday rule, and with it
// 35 Easter dates × 7 weekdays of 1 January × common or leap × 18 or 19 rows.
constexpr int UnmovedShapes = 35;
constexpr int ShapeCount = UnmovedShapes + 35 * 7 * 2 * 2;

constexpr int ShapeIndex(const YearShape& s)
{
    const int easter = s.easter - 81;  // [0, 34]
    if (!s.moved)
        return easter;
    const int rest = ((s.count - BaseHolidayCount) * 2 + s.leap) * 7 + s.weekday0;  // [0, 27]
    return UnmovedShapes + rest * 35 + easter;
}

using SortOrder = std::array<std::uint8_t, MaxHolidayCount + 1>;  // sorted position -> row

// The exchange sort's outcome for a shape: the sort is exact about rows that share a date.
SortOrder SortOrderOf(const YearShape& shape)
{
    HolidayRows rows{};
    PlaceHolidays(shape, rows);
    struct Item { int key, row; };
    std::array<Item, MaxHolidayCount + 1> items{};
    for (int r = 1; r <= shape.count; ++r)
        items[r] = {DateKey(rows[r]), r};
    ExchangeSort(items, shape.count, [](const Item& item) { return item.key; });
    SortOrder order{};
    for (int r = 1; r <= shape.count; ++r)
        order[r] = static_cast<std::uint8_t>(items[r].row);
    return order;
}

// Each shape's sort outcome, worked out the first time a year of that shape is asked for
// (a few microseconds): looking it up keeps every later year at a few dozen nanoseconds.
std::array<std::optional<SortOrder>, ShapeCount> SortOrders{};

}  // namespace

void BuildHolidayTable(std::uint16_t year)
{
    const YearShape shape = ShapeOf(year);
    std::optional<SortOrder>& known = SortOrders[ShapeIndex(shape)];
    if (!known)
        known = SortOrderOf(shape);
    const SortOrder& order = *known;
    HolidayCount = shape.count;
    for (int r = 1; r <= HolidayCount; ++r)
        HolidayTable[r] = PlaceHoliday(shape, order[r]);  // each row straight into its place
}

std::string HolidayLine(int month, int day, std::string_view name)
{
    std::string line;
    line.reserve(48);
    line.append(MonthNames[month]).append(" ").append(std::to_string(day)).append(" ").append(name);
    line.resize(CutToChars(line, HolidayLineCapacity).size());
    return line;
}
