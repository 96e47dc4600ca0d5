// The colour month calendar: day colours and brush styles, and the per-cell paint.
#include "ColorCalendar.h"

#include <QPolygon>

#include <algorithm>

ColorCalendar::ColorCalendar(QWidget* parent) : MonthGrid(parent)
{
    for (int day = 1; day <= 31; ++day) {
        dayColors_[day] = baseColor_;
        dayBrushStyles_[day] = baseBrushStyle_;
    }
}

void ColorCalendar::setBaseColor(const QColor& color)
{
    baseColor_ = color;
    for (int day = 1; day <= 31; ++day)
        dayColors_[day] = color;
    update();
}

void ColorCalendar::setBaseBrushStyle(BrushStyle style)
{
    baseBrushStyle_ = style;
    for (int day = 1; day <= 31; ++day)
        dayBrushStyles_[day] = style;
    update();
}

void ColorCalendar::setDayColor(int day, const QColor& color)
{
    if (day < 1 || day > 31 || dayColors_[day] == color)  // the same colour: nothing to repaint
        return;
    dayColors_[day] = color;
    update();
}

void ColorCalendar::setDayHatched(int day, bool hatched)
{
    if (day < 1 || day > 31 || dayHatched_[std::size_t(day)] == hatched)
        return;
    dayHatched_[std::size_t(day)] = hatched;
    update();
}

void ColorCalendar::setDayMarked(int day, bool marked)
{
    if (day < 1 || day > 31 || dayMarked_[std::size_t(day)] == marked)
        return;
    dayMarked_[std::size_t(day)] = marked;
    update();
}

int ColorCalendar::cellToDay(int col, int row) const
{
    if (row <= 0)
        return 0;
    const int n = layout().dayNumberOf({col, row});
    return n > layout().length ? 0 : n;
}

// The cell in its day's colour and brush (the background colour where it shows no day), the
// label centred in the window text colour (black or white where that would not be readable on the
// day's colour) and not clipped, so a wide label spills over its
// neighbours. Under a pattern the base's own drawing of the label shows through.
void ColorCalendar::paintCell(CellCanvas& canvas, int col, int row, const QRect& rect, CellState state)
{
    if (cellBrushStyle(col, row) != BrushStyle::Solid)  // a solid fill covers all that the base draws
        MonthGrid::paintCell(canvas, col, row, QRect(rect), state);
    applyCellColors(canvas, col, row, rect);
    applyCellBrushStyle(canvas, col, row, rect);
    const QString text = cellLabel(col, row);
    canvas.fillRect(rect);
    const int x = rect.left() + (rect.width() - canvas.textWidth(text)) / 2;  // truncates toward zero
    const int y = rect.top() + (rect.height() - canvas.textHeight(text)) / 2;
    if (isDayHatched(cellToDay(col, row))) {
        canvas.painter.fillRect(rect, QBrush(canvas.fontColor, Qt::BDiagPattern));
        canvas.painter.fillRect(QRect(x, y, canvas.textWidth(text), canvas.textHeight(text)) & rect, canvas.brushColor);
    }
    canvas.textOut(x, y, text);  // the paint's clip: past the cell, within the client area
    if (isDayMarked(cellToDay(col, row))) {
        const int side = std::max(5, std::min(rect.width(), rect.height()) / 2);
        const QPoint corner = rect.topRight() + QPoint(1, 0);
        const QPolygon fold({corner, corner - QPoint(side, 0), corner + QPoint(0, side)});
        canvas.painter.save();
        canvas.painter.setPen(Qt::NoPen);
        canvas.painter.setBrush(canvas.fontColor);
        canvas.painter.drawPolygon(fold);
        canvas.painter.restore();
    }
}

void ColorCalendar::applyCellColors(CellCanvas& canvas, int col, int row, const QRect&) const
{
    const int day = cellToDay(col, row);
    canvas.brushColor = day < 1 ? palette().color(backgroundRole()) : dayColors_[day];
    canvas.fontColor = readableTextColor(palette().color(QPalette::WindowText), canvas.brushColor);
}

BrushStyle ColorCalendar::cellBrushStyle(int col, int row) const
{
    const int day = cellToDay(col, row);
    return day < 1 ? BrushStyle::Solid : dayBrushStyles_[day];
}

void ColorCalendar::applyCellBrushStyle(CellCanvas& canvas, int col, int row, const QRect&) const
{
    canvas.brushStyle = cellBrushStyle(col, row);
}
