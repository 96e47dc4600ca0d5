// Tests of the colour month calendar: layout, date writes, selection by mouse and keys, pixels.
#include "ColorCalendar.h"
#include "PooledThreads.h"
#include "Today.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <chrono>

namespace {

// A palette whose system colours are all told apart.
QPalette TestPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor("#d8d0b0"));      // behind the header
    p.setColor(QPalette::Button, QColor("#a0a0a0"));      // button face
    p.setColor(QPalette::Base, QColor("#f0f0ff"));        // the grid's own background
    p.setColor(QPalette::WindowText, QColor("#101010"));  // labels
    // No test expects these two as a result: a highlight painted on the current day would replace
    // the day's own colour and fail the comparison in pixels().
    p.setColor(QPalette::Highlight, QColor("#000080"));
    p.setColor(QPalette::HighlightedText, QColor("#ffff00"));
    return p;
}

// A calendar as the main window's large one: 410×125, font height 13, on the window colour.
struct Fixture {
    // The window is the parent of the button and the calendar and deletes both with itself, so the
    // two plain pointers below are valid just as long as the fixture.
    QWidget window;
    QPushButton* other;  // holds the focus until a test gives it to the calendar
    ColorCalendar* calendar;
    explicit Fixture(QDate date, QSize size = {410, 125}, int fontHeight = 13)
    {
        window.resize(size.width() + 20, size.height() + 40);
        other = new QPushButton("x", &window);
        // The calendar ends at y = height + 10, so a button starting at height + 20 stays clear of
        // it and gets none of the clicks meant for cells.
        other->setGeometry(0, size.height() + 20, 20, 20);
        calendar = new ColorCalendar(&window);
        calendar->setGeometry(10, 10, size.width(), size.height());
        calendar->setPalette(TestPalette());
        calendar->setFont(designFont(fontHeight));
        calendar->setBackgroundRole(QPalette::Window);
        calendar->setShownDate(date);
    }
    // Rendering through grab() needs no shown window, so tests that only look at colours can skip
    // show(). Each call paints anew; an image kept from an earlier call does not follow later
    // changes.
    QImage Grab() { return calendar->grab().toImage(); }
    // The colour at the middle of a cell's left edge strip, away from its label.
    QColor CellFill(GridCell cell)
    {
        const QRect r = calendar->cellRect(cell);
        return Grab().pixelColor(r.left() + 2, r.center().y());
    }
    // The answer holds for the month and week start at the time of the call. After setMonth() or
    // setStartOfWeek() the same day may sit in another cell, so ask again instead of keeping the
    // result.
    GridCell CellOf(int day) { return calendar->layout().cellOf(day); }
};

}  // namespace

// Each test builds its own calendar, so the only state they share is the pretended date of today,
// set once before the first of them runs.
class TestColorCalendar : public QObject {
    Q_OBJECT
private slots:
    // A fixed leap day makes the default date and setUseCurrentDate(true) predictable, whatever
    // day the tests are run on.
    void initTestCase() { Today::setForTesting(QDate(2024, 2, 29)); }

    void construction();
    void layout_data();
    void layout();
    void cellsMatchLabelsForEveryWeekStart();
    void datePartWrites_data();
    void datePartWrites();
    void shownDateStartOfWeekUseCurrentDate();
    void coloursBelongToDayNumbers();
    void mouse();
    void keys_data();
    void keys();
    void readOnly();
    void pixels();
    void brushStyles();
    void wideLabelSpills();
    void manyColourChangesGiveOnePaint();
    void sunkenEdgeAsQtDrawsIt();
};

// Checks the defaults of a calendar without a parent first, then the cell sizes that two widget
// sizes lead to.
void TestColorCalendar::construction()
{
    ColorCalendar calendar;
    QCOMPARE(calendar.shownDate(), QDate(2024, 2, 29));  // today
    QVERIFY(calendar.useCurrentDate());
    QCOMPARE(calendar.baseColor(), QColor(Qt::white));
    // Both arrays are indexed by the day number itself, from 1 to 31, so days that February lacks
    // have a colour and a style too.
    for (int day = 1; day <= 31; ++day) {
        QCOMPARE(calendar.dayColors()[day], QColor(Qt::white));
        QCOMPARE(calendar.dayBrushStyles()[day], BrushStyle::Solid);
    }
    QCOMPARE(calendar.currentCell(), calendar.layout().cellOf(29));
    // 410×125 with its 2-pixel sunken edge: cells of 57×16, seven columns filling 406 pixels.
    Fixture f(QDate(2024, 2, 29));
    QCOMPARE(f.calendar->contentsRect().size(), QSize(406, 121));
    // Each cell gives up one pixel to a grid line: 406 / 7 = 58, less 1 is 57; 121 / 7 = 17
    // rounded down, less 1 is 16. Seven rows of 17 take 119 pixels and leave a strip of 2 below.
    QCOMPARE(f.calendar->cellRect({0, 0}).size(), QSize(57, 16));
    // QRect::right() is the last pixel inside, so the first + 1 steps past the cell and the second
    // past its line: the cell starts at 2 + 6 * 58 = 350, right() is 406, and 408 is where the
    // contents end.
    QCOMPARE(f.calendar->cellRect({6, 6}).right() + 1 + 1, 2 + 406);  // its grid line ends the row
    Fixture small(QDate(2024, 2, 29), {200, 102}, 8);
    // The same sum for the small size: (200 - 4) / 7 - 1 = 27 wide and (102 - 4) / 7 - 1 = 13
    // high.
    QCOMPARE(small.calendar->cellRect({3, 3}).size(), QSize(27, 13));
}

void TestColorCalendar::layout_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("startOfWeek");
    QTest::addColumn<int>("day1Column");
    // Row 0 is the header, so the last day stands in row (day1Column + days - 1) / 7 + 1. For
    // August 2014 that is (5 + 31 - 1) / 7 + 1 = 6, for February 2015 (0 + 28 - 1) / 7 + 1 = 4.
    QTest::addColumn<int>("lastRow");
    QTest::newRow("Feb 2015 from Sunday, rows 1-4") << QDate(2015, 2, 10) << 0 << 0 << 4;
    QTest::newRow("Mar 2014 from Saturday, row 6") << QDate(2014, 3, 10) << 0 << 6 << 6;
    QTest::newRow("Aug 2014 from Friday, 31 in row 6") << QDate(2014, 8, 10) << 0 << 5 << 6;
    QTest::newRow("Sep 2014 from Monday, week from Monday") << QDate(2014, 9, 10) << 1 << 0 << 5;
    QTest::newRow("Jun 2014 from Sunday, week from Monday") << QDate(2014, 6, 10) << 1 << 6 << 6;
    QTest::newRow("Feb 2021 (28 days from Monday), week from Monday") << QDate(2021, 2, 1) << 1 << 0 << 4;
}

void TestColorCalendar::layout()
{
    QFETCH(QDate, date);
    QFETCH(int, startOfWeek);
    QFETCH(int, day1Column);
    QFETCH(int, lastRow);
    Fixture f(date);
    f.calendar->setStartOfWeek(startOfWeek);
    // firstCellDay is the number that cell (0, 1) would carry if counting went back before the
    // 1st: with March 2014 starting in column 6 it is 1 - 6 = -5.
    QCOMPARE(f.calendar->layout().firstCellDay, 1 - day1Column);
    QCOMPARE(f.calendar->cellToDay(day1Column, 1), 1);
    // Blank cells before the 1st give zero or a negative number, while those after the last day
    // give 0, as the loop below checks. Code that asks whether a cell holds a day must therefore
    // test for >= 1, not for non-zero.
    QCOMPARE(f.calendar->cellToDay(0, 1), 1 - day1Column);
    QCOMPARE(f.calendar->currentCell(), f.CellOf(date.day()));
    const int last = date.daysInMonth();
    QCOMPARE(f.CellOf(last).row, lastRow);
    QCOMPARE(f.calendar->cellLabel(f.CellOf(last).col, lastRow), QString::number(last));
    for (int row = lastRow + 1; row <= 6; ++row)
        for (int col = 0; col < 7; ++col)
            QCOMPARE(f.calendar->cellToDay(col, row), 0);
    // The header names the weekdays from the start of the week.
    const QString first = QLocale::system().dayName(startOfWeek == 0 ? 7 : 1, QLocale::ShortFormat);
    // QLocale counts weekdays from 1 for Monday to 7 for Sunday, but startOfWeek has 0 for Sunday,
    // hence the mapping above; it covers just the 0 and 1 that the data rows use. Where the locale
    // has no short names, English ones are expected.
    QCOMPARE(f.calendar->cellLabel(0, 0), first.isEmpty() ? QString(startOfWeek ? "Mon" : "Sun") : first);
}

// Day cells are exactly the numbered ones, for every week start and month of two years.
void TestColorCalendar::cellsMatchLabelsForEveryWeekStart()
{
    ColorCalendar calendar;
    for (int sow = 0; sow < 7; ++sow) {
        calendar.setStartOfWeek(sow);
        // Starting on the 1st keeps addMonths() on the 1st, so no month is skipped or shortened.
        // The 24 months include February with 28 days and with 29.
        for (QDate d(2023, 1, 1); d.year() < 2025; d = d.addMonths(1)) {
            calendar.setShownDate(d);
            QCOMPARE(calendar.cellToDay(3, 0), 0);
            // The column check below looks only at cells that do have a number, so it cannot
            // notice a day left out. Counting the numbered cells and comparing with the month's
            // length does.
            int seen = 0;
            for (int row = 1; row <= 6; ++row) {
                for (int col = 0; col < 7; ++col) {
                    const int day = calendar.cellToDay(col, row);
                    const QString label = calendar.cellLabel(col, row);
                    QCOMPARE(label, day >= 1 ? QString::number(day) : QString());
                    if (day >= 1) {
                        // Independent oracle: the column of a day from std::chrono.
                        using namespace std::chrono;
                        // The local variable day hides the chrono type in spite of the using
                        // directive, so that one name has to be written in full.
                        const weekday w{sys_days{year(d.year()) / month(d.month()) / std::chrono::day(day)}};
                        // c_encoding() is 0 for Sunday to 6 for Saturday. Adding 7 before
                        // subtracting keeps the value from going below zero: Sunday in a week from
                        // Monday gives (0 + 7 - 1) % 7 = 6, the last column.
                        QCOMPARE(col, int((w.c_encoding() + 7 - sow) % 7));
                        ++seen;
                    }
                }
            }
            QCOMPARE(seen, d.daysInMonth());
        }
    }
}

void TestColorCalendar::datePartWrites_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<char>("part");
    QTest::addColumn<int>("value");
    // Refused means that the setter returns false. That differs from leaving the date alone: a
    // part outside its own range, such as month 13 or day 31 in April, is ignored but still
    // returns true, whereas a year or month that the current day does not fit, or year 10000,
    // returns false.
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QDate>("result");
    QTest::newRow("Year 2023 on 29 Feb 2024") << QDate(2024, 2, 29) << 'Y' << 2023 << true << QDate(2024, 2, 29);
    QTest::newRow("Month 4 on 31 Mar") << QDate(2024, 3, 31) << 'M' << 4 << true << QDate(2024, 3, 31);
    QTest::newRow("Year 10000") << QDate(9999, 12, 31) << 'Y' << 10000 << true << QDate(9999, 12, 31);
    QTest::newRow("Day 31 in April") << QDate(2024, 4, 15) << 'D' << 31 << false << QDate(2024, 4, 15);
    QTest::newRow("Month 13") << QDate(2024, 4, 15) << 'M' << 13 << false << QDate(2024, 4, 15);
    QTest::newRow("Year 0") << QDate(2024, 4, 15) << 'Y' << 0 << false << QDate(2024, 4, 15);
    QTest::newRow("Day -1") << QDate(2024, 4, 15) << 'D' << -1 << false << QDate(2024, 4, 15);
    QTest::newRow("same day") << QDate(2024, 4, 15) << 'D' << 15 << false << QDate(2024, 4, 15);
    QTest::newRow("Month 4 on 15 Mar") << QDate(2024, 3, 15) << 'M' << 4 << false << QDate(2024, 4, 15);
    QTest::newRow("Year 2028 on 29 Feb") << QDate(2024, 2, 29) << 'Y' << 2028 << false << QDate(2028, 2, 29);
    QTest::newRow("Day 30 of April") << QDate(2024, 4, 15) << 'D' << 30 << false << QDate(2024, 4, 30);
}

void TestColorCalendar::datePartWrites()
{
    QFETCH(QDate, start);
    QFETCH(char, part);
    QFETCH(int, value);
    QFETCH(bool, refused);
    QFETCH(QDate, result);
    Fixture f(start);
    f.calendar->setUseCurrentDate(true);
    // Turning UseCurrentDate on moves the calendar to today, so the start date has to be set again
    // afterwards. setShownDate() leaves the flag on, which the next line makes sure of.
    f.calendar->setShownDate(start);
    QVERIFY(f.calendar->useCurrentDate());
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const QImage before = f.Grab();
    const GridCell cell = f.calendar->currentCell();
    // The spy comes after the set-up, so that the signals of the setShownDate() call above are not
    // counted.
    QSignalSpy changes(f.calendar, &MonthGrid::changed);
    const bool accepted = part == 'Y'   ? f.calendar->setYear(value)
                          : part == 'M' ? f.calendar->setMonth(value)
                                        : f.calendar->setDay(value);
    QCOMPARE(accepted, !refused);
    QCOMPARE(f.calendar->shownDate(), result);
    // Taken from the dates and not from refused, because an accepted write may change nothing: day
    // 15 on the 15th returns true but must send no signal and must keep UseCurrentDate.
    const bool changed = result != start;
    QCOMPARE(changes.count(), changed ? 1 : 0);
    QCOMPARE(f.calendar->useCurrentDate(), !changed);
    QCOMPARE(f.calendar->currentCell(), f.CellOf(result.day()));
    if (!changed) {
        QCOMPARE(f.calendar->currentCell(), cell);
        // A write without effect must also leave the picture the same, pixel for pixel.
        QCOMPARE(f.Grab(), before);
    }
}

void TestColorCalendar::shownDateStartOfWeekUseCurrentDate()
{
    Fixture f(QDate(2024, 5, 5));
    QSignalSpy changes(f.calendar, &MonthGrid::changed);
    f.calendar->setShownDate(QDate(2030, 7, 9));  // changed; UseCurrentDate stays
    QCOMPARE(changes.count(), 1);
    QVERIFY(f.calendar->useCurrentDate());
    f.calendar->setStartOfWeek(1);  // relayout, no changed
    QCOMPARE(changes.count(), 1);
    QCOMPARE(f.calendar->cellToDay(0, 1), 1);  // 1 July 2030 is a Monday
    QCOMPARE(f.calendar->currentCell(), f.CellOf(9));
    f.calendar->setDay(3);  // a date-part write clears UseCurrentDate
    QVERIFY(!f.calendar->useCurrentDate());
    f.calendar->setUseCurrentDate(true);  // back to today, no changed
    QCOMPARE(f.calendar->shownDate(), QDate(2024, 2, 29));
    // The two signals come from setShownDate() and setDay(3); the return to today added none.
    QCOMPARE(changes.count(), 2);
    // A year past 9999, a null date and a negative year are all turned down, with neither the date
    // nor the signal count moving.
    for (const QDate& refused : {QDate(10000, 1, 1), QDate(), QDate(-1, 12, 31)})
        QVERIFY(!f.calendar->setShownDate(refused));
    QCOMPARE(f.calendar->shownDate(), QDate(2024, 2, 29));
    QCOMPARE(changes.count(), 2);
}

void TestColorCalendar::coloursBelongToDayNumbers()
{
    Fixture f(QDate(2024, 4, 10));  // April: 30 days
    f.calendar->setBaseColor(Qt::white);
    f.calendar->setDayColor(5, Qt::red);
    // Colours are kept by day number, not by cell, so one can be set for a day that the month
    // lacks. The 5th moves from Friday in the first row in April to Sunday in the second in May
    // and takes its red along.
    f.calendar->setDayColor(31, Qt::blue);  // not shown in April
    QCOMPARE(f.CellFill(f.CellOf(5)), QColor(Qt::red));
    f.calendar->setMonth(5);  // May: day 5 keeps its colour, day 31 shows blue
    QCOMPARE(f.CellFill(f.CellOf(5)), QColor(Qt::red));
    QCOMPARE(f.CellFill(f.CellOf(31)), QColor(Qt::blue));
    QCOMPARE(f.CellFill(f.CellOf(6)), QColor(Qt::white));
    // The base colour overwrites the colours of single days as well, so it has to be set before
    // them where both are wanted.
    f.calendar->setBaseColor(Qt::darkGreen);  // every day reset
    for (int day : {5, 6, 31})
        QCOMPARE(f.CellFill(f.CellOf(day)), QColor(Qt::darkGreen));
}

void TestColorCalendar::mouse()
{
    Fixture f(QDate(2024, 4, 10));  // 1 April 2024 is a Monday: cell (0, 1) is blank
    f.calendar->setDayColor(17, Qt::red);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QSignalSpy changes(f.calendar, &MonthGrid::changed), clicks(f.calendar, &MonthGrid::clicked);
    // Cell rectangles are in the calendar's own coordinates, the same that QTest expects for a
    // click on it.
    const auto click = [&](GridCell cell) {
        QTest::mouseClick(f.calendar, Qt::LeftButton, {}, f.calendar->cellRect(cell).center());
    };
    click({3, 0});  // header
    click({0, 1});  // blank
    QCOMPARE(f.calendar->day(), 10);
    QCOMPARE(changes.count(), 0);
    QVERIFY(f.calendar->useCurrentDate());
    click(f.CellOf(17));
    QCOMPARE(f.calendar->day(), 17);
    QCOMPARE(changes.count(), 1);
    // The spy has been listening since before the clicks on the header and the blank cell, so only
    // a lower limit is checked here.
    QVERIFY(clicks.count() >= 1);
    QVERIFY(!f.calendar->useCurrentDate());
    QCOMPARE(f.calendar->dayColors()[17], QColor(Qt::red));  // colours stay
    // Press on one day, drag over others, release: the last day under the button is taken.
    QTest::mousePress(f.calendar, Qt::LeftButton, {}, f.calendar->cellRect(f.CellOf(2)).center());
    // A move during a drag is caused by no button, but has the left one in its set of held
    // buttons; both values go into the event. sendEvent() delivers it before returning, so the
    // result can be checked at once.
    QMouseEvent move(QEvent::MouseMove, f.calendar->cellRect(f.CellOf(25)).center(),
                     f.calendar->mapToGlobal(f.calendar->cellRect(f.CellOf(25)).center()), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.calendar, &move);
    // During a drag the current cell runs ahead of the date: the cell is already that of the 25th
    // while day() still says 17. Only after the release do the two agree again.
    QCOMPARE(f.calendar->currentCell(), f.CellOf(25));
    QCOMPARE(f.calendar->day(), 17);  // the day is written on release
    QTest::mouseRelease(f.calendar, Qt::LeftButton, {}, f.calendar->cellRect(f.CellOf(25)).center());
    QCOMPARE(f.calendar->day(), 25);
}

void TestColorCalendar::keys_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    // April 2024: 1 April is a Monday (column 1), 30 April a Tuesday in row 5.
    QTest::newRow("Right") << 5 << int(Qt::Key_Right) << 6;
    // The rule behind these rows: a key picks a target cell, and if that cell holds no day of the
    // month, or would lie outside the grid, the date stays. No key leads into another month.
    QTest::newRow("Left at day 1") << 1 << int(Qt::Key_Left) << 1;
    QTest::newRow("Up from row 1") << 3 << int(Qt::Key_Up) << 3;
    QTest::newRow("Up") << 10 << int(Qt::Key_Up) << 3;
    QTest::newRow("Down") << 10 << int(Qt::Key_Down) << 17;
    QTest::newRow("Down to a blank cell") << 24 << int(Qt::Key_Down) << 24;
    QTest::newRow("Right at the last day") << 30 << int(Qt::Key_Right) << 30;
    QTest::newRow("Right at Saturday, no wrap") << 6 << int(Qt::Key_Right) << 6;
    // Home goes to column 0 of the same row: the 10th is a Wednesday, and the Sunday of its week
    // is the 7th. For the 3rd that cell is blank, so nothing moves.
    QTest::newRow("Home") << 10 << int(Qt::Key_Home) << 7;
    QTest::newRow("Home onto a blank cell") << 3 << int(Qt::Key_Home) << 3;
    QTest::newRow("End") << 10 << int(Qt::Key_End) << 13;
    // PageUp goes to the top row of the same column: the 24th and the 3rd are both Wednesdays.
    // PageDown goes to row 6, where that column would hold 3 + 5 * 7 = 38, which is no day, so the
    // 10th stays.
    QTest::newRow("PageUp") << 24 << int(Qt::Key_PageUp) << 3;
    QTest::newRow("PageDown onto a blank cell") << 10 << int(Qt::Key_PageDown) << 10;
}

void TestColorCalendar::keys()
{
    QFETCH(int, day);
    QFETCH(int, key);
    QFETCH(int, expected);
    Fixture f(QDate(2024, 4, day));
    QSignalSpy changes(f.calendar, &MonthGrid::changed);
    // QTest sends the key straight to the calendar, so the window need not be shown or active.
    QTest::keyClick(f.calendar, Qt::Key(key));
    QCOMPARE(f.calendar->day(), expected);
    QCOMPARE(f.calendar->month(), 4);
    QCOMPARE(f.calendar->currentCell(), f.CellOf(expected));
    // A key that leads nowhere must not send the signal either.
    QCOMPARE(changes.count(), expected != day ? 1 : 0);
}

void TestColorCalendar::readOnly()
{
    Fixture f(QDate(2024, 4, 10));
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    // Read-only blocks both ways in for the user, mouse and keys, but not the setters.
    f.calendar->setReadOnly(true);
    QTest::mouseClick(f.calendar, Qt::LeftButton, {}, f.calendar->cellRect(f.CellOf(17)).center());
    QTest::keyClick(f.calendar, Qt::Key_Right);
    QCOMPARE(f.calendar->day(), 10);
    f.calendar->setMonth(5);  // the program still moves it
    // The 10th has another cell in May than in April, so this also shows that the current cell
    // follows the new layout.
    QCOMPARE(f.calendar->currentCell(), f.CellOf(10));
}

void TestColorCalendar::pixels()
{
    Fixture f(QDate(2024, 4, 10));  // cell (0, 1) is blank, (0, 6) too
    f.calendar->setDayColor(10, Qt::red);
    f.calendar->setDayColor(11, Qt::blue);
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const QPalette p = TestPalette();
    QCOMPARE(f.CellFill(f.CellOf(11)), QColor(Qt::blue));                 // a day cell's fill
    QCOMPARE(f.CellFill({3, 0}), p.color(QPalette::Window));           // header: its background role, not the button face
    QCOMPARE(f.CellFill({0, 1}), p.color(QPalette::Window));           // blank cell: Color
    QCOMPARE(f.CellFill(f.CellOf(10)), QColor(Qt::red));                  // current day: no highlight
    const QRect header = f.calendar->cellRect({3, 0});
    QImage image = f.Grab();
    QVERIFY(image.pixelColor(header.left() + 5, header.bottom()) != p.color(QPalette::Window));  // raised edge
    // The day number is written in the menu text colour where it reads on the day's colour
    // (#101010 on red: 4.8:1), and in white where it would not (#101010 on blue: 2.2:1).
    const auto has = [&](GridCell cell, auto test) {
        // Goes through the whole cell and stops at the first pixel that passes the test. It reads
        // the image captured by reference, so it sees whichever grab was assigned last.
        const QRect r = f.calendar->cellRect(cell);
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (test(image.pixelColor(x, y)))
                    return true;
        return false;
    };
    // #101010 adds up to 48, while pure red and pure blue each add up to 255, so a sum below 150
    // points to dark text and never to the fill.
    QVERIFY(has(f.CellOf(10), [](QColor c) { return c.red() + c.green() + c.blue() < 150; }));
    // The blue fill has no red or green at all, so a pixel strong in both belongs to light text.
    QVERIFY(has(f.CellOf(11), [](QColor c) { return c.red() > 200 && c.green() > 200; }));
    QVERIFY(!has(f.CellOf(11), [](QColor c) { return c.red() + c.green() + c.blue() < 150; }));
    // The focused current day keeps its colour and gets a dotted rectangle.
    const QRect current = f.calendar->cellRect(f.CellOf(10));
    QVERIFY(image.pixelColor(current.topLeft()) == QColor(Qt::red));
    f.calendar->setFocus();
    QVERIFY(f.window.focusWidget() == f.calendar);
    image = f.Grab();
    // Along the top edge the dots alternate with the day's colour: the corner is black and its
    // neighbour is still red. The pixel checked inside the cell shows that the rectangle is not
    // filled.
    QCOMPARE(image.pixelColor(current.topLeft()), QColor(Qt::black));
    QCOMPARE(image.pixelColor(current.left() + 1, current.top()), QColor(Qt::red));
    QCOMPARE(image.pixelColor(current.left() + 3, current.center().y()), QColor(Qt::red));
    // The strip below the last row is in Color.
    QCOMPARE(image.pixelColor(100, f.calendar->height() - 3), p.color(QPalette::Window));
    // DefaultDrawing off: no raised edge, no focus rectangle.
    f.calendar->setDefaultDrawing(false);
    image = f.Grab();
    // The calendar still has the focus here, so the missing dot is due to DefaultDrawing alone.
    // The day's red fill does not depend on that setting.
    QCOMPARE(image.pixelColor(current.topLeft()), QColor(Qt::red));
    QCOMPARE(image.pixelColor(header.left() + 5, header.bottom()), p.color(QPalette::Window));
}

void TestColorCalendar::brushStyles()
{
    Fixture f(QDate(2024, 4, 10));
    f.calendar->setDayColor(12, Qt::blue);
    f.calendar->setBaseBrushStyle(BrushStyle::Clear);  // nothing filled: the default drawing shows
    const QRect cell = f.calendar->cellRect(f.CellOf(12));
    // The 12th still has its blue, but a clear brush lays none of it down, so the window colour
    // shows through.
    QCOMPARE(f.CellFill(f.CellOf(12)), TestPalette().color(QPalette::Window));
    for (BrushStyle style : {BrushStyle::Horizontal, BrushStyle::Vertical, BrushStyle::FDiagonal,
                              BrushStyle::BDiagonal, BrushStyle::Cross, BrushStyle::DiagCross}) {
        f.calendar->setBaseBrushStyle(style);
        // The base style reaches all days, even the 31st, which April does not have.
        QCOMPARE(f.calendar->dayBrushStyles()[31], style);
        const QImage image = f.Grab();
        int blue = 0, background = 0;
        // The first 12 columns of a 57 pixel cell keep clear of the centred label, which would
        // have to be wider than 33 pixels to reach them. Only the pattern and what lies behind it
        // are counted.
        for (int x = cell.left(); x < cell.left() + 12; ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                blue += image.pixelColor(x, y) == QColor(Qt::blue);
                background += image.pixelColor(x, y) == TestPalette().color(QPalette::Window);
            }
        QVERIFY2(blue > 0 && background > 0, "a pattern of lines over the default drawing");
    }
}

void TestColorCalendar::wideLabelSpills()
{
    Fixture f(QDate(2024, 4, 10), {80, 80}, 14);  // cells of 10×10, labels wider than that
    f.calendar->setDayColor(22, Qt::darkGreen);
    const QRect cell = f.calendar->cellRect(f.CellOf(22));
    QFontMetrics metrics(designFont(14));
    const int width = metrics.horizontalAdvance("22");
    // Being wider by a single pixel would not do: -1 / 2 truncates to 0, the label would start at
    // the cell's left edge and the loop below would have no column to look at. From 2 pixels on, x
    // lies left of the cell.
    QVERIFY(width > cell.width() + 1);
    const QImage image = f.Grab();
    const QColor textColor = TestPalette().color(QPalette::WindowText);
    const int x = cell.left() + (cell.width() - width) / 2;  // truncating division: may lie left of the cell
    // The columns searched run from the label's start to just before the cell. Either the text
    // colour or the dark green that only the 22nd has counts as spilling.
    bool spilled = false;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int px = x; px < cell.left(); ++px)
            spilled |= image.pixelColor(px, y) == textColor || image.pixelColor(px, y) == QColor(Qt::darkGreen);
    QVERIFY2(spilled, "the label is not clipped to its cell");
}

void TestColorCalendar::manyColourChangesGiveOnePaint()
{
    Fixture f(QDate(2024, 4, 10));
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    struct Counter : QObject {
        int paints = 0;
        // Returning false passes the event on, so the calendar still paints while it is being
        // counted.
        bool eventFilter(QObject*, QEvent* e) override { paints += e->type() == QEvent::Paint; return false; }
    } counter;
    // Paints left over from showing the window are delivered here, before the filter is installed,
    // and so stay out of the count.
    QCoreApplication::processEvents();
    f.calendar->installEventFilter(&counter);
    for (int day = 1; day <= 31; ++day)
        f.calendar->setDayColor(day, day % 2 ? Qt::red : Qt::blue);
    // The setters only ask for a repaint; it comes once control is back in the event loop, which
    // QTRY_COMPARE runs while it waits. That is how 31 changes can share one paint.
    QCOMPARE(counter.paints, 0);  // nothing painted inside the calls
    QTRY_COMPARE(counter.paints, 1);
    QCoreApplication::sendPostedEvents();  // whatever else was asked for is delivered by now
    QCoreApplication::processEvents();
    QCOMPARE(counter.paints, 1);
}

// The 2-pixel sunken edge, pixel for pixel as Qt's own frame draws a sunken Windows panel
// (the test runs a second time on a screen of twice the pixels).
void TestColorCalendar::sunkenEdgeAsQtDrawsIt()
{
    Fixture f(QDate(2024, 4, 10));
    // Being declared after the fixture, the frame is destroyed first and takes itself off the
    // window's list of children. In the other order the window would try to delete an object on
    // the stack.
    QFrame reference(&f.window);
    reference.setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    reference.setGeometry(f.calendar->geometry());
    reference.setPalette(f.calendar->palette());
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    const auto picture = [](QWidget& widget) {
        const qreal ratio = widget.devicePixelRatioF();
        // The image is sized in device pixels and then told its ratio, so that render() can go on
        // working in logical coordinates and still fill it. Starting from transparent leaves alpha
        // 0 wherever the widget paints nothing.
        QImage image(widget.size() * ratio, QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        widget.render(&image, {}, {}, QWidget::DrawChildren);  // no background: only what it paints
        return image;
    };
    const QImage drawn = picture(*f.calendar), oracle = picture(reference);
    // Only pixels that the reference frame painted are compared, so the calendar's inside does not
    // matter. The count guards against a reference that painted nothing, with which the loop would
    // pass without comparing a pixel.
    int edge = 0;
    for (int y = 0; y < oracle.height(); ++y)
        for (int x = 0; x < oracle.width(); ++x)
            if (qAlpha(oracle.pixel(x, y))) {
                ++edge;
                QVERIFY2(drawn.pixel(x, y) == oracle.pixel(x, y),
                         qPrintable(QStringLiteral("%1x at %2,%3: %4, Qt draws %5").arg(f.calendar->devicePixelRatioF())
                                        .arg(x).arg(y).arg(drawn.pixel(x, y), 8, 16).arg(oracle.pixel(x, y), 8, 16)));
            }
    QVERIFY(edge > 0);
}

QTEST_MAIN(TestColorCalendar)
#include "tst_colorcalendar.moc"
