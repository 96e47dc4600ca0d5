// Colours, brush styles, the interface font and a small canvas for painting grid cells.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QStaticText>
#include <QString>

#include <cstdint>

// The contrast ratio of two colours by their relative luminance, as WCAG defines it: [1, 21].
double contrastRatio(const QColor& a, const QColor& b);

// The lowest contrast that text keeps on the fixed colours: black on blue, as the light palette
// shows it (2.44:1).
inline constexpr double MinimumTextContrast = 2.4;

// Text in the palette's colour where it stays readable on the background; otherwise black or
// white, whichever contrasts more.
QColor readableTextColor(const QColor& text, const QColor& background);

// Fill patterns of a brush.
enum class BrushStyle : std::uint8_t {
    Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross
};

Qt::BrushStyle toQtBrushStyle(BrushStyle style);

// The interface font, the design's "MS Sans Serif", at a character height in pixels. It is asked
// of the font system by the family Debian installs in its place (Liberation Sans, of the same
// metrics class), so that no search for a family that is not there is made.
QFont designFont(int pixelHeight, bool bold = false);

// Texts laid out once for a font and kept between paints. A calendar draws a few dozen strings
// that never change (day numbers, weekday names); only their shaping is kept, as Qt's glyph
// cache keeps glyphs: what a cell shows and in which colour is worked out at every paint.
class TextLayouts {
public:
    const QStaticText& laidOut(const QString& text, const QFont& font);

private:
    QFont font_;
    QHash<QString, QStaticText> texts_;
};

// A painter with a brush (colour and style) and a font colour, as cells are painted.
struct CellCanvas {
    CellCanvas(QPainter& painter, TextLayouts& layouts, QColor brushColor, QColor fontColor)
        : painter(painter), brushColor(brushColor), fontColor(fontColor), layouts_(layouts)
    {
    }

    QPainter& painter;
    QColor brushColor;
    BrushStyle brushStyle = BrushStyle::Solid;
    QColor fontColor;

    void fillRect(const QRect& rect);
    int textWidth(const QString& text);
    int textHeight(const QString& text) const;
    // Text with its top left at (x, y): on the brush colour with a solid brush, else transparent.
    void textOut(int x, int y, const QString& text);

private:
    TextLayouts& layouts_;
    QRect solidFill_;  // the last solid fill: text drawn inside it on its colour needs no second fill
    QColor solidFillColor_;
};
