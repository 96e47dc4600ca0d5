// The colour month calendar: day colours and brush styles, and the per-cell paint.
#include "ColorCalendar.h"

TColorCalendar::TColorCalendar(QWidget* parent) : TCalendar(parent)
{
    for (int day = 1; day <= 31; ++day) {
        dayColors_[day] = baseColor_;
        dayBrushStyles_[day] = baseBrushStyle_;
    }
}

void TColorCalendar::SetBaseColor(TColor color)
{
    baseColor_ = color;
    for (int day = 1; day <= 31; ++day)
        dayColors_[day] = color;
    update();
}

void TColorCalendar::SetBaseBrushStyle(TBrushStyle style)
{
    baseBrushStyle_ = style;
    for (int day = 1; day <= 31; ++day)
        dayBrushStyles_[day] = style;
    update();
}

void TColorCalendar::SetDayColor(int day, TColor color)
{
    if (day < 1 || day > 31)
        return;
    dayColors_[day] = color;
    update();
}

int TColorCalendar::CellToDay(int col, int row) const
{
    if (row <= 0)
        return 0;
    const int month = Month(), year = Year();
    const int n = DayOfCell(FirstCellDayOf(year, month, StartOfWeek()), {col, row});
    return n > DaysInShownMonth() ? 0 : n;
}

// The cell in its day's colour and brush (the background colour where it shows no day), the
// label centred in the menu text colour and not clipped, so a wide label spills over its
// neighbours. Under a pattern the base's own drawing of the label shows through.
void TColorCalendar::PaintCell(TCanvas& canvas, int col, int row, const QRect& rect, TGridDrawState state)
{
    if (CellBrushStyle(col, row) != TBrushStyle::bsSolid)  // a solid fill covers all that the base draws
        TCalendar::PaintCell(canvas, col, row, QRect(rect), state);
    ApplyCellColors(canvas, col, row, rect);
    ApplyCellBrushStyle(canvas, col, row, rect);
    const QString text = CellLabel(col, row);
    canvas.FillRect(rect);
    const int x = rect.left() + (rect.width() - canvas.TextWidth(text)) / 2;  // truncates toward zero
    const int y = rect.top() + (rect.height() - canvas.TextHeight(text)) / 2;
    canvas.painter.setClipRect(contentsRect());  // past the cell, within the client area
    canvas.TextOut(x, y, text);
}

void TColorCalendar::ApplyCellColors(TCanvas& canvas, int col, int row, const QRect&) const
{
    const int day = CellToDay(col, row);
    canvas.brushColor = ResolveColor(day < 1 ? Color() : dayColors_[day], palette());
    canvas.fontColor = ResolveColor(clMenuText, palette());
}

TBrushStyle TColorCalendar::CellBrushStyle(int col, int row) const
{
    const int day = CellToDay(col, row);
    return day < 1 ? TBrushStyle::bsSolid : dayBrushStyles_[day];
}

void TColorCalendar::ApplyCellBrushStyle(TCanvas& canvas, int col, int row, const QRect&) const
{
    canvas.brushStyle = CellBrushStyle(col, row);
}
