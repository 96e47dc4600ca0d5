// The deadlines' sheet: a head on each page, then each day's heading and its deadlines' rows, laid
// out on pages first (measured as they will be drawn), then drawn.
#include "DeadlineSheet.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// Lengths in points.
constexpr qreal Margin = 36;          // half an inch: inside any printer's printable area
constexpr qreal HeadHeight = 62;      // title, period and the rule beneath them
constexpr qreal SearchHeight = 14;    // what a search kept, under the period
constexpr qreal Indent = 10;          // a row's texts, right of a past one's bar
constexpr qreal BarWidth = 3.5;       // the bar that marks a past deadline
constexpr qreal DaysLeftWidth = 150;  // the column of the working days left
constexpr qreal ColumnGap = 12, RowPadding = 4, DayPadding = 3, DayGap = 8;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// A text wrapped at words in a column `width` wide from (`left`, `top`), drawn where `draw` is
// true; its height (none for no text).
qreal Paragraph(QPainter& painter, const QFont& font, QPointF at, qreal width, const QString& text, Qt::Alignment align,
                bool draw)
{
    if (text.isEmpty())
        return 0;
    painter.setFont(font);
    const int flags = int(align | Qt::AlignTop) | Qt::TextWordWrap;
    const QRectF needed = painter.boundingRect(QRectF(at.x(), at.y(), width, 1e5), flags, text);
    if (draw)
        painter.drawText(QRectF(at.x(), at.y(), width, needed.height()), flags, text);
    return needed.height();
}

// "Radicado 11001-31-03-003 · Juzgado 3 Civil · Responde: Dra. Peña", of what the entry has.
QString DetailsOf(const SheetDeadline& deadline)
{
    QStringList parts;
    if (!deadline.caseNumber.empty())
        parts << QStringLiteral("Radicado ") + Text(deadline.caseNumber);
    if (!deadline.office.empty())
        parts << Text(deadline.office);
    if (!deadline.responsible.empty())
        parts << QStringLiteral("Responde: ") + Text(deadline.responsible);
    return parts.join(QString::fromUtf8(" · "));
}

// A deadline's row from `top` across `line`'s width: subject, details and remark on the left, the
// days left on the right; a past one with a black bar. Its height; drawn where `draw` is true.
qreal Row(QPainter& painter, const QRectF& line, const SheetDeadline& deadline, bool draw)
{
    const qreal left = line.left() + Indent, width = line.width() - Indent - DaysLeftWidth - ColumnGap;
    painter.setPen(Qt::black);
    qreal y = line.top() + RowPadding;
    y += Paragraph(painter, SheetFont(10, true), {left, y}, width, Text(deadline.subject), Qt::AlignLeft, draw);
    y += Paragraph(painter, SheetFont(8.5), {left, y}, width, DetailsOf(deadline), Qt::AlignLeft, draw);
    QFont remark = SheetFont(8);
    remark.setItalic(true);
    y += Paragraph(painter, remark, {left, y}, width, Text(deadline.remark), Qt::AlignLeft, draw);
    const qreal daysLeft = Paragraph(painter, SheetFont(9, deadline.past), {line.right() - DaysLeftWidth, line.top() + RowPadding},
                                     DaysLeftWidth, Text(deadline.daysLeft), Qt::AlignRight, draw);
    const qreal height = std::max(y - line.top(), daysLeft + RowPadding) + RowPadding;
    if (draw) {
        if (deadline.past)
            painter.fillRect(QRectF(line.left(), line.top() + 2, BarWidth, height - 4), Qt::black);
        painter.setPen(QPen(QColor(150, 150, 150), 0.4));
        painter.drawLine(QPointF(left, line.top() + height), QPointF(line.right(), line.top() + height));
    }
    return height;
}

// A day's heading on a grey band, "(continúa)" where its deadlines began on the page before.
qreal DayHeading(QPainter& painter, const QRectF& line, const SheetDay& day, bool continued, bool draw)
{
    const QString text = Text(day.heading) + (continued ? QString::fromUtf8(" (continúa)") : QString());
    painter.setFont(SheetFont(11, true));
    const qreal height = painter.fontMetrics().height() + 2 * DayPadding;
    if (draw) {
        painter.fillRect(QRectF(line.left(), line.top(), line.width(), height), QColor(225, 225, 225));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(line.left() + 4, line.top() + DayPadding, line.width() - 8, height), Qt::AlignLeft | Qt::AlignTop,
                         text);
    }
    return height;
}

// What a page holds, top to bottom: a day's heading (no deadline) or a deadline's row, each after a
// gap and as high as measured.
struct Block {
    const SheetDay* day;
    const SheetDeadline* deadline;
    bool continued;
    qreal gap, height;
};
using Page = std::vector<Block>;

// The blocks laid out on pages of `body`'s height: a heading kept with its first row, and repeated
// where a day goes on to the next page.
std::vector<Page> Pages(QPainter& painter, const QRectF& body, const DeadlineSheetContent& content)
{
    std::vector<Page> pages(1);
    qreal y = 0;
    const QRectF line(body.left(), 0, body.width(), 0);
    for (const SheetDay& day : content.days) {
        bool headed = false;
        for (const SheetDeadline& deadline : day.deadlines) {
            const bool continued = &deadline != &day.deadlines.front();
            const qreal row = Row(painter, line, deadline, false);
            qreal gap = y > 0 && !headed ? DayGap : 0, heading = headed ? 0 : DayHeading(painter, line, day, continued, false);
            if (y + gap + heading + row > body.height() && !pages.back().empty()) {
                pages.emplace_back();
                y = gap = 0;
                heading = DayHeading(painter, line, day, continued, false);
                headed = false;
            }
            if (!headed)
                pages.back().push_back({&day, nullptr, continued, gap, heading});
            pages.back().push_back({&day, &deadline, false, 0, row});
            y += gap + heading + row;
            headed = true;
        }
    }
    return pages;
}

qreal HeadOf(const DeadlineSheetContent& content) { return HeadHeight + (content.search.empty() ? 0 : SearchHeight); }

// The head of a page: the title and the day printed, the period and the page's number, what a search
// kept, a rule.
void DrawHead(QPainter& painter, const QRectF& area, const DeadlineSheetContent& content, int page, int pages)
{
    painter.setPen(Qt::black);
    painter.setFont(SheetFont(18, true));
    painter.drawText(QRectF(area.left(), area.top(), area.width(), 26), Qt::AlignLeft | Qt::AlignTop, Text(content.title));
    painter.setFont(SheetFont(9));
    painter.drawText(QRectF(area.left(), area.top() + 4, area.width(), 14), Qt::AlignRight | Qt::AlignTop,
                     Text(content.printedOn));
    painter.setFont(SheetFont(11));
    painter.drawText(QRectF(area.left(), area.top() + 28, area.width(), 16), Qt::AlignLeft | Qt::AlignTop,
                     Text(content.period));
    painter.setFont(SheetFont(9));
    painter.drawText(QRectF(area.left(), area.top() + 30, area.width(), 14), Qt::AlignRight | Qt::AlignTop,
                     QString::fromUtf8("Página %1 de %2").arg(page).arg(pages));
    const qreal rule = area.top() + HeadOf(content) - 12;
    if (!content.search.empty()) {
        painter.setFont(SheetFont(9));
        painter.drawText(QRectF(area.left(), area.top() + 46, area.width(), 14), Qt::AlignLeft | Qt::AlignTop,
                         Text(content.search));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(area.left(), rule), QPointF(area.right(), rule));
}

}  // namespace

int DrawDeadlineSheet(QPagedPaintDevice& pages, QPainter& painter, QSizeF page, const DeadlineSheetContent& content)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF area(Margin, Margin, page.width() - 2 * Margin, page.height() - 2 * Margin);
    const QRectF body(area.left(), area.top() + HeadOf(content), area.width(), area.height() - HeadOf(content));
    const std::vector<Page> laid = Pages(painter, body, content);
    for (std::size_t i = 0; i < laid.size(); ++i) {
        if (i > 0)
            pages.newPage();
        DrawHead(painter, area, content, int(i) + 1, int(laid.size()));
        if (content.days.empty())
            Paragraph(painter, SheetFont(11), body.topLeft(), body.width(), Text(content.nothing), Qt::AlignLeft, true);
        qreal y = body.top();
        for (const Block& block : laid[i]) {
            const QRectF line(body.left(), y + block.gap, body.width(), 0);
            block.deadline ? Row(painter, line, *block.deadline, true) : DayHeading(painter, line, *block.day, block.continued, true);
            y += block.gap + block.height;
        }
    }
    painter.restore();
    return int(laid.size());
}

QByteArray DeadlineSheetPdf(const DeadlineSheetContent& content, Paper paper)
{
    return SheetPdf(paper, Text(content.title), [&](QPagedPaintDevice& pages, QPainter& painter, QSizeF size) {
        DrawDeadlineSheet(pages, painter, size, content);
    });
}
