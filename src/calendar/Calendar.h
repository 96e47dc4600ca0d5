// The month-grid base: a 7×7 grid of weekday header and day cells with date, selection and painting.
#pragma once

#include "Graphics.h"

#include <QDate>
#include <QFrame>
#include <QPoint>

#include <optional>
#include <stdexcept>

// The date library's error for a year, month and day that form no date.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A grid cell: column 0..6, row 0 (the weekday header) to 6.
struct GridCell {
    int col = 0;
    int row = 0;
    bool operator==(const GridCell&) const = default;
};

// Draw state of a cell.
enum TGridDrawStateFlag : unsigned { gdFixed = 1, gdSelected = 2, gdFocused = 4 };
using TGridDrawState = unsigned;

// A month calendar on a grid: row 0 names the weekdays, rows 1..6 hold the days of one month.
// The current cell is always the stored date's day; the user moves it within the month only.
class TCalendar : public QFrame {
    Q_OBJECT
public:
    static constexpr int ColCount = 7;
    static constexpr int RowCount = 7;

    explicit TCalendar(QWidget* parent = nullptr);

    // Date parts. A write of 0 or less, a month above 12, a day beyond the shown month or the
    // current value is ignored; one that forms no date in years 1..9999 raises EConvertError
    // before anything changes.
    int Year() const { return date_.year(); }
    int Month() const { return date_.month(); }
    int Day() const { return date_.day(); }
    void SetYear(int value);
    void SetMonth(int value);
    void SetDay(int value);

    QDate ShownDate() const { return date_; }
    void SetShownDate(const QDate& date);

    int StartOfWeek() const { return startOfWeek_; }  // weekday of column 0; 0 Sunday
    void SetStartOfWeek(int value);
    bool UseCurrentDate() const { return useCurrentDate_; }
    void SetUseCurrentDate(bool value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int value);
    TColor Color() const { return color_; }
    void SetColor(TColor value);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool value) { defaultDrawing_ = value; }
    bool Ctl3D() const { return true; }

    int FirstCellDay() const { return firstCellDay_; }  // the day number of cell (0, 1): [-5, 1]
    GridCell CurrentCell() const { return current_; }

    // The day number a cell stands for given the first cell's day, and its inverse.
    static int FirstCellDayOf(int year, int month, int startOfWeek);
    static int DayOfCell(int firstCellDay, GridCell cell) { return firstCellDay + cell.col + 7 * (cell.row - 1); }
    static GridCell CellOfDay(int firstCellDay, int day)
    {
        return {(day - firstCellDay) % 7, (day - firstCellDay) / 7 + 1};
    }

    QString CellLabel(int col, int row) const;
    virtual int DaysOfMonth(int year, int month) const;
    virtual int DaysInShownMonth() const { return DaysOfMonth(Year(), Month()); }
    virtual bool YearIsLeap(int year) const;
    virtual void LayoutMonth();

    // Geometry: the rectangle of a cell in widget coordinates, and the cell under a point.
    QRect CellRect(GridCell cell) const;
    std::optional<GridCell> CellAt(QPoint point) const;

signals:
    void OnChange();
    void OnClick();

protected:
    // Writes the cell's label centred and clipped to the cell, in the canvas's font and brush.
    virtual void PaintCell(TCanvas& canvas, int col, int row, const QRect& rect, TGridDrawState state);
    virtual bool CanSelectCell(int col, int row) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Geometry {
        QPoint origin;  // top left of cell (0, 0)
        int colWidth, rowHeight, line;
    };
    Geometry CellGeometry() const;
    void PaintGridCell(QPainter& painter, GridCell cell, bool activeControl);
    bool IsActiveControl() const;
    void StoreDate(const QDate& date);
    void WriteDatePart(int year, int month, int day);
    bool MoveCurrent(GridCell cell);
    void ClickHandling();

    QDate date_;
    int startOfWeek_ = 0;
    bool useCurrentDate_ = true;
    bool readOnly_ = false;
    int gridLineWidth_ = 1;
    TColor color_ = clWindow;
    bool defaultDrawing_ = true;
    int firstCellDay_ = 1;
    bool updating_ = false;   // set while LayoutMonth runs
    bool selecting_ = false;  // the left button went down on a day row
    GridCell current_{0, 1};
};
