// The month-grid base: month layout, date-part writes, selection by mouse and keys, painting.
#include "MonthGrid.h"

#include "MonthGridAccessible.h"
#include "Today.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QToolTip>

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScopedValueRollback>

namespace {

constexpr int MinYear = 1;
constexpr int MaxYear = 9999;
const char* const InvalidDate = "Invalid argument to date encode";

// The date y-m-d, or InvalidDateError when it does not exist in years 1..9999.
QDate encodeDate(int year, int month, int day, const MonthGrid& calendar)
{
    if (year < MinYear || year > MaxYear || month < 1 || month > 12 || day < 1 ||
        day > calendar.daysOfMonth(year, month))
        throw InvalidDateError(InvalidDate);
    return QDate(year, month, day);
}

// Today's date within the years a calendar shows, 1..9999.
QDate todayInRange() { return Today::within(QDate(MinYear, 1, 1), QDate(MaxYear, 12, 31)); }

const char* const FallbackDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

}  // namespace

MonthGrid::MonthGrid(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);  // a sunken edge of 2 pixels
    setFocusPolicy(Qt::StrongFocus);
    installMonthGridAccessibility();
    storeParts(todayInRange());
    layoutMonth();
}

// ---------------------------------------------------------------------------------------------
// Month layout and labels

int MonthGrid::FirstCellDayOf(int year, int month, int startOfWeek)
{
    const int w = QDate(year, month, 1).dayOfWeek() % 7 + 1;  // weekday of day 1: 1 Sunday..7
    const int k = (w - startOfWeek + 7) % 7;
    return k == 0 ? -5 : 2 - k;  // [-5, 1]
}

int MonthGrid::daysOfMonth(int year, int month) const
{
    static constexpr int days[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[month] + (month == 2 && isLeapYear(year));
}

bool MonthGrid::isLeapYear(int year) const
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

void MonthGrid::layoutMonth()
{
    const QScopedValueRollback<bool> updating(updating_, true);  // cleared also when a step fails
    firstCellDay_ = FirstCellDayOf(year(), month(), startOfWeek_);
    moveCurrent(CellOfDay(firstCellDay_, day()));
    update();
    announceMonth();
}

QString MonthGrid::cellLabel(int col, int row) const
{
    if (row == 0) {
        const int weekday = weekdayOfColumn(col);
        const QString name = QLocale::system().dayName(weekday, QLocale::ShortFormat);
        return name.isEmpty() ? QString::fromLatin1(FallbackDayNames[weekday % 7]) : name;
    }
    const int n = DayOfCell(firstCellDay_, {col, row});
    return n < 1 || n > daysInShownMonth() ? QString() : QString::number(n);
}

// ---------------------------------------------------------------------------------------------
// Date writes

void MonthGrid::storeParts(const QDate& date)
{
    date_ = date;
    parts_ = {date.year(), date.month(), date.day()};
}

void MonthGrid::storeDate(const QDate& date)
{
    storeParts(date);
    layoutMonth();
}

void MonthGrid::writeDatePart(int year, int month, int day)
{
    const QDate date = encodeDate(year, month, day, *this);  // before anything changes
    useCurrentDate_ = false;
    storeDate(date);
    emit changed();
}

void MonthGrid::setYear(int value)
{
    if (value > 0 && value != year())
        writeDatePart(value, month(), day());
}

void MonthGrid::setMonth(int value)
{
    if (value > 0 && value <= 12 && value != month())
        writeDatePart(year(), value, day());
}

void MonthGrid::setDay(int value)
{
    if (value > 0 && value <= daysInShownMonth() && value != day())
        writeDatePart(year(), month(), value);
}

void MonthGrid::setShownDate(const QDate& date)
{
    if (!date.isValid() || date.year() < MinYear || date.year() > MaxYear)
        throw InvalidDateError(InvalidDate);
    storeDate(date);
    emit changed();
}

void MonthGrid::setStartOfWeek(int value)
{
    if (value < 0 || value > 6 || value == startOfWeek_)
        return;
    startOfWeek_ = value;
    layoutMonth();
}

void MonthGrid::setUseCurrentDate(bool value)
{
    if (value == useCurrentDate_)
        return;
    useCurrentDate_ = value;
    if (value)
        storeDate(todayInRange());
}

void MonthGrid::setGridLineWidth(int value)
{
    gridLineWidth_ = value;
    update();
}

void MonthGrid::setColor(ColorCode value)
{
    color_ = value;
    update();
}

// ---------------------------------------------------------------------------------------------
// Geometry: every column and row equally sized from the client area, a grid line after each.

MonthGrid::Geometry MonthGrid::cellGeometry() const
{
    const QRect client = contentsRect();
    return {client.topLeft(), (client.width() - 6 * gridLineWidth_) / 7,
            (client.height() - 6 * gridLineWidth_) / 7, gridLineWidth_};
}

QRect MonthGrid::cellRect(GridCell cell) const
{
    const Geometry g = cellGeometry();
    return {g.origin.x() + cell.col * (g.colWidth + g.line), g.origin.y() + cell.row * (g.rowHeight + g.line),
            g.colWidth, g.rowHeight};
}

std::optional<GridCell> MonthGrid::cellAt(QPoint point) const
{
    const Geometry g = cellGeometry();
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

bool MonthGrid::isActiveControl() const { return window()->focusWidget() == this; }

void MonthGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintSunkenEdge(painter);
    const QRect client = contentsRect();
    painter.setClipRect(client);
    painter.setFont(font());
    const Geometry g = cellGeometry();
    const PaintColors colors = paintColors();
    const int gridWidth = ColCount * (g.colWidth + g.line), gridHeight = RowCount * (g.rowHeight + g.line);

    // Grid lines after every column and row.
    for (int i = 0; i < ColCount; ++i)
        painter.fillRect(g.origin.x() + i * (g.colWidth + g.line) + g.colWidth, g.origin.y(), g.line, gridHeight, colors.line);
    for (int i = 0; i < RowCount; ++i)
        painter.fillRect(g.origin.x(), g.origin.y() + i * (g.rowHeight + g.line) + g.rowHeight, gridWidth, g.line, colors.line);

    const bool active = isActiveControl();
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col)
            if (event->rect().intersects(cellRect({col, row})))
                paintGridCell(painter, colors, {col, row}, active);

    // The area right of the last column and below the last row.
    painter.fillRect(QRect(g.origin.x() + gridWidth, client.top(), client.width(), client.height()), colors.background);
    painter.fillRect(QRect(client.left(), g.origin.y() + gridHeight, client.width(), client.height()), colors.background);
}

// The frame's sunken edge, as Qt's own sunken Windows panel draws it (dark and shadow above and
// left, light and midlight below and right, each a line of one device pixel), in eight
// rectangles instead of four polylines.
void MonthGrid::paintSunkenEdge(QPainter& painter) const
{
    const qreal ratio = painter.device()->devicePixelRatio();
    const QRect r = frameRect();
    const int x = qRound(r.x() * ratio), y = qRound(r.y() * ratio);
    const int w = int(r.width() * ratio), h = int(r.height() * ratio);
    if (w < 2 || h < 2)
        return;
    const bool scaled = !qFuzzyCompare(ratio, qreal(1));
    if (scaled) {
        painter.save();
        painter.scale(1 / ratio, 1 / ratio);  // in device pixels
    }
    paintWinShades(painter, x, y, w, h);
    if (scaled)
        painter.restore();
}

void MonthGrid::paintWinShades(QPainter& painter, int x, int y, int w, int h) const
{
    const QPalette& p = palette();
    painter.fillRect(x, y, w - 1, 1, p.color(QPalette::Dark));
    painter.fillRect(x, y, 1, h - 1, p.color(QPalette::Dark));
    painter.fillRect(x, y + h - 1, w, 1, p.color(QPalette::Light));
    painter.fillRect(x + w - 1, y, 1, h, p.color(QPalette::Light));
    if (w <= 4 || h <= 4)
        return;
    painter.fillRect(x + 1, y + 1, w - 3, 1, p.color(QPalette::Shadow));
    painter.fillRect(x + 1, y + 1, 1, h - 3, p.color(QPalette::Shadow));
    painter.fillRect(x + 1, y + h - 2, w - 2, 1, p.color(QPalette::Midlight));
    painter.fillRect(x + w - 2, y + 1, 1, h - 2, p.color(QPalette::Midlight));
}

// The colours of one paint, read from the palette once.
MonthGrid::PaintColors MonthGrid::paintColors() const
{
    const QPalette& p = palette();
    return {resolveColor(clWindow, p),      resolveColor(clWindowText, p), resolveColor(clHighlight, p),
            resolveColor(clHighlightText, p), resolveColor(clBtnFace, p),  resolveColor(color_, p),
            resolveColor(clBtnShadow, p),    resolveColor(clBtnHighlight, p), resolveColor(clBlack, p),
            p.color(QPalette::Mid)};
}

// One cell: the default drawing (highlight, header or background), the cell's own paint, then
// the header's raised edge and the focus rectangle. The painter's font and clip are the paint's.
void MonthGrid::paintGridCell(QPainter& painter, const PaintColors& colors, GridCell cell, bool activeControl)
{
    const QRect rect = cellRect(cell);
    CellState state = 0;
    if (cell.row == 0)
        state |= CellFixed;
    if (cell == current_)
        state |= CellSelected | (activeControl ? CellFocused : 0u);

    CellCanvas canvas(painter, textLayouts_, colors.window, colors.windowText);
    if (defaultDrawing_) {
        if (state & CellSelected) {
            canvas.brushColor = colors.highlight;
            canvas.fontColor = colors.highlightText;
        } else {
            canvas.brushColor = (state & CellFixed) ? colors.buttonFace : colors.background;
        }
        canvas.fillRect(rect);
    }
    PaintCell(canvas, cell.col, cell.row, rect, state);

    if (defaultDrawing_ && (state & CellFixed)) {  // raised inner edge
        painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, colors.shadow);
        painter.fillRect(rect.right(), rect.top(), 1, rect.height(), colors.shadow);
        painter.fillRect(rect.left(), rect.top(), rect.width() - 1, 1, colors.light);
        painter.fillRect(rect.left(), rect.top(), 1, rect.height() - 1, colors.light);
    }
    if (defaultDrawing_ && (state & CellFocused)) {  // dotted focus rectangle
        for (int x = rect.left(); x <= rect.right(); x += 2) {
            painter.fillRect(x, rect.top(), 1, 1, colors.focusDots);
            painter.fillRect(x, rect.bottom(), 1, 1, colors.focusDots);
        }
        for (int y = rect.top(); y <= rect.bottom(); y += 2) {
            painter.fillRect(rect.left(), y, 1, 1, colors.focusDots);
            painter.fillRect(rect.right(), y, 1, 1, colors.focusDots);
        }
    }
}

void MonthGrid::PaintCell(CellCanvas& canvas, int col, int row, const QRect& rect, CellState)
{
    const QString text = cellLabel(col, row);
    canvas.painter.save();
    canvas.painter.setClipRect(rect, Qt::IntersectClip);
    canvas.textOut(rect.left() + (rect.width() - canvas.textWidth(text)) / 2,
                   rect.top() + (rect.height() - canvas.textHeight(text)) / 2, text);
    canvas.painter.restore();
}

// ---------------------------------------------------------------------------------------------
// Selection by mouse and keys

bool MonthGrid::canSelectCell(int col, int row) const
{
    if (readOnly_ && !updating_)
        return false;
    return !cellLabel(col, row).isEmpty();
}

bool MonthGrid::moveCurrent(GridCell cell)
{
    if (cell.row < 1 || cell.row >= RowCount || cell.col < 0 || cell.col >= ColCount || !canSelectCell(cell.col, cell.row))
        return false;
    if (!(cell == current_)) {
        update(cellRect(current_));
        current_ = cell;
        update(cellRect(current_));
        announceCurrentCell();
    }
    return true;
}

// A day picked by the mouse or the keyboard: it is a day of the shown month, so no write fails.
void MonthGrid::handleClick()
{
    emit clicked();
    const QString label = cellLabel(current_.col, current_.row);
    if (!label.isEmpty())
        setDay(label.toInt());
}

void MonthGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
    if (!isActiveControl())
        return;
    const std::optional<GridCell> cell = cellAt(event->position().toPoint());
    if (!cell || cell->row == 0)
        return;
    selecting_ = true;
    moveCurrent(*cell);
}

void MonthGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return;
    if (const std::optional<GridCell> cell = cellAt(event->position().toPoint()); cell && cell->row > 0)
        moveCurrent(*cell);
}

void MonthGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !selecting_)
        return QFrame::mouseReleaseEvent(event);
    selecting_ = false;
    handleClick();
}

void MonthGrid::keyPressEvent(QKeyEvent* event)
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
    if (!(target == current_) && moveCurrent(target))
        handleClick();
}

void MonthGrid::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    update(cellRect(current_));
    announceCurrentCell();
}

void MonthGrid::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    update(cellRect(current_));
}

// ---------------------------------------------------------------------------------------------
// Words for a day: tooltips and screen readers

QDate MonthGrid::dateOfCell(GridCell cell) const
{
    if (cell.row < 1 || cell.row >= RowCount || cell.col < 0 || cell.col >= ColCount)
        return {};
    const int n = DayOfCell(firstCellDay_, cell);
    return n < 1 || n > daysInShownMonth() ? QDate() : QDate(year(), month(), n);
}

QStringList MonthGrid::describeDay(const QDate& date) const
{
    return describer_ ? describer_(date) : QStringList{locale().toString(date, QLocale::LongFormat)};
}

QString MonthGrid::dayToolTip(GridCell cell) const
{
    const QDate date = dateOfCell(cell);
    return date.isValid() ? describeDay(date).join(QLatin1Char('\n')) : QString();
}

// The tooltip's lines on one line: "martes 8 de diciembre de 2026; festivo: Inmaculada Concepción".
QString MonthGrid::dayAccessibleName(GridCell cell) const
{
    const QDate date = dateOfCell(cell);
    if (!date.isValid())
        return {};
    QStringList lines = describeDay(date);
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            lines[i][0] = lines[i][0].toLower();
    return lines.join(QStringLiteral("; "));
}

bool MonthGrid::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QFrame::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<GridCell> cell = cellAt(help->pos());
    const QString text = cell ? dayToolTip(*cell) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this, cellRect(*cell));  // hidden off the cell
    }
    return true;
}

// Assistive technology follows the current cell while the calendar has the focus.
void MonthGrid::announceCurrentCell()
{
    if (!hasFocus())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(MonthGridAccessible::ChildIndex(current_));
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(MonthGridAccessible::ChildIndex(current_));
    QAccessible::updateAccessibility(&selection);
}

// A new month changes every cell and the table's name.
void MonthGrid::announceMonth()
{
    const int shown = year() * 12 + month();
    if (shown == announcedMonth_)
        return;
    announcedMonth_ = shown;
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
}
