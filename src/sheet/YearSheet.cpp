// The year sheet: a title, the twelve months in a 3×4 grid, each with its holidays beneath.
#include "YearSheet.h"

#include "DayColors.h"
#include "InterfaceFont.h"
#include "Holidays.h"
#include "MonthLayout.h"
#include "SpanishDates.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <vector>

namespace {

// Lengths in points.
constexpr qreal Margin = 36;       // half an inch: inside any printer's printable area
constexpr qreal TitleHeight = 52;  // the title and its subtitle
constexpr qreal GapX = 14, GapY = 8;
constexpr qreal NameHeight = 15, HeaderHeight = 11, HolidayLineHeight = 8.2;
constexpr int HolidayLineSlots = 5;  // no month has more holidays

QFont SheetFont(qreal points, bool bold = false)
{
    QFont font = InterfaceFont(bold);
    font.setPointSizeF(points);
    return font;
}

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

void DrawTitle(QPainter& painter, const QRectF& area, int year)
{
    painter.setPen(Qt::black);
    painter.setFont(SheetFont(22, true));
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 30), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Calendario %1").arg(year));
    painter.setFont(SheetFont(12));
    painter.drawText(QRectF(area.left(), area.top() + 30, area.width(), 18), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Festivos de Colombia"));
}

// One day cell: Sundays blue and holidays red with white numbers, as the window colours them;
// a holiday also bold in a black frame, so that it stands out in black and white too.
void DrawDay(QPainter& painter, const QRectF& cell, int day, DayMark mark)
{
    const QRectF box = cell.adjusted(0.6, 0.6, -0.6, -0.6);
    const bool holiday = mark == DayMark::Holiday, coloured = mark != DayMark::Plain;
    if (coloured)
        painter.fillRect(box, DayColor(mark));
    if (holiday) {
        painter.setPen(QPen(Qt::black, 1.2));
        painter.drawRect(box);
    }
    painter.setPen(coloured ? Qt::white : Qt::black);
    painter.setFont(SheetFont(8, holiday));
    painter.drawText(box, Qt::AlignCenter, QString::number(day));
}

void DrawMonth(QPainter& painter, const QRectF& box, int year, int month, const HolidayTable& holidays)
{
    painter.setPen(Qt::black);
    painter.setFont(SheetFont(11, true));
    painter.drawText(QRectF(box.left(), box.top(), box.width(), NameHeight), Qt::AlignLeft | Qt::AlignTop,
                     Text(MonthName(month)));
    const MonthLayout layout = MonthLayout::Of(year, month, 0);
    const qreal cellWidth = box.width() / GridColumns;
    const qreal rowHeight = std::min<qreal>(
        13, (box.height() - NameHeight - HeaderHeight - HolidayLineSlots * HolidayLineHeight) / (GridRows - 1));
    const qreal top = box.top() + NameHeight;
    painter.setFont(SheetFont(7));
    for (int col = 0; col < GridColumns; ++col)
        painter.drawText(QRectF(box.left() + col * cellWidth, top, cellWidth, HeaderHeight), Qt::AlignCenter,
                         Text(std::string(WeekdayShortNames[std::size_t(layout.weekdayOfColumn(col))])));
    std::vector<std::string> lines;
    for (int day = 1; day <= layout.length; ++day) {
        const GridCell cell = layout.cellOf(day);
        const QRectF rect(box.left() + cell.col * cellWidth, top + HeaderHeight + (cell.row - 1) * rowHeight,
                          cellWidth, rowHeight);
        DrawDay(painter, rect, day, MarkOf({year, month, day}, holidays));
    }
    for (const Holiday& h : holidays)
        if (h.month == month)
            lines.push_back(SheetHolidayLine(h));
    painter.setPen(Qt::black);
    painter.setFont(SheetFont(6.5));
    qreal y = top + HeaderHeight + (GridRows - 1) * rowHeight + 2;
    for (const std::string& line : lines) {
        painter.drawText(QRectF(box.left(), y, box.width(), HolidayLineHeight), Qt::AlignLeft | Qt::AlignTop, Text(line));
        y += HolidayLineHeight;
    }
}

}  // namespace

QSizeF PaperPoints(Paper paper)
{
    return QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter).size(QPageSize::Point);
}

void DrawYearSheet(QPainter& painter, QSizeF page, int year)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF area(Margin, Margin, page.width() - 2 * Margin, page.height() - 2 * Margin);
    DrawTitle(painter, area, year);
    const qreal boxWidth = (area.width() - 2 * GapX) / 3;
    const qreal boxHeight = (area.height() - TitleHeight - 3 * GapY) / 4;
    const HolidayTable holidays = BuildHolidayTable(static_cast<std::uint16_t>(year));
    for (int month = 1; month <= 12; ++month) {
        const int col = (month - 1) % 3, row = (month - 1) / 3;
        const QRectF box(area.left() + col * (boxWidth + GapX), area.top() + TitleHeight + row * (boxHeight + GapY),
                         boxWidth, boxHeight);
        DrawMonth(painter, box, year, month, holidays);
    }
    painter.restore();
}

QByteArray YearSheetPdf(int year, Paper paper)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);  // one unit a point
        writer.setPageLayout(QPageLayout(QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter),
                                         QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(QStringLiteral("Calendario %1").arg(year));
        writer.setCreator(QStringLiteral("Ostaril"));
        QPainter painter(&writer);
        DrawYearSheet(painter, PaperPoints(paper), year);
    }
    return buffer.data();
}
