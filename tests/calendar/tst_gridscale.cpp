// The month grid at a fractional screen scale (QT_SCALE_FACTOR 1.25, 1.5, 1.75): the three
// calendars of the window in place, measured in device pixels of a grab of the whole window.
#include "ColorCalendar.h"
#include "PooledThreads.h"
#include "Today.h"

#include <QtTest>

#include <vector>

namespace {

// Every colour that the measurements tell apart, none of them a shade of grey that text makes.
QPalette MeasuredPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor("#ee00ee"));    // the window behind the grid: gaps
    p.setColor(QPalette::Base, QColor("#ffffff"));      // cells without a day
    p.setColor(QPalette::Button, QColor("#c0c0ff"));    // the header row
    p.setColor(QPalette::Mid, QColor("#12ab34"));       // grid lines
    p.setColor(QPalette::Dark, QColor("#800000"));      // the sunken edge, outside to inside ...
    p.setColor(QPalette::Shadow, QColor("#008080"));
    p.setColor(QPalette::Midlight, QColor("#808000"));  // ... and inside to outside
    p.setColor(QPalette::Light, QColor("#ffff00"));
    return p;
}

// How a run of device pixels across a calendar, from one outer edge to the other, is made: the
// window colour between each side's two shades and what they enclose, and the grid lines met.
struct Crossing {
    int gapBefore = -1, gapAfter = -1;
    std::vector<int> lines;  // the width of each grid line, in order
};

Crossing Cross(const std::vector<QColor>& pixels, const QPalette& p)
{
    Crossing c;
    const int n = int(pixels.size());
    if (n < 8 || pixels[0] != p.color(QPalette::Dark) || pixels[1] != p.color(QPalette::Shadow) ||
        pixels[std::size_t(n - 1)] != p.color(QPalette::Light) || pixels[std::size_t(n - 2)] != p.color(QPalette::Midlight))
        return c;  // the edge is not where the widget's device pixels start and end
    const QColor gap = p.color(QPalette::Window), line = p.color(QPalette::Mid);
    int first = 2, last = n - 3;
    while (first <= last && pixels[std::size_t(first)] == gap)
        ++first;
    while (last >= first && pixels[std::size_t(last)] == gap)
        --last;
    c.gapBefore = first - 2;
    c.gapAfter = n - 3 - last;
    for (int i = first; i <= last; ++i) {
        if (pixels[std::size_t(i)] != line)
            continue;
        int run = 0;
        while (i <= last && pixels[std::size_t(i)] == line)
            ++run, ++i;
        c.lines.push_back(run);
    }
    return c;
}

}  // namespace

class TestGridScale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Today::setForTesting(QDate(2026, 12, 15)); }
    void linesEdgesAndTwins();
};

// The window's three calendars where the window has them; the small two show the same month, so
// that they must come out alike wherever their device pixels begin.
void TestGridScale::linesEdgesAndTwins()
{
    QWidget window;
    window.setFixedSize(430, 445);
    window.setPalette(MeasuredPalette());
    const QRect places[] = {{10, 10, 200, 102}, {220, 10, 200, 102}, {10, 132, 410, 125}};
    std::vector<ColorCalendar*> calendars;
    for (const QRect& place : places) {
        auto* calendar = new ColorCalendar(&window);
        calendar->setGeometry(place);
        calendar->setFont(designFont(place.height() > 110 ? 13 : 8));
        calendar->setBackgroundRole(QPalette::Base);
        calendar->setBaseColor(Qt::white);
        calendar->setFocusPolicy(Qt::NoFocus);  // no focus rectangle in either twin
        calendar->setShownDate(QDate(2026, 11, 20));
        calendars.push_back(calendar);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = window.grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    qInfo("device pixel ratio %g", ratio);
    const auto device = [&](const QRect& r) {
        const int x = qRound(r.x() * ratio), y = qRound(r.y() * ratio);
        return QRect(x, y, qRound((r.x() + r.width()) * ratio) - x, qRound((r.y() + r.height()) * ratio) - y);
    };

    const int unit = qMax(1, qRound(ratio));
    for (const ColorCalendar* calendar : calendars) {
        const QRect box = device(calendar->geometry());
        // Across the third week and down the column of Wednesdays, through the middle of their
        // cells (labels there are grey, never the lines' green).
        const QRect week = device(calendar->cellRect({0, 3}).translated(calendar->pos()));
        const QRect wednesdays = device(calendar->cellRect({3, 0}).translated(calendar->pos()));
        std::vector<QColor> across, down;
        for (int x = box.left(); x <= box.right(); ++x)
            across.push_back(shot.pixelColor(x, week.center().y()));
        for (int y = box.top(); y <= box.bottom(); ++y)
            down.push_back(shot.pixelColor(wednesdays.center().x(), y));
        for (const Crossing& c : {Cross(across, window.palette()), Cross(down, window.palette())}) {
            QCOMPARE(c.lines, std::vector<int>(7, unit));  // six between the cells, one after them
            QCOMPARE(c.gapBefore, c.gapAfter);             // the edge meets the grid alike
            QCOMPARE(c.gapBefore, 2 * unit - 2);
        }
    }
    QCOMPARE(shot.copy(device(places[1])), shot.copy(device(places[0])));
}

QTEST_MAIN(TestGridScale)
#include "tst_gridscale.moc"
