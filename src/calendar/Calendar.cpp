// The month-grid base: month layout, date-part writes, selection by mouse and keys, painting.
#include "Calendar.h"

#include "Application.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScopedValueRollback>

namespace {

constexpr int MinYear = 1;
constexpr int MaxYear = 9999;
const char* const InvalidDate = "Invalid argument to date encode";

// The date y-m-d, or EConvertError when it does not exist in years 1..9999.
QDate EncodeDate(int year, int month, int day, const TCalendar& calendar)
{
    if (year < MinYear || year > MaxYear || month < 1 || month > 12 || day < 1 ||
        day > calendar.DaysOfMonth(year, month))
        throw EConvertError(InvalidDate);
    return QDate(year, month, day);
}

// Today's date within the years a calendar shows, 1..9999.
QDate TodayInRange() { return Application::TodayWithin(QDate(MinYear, 1, 1), QDate(MaxYear, 12, 31)); }

const char* const FallbackDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

}  // namespace

TCalendar::TCalendar(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);  // a sunken edge of 2 pixels
    setFocusPolicy(Qt::StrongFocus);
    date_ = TodayInRange();
    LayoutMonth();
}

// ---------------------------------------------------------------------------------------------
// Month layout and labels

int TCalendar::FirstCellDayOf(int year, int month, int startOfWeek)
{
    const int w = QDate(year, month, 1).dayOfWeek() % 7 + 1;  // weekday of day 1: 1 Sunday..7
    const int k = (w - startOfWeek + 7) % 7;
    return k == 0 ? -5 : 2 - k;  // [-5, 1]
}

int TCalendar::DaysOfMonth(int year, int month) const
{
    static constexpr int days[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[month] + (month == 2 && YearIsLeap(year));
}

bool TCalendar::YearIsLeap(int year) const
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

void TCalendar::LayoutMonth()
{
    const QScopedValueRollback<bool> updating(updating_, true);  // cleared also when a step fails
    firstCellDay_ = FirstCellDayOf(Year(), Month(), startOfWeek_);
    MoveCurrent(CellOfDay(firstCellDay_, Day()));
    update();
}

QString TCalendar::CellLabel(int col, int row) const
{
    if (row == 0) {
        const int weekday = (startOfWeek_ + col) % 7;  // 0 Sunday
        const QString name = QLocale::system().dayName(weekday == 0 ? 7 : weekday, QLocale::ShortFormat);
        return name.isEmpty() ? QString::fromLatin1(FallbackDayNames[weekday]) : name;
    }
    const int n = DayOfCell(firstCellDay_, {col, row});
    return n < 1 || n > DaysInShownMonth() ? QString() : QString::number(n);
}

// ---------------------------------------------------------------------------------------------
// Date writes

void TCalendar::StoreDate(const QDate& date)
{
    date_ = date;
    LayoutMonth();
}

void TCalendar::WriteDatePart(int year, int month, int day)
{
    const QDate date = EncodeDate(year, month, day, *this);  // before anything changes
    useCurrentDate_ = false;
    StoreDate(date);
    emit OnChange();
}

void TCalendar::SetYear(int value)
{
    if (value > 0 && value != Year())
        WriteDatePart(value, Month(), Day());
}

void TCalendar::SetMonth(int value)
{
    if (value > 0 && value <= 12 && value != Month())
        WriteDatePart(Year(), value, Day());
}

void TCalendar::SetDay(int value)
{
    if (value > 0 && value <= DaysInShownMonth() && value != Day())
        WriteDatePart(Year(), Month(), value);
}

void TCalendar::SetShownDate(const QDate& date)
{
    if (!date.isValid() || date.year() < MinYear || date.year() > MaxYear)
        throw EConvertError(InvalidDate);
    StoreDate(date);
    emit OnChange();
}

void TCalendar::SetStartOfWeek(int value)
{
    if (value < 0 || value > 6 || value == startOfWeek_)
        return;
    startOfWeek_ = value;
    LayoutMonth();
}

void TCalendar::SetUseCurrentDate(bool value)
{
    if (value == useCurrentDate_)
        return;
    useCurrentDate_ = value;
    if (value)
        StoreDate(TodayInRange());
}

void TCalendar::SetGridLineWidth(int value)
{
    gridLineWidth_ = value;
    update();
}

void TCalendar::SetColor(TColor value)
{
    color_ = value;
    update();
}

// ---------------------------------------------------------------------------------------------
// Geometry: every column and row equally sized from the client area, a grid line after each.

TCalendar::Geometry TCalendar::CellGeometry() const
{
    const QRect client = contentsRect();
    return {client.topLeft(), (client.width() - 6 * gridLineWidth_) / 7,
            (client.height() - 6 * gridLineWidth_) / 7, gridLineWidth_};
}

QRect TCalendar::CellRect(GridCell cell) const
{
    const Geometry g = CellGeometry();
    return {g.origin.x() + cell.col * (g.colWidth + g.line), g.origin.y() + cell.row * (g.rowHeight + g.line),
            g.colWidth, g.rowHeight};
}

std::optional<GridCell> TCalendar::CellAt(QPoint point) const
{
    const Geometry g = CellGeometry();
    const QPoint p = point - g.origin;
    if (p.x() < 0 || p.y() < 0 || g.colWidth <= 0 || g.rowHeight <= 0)
        return std::nullopt;
    const GridCell cell{p.x() / (g.colWidth + g.line), p.y() / (g.rowHeight + g.line)};
    if (cell.col >= ColCount || cell.row >= RowCount)
        return std::nullopt;
    return cell;
}

// ---------------------------------------------------------------------------------------------
// Painting

bool TCalendar::IsActiveControl() const { return window()->focusWidget() == this; }

void TCalendar::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect client = contentsRect();
    painter.setClipRect(client);
    const Geometry g = CellGeometry();
    const QColor lineColor = palette().color(QPalette::Mid);
    const int gridWidth = ColCount * (g.colWidth + g.line), gridHeight = RowCount * (g.rowHeight + g.line);

    // Grid lines after every column and row.
    for (int i = 0; i < ColCount; ++i)
        painter.fillRect(g.origin.x() + i * (g.colWidth + g.line) + g.colWidth, g.origin.y(), g.line, gridHeight, lineColor);
    for (int i = 0; i < RowCount; ++i)
        painter.fillRect(g.origin.x(), g.origin.y() + i * (g.rowHeight + g.line) + g.rowHeight, gridWidth, g.line, lineColor);

    const bool active = IsActiveControl();
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col)
            if (event->rect().intersects(CellRect({col, row})))
                PaintGridCell(painter, {col, row}, active);

    // The area right of the last column and below the last row.
    const QColor background = ResolveColor(color_, palette());
    painter.fillRect(QRect(g.origin.x() + gridWidth, client.top(), client.width(), client.height()), background);
    painter.fillRect(QRect(client.left(), g.origin.y() + gridHeight, client.width(), client.height()), background);
}

// One cell: the default drawing (highlight, header or background), the cell's own paint, then
// the header's raised edge and the focus rectangle.
void TCalendar::PaintGridCell(QPainter& painter, GridCell cell, bool activeControl)
{
    const QRect rect = CellRect(cell);
    TGridDrawState state = 0;
    if (cell.row == 0)
        state |= gdFixed;
    if (cell == current_)
        state |= gdSelected | (activeControl ? gdFocused : 0u);

    painter.save();
    TCanvas canvas(painter, ResolveColor(clWindow, palette()), ResolveColor(clWindowText, palette()));
    if (defaultDrawing_) {
        painter.setFont(font());
        if (state & gdSelected) {
            canvas.brushColor = ResolveColor(clHighlight, palette());
            canvas.fontColor = ResolveColor(clHighlightText, palette());
        } else {
            canvas.brushColor = ResolveColor((state & gdFixed) ? clBtnFace : color_, palette());
        }
        canvas.FillRect(rect);
    }
    PaintCell(canvas, cell.col, cell.row, rect, state);
    painter.restore();

    if (defaultDrawing_ && (state & gdFixed) && Ctl3D()) {  // raised inner edge
        const QColor shadow = ResolveColor(clBtnShadow, palette()), light = ResolveColor(clBtnHighlight, palette());
        painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, shadow);
        painter.fillRect(rect.right(), rect.top(), 1, rect.height(), shadow);
        painter.fillRect(rect.left(), rect.top(), rect.width() - 1, 1, light);
        painter.fillRect(rect.left(), rect.top(), 1, rect.height() - 1, light);
    }
    if (defaultDrawing_ && (state & gdFocused)) {  // dotted focus rectangle
        const QColor dot = ResolveColor(clBlack, palette());
        for (int x = rect.left(); x <= rect.right(); x += 2) {
            painter.fillRect(x, rect.top(), 1, 1, dot);
            painter.fillRect(x, rect.bottom(), 1, 1, dot);
        }
        for (int y = rect.top(); y <= rect.bottom(); y += 2) {
            painter.fillRect(rect.left(), y, 1, 1, dot);
            painter.fillRect(rect.right(), y, 1, 1, dot);
        }
    }
}

void TCalendar::PaintCell(TCanvas& canvas, int col, int row, const QRect& rect, TGridDrawState)
{
    const QString text = CellLabel(col, row);
    canvas.painter.save();
    canvas.painter.setClipRect(rect, Qt::IntersectClip);
    canvas.TextOut(rect.left() + (rect.width() - canvas.TextWidth(text)) / 2,
                   rect.top() + (rect.height() - canvas.TextHeight(text)) / 2, text);
    canvas.painter.restore();
}

// ---------------------------------------------------------------------------------------------
// Selection by mouse and keys

bool TCalendar::CanSelectCell(int col, int row) const
{
    if (readOnly_ && !updating_)
        return false;
    return !CellLabel(col, row).isEmpty();
}

bool TCalendar::MoveCurrent(GridCell cell)
{
    if (cell.row < 1 || cell.row >= RowCount || cell.col < 0 || cell.col >= ColCount || !CanSelectCell(cell.col, cell.row))
        return false;
    if (!(cell == current_)) {
        update(CellRect(current_));
        current_ = cell;
        update(CellRect(current_));
    }
    return true;
}

void TCalendar::ClickHandling()
{
    emit OnClick();
    const QString label = CellLabel(current_.col, current_.row);
    if (!label.isEmpty())
        SetDay(label.toInt());
}

void TCalendar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(event);
    Application::Guard([&] {
        setFocus(Qt::MouseFocusReason);
        if (!IsActiveControl())
            return;
        const std::optional<GridCell> cell = CellAt(event->position().toPoint());
        if (!cell || cell->row == 0)
            return;
        selecting_ = true;
        MoveCurrent(*cell);
    });
}

void TCalendar::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return;
    Application::Guard([&] {
        if (const std::optional<GridCell> cell = CellAt(event->position().toPoint()); cell && cell->row > 0)
            MoveCurrent(*cell);
    });
}

void TCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !selecting_)
        return QFrame::mouseReleaseEvent(event);
    selecting_ = false;
    Application::Guard([&] { ClickHandling(); });
}

void TCalendar::keyPressEvent(QKeyEvent* event)
{
    GridCell target = current_;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left: --target.col; break;
    case Qt::Key_Right: ++target.col; break;
    case Qt::Key_Up: --target.row; break;
    case Qt::Key_Down: ++target.row; break;
    case Qt::Key_PageUp: target.row = 1; break;
    case Qt::Key_PageDown: target.row = RowCount - 1; break;
    case Qt::Key_Home: target = control ? GridCell{0, 1} : GridCell{0, target.row}; break;
    case Qt::Key_End: target = control ? GridCell{ColCount - 1, RowCount - 1} : GridCell{ColCount - 1, target.row}; break;
    default: return QFrame::keyPressEvent(event);
    }
    Application::Guard([&] {
        if (!(target == current_) && MoveCurrent(target))
            ClickHandling();
    });
}

void TCalendar::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    update(CellRect(current_));
}

void TCalendar::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    update(CellRect(current_));
}
