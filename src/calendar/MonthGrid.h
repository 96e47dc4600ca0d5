// The month-grid base: a 7×7 grid of weekday header and day cells with date, selection and painting.
#pragma once

#include "CellCanvas.h"
#include "MonthLayout.h"

#include <QDate>
#include <QFrame>
#include <QPoint>

#include <QStringList>

#include <functional>
#include <optional>

// What a calendar's owner tells the user when a write of a date part forms no date.
inline constexpr const char* InvalidDateMessage = "Invalid argument to date encode";

// Draw state of a cell.
enum CellStateFlag : unsigned { CellFixed = 1, CellSelected = 2, CellFocused = 4 };
using CellState = unsigned;

// A month calendar on a grid: row 0 names the weekdays, rows 1..6 hold the days of one month.
// The current cell is always the stored date's day; the user moves it within the month only.
class MonthGrid : public QFrame {
    Q_OBJECT
public:
    static constexpr int ColCount = GridColumns;
    static constexpr int RowCount = GridRows;

    explicit MonthGrid(QWidget* parent = nullptr);

    // Date parts. A write of 0 or less, a month above 12, a day beyond the shown month or the
    // current value is ignored; one that forms no date in years 1..9999 is refused: it returns
    // false and nothing changes. Every other write returns true.
    int year() const { return parts_.year; }
    int month() const { return parts_.month; }
    int day() const { return parts_.day; }
    bool setYear(int value);
    bool setMonth(int value);
    bool setDay(int value);

    // The whole date; one outside years 1..9999 is refused: false, and nothing changes.
    QDate shownDate() const { return date_; }
    bool setShownDate(const QDate& date);

    int startOfWeek() const { return startOfWeek_; }  // weekday of column 0; 0 Sunday
    void setStartOfWeek(int value);
    bool useCurrentDate() const { return useCurrentDate_; }
    void setUseCurrentDate(bool value);
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool value) { readOnly_ = value; }
    int gridLineWidth() const { return gridLineWidth_; }
    void setGridLineWidth(int value);
    // The colour behind the weekday names and the cells without a day is the palette's colour for
    // the background role: QPalette::Base unless setBackgroundRole chooses another.
    bool defaultDrawing() const { return defaultDrawing_; }
    void setDefaultDrawing(bool value) { defaultDrawing_ = value; }

    GridCell currentCell() const { return current_; }
    // Which day stands in which cell: the shown month from the first weekday on.
    const MonthLayout& layout() const { return layout_; }

    QString cellLabel(int col, int row) const;
    // The weekday a column shows, as Qt numbers it: 1 Monday .. 7 Sunday.
    int qtWeekdayOfColumn(int col) const;
    int daysInShownMonth() const { return layout_.length; }

    // Geometry: the rectangle of a cell in widget coordinates, and the cell under a point.
    QRect cellRect(GridCell cell) const;
    std::optional<GridCell> cellAt(QPoint point) const;

    // The date a day cell shows; an invalid date for a header or blank cell.
    QDate dateOfCell(GridCell cell) const;

    // The words for a day, line by line: its tooltip, and joined on one line its name for screen
    // readers. Worked out from the date each time it is asked; by default the locale's long date.
    using DayDescriber = std::function<QStringList(const QDate&)>;
    void setDayDescriber(DayDescriber describer) { describer_ = std::move(describer); }
    QStringList describeDay(const QDate& date) const;
    QString dayToolTip(GridCell cell) const;      // empty for a header or blank cell
    QString dayAccessibleName(GridCell cell) const;

signals:
    void changed();
    void clicked();

protected:
    // Writes the cell's label centred and clipped to the cell, in the canvas's font and brush.
    virtual void paintCell(CellCanvas& canvas, int col, int row, const QRect& rect, CellState state);
    virtual bool canSelectCell(int col, int row) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Where the grid is laid out: its frame and client rectangles and the length of one unit,
    // in widget coordinates, or at a fractional device pixel ratio in device pixels from the
    // widget's top left put on a whole pixel; `offset` is how far that pixel is from the real one.
    struct GridSpace {
        QRect frame, client;
        int unit;
        qreal ratio;
        QPointF offset;
        bool widgetPixels;
    };
    GridSpace gridSpace(qreal ratio, QPointF deviceOrigin) const;
    GridSpace gridSpace() const;
    struct Geometry {
        QPoint origin;  // top left of cell (0, 0)
        int colWidth, rowHeight, line;
        int widerCols, tallerRows;  // the first columns (rows) that are one pixel wider (taller)
        static Geometry of(const GridSpace& space, int gridLineWidth);
        QRect cell(GridCell c) const;
        std::optional<int> indexAt(int position, bool across) const;
    };
    GridSpace preparePainter(QPainter& painter) const;
    struct PaintColors {
        QColor window, windowText, highlight, highlightText, buttonFace, background, shadow, light, focusDots, line;
    };
    PaintColors paintColors() const;
    void paintSunkenEdge(QPainter& painter) const;
    void paintWinShades(QPainter& painter, int x, int y, int w, int h) const;
    void paintGridCell(QPainter& painter, const PaintColors& colors, const QRect& rect, int unit, GridCell cell,
                       bool activeControl);
    bool isActiveControl() const;
    void layoutMonth();
    void storeParts(const QDate& date);
    void storeDate(const QDate& date);
    bool writeDatePart(int year, int month, int day);
    bool moveCurrent(GridCell cell);
    void handleClick();
    void announceCurrentCell();
    void announceMonth();

    QDate date_;
    struct { int year, month, day; } parts_{};  // date_'s parts, read at every cell of a paint
    int startOfWeek_ = 0;
    bool useCurrentDate_ = true;
    bool readOnly_ = false;
    int gridLineWidth_ = 1;
    bool defaultDrawing_ = true;
    MonthLayout layout_;
    bool updating_ = false;   // set while layoutMonth runs
    bool selecting_ = false;  // the left button went down on a day row
    GridCell current_{0, 1};
    int announcedMonth_ = 0;  // year * 12 + month last told to assistive technology
    DayDescriber describer_;
    TextLayouts textLayouts_;
};
