// The colour month calendar: a month grid whose day cells are painted in a colour and brush per day number.
#pragma once

#include "MonthGrid.h"

#include <array>

// A month calendar with one colour and one brush style per day number 1..31. The colours belong
// to day numbers, not dates: they survive every change of month, year or first weekday.
class ColorCalendar : public MonthGrid {
    Q_OBJECT
public:
    explicit ColorCalendar(QWidget* parent = nullptr);

    QColor baseColor() const { return baseColor_; }
    void setBaseColor(const QColor& color);  // every day takes it
    BrushStyle baseBrushStyle() const { return baseBrushStyle_; }
    void setBaseBrushStyle(BrushStyle style);  // every day takes it

    // Day n's colour; marks the calendar for repainting, which happens later.
    void setDayColor(int day, const QColor& color);

    // Day n hatched with diagonal lines over its colour, in its text's colour, the label on a clear
    // patch: a second mark that reads without colour. Marks the calendar for repainting.
    void setDayHatched(int day, bool hatched);
    bool isDayHatched(int day) const { return day >= 1 && day <= 31 && dayHatched_[std::size_t(day)]; }

    // Day n with a folded corner, a triangle at its top right in its text's colour: something falls
    // due that day. A mark of its own beside colour and hatching. Marks the calendar for repainting.
    void setDayMarked(int day, bool marked);
    bool isDayMarked(int day) const { return day >= 1 && day <= 31 && dayMarked_[std::size_t(day)]; }

    const std::array<QColor, 32>& dayColors() const { return dayColors_; }  // entries 1..31
    const std::array<BrushStyle, 32>& dayBrushStyles() const { return dayBrushStyles_; }

    // The day a cell shows, or a value below 1 for a cell that shows no day: 0 for the header and
    // the blanks after the month, the day number counted back from day 1 for those before it.
    int cellToDay(int col, int row) const;

protected:
    void paintCell(CellCanvas& canvas, int col, int row, const QRect& rect, CellState state) override;

private:
    void applyCellColors(CellCanvas& canvas, int col, int row, const QRect& rect) const;
    void applyCellBrushStyle(CellCanvas& canvas, int col, int row, const QRect& rect) const;
    BrushStyle cellBrushStyle(int col, int row) const;

    QColor baseColor_ = Qt::white;
    BrushStyle baseBrushStyle_ = BrushStyle::Solid;
    std::array<QColor, 32> dayColors_{};
    std::array<BrushStyle, 32> dayBrushStyles_{};
    std::array<bool, 32> dayHatched_{};
    std::array<bool, 32> dayMarked_{};
};
