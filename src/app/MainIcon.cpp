// The program icon MAINICON: a desk calendar page, drawn pixel by pixel in the 16 standard colours.
#include "MainIcon.h"

#include <QColor>

#include <array>

namespace {

// The 16 colours, by the hexadecimal digit that stands for them in the drawing.
constexpr std::array<QRgb, 16> Palette16{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

// '.' is transparent; 0 black, 1 maroon, 2 green, 7 silver, 8 grey, 9 red, C blue, F white.
constexpr const char* Drawing[32] = {
    ".......00............00.........",
    "......0770..........0770........",
    "......0770..........0770........",
    ".0000007700000000000077000000...",
    ".0999907709999999999077099990...",
    ".099990770999999999907709999088.",
    ".099990000999999999900009999088.",
    ".099999999999999999999999999088.",
    ".099999999999999999999999999088.",
    ".099999999999999999999999999088.",
    ".011111111111111111111111111088.",
    ".0FFFFFFFFFFFFFFFFFFFFFFFFFF088.",
    ".0FFFCCF88F88F88F88F88F88FFF088.",
    ".0FFFCCF88F88F88F88F88F88FFF088.",
    ".0FFFFFFFFFFFFFFFFFFFFFFFFFF088.",
    ".0FFFCCF88F22F88F88F88F88FFF088.",
    ".0FFFCCF88F22F88F88F88F88FFF088.",
    ".0FFFFFFFFFFFFFFFFFFFFFFFFFF088.",
    ".0FFFCCF88F88F88F99F88F88FFF088.",
    ".0FFFCCF88F88F88F99F88F88FFF088.",
    ".0FFFFFFFFFFFFFFFFFFFFFFFFFF088.",
    ".0FFFCCF88F88F88F88F88F88FFF088.",
    ".0FFFCCF88F88F88F88F88F88FFF088.",
    ".0FFFFFFFFFFFFFFFFFFFFFFFFFF088.",
    ".0FFFCCF88F88F88F88F88F88FFF088.",
    ".0FFFCCF88F88F88F88F88F88FFF088.",
    ".0FFFFFFFFFFFFFFFFFFFFFFFFFF088.",
    ".0FFFFFFFFFFFFFFFFFFFFFFFFFF088.",
    ".000000000000000000000000000088.",
    "...8888888888888888888888888888.",
    "...8888888888888888888888888888.",
    "................................",
};

}  // namespace

QImage MainIconImage()
{
    QImage image(32, 32, QImage::Format_Indexed8);
    QList<QRgb> colors(Palette16.begin(), Palette16.end());
    colors.append(qRgba(0, 0, 0, 0));  // the mask
    image.setColorTable(colors);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const char c = Drawing[y][x];
            const int index = c == '.' ? 16 : (c <= '9' ? c - '0' : c - 'A' + 10);
            image.setPixel(x, y, uint(index));
        }
    }
    return image;
}

QImage MainIconImage(int size)
{
    // Whole multiples keep the pixels square and sharp; other sizes are resampled smoothly.
    const Qt::TransformationMode mode = size % 32 == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    return MainIconImage().convertToFormat(QImage::Format_ARGB32).scaled(size, size, Qt::IgnoreAspectRatio, mode);
}

QString MainIconSvg()
{
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
                                 "viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n");
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32;) {  // one rectangle per run of a colour
            const char c = Drawing[y][x];
            int end = x + 1;
            while (end < 32 && Drawing[y][end] == c)
                ++end;
            if (c != '.') {
                const int index = c <= '9' ? c - '0' : c - 'A' + 10;
                svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>\n")
                           .arg(x).arg(y).arg(end - x).arg(QColor(Palette16[index]).name());
            }
            x = end;
        }
    }
    return svg + QStringLiteral("</svg>\n");
}

QIcon MainIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(QPixmap::fromImage(size == 32 ? MainIconImage() : MainIconImage(size)));
    return icon;
}
