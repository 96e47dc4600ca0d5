// Tests of the program icon: the 32-pixel drawing is the designed picture, and every size is drawn
// on whole pixels in the design's colours, never resampled.
#include "MainIcon.h"

#include <QtTest>

#include <algorithm>
#include <array>

namespace {

// The 16 colours, by the hexadecimal digit that stands for them in the drawing.
const std::array<QColor, 16> Palette16 = [] {
    std::array<QColor, 16> colors;
    const char* const names[] = {"black", "maroon", "green", "olive", "navy", "purple", "teal",    "silver",
                                 "gray",  "red",    "lime",  "yellow", "blue", "fuchsia", "aqua", "white"};
    for (std::size_t i = 0; i < colors.size(); ++i)
        colors[i] = QColor(QLatin1String(names[i]));
    return colors;
}();
const QColor Blue(QLatin1String("blue")), White(QLatin1String("white"));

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


QImage DesignedPicture()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const char c = Drawing[y][x];
            image.setPixelColor(x, y, c == '.' ? QColor(Qt::transparent) : Palette16[std::size_t(c <= '9' ? c - '0' : c - 'A' + 10)]);
        }
    return image;
}

}  // namespace

class TestMainIcon : public QObject {
    Q_OBJECT
private slots:
    void thirtyTwoPixelsIsTheDesignedPicture();
    void wholeMultiplesAreTheDesignBlockForBlock();
    void everySizeInTheDesignColoursWithSeparateDays();
};

void TestMainIcon::thirtyTwoPixelsIsTheDesignedPicture()
{
    QCOMPARE(MainIconImage(32), DesignedPicture());
}

void TestMainIcon::wholeMultiplesAreTheDesignBlockForBlock()
{
    for (int size : {64, 128, 256})
        QCOMPARE(MainIconImage(size), DesignedPicture().scaled(size, size));  // nearest neighbour
}

// No colour between two of the design's (what resampling makes), no half-transparent pixel, and
// the day grid's seven columns apart from each other in every week row.
void TestMainIcon::everySizeInTheDesignColoursWithSeparateDays()
{
    for (int size : IconSizes) {
        const QImage icon = MainIconImage(size);
        QCOMPARE(icon.size(), QSize(size, size));
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QColor p = icon.pixelColor(x, y);
                QVERIFY2(p == QColor(Qt::transparent) || std::find(Palette16.begin(), Palette16.end(), p) != Palette16.end(), qPrintable(QStringLiteral("%1 px at %2,%3").arg(size).arg(x).arg(y)));
            }
        int weekRows = 0;
        for (int y = 0; y < size; ++y) {
            const QString row = [&] {
                QString s;
                for (int x = 0; x < size; ++x)
                    s += icon.pixelColor(x, y) == Blue ? 'C' : icon.pixelColor(x, y) == White ? 'F' : '-';
                return s;
            }();
            if (!row.contains('C'))
                continue;
            const QString grid = row.mid(row.indexOf('C')).section('F', 0, -1);
            int runs = 0;
            for (int x = 0; x < grid.size(); ++x)
                runs += grid[x] != 'F' && (x == 0 || grid[x - 1] == 'F');
            QVERIFY2(runs >= 7, qPrintable(QStringLiteral("%1 px, row %2: %3").arg(size).arg(y).arg(row)));
            ++weekRows;
        }
        QVERIFY2(weekRows >= 3, qPrintable(QString::number(size)));
    }
}

QTEST_APPLESS_MAIN(TestMainIcon)
#include "tst_mainicon.moc"
