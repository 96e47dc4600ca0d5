// The program icon MAINICON: a desk calendar page (two rings, a red header, a grid of days with a
// blue Sunday column, a green today and a red holiday) laid out on whole pixels at each size.
#include "MainIcon.h"

#include "DayColors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr QColor Black{0, 0, 0}, Maroon{128, 0, 0}, Silver{192, 192, 192}, Grey{128, 128, 128},
                 White{255, 255, 255}, Clear{0, 0, 0, 0};

// The page's parts in pixels for a size, from the 32-pixel design: u is pixels per design unit.
struct Page {
    int left, top, right, bottom;  // the black outline's outer edges (right and bottom exclusive)
    int line, shadow;              // outline and shadow widths
};

Page PageOf(int size, double u)
{
    const auto at = [u](double v) { return int(std::floor(v * u + 0.5)); };
    const auto len = [&](double v) { return std::max(1, at(v)); };
    const int margin = size >= 24 ? at(1) : 0;
    const int shadow = len(2);
    return {margin, at(3), size - margin - shadow, size - margin - shadow, len(1), shadow};
}

// The week rows of days (up to five): seven cells a row, the first (Sunday) blue, one today, one holiday.
void AddDayGrid(std::vector<IconRect>& rects, const Page& page, int whiteTop, double u)
{
    const int pitch = std::max(2, int(std::lround(3 * u)));
    const int cell = pitch <= 3 ? pitch - 1 : std::max(1, int(std::floor(2 * u + 0.5)));
    const int width = 6 * pitch + cell;
    const int left = page.left + page.line + (page.right - page.left - 2 * page.line - width) / 2;
    const int top = whiteTop + std::max(1, int(std::floor(u + 0.5)));
    const int bottom = page.bottom - page.line;
    const int rows = std::min(5, (bottom - top + pitch - cell) / pitch);
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < 7; ++k) {
            const QColor color = k == 0 ? SundayBlue : (r == 1 && k == 2) ? TodayGreen : (r == 2 && k == 4) ? HolidayRed : Grey;
            rects.push_back({QRect(left + k * pitch, top + r * pitch, cell, cell), color});
        }
}

// A binder ring over the top of the page: black with rounded top corners, silver inside.
void AddRing(std::vector<IconRect>& rects, int x, const Page& page, double u)
{
    const int silver = std::max(1, int(std::floor(2 * u + 0.5)));
    const int width = 2 * page.line + silver;
    const int bottom = page.top + std::max(1, int(std::floor(3 * u + 0.5)));  // the ring's last row
    const int top = std::max(0, page.top - std::max(1, int(std::floor(3 * u + 0.5))));
    rects.push_back({QRect(x, top, width, bottom + page.line - top), Black});
    rects.push_back({QRect(x, top, page.line, page.line), Clear});
    rects.push_back({QRect(x + width - page.line, top, page.line, page.line), Clear});
    rects.push_back({QRect(x + page.line, top + page.line, silver, bottom - top - page.line), Silver});
}

}  // namespace

std::vector<IconRect> IconLayout(int size)
{
    const double u = size / 32.0;
    const auto len = [u](double v) { return std::max(1, int(std::floor(v * u + 0.5))); };
    const Page p = PageOf(size, u);
    std::vector<IconRect> rects;
    // The shadow right of and below the page, two units in from its top and left.
    rects.push_back({QRect(p.right, p.top + len(2), p.shadow, p.bottom + p.shadow - p.top - len(2)), Grey});
    rects.push_back({QRect(p.left + len(2), p.bottom, p.right - p.left - len(2) + p.shadow, p.shadow), Grey});
    // The page: outline, red header, maroon line, white sheet.
    rects.push_back({QRect(p.left, p.top, p.right - p.left, p.bottom - p.top), Black});
    const QRect inside(p.left + p.line, p.top + p.line, p.right - p.left - 2 * p.line, p.bottom - p.top - 2 * p.line);
    const int header = len(6), rule = len(1);
    rects.push_back({QRect(inside.left(), inside.top(), inside.width(), header), HolidayRed});
    rects.push_back({QRect(inside.left(), inside.top() + header, inside.width(), rule), Maroon});
    const int whiteTop = inside.top() + header + rule;
    rects.push_back({QRect(inside.left(), whiteTop, inside.width(), inside.bottom() + 1 - whiteTop), White});
    AddDayGrid(rects, p, whiteTop, u);
    const int ringWidth = 2 * p.line + len(2), inset = len(5);
    AddRing(rects, p.left + inset, p, u);
    AddRing(rects, p.right - inset - ringWidth, p, u);
    return rects;
}

QImage MainIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const IconRect& r : IconLayout(size))
        painter.fillRect(r.rect, r.color);
    return image;
}

QString MainIconSvg()
{
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
                                 "viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n"
                                 "<mask id=\"corners\"><rect width=\"32\" height=\"32\" fill=\"white\"/>\n");
    QString body;
    for (const IconRect& r : IconLayout(32)) {
        const QString rect = QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                                 .arg(r.rect.x()).arg(r.rect.y()).arg(r.rect.width()).arg(r.rect.height())
                                 .arg(r.color.alpha() ? r.color.name() : QStringLiteral("black"));
        (r.color.alpha() ? body : svg) += rect;  // cleared corners go into the mask
    }
    return svg + QStringLiteral("</mask>\n<g mask=\"url(#corners)\">\n") + body + QStringLiteral("</g>\n</svg>\n");
}

QIcon MainIcon()
{
    QIcon icon;
    for (int size : WindowIconSizes)
        icon.addPixmap(QPixmap::fromImage(MainIconImage(size)));
    return icon;
}
