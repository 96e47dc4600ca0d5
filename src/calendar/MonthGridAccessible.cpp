// The month grid for screen readers: the table, its cells, and the factory that hands them to Qt.
#include "MonthGridAccessible.h"

#include <QWidget>
#include <QWindow>

namespace {

// Qt offers each object that needs an interface to the installed factories. The null result for
// anything but a MonthGrid leaves that object to the others.
QAccessibleInterface* MonthGridFactory(const QString&, QObject* object)
{
    if (auto* grid = qobject_cast<MonthGrid*>(object))
        return new MonthGridAccessible(grid);
    return nullptr;
}

}  // namespace

void installMonthGridAccessibility()
{
    // The initialiser of a local static runs once, so repeated calls add the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(MonthGridFactory);
        return true;
    }();
    (void)installed;
}

// ---------------------------------------------------------------------------------------------
// The table

MonthGridAccessible::MonthGridAccessible(MonthGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

// child() registers the cells with Qt's accessibility cache, which keeps them until they are
// deleted by id. An id of 0 marks a cell nobody asked for.
MonthGridAccessible::~MonthGridAccessible()
{
    for (QAccessible::Id id : cellIds_)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

// The table's name is the month it shows, unless the program names the calendar itself.
QString MonthGridAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name)
        return QAccessibleWidget::text(t);
    // For a date in March 2024 an English locale gives "March 2024"; a calendar named "Due" reads
    // "Due, March 2024".
    const QString month = grid()->locale().toString(grid()->shownDate(), QStringLiteral("MMMM yyyy"));
    const QString own = grid()->accessibleName();
    return own.isEmpty() ? month : own + QStringLiteral(", ") + month;
}

QAccessibleInterface* MonthGridAccessible::child(int index) const
{
    if (index < 0 || index >= CellCount)
        return nullptr;
    // The cell is made on first request and its id kept, so later calls hand out the same
    // interface, which indexOfChild() relies on to compare pointers.
    QAccessible::Id& id = cellIds_[std::size_t(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new MonthGridCellAccessible(grid(), CellOfIndex(index)));
    return QAccessible::accessibleInterface(id);
}

int MonthGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Looks only at cells already made: a pointer to one of this table's cells can only have come
    // from child(), so nothing is created here.
    for (int i = 0; i < CellCount; ++i)
        if (cellIds_[std::size_t(i)] && QAccessible::accessibleInterface(cellIds_[std::size_t(i)]) == child)
            return i;
    return -1;
}

QAccessibleInterface* MonthGridAccessible::childAt(int x, int y) const
{
    const std::optional<GridCell> cell = grid()->cellAt(grid()->mapFromGlobal(QPoint(x, y)));
    return cell ? child(CellIndex(*cell)) : nullptr;
}

QAccessibleInterface* MonthGridAccessible::focusChild() const
{
    return grid()->hasFocus() ? child(CellIndex(grid()->currentCell())) : nullptr;
}

void* MonthGridAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The cast comes before the conversion to void* because the table interface is a second base
    // class, whose address may differ from that of the object.
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessibleInterface* MonthGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    // Table rows count days only, so they sit one below grid rows: row 0, column 2 is grid cell
    // (2, 1), and row 5 is grid row 6. Headers are reached through child() or columnDescription().
    return child(CellIndex({column, row + 1}));
}

QList<QAccessibleInterface*> MonthGridAccessible::selectedCells() const
{
    return {child(CellIndex(grid()->currentCell()))};
}

QString MonthGridAccessible::columnDescription(int column) const
{
    return child(CellIndex({column, 0}))->text(QAccessible::Name);
}

// ---------------------------------------------------------------------------------------------
// A cell

QWindow* MonthGridCellAccessible::window() const
{
    // grid_ is a QPointer and turns null when the grid is destroyed, so a cell that outlives it
    // still answers.
    return grid_ ? grid_->window()->windowHandle() : nullptr;
}

QString MonthGridCellAccessible::text(QAccessible::Text t) const
{
    if (!grid_ || t != QAccessible::Name)
        return {};
    if (cell_.row > 0)
        return grid_->dayAccessibleName(cell_);
    return grid_->locale().dayName(grid_->qtWeekdayOfColumn(cell_.col), QLocale::LongFormat);
}

QRect MonthGridCellAccessible::rect() const
{
    if (!grid_)
        return {};
    const QRect local = grid_->cellRect(cell_);
    return {grid_->mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::Role MonthGridCellAccessible::role() const
{
    return cell_.row == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State MonthGridCellAccessible::state() const
{
    QAccessible::State state;
    if (!grid_)
        return state;
    state.invisible = !grid_->isVisible();
    const bool day = grid_->dateOfCell(cell_).isValid();
    // Headers and blank cells have no valid date, so they are neither focusable nor selectable.
    state.focusable = state.selectable = day;
    state.selected = isSelected();
    // The current cell stays selected when the grid loses keyboard focus, but is then no longer
    // focused.
    state.focused = state.selected && grid_->hasFocus();
    state.readOnly = true;
    return state;
}

void* MonthGridCellAccessible::interface_cast(QAccessible::InterfaceType t)
{
    return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
}

bool MonthGridCellAccessible::isSelected() const { return grid_ && grid_->currentCell() == cell_; }

QList<QAccessibleInterface*> MonthGridCellAccessible::columnHeaderCells() const
{
    if (!grid_ || cell_.row == 0)
        return {};
    // Goes through the table's child() so that the header is the same registered interface clients
    // get elsewhere. A header has no header of its own.
    return {parent()->child(CellIndex({cell_.col, 0}))};
}
