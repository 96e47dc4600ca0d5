// The colour month calendar: a month grid whose day cells are painted in a colour and brush per day number.
#pragma once

#include "Calendar.h"

#include <array>

// A month calendar with one colour and one brush style per day number 1..31. The colours belong
// to day numbers, not dates: they survive every change of month, year or first weekday.
class TColorCalendar : public TCalendar {
    Q_OBJECT
public:
    explicit TColorCalendar(QWidget* parent = nullptr);

    TColor BaseColor() const { return baseColor_; }
    void SetBaseColor(TColor color);  // every day takes it
    TBrushStyle BaseBrushStyle() const { return baseBrushStyle_; }
    void SetBaseBrushStyle(TBrushStyle style);  // every day takes it

    // Day n's colour; marks the calendar for repainting, which happens later.
    void SetDayColor(int day, TColor color);

    const std::array<TColor, 32>& DayColors() const { return dayColors_; }  // entries 1..31
    const std::array<TBrushStyle, 32>& DayBrushStyles() const { return dayBrushStyles_; }

    // The day a cell shows, or a value below 1 for a cell that shows no day.
    int CellToDay(int col, int row) const;

protected:
    void PaintCell(TCanvas& canvas, int col, int row, const QRect& rect, TGridDrawState state) override;

private:
    void ApplyCellColors(TCanvas& canvas, int col, int row, const QRect& rect) const;
    void ApplyCellBrushStyle(TCanvas& canvas, int col, int row, const QRect& rect) const;
    TBrushStyle CellBrushStyle(int col, int row) const;

    TColor baseColor_ = clWhite;
    TBrushStyle baseBrushStyle_ = TBrushStyle::bsSolid;
    std::array<TColor, 32> dayColors_{};
    std::array<TBrushStyle, 32> dayBrushStyles_{};
};
