// Colours, brush styles, the interface font and the cell canvas.
#include "CellCanvas.h"

#include "InterfaceFont.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// The linear light of each 8-bit sRGB channel value, worked out once.
const std::array<double, 256>& LinearChannels()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[std::size_t(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

double luminance(const QColor& color)
{
    const std::array<double, 256>& linear = LinearChannels();
    const QRgb rgb = color.rgb();
    return 0.2126 * linear[qRed(rgb)] + 0.7152 * linear[qGreen(rgb)] + 0.0722 * linear[qBlue(rgb)];
}
}  // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableTextColor(const QColor& text, const QColor& background)
{
    if (contrastRatio(text, background) >= MinimumTextContrast)
        return text;
    const QColor black(Qt::black), white(Qt::white);
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

Qt::BrushStyle toQtBrushStyle(BrushStyle style)
{
    switch (style) {
    case BrushStyle::Solid: return Qt::SolidPattern;
    case BrushStyle::Clear: return Qt::NoBrush;
    case BrushStyle::Horizontal: return Qt::HorPattern;
    case BrushStyle::Vertical: return Qt::VerPattern;
    case BrushStyle::FDiagonal: return Qt::FDiagPattern;
    case BrushStyle::BDiagonal: return Qt::BDiagPattern;
    case BrushStyle::Cross: return Qt::CrossPattern;
    case BrushStyle::DiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

QFont designFont(int pixelHeight, bool bold)
{
    QFont font = InterfaceFont(bold);
    font.setPixelSize(pixelHeight);
    return font;
}

void CellCanvas::fillRect(const QRect& rect)
{
    if (brushStyle == BrushStyle::Clear)
        return;
    if (brushStyle == BrushStyle::Solid) {
        painter.fillRect(rect, brushColor);
        solidFill_ = rect;
        solidFillColor_ = brushColor;
    } else {
        painter.fillRect(rect, QBrush(brushColor, toQtBrushStyle(brushStyle)));
    }
}

const QStaticText& TextLayouts::laidOut(const QString& text, const QFont& font)
{
    if (font != font_) {
        texts_.clear();
        font_ = font;
    }
    auto found = texts_.find(text);
    if (found == texts_.end()) {
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.prepare(QTransform(), font);
        found = texts_.insert(text, laid);
    }
    return *found;
}

int CellCanvas::textWidth(const QString& text) { return qRound(layouts_.laidOut(text, painter.font()).size().width()); }

int CellCanvas::textHeight(const QString&) const { return painter.fontMetrics().height(); }

void CellCanvas::textOut(int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    const QStaticText& laid = layouts_.laidOut(text, painter.font());
    const QRect behind(x, y, qRound(laid.size().width()), painter.fontMetrics().height());
    const bool filledAlready = solidFill_.contains(behind) && solidFillColor_ == brushColor;
    if (brushStyle == BrushStyle::Solid && !filledAlready)
        painter.fillRect(behind, brushColor);
    painter.setPen(fontColor);
    painter.drawStaticText(x, y, laid);
}
