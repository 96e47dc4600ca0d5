// The month grid for screen readers: a table whose column headers are the weekdays and whose cells
// are the days, each named by the words its tooltip shows.
#pragma once

#include "MonthGrid.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

// Makes Qt's accessibility ask MonthGridAccessible for every month grid; idempotent. The program
// calls it at start-up.
void installMonthGridAccessibility();

class MonthGridCellAccessible;

class MonthGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    static constexpr int HeaderCount = MonthGrid::ColCount;
    static constexpr int CellCount = MonthGrid::ColCount * MonthGrid::RowCount;  // headers, then days

    explicit MonthGridAccessible(MonthGrid* grid);
    ~MonthGridAccessible() override;

    // A grid cell's place among the table's children is its CellIndex: row 0 holds the headers.

    MonthGrid* grid() const { return static_cast<MonthGrid*>(widget()); }

    // QAccessibleInterface
    QAccessible::Role role() const override { return QAccessible::Table; }
    QString text(QAccessible::Text t) const override;
    int childCount() const override { return CellCount; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableInterface: six rows of days under seven weekday headers, one selected cell.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return MonthGrid::ColCount; }
    int rowCount() const override { return MonthGrid::RowCount - 1; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    mutable std::array<QAccessible::Id, CellCount> cellIds_{};  // made when first asked for
};

// One cell of the grid: a weekday header or a day.
class MonthGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    MonthGridCellAccessible(MonthGrid* grid, GridCell cell) : grid_(grid), cell_(cell) {}

    bool isValid() const override { return grid_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell_.col; }
    int rowIndex() const override { return cell_.row - 1; }  // -1 for a header
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<MonthGrid> grid_;
    GridCell cell_;
};
