// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's table interface and its cells. Cells are made when asked for and kept until the
// rows change under them; the children are the header cells, then the cells in view row by row.
// A cell's text is its value with numbers in the user's locale, the time with its unit, so that a
// screen reader that reads the row names the second it belongs to.
#include "ui/widgets/GridAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <algorithm>

#include "ui/widgets/Accessible.h"
#include "ui/widgets/StringGrid.h"

namespace ui {

namespace {

// The row of a column's header, which is no model cell.
constexpr int kHeaderRow = -1;

class GridAccessible;

// A cell, or a column header when row_ is kHeaderRow, standing for a row and column rather than a
// widget. row_ counts model rows; the grid's Cells takes the row with the fixed rows added. The
// grid is held by QPointer, so once the grid is gone, isValid() turns false and the cell answers
// as invalid.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellAccessible(StringGrid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}

  bool isValid() const override {
    // Only upper bounds are checked, so the header row -1 passes while its column exists.
    return grid_ != nullptr && grid_->model() != nullptr && col_ < grid_->ColCount() &&
           row_ < grid_->RowCount() - grid_->FixedRows();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return grid_ != nullptr ? grid_->window()->windowHandle() : nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // Only body cells expose the table cell interface; a header has none, which is why
    // indexOfChild finds headers by comparing them with the cached header cells.
    if (t == QAccessible::TableCellInterface && row_ != kHeaderRow)
      return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
  }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(grid_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    // Header texts are the grid's first row, which the model rows follow after FixedRows.
    if (row_ == kHeaderRow) return grid_->Cells(col_, 0).trimmed();
    const QString value =
        AccessibleNumbers(grid_->Cells(col_, row_ + grid_->FixedRows()).trimmed());
    // Column 0 holds the time, which gets its unit: "1" reads "1 second", "12" reads "12 seconds";
    // an empty time stays empty.
    if (col_ != 0 || value.isEmpty()) return value;
    return value == QLatin1String("1") ? QStringLiteral("1 second")
                                       : QStringLiteral("%1 seconds").arg(value);
  }
  QAccessible::Role role() const override {
    return row_ == kHeaderRow ? QAccessible::ColumnHeader : QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    // Both rectangles are in global coordinates: the viewport is mapped from its local origin
    // before the test.
    if (!rect().intersects(
            grid_->viewport()->rect().translated(grid_->viewport()->mapToGlobal(QPoint()))))
      s.invisible = true;
    if (row_ == kHeaderRow) return s;
    s.selectable = true;
    s.focusable = true;
    s.selected = isSelected();
    // Only a grid that has the keyboard focus has a focused cell.
    s.focused = grid_->hasFocus() && grid_->currentIndex() == Index();
    return s;
  }
  QRect rect() const override {
    if (!isValid()) return {};
    if (row_ == kHeaderRow) {
      const QHeaderView* header = grid_->horizontalHeader();
      const QPoint at =
          header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(col_), 0));
      return QRect(at, QSize(header->sectionSize(col_) - 1, header->height() - 1));
    }
    const QPoint at = grid_->viewport()->mapToGlobal(
        QPoint(grid_->columnViewportPosition(col_), grid_->rowViewportPosition(row_)));
    return QRect(at, QSize(grid_->columnWidth(col_) - 1, grid_->rowHeight(row_) - 1));
  }

  bool isSelected() const override {
    return grid_->selectionModel() != nullptr && grid_->selectionModel()->isSelected(Index());
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QModelIndex Index() const { return grid_->model()->index(row_, col_, grid_->rootIndex()); }

  QPointer<StringGrid> grid_;
  int row_;
  int col_;
};

// The grid's table interface. cells_ maps each row and column to the id of its registered cell
// interface; those interfaces are deleted in the destructor and on every model change except
// inserted rows.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(StringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
  ~GridAccessible() override { Forget(); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The children: the header cells, then the cells in view, row by row.
  int childCount() const override {
    const auto [first, last] = RowsInView();
    // With 4 columns and rows 10 to 29 in view: 4 * (1 + 20) = 84 children. With no rows in view,
    // last is -1 and first 0, so only the 4 headers remain.
    return columnCount() * (1 + std::max(0, last - first + 1));
  }
  QAccessibleInterface* child(int index) const override {
    const int cols = columnCount();
    if (index < 0 || cols == 0 || index >= childCount()) return nullptr;
    if (index < cols) return Cell(kHeaderRow, index);
    // With 4 columns and row 10 first in view, index 9 is row 10 + 9 / 4 - 1 = 11, column 9 % 4 =
    // 1; indexes 0 to 3 are the headers.
    return Cell(RowsInView().first + index / cols - 1, index % cols);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Only children whose parent is this grid's widget have an index here.
    if (child == nullptr || child->parent() == nullptr || child->parent()->object() != object())
      return -1;
    const QAccessibleInterface* mutableChild = child;
    // tableCellInterface() is not const, hence the cast.
    auto* cell = const_cast<QAccessibleInterface*>(mutableChild)->tableCellInterface();
    const int cols = columnCount();
    if (child->role() == QAccessible::ColumnHeader) {
      // Cell creates a missing header cell, which then cannot equal child; a header is found only
      // if it was already cached.
      for (int col = 0; col < cols; ++col)
        if (Cell(kHeaderRow, col) == child) return col;
      return -1;
    }
    if (cell == nullptr) return -1;
    const auto [first, last] = RowsInView();
    if (cell->rowIndex() < first || cell->rowIndex() > last) return -1;
    // A cell of a row out of view has no index, even though it is still valid.
    return cols * (1 + cell->rowIndex() - first) + cell->columnIndex();
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Coordinates are global; the viewport is tried first, and the rectangle test keeps points
    // outside the viewport from landing on a cell.
    const QPoint local = Grid()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = Grid()->indexAt(local);
    if (index.isValid() && Grid()->viewport()->rect().contains(local))
      return Cell(index.row(), index.column());
    const QHeaderView* header = Grid()->horizontalHeader();
    const QPoint inHeader = header->viewport()->mapFromGlobal(QPoint(x, y));
    if (header->viewport()->rect().contains(inHeader)) {
      const int col = header->logicalIndexAt(inHeader.x());
      if (col >= 0) return Cell(kHeaderRow, col);
    }
    return nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    return Cell(row, column);
  }
  int selectedCellCount() const override {
    int count = 0;
    // Counts every selected cell from the ranges, without making an interface for each.
    if (const QItemSelectionModel* s = Grid()->selectionModel())
      for (const QItemSelectionRange& range : s->selection())
        count += range.width() * range.height();
    return count;
  }
  // Selected cells in view only: a whole table selected is millions of them.
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    const auto [first, last] = RowsInView();
    for (int row = first; row <= last; ++row)
      for (int col = 0; col < columnCount(); ++col)
        if (Grid()->selectionModel()->isSelected(Index(row, col))) cells.append(Cell(row, col));
    return cells;
  }
  QString columnDescription(int column) const override {
    return Grid()->Cells(column, 0).trimmed();
  }
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
  // Counts over every model row, while selectedRows lists only those in view.
  int selectedRowCount() const override {
    int count = 0;
    for (int row = 0; row < rowCount(); ++row) count += isRowSelected(row) ? 1 : 0;
    return count;
  }
  int columnCount() const override { return Grid()->ColCount(); }
  int rowCount() const override { return Grid()->RowCount() - Grid()->FixedRows(); }
  QList<int> selectedColumns() const override {
    QList<int> cols;
    for (int col = 0; col < columnCount(); ++col)
      if (isColumnSelected(col)) cols.append(col);
    return cols;
  }
  QList<int> selectedRows() const override {
    QList<int> rows;
    const auto [first, last] = RowsInView();
    for (int row = first; row <= last; ++row)
      if (isRowSelected(row)) rows.append(row);
    return rows;
  }
  bool isColumnSelected(int column) const override {
    return Grid()->selectionModel() != nullptr &&
           Grid()->selectionModel()->isColumnSelected(column, Grid()->rootIndex());
  }
  bool isRowSelected(int row) const override {
    return Grid()->selectionModel() != nullptr &&
           Grid()->selectionModel()->isRowSelected(row, Grid()->rootIndex());
  }
  bool selectRow(int) override { return false; }  // the user selects with the keys and the mouse
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent* event) override {
    // Cells stand for a row and a column: where rows go, the cells behind them go too.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::RowsInserted) Forget();
  }

  QAccessibleInterface* Cell(int row, int col) const {
    // The row fills the high 32 bits and the column the low ones; going through quint32 keeps the
    // header row -1 apart from all model rows: row 3, column 2 gives 0x0000000300000002, and the
    // header of column 2 gives 0xFFFFFFFF00000002.
    const quint64 key =
        (static_cast<quint64>(static_cast<quint32>(row)) << 32) | static_cast<quint32>(col);
    if (const auto found = cells_.constFind(key); found != cells_.constEnd())
      return QAccessible::accessibleInterface(found.value());
    auto* cell = new CellAccessible(Grid(), row, col);
    // The cell is registered with Qt, and only its id is kept; Forget deletes it through that id.
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }

 private:
  StringGrid* Grid() const { return static_cast<StringGrid*>(widget()); }
  QModelIndex Index(int row, int col) const {
    return Grid()->model()->index(row, col, Grid()->rootIndex());
  }
  // The first and last model rows in view; last < first where none is.
  std::pair<int, int> RowsInView() const {
    const int rows = rowCount();
    // No rows, or a hidden grid, gives the empty range, leaving only the header children.
    if (rows == 0 || !Grid()->isVisible()) return {0, -1};
    // rowAt gives -1 where no row lies at the viewport's top, and the first row is then taken.
    const int first = std::max(0, Grid()->rowAt(0));
    const int bottom = Grid()->rowAt(Grid()->viewport()->height() - 1);
    // When the viewport reaches past the last row, rowAt gives -1 and the last row is taken: with
    // 5 rows and a taller viewport, last is 4.
    return {first, bottom < 0 ? rows - 1 : bottom};
  }
  void Forget() {
    // std::as_const keeps the loop from detaching the hash it is about to clear.
    for (QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }

  // Mutable because const lookups such as child() and cellAt() create and cache cells.
  mutable QHash<quint64, QAccessible::Id> cells_;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
  // The header is found only where the grid's interface is a GridAccessible; otherwise the list is
  // empty.
  auto* grid = dynamic_cast<GridAccessible*>(parent());
  return grid != nullptr ? QList<QAccessibleInterface*>{grid->Cell(kHeaderRow, col_)}
                         : QList<QAccessibleInterface*>{};
}

}  // namespace

QAccessibleInterface* MakeGridAccessible(StringGrid* grid) { return new GridAccessible(grid); }

QAccessibleInterface* GridCellAccessible(StringGrid* grid, const QModelIndex& index) {
  // Null while accessibility is inactive, so that no cell interfaces are made when nothing
  // listens, and for an index from another model.
  if (!QAccessible::isActive() || !index.isValid() || index.model() != grid->model())
    return nullptr;
  auto* table = QAccessible::queryAccessibleInterface(grid);
  if (table == nullptr || table->tableInterface() == nullptr) return nullptr;
  // cellAt checks the range, then finds or makes the cached cell.
  return table->tableInterface()->cellAt(index.row(), index.column());
}

}  // namespace ui
