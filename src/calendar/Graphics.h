// Colours, brush styles, the interface font and a small canvas for painting grid cells.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QStaticText>
#include <QString>

#include <cstdint>

// A colour: an RGB value laid out 0x00BBGGRR, or a system colour 0x80000000 + its index.
using TColor = std::int32_t;

inline constexpr TColor SystemColor(int index) { return static_cast<TColor>(0x80000000u | unsigned(index)); }
inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0xFF0000;

// The colour on screen now: system colours come from the widget's palette.
QColor ResolveColor(TColor color, const QPalette& palette);

// Fill patterns of a brush.
enum class TBrushStyle : std::uint8_t {
    bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross
};

Qt::BrushStyle ToQtBrushStyle(TBrushStyle style);

// The interface font "MS Sans Serif" at a character height in pixels; it is mapped to a sans
// font that Debian ships with the same metrics class.
QFont DesignFont(int pixelHeight, bool bold = false);

// A painter with a brush (colour and style) and a font colour, as cells are painted.
struct TCanvas {
    TCanvas(QPainter& painter, QColor brushColor, QColor fontColor)
        : painter(painter), brushColor(brushColor), fontColor(fontColor)
    {
    }

    QPainter& painter;
    QColor brushColor;
    TBrushStyle brushStyle = TBrushStyle::bsSolid;
    QColor fontColor;

    void FillRect(const QRect& rect);
    int TextWidth(const QString& text);
    int TextHeight(const QString& text) const;
    // Text with its top left at (x, y): on the brush colour with bsSolid, else transparent.
    void TextOut(int x, int y, const QString& text);

private:
    // The text last measured, laid out once for both its width and its drawing.
    const QStaticText& Laid(const QString& text);
    QStaticText laid_;
    QFont laidFont_;
};
