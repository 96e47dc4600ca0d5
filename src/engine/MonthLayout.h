// The month layout: which day of a month stands in which cell of a 7×7 grid, and back.
#pragma once

#include "Dates.h"

// A grid cell: column 0..6, row 0 (the weekday names) to 6.
struct GridCell {
    int col = 0;
    int row = 0;
    bool operator==(const GridCell&) const = default;
};

inline constexpr int GridColumns = 7;
inline constexpr int GridRows = 7;

// A cell's place in reading order, headers first (0..48), and back.
constexpr int CellIndex(GridCell cell) { return cell.row * GridColumns + cell.col; }
constexpr GridCell CellOfIndex(int index) { return {index % GridColumns, index / GridColumns}; }

// One month on the grid: row 0 names the weekdays from the first weekday on; rows 1..6 hold the
// days, day 1 in row 1 under its weekday. Painting, the mouse, the keys, tooltips and screen
// readers all go from a cell to its date and back through this one value.
struct MonthLayout {
    int year = FirstYear;
    int month = 1;
    int firstWeekday = 0;  // the weekday of column 0: 0 Sunday .. 6 Saturday
    int firstCellDay = 1;  // the day number in cell (0, 1): [-5, 1]; 0 and below are blanks
    int length = 31;       // the days of the month

    static constexpr MonthLayout Of(int year, int month, int firstWeekday)
    {
        const int column = (WeekdayOf(CivilDate{year, month, 1}) - firstWeekday + 7) % 7;  // of day 1, [0, 6]
        return {year, month, firstWeekday, 1 - column, MonthLength(year, month)};
    }

    // The weekday a column shows: 0 Sunday .. 6 Saturday.
    constexpr int weekdayOfColumn(int col) const { return (firstWeekday + col) % 7; }

    // The day number that falls in a day cell (row 1..6), counted from the month's day 1: below 1
    // in the blanks before it, above its length in those after it.
    constexpr int dayNumberOf(GridCell cell) const { return firstCellDay + cell.col + GridColumns * (cell.row - 1); }

    // The day of the month a cell shows: 1..length, or 0 for a header, a blank or no cell.
    constexpr int dayOf(GridCell cell) const
    {
        if (cell.row < 1 || cell.row >= GridRows || cell.col < 0 || cell.col >= GridColumns)
            return 0;
        const int day = dayNumberOf(cell);
        return day >= 1 && day <= length ? day : 0;
    }

    // The cell of a day of the month, 1..length.
    constexpr GridCell cellOf(int day) const
    {
        return {(day - firstCellDay) % GridColumns, (day - firstCellDay) / GridColumns + 1};
    }

    constexpr CivilDate dateOf(int day) const { return {year, month, day}; }

    // The week rows the month's days take: 4..6.
    constexpr int weekRows() const { return (length - firstCellDay) / GridColumns + 1; }
};

static_assert(MonthLayout::Of(2026, 12, 0).cellOf(15) == GridCell{2, 3} &&
              MonthLayout::Of(2026, 12, 0).dayOf({2, 3}) == 15 && MonthLayout::Of(2026, 11, 0).firstCellDay == 1);
