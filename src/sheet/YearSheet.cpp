// The year sheet: a title, the twelve months in a 3×4 grid, each with its holidays beneath.
#include "YearSheet.h"

#include "CourtDays.h"
#include "DayColors.h"
#include "Holidays.h"
#include "MonthLayout.h"
#include "SpanishDates.h"


#include <vector>

namespace {

// Lengths in points.
constexpr qreal Margin = 36;       // half an inch: inside any printer's printable area
constexpr qreal TitleHeight = 52;  // the title and its subtitle
constexpr qreal GapX = 14, GapY = 8;
constexpr qreal NameHeight = 15, HeaderHeight = 11, HolidayLineHeight = 8.2;
constexpr int HolidayLineSlots = 5;  // no month has more holidays

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

void DrawTitle(QPainter& painter, const QRectF& area, int year, bool judicial)
{
    painter.setPen(Qt::black);
    painter.setFont(SheetFont(22, true));
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 30), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("Calendario %1").arg(year));
    painter.setFont(SheetFont(12));
    painter.drawText(QRectF(area.left(), area.top() + 30, area.width(), 18), Qt::AlignHCenter | Qt::AlignTop,
                     judicial ? QString::fromUtf8("Festivos de Colombia · rayados: despachos judiciales cerrados")
                              : QStringLiteral("Festivos de Colombia"));
}

// Diagonal lines over a cell, a clear patch left for its number: the courts' closed days.
void Hatch(QPainter& painter, const QRectF& box, const QColor& lines, const QColor& ground, const QString& number)
{
    QBrush hatch(lines, Qt::BDiagPattern);
    hatch.setTransform(QTransform::fromScale(0.375, 0.375));  // lines 3 points apart
    painter.fillRect(box, hatch);
    const QRectF patch = painter.boundingRect(box, Qt::AlignCenter, number).adjusted(-0.8, 0, 0.8, 0);
    painter.fillRect(patch & box, ground);
}

// One day cell: Sundays blue and holidays red with white numbers, as the window colours them;
// a holiday also bold in a black frame, so that it stands out in black and white too; a day the
// courts close of their own hatched, where asked for.
void DrawDay(QPainter& painter, const QRectF& cell, int day, DayMark mark, bool courtClosed)
{
    const QRectF box = cell.adjusted(0.6, 0.6, -0.6, -0.6);
    const bool holiday = mark == DayMark::Holiday, coloured = mark != DayMark::Plain;
    const QString number = QString::number(day);
    if (coloured)
        painter.fillRect(box, DayColor(mark));
    painter.setFont(SheetFont(8, holiday));
    if (courtClosed)
        Hatch(painter, box, coloured ? Qt::white : Qt::black, coloured ? DayColor(mark) : QColor(Qt::white), number);
    if (holiday) {
        painter.setPen(QPen(Qt::black, 1.2));
        painter.drawRect(box);
    }
    painter.setPen(coloured ? Qt::white : Qt::black);
    painter.drawText(box, Qt::AlignCenter, number);
}

void DrawMonth(QPainter& painter, const QRectF& box, int year, int month, const HolidayTable& holidays, bool judicial)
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
        const CivilDate date{year, month, day};
        DrawDay(painter, rect, day, MarkOf(date, holidays), judicial && ClosedByCourts(date));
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

void DrawYearSheet(QPainter& painter, QSizeF page, int year, bool judicial)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF area(Margin, Margin, page.width() - 2 * Margin, page.height() - 2 * Margin);
    DrawTitle(painter, area, year, judicial);
    const qreal boxWidth = (area.width() - 2 * GapX) / 3;
    const qreal boxHeight = (area.height() - TitleHeight - 3 * GapY) / 4;
    const HolidayTable holidays = BuildHolidayTable(static_cast<std::uint16_t>(year));
    for (int month = 1; month <= 12; ++month) {
        const int col = (month - 1) % 3, row = (month - 1) / 3;
        const QRectF box(area.left() + col * (boxWidth + GapX), area.top() + TitleHeight + row * (boxHeight + GapY),
                         boxWidth, boxHeight);
        DrawMonth(painter, box, year, month, holidays, judicial);
    }
    painter.restore();
}

QByteArray YearSheetPdf(int year, Paper paper, bool judicial)
{
    return SheetPdf(paper, QStringLiteral("Calendario %1").arg(year), [&](QPagedPaintDevice&, QPainter& painter, QSizeF page) {
        DrawYearSheet(painter, page, year, judicial);
    });
}
