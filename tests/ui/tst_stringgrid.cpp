// SPDX-License-Identifier: GPL-3.0-or-later
// The string grid over a table model: rows counted with the header, cells read from the model,
// the widths of the classic grid, texts made only for the cells in view, the current cell moved
// by the program, keys and the mouse, and kept in view when the grid shrinks.
#include <QAbstractTableModel>
#include <QScrollBar>
#include <QTest>

#include "ui/widgets/StringGrid.h"

namespace {

// `rows` rows of `cols` cells reading "row:col", under a header "H0", "H1", ... Counts the texts
// it makes.
class Table : public QAbstractTableModel {
 public:
  Table(int rows, int cols) : rows_(rows), cols_(cols) {}

  void SetRows(int rows) {
    if (rows < rows_) {
      beginRemoveRows({}, rows, rows_ - 1);
      rows_ = rows;
      endRemoveRows();
    } else if (rows > rows_) {
      beginInsertRows({}, rows_, rows - 1);
      rows_ = rows;
      endInsertRows();
    }
  }

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : rows_;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : cols_;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    ++texts;
    return QStringLiteral("%1:%2").arg(index.row()).arg(index.column());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return QStringLiteral("H%1").arg(section);
  }

  mutable int texts = 0;

 private:
  int rows_;
  int cols_;
};

// A grid of the layout's size over its own table, shown on the screen.
struct ShownGrid {
  explicit ShownGrid(int rows) : table(rows, 4) {
    grid.resize(220, 313);
    grid.setModel(&table);
    grid.show();
  }
  Table table;
  ui::StringGrid grid;
};

}  // namespace

class TestStringGrid : public QObject {
  Q_OBJECT

 private slots:
  void rowsCellsAndWidths() {
    Table table(4, 4);
    ui::StringGrid grid;
    grid.setModel(&table);
    QCOMPARE(grid.RowCount(), 5);  // the header row counts
    QCOMPARE(grid.ColCount(), 4);
    QCOMPARE(grid.Cells(0, 0), QStringLiteral("H0"));
    QCOMPARE(grid.Cells(1, 1), QStringLiteral("0:1"));
    QCOMPARE(grid.Cells(3, 4), QStringLiteral("3:3"));
    for (const QPoint& outside : {QPoint(9, 1), QPoint(0, 9), QPoint(-1, -1)})
      QCOMPARE(grid.Cells(outside.x(), outside.y()), QString());
    // Widths without the line between cells, which is one more pixel.
    QCOMPARE(grid.DefaultRowHeight(), 16);
    QCOMPARE(grid.ColWidth(3), grid.DefaultColWidth());
    grid.SetColWidth(1, 45);
    grid.SetColWidth(3, 55);
    QCOMPARE(grid.ColWidth(1), 45);
    QCOMPARE(grid.columnViewportPosition(3), 41 + 46 + 41);
    QCOMPARE(grid.ColWidth(9), 0);
    // The first cell is current and selected from the start.
    QCOMPARE(grid.Row(), 1);
    QCOMPARE(grid.Col(), 0);
    QCOMPARE(grid.Selection(), QRect(0, 1, 1, 1));
  }

  void formatsOnlyWhatIsShown() {
    ShownGrid shown(100000);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.grid));
    shown.table.texts = 0;
    shown.grid.viewport()->repaint();
    QVERIFY(shown.table.texts > 0);
    QVERIFY2(shown.table.texts <= 4 * 20,
             qPrintable(QString::number(shown.table.texts)));  // about 18 rows in view
  }

  // The classic look: a line of one pixel after every cell's right and bottom edge, for every
  // cell in view, whatever the widths (cells of no width included), with the selected cells
  // in the highlight and the texts kept within their cells.
  void linesFollowEveryCell_data() {
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("default widths") << QList<int>{40, 40, 40, 40};
    QTest::newRow("mixed widths") << QList<int>{12, 55, 3, 61};
    QTest::newRow("cells of no width") << QList<int>{40, 0, 40, 0};
  }
  void linesFollowEveryCell() {
    QFETCH(QList<int>, widths);
    ShownGrid shown(30);
    ui::StringGrid& grid = shown.grid;
    for (int col = 0; col < 4; ++col) grid.SetColWidth(col, widths[col]);
    grid.selectionModel()->select(QItemSelection(shown.table.index(2, 1), shown.table.index(4, 2)),
                                  QItemSelectionModel::ClearAndSelect);
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage view = grid.viewport()->grab().toImage();
    const QRgb line = view.pixel(grid.columnViewportPosition(0) + grid.ColWidth(0), 0);
    const QRgb highlight = grid.palette().color(QPalette::Highlight).rgb();
    for (int row = 0; row < 12; ++row) {
      const int y = grid.rowViewportPosition(row);
      const int bottom = y + grid.DefaultRowHeight();
      for (int col = 0; col < 4; ++col) {
        const int x = grid.columnViewportPosition(col);
        const int right = x + grid.ColWidth(col);
        const QString where = QStringLiteral("cell %1, %2").arg(col).arg(row);
        for (int py = y; py <= bottom; ++py)
          QVERIFY2(view.pixel(right, py) == line, qPrintable(where + " right"));
        for (int px = x; px <= right; ++px)
          QVERIFY2(view.pixel(px, bottom) == line, qPrintable(where + " bottom"));
        const bool selected = row >= 2 && row <= 4 && col >= 1 && col <= 2;
        if (selected && right > x) QCOMPARE(view.pixel(x, y), highlight);
      }
    }
  }

  void currentCellMovesAndScrolls() {
    ShownGrid shown(1999);
    Table& table = shown.table;
    ui::StringGrid& grid = shown.grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QCOMPARE(grid.TopRow(), 1);
    grid.SetRow(1999);
    QCOMPARE(grid.Row(), 1999);
    QVERIFY(grid.TopRow() > 1900);
    QVERIFY(grid.verticalScrollBar()->isVisible());
    // At the end of the table the rows stay aligned with the top, the last one fully in view.
    QCOMPARE(grid.rowViewportPosition(grid.TopRow() - 1), 0);
    QVERIFY(grid.rowViewportPosition(1998) + 17 <= grid.viewport()->height());
    grid.SetRow(0);  // the header row cannot be current
    grid.SetRow(5000);
    QCOMPARE(grid.Row(), 1999);

    // Keys move the current cell; the header stays out of reach.
    grid.SetRow(1);
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(grid.Row(), 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Right);
    QCOMPARE(grid.Row(), 2);
    QCOMPARE(grid.Col(), 1);
    QCOMPARE(grid.Selection(), QRect(1, 2, 1, 1));
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid.Row(), 1999);
    // A click on a cell selects it (the viewport begins below the header).
    grid.SetRow(1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(45, 17 * 2 + 5));
    QCOMPARE(grid.Row(), 3);
    QCOMPARE(grid.Col(), 1);
    // Dropping the rows below the current one makes the last row current and selected.
    table.SetRows(1);
    QCOMPARE(grid.Row(), 1);
    QCOMPARE(grid.Selection(), QRect(1, 1, 1, 1));
  }

  void rowSetWhileHiddenScrollsWhenShown() {
    ShownGrid shown(1);
    Table& table = shown.table;
    ui::StringGrid& grid = shown.grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.hide();
    table.SetRows(5000);
    grid.SetRow(grid.RowCount() - 1);
    QCOMPARE(grid.Row(), 5000);
    grid.show();
    QVERIFY(grid.TopRow() > 4900);
    QCOMPARE(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->maximum());
  }

  // A grid that grows and shrinks back, as the table does while the explanation text is lifted
  // away and returns, still shows a current row it showed before; one the user scrolled away
  // from stays out of view.
  void currentRowStaysInViewWhenShrinking_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("inView");
    QTest::newRow("last row") << 3000 << true;
    QTest::newRow("row in the middle") << 1500 << true;
    QTest::newRow("row scrolled away from") << 10 << false;
  }
  void currentRowStaysInViewWhenShrinking() {
    QFETCH(int, current);
    QFETCH(bool, inView);
    ShownGrid shown(3000);
    ui::StringGrid& grid = shown.grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetRow(current);
    if (!inView) grid.verticalScrollBar()->setValue(1400);
    for (const int height : {313 + 100, 313, 313 - 100, 313}) {
      grid.resize(220, height);
      QCoreApplication::processEvents();
      const int y = grid.rowViewportPosition(current - 1);
      QCOMPARE(y >= 0 && y + 17 <= grid.viewport()->height(), inView);
    }
  }
};

QTEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
