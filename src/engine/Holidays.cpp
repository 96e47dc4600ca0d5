// Holiday engine: a year's table, worked out from the rules each time it is asked for.
#include "Holidays.h"

#include <bit>

namespace {

// A holiday's sort item: its common-year day number above, its rule below.
constexpr int RuleBits = 5;
constexpr unsigned RuleMask = (1u << RuleBits) - 1;
static_assert(MaxHolidayCount <= (1 << RuleBits) && (366 << RuleBits) <= 0xFFFF, "a sort item fits 16 bits");

using Items = std::array<std::uint16_t, MaxHolidayCount>;

// The items in date order through a bitmap of the year's days, when no two share a date: then
// that is the exchange sort's order too. False when two share a date.
bool SortDistinct(const Items& items, int count, Items& sorted)
{
    std::array<std::uint64_t, 6> days{};  // bit n: day number n, [1, 365]
    std::array<std::uint8_t, 366> ruleOn;  // read only where `days` has the bit
    for (int i = 0; i < count; ++i) {
        const unsigned key = items[std::size_t(i)] >> RuleBits;
        const std::uint64_t bit = std::uint64_t{1} << (key % 64);
        if (days[key / 64] & bit)
            return false;
        days[key / 64] |= bit;
        ruleOn[key] = std::uint8_t(items[std::size_t(i)] & RuleMask);
    }
    std::size_t at = 0;
    for (std::size_t w = 0; w < days.size(); ++w)
        for (std::uint64_t word = days[w]; word != 0; word &= word - 1) {
            const unsigned key = unsigned(w * 64) + unsigned(std::countr_zero(word));
            sorted[at++] = std::uint16_t(key << RuleBits | ruleOn[key]);
        }
    return true;
}

}  // namespace

HolidayTable BuildHolidayTable(std::uint16_t year)
{
    const YearShape shape = ShapeOf(year);
    std::array<std::uint16_t, MaxHolidayCount> own;
    Items items{}, sorted{};
    for (int r = 0; r < shape.count; ++r) {
        const RuleDays days = PlaceRule(shape, r);
        own[std::size_t(r)] = std::uint16_t(days.own);
        items[std::size_t(r)] = std::uint16_t(days.kept << RuleBits | r);
    }
    if (!SortDistinct(items, shape.count, sorted)) {  // holidays that share a date: the sort decides
        ExchangeSort(items, shape.count, [](std::uint16_t item) { return item >> RuleBits; });
        sorted = items;
    }
    HolidayTable table;
    table.count = shape.count;
    for (int i = 0; i < shape.count; ++i) {
        const unsigned r = sorted[std::size_t(i)] & RuleMask;
        const MonthDay kept = MonthDayOfDayNumber[sorted[std::size_t(i)] >> RuleBits], unmoved = MonthDayOfDayNumber[own[r]];
        Holiday& row = table.rows[std::size_t(i)];
        row.month = kept.month;
        row.day = kept.day;
        row.unmovedMonth = unmoved.month;
        row.unmovedDay = unmoved.day;
        row.name = HolidayRules[r].name;
    }
    return table;
}
