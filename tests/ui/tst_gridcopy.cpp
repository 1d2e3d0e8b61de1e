// SPDX-License-Identifier: GPL-3.0-or-later
// Copying from the table as a user does: select cells with the mouse, Shift and the arrow keys or
// Ctrl+A, press Ctrl+C (Ctrl+Shift+C with the headings) or use the table's menu, and paste
// tab-separated lines into a spreadsheet.
#include <QClipboard>
#include <QMenu>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include "ui/widgets/StringGrid.h"

namespace {

// A shown grid of four columns: the header and ten step rows, cells with a leading blank.
struct Grid {
  QStandardItemModel rows{10, 4};
  ui::StringGrid grid;
  Grid() {
    rows.setHorizontalHeaderLabels({"Time (s)", "Alt (km)", "Galt", "fV (km/s)"});
    for (int n = 0; n < 10; ++n) {
      const double values[] = {double(n), 20200.0 - n, 0.5, 0.25 * n};
      for (int c = 0; c < 4; ++c)
        rows.setItem(
            n, c,
            new QStandardItem(QLatin1Char(' ') + QString::number(values[c]).replace('.', ',')));
    }
    grid.setModel(&rows);
    grid.resize(220, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
  }
  // The centre of a cell on the screen: data rows lie 17 pixels apart below the header row.
  QPoint CellCentre(int col, int row) const {
    int x = 0;
    for (int c = 0; c < col; ++c) x += grid.ColWidth(c) + 1;
    return {x + grid.ColWidth(col) / 2,
            (row - grid.FixedRows()) * (grid.DefaultRowHeight() + 1) + 8};
  }
  QString Copy(Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&grid, Qt::Key_C, modifiers);
    return QGuiApplication::clipboard()->text();
  }
};

}  // namespace

class TestGridCopy : public QObject {
  Q_OBJECT
 private slots:
  void oneCellByDefault() {
    Grid g;
    g.grid.SetRow(3);
    QCOMPARE(g.Copy(), QString("2\n"));
  }

  void mouseRangeWithShift() {
    Grid g;
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, g.CellCentre(1, 2));
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, g.CellCentre(3, 4));
    QCOMPARE(g.grid.Selection(), QRect(QPoint(1, 2), QPoint(3, 4)));
    QCOMPARE(g.Copy(), QString("20199\t0,5\t0,25\n20198\t0,5\t0,5\n20197\t0,5\t0,75\n"));
  }

  void keyboardRangeAndCollapse() {
    Grid g;
    g.grid.SetRow(1);
    QTest::keyClick(&g.grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&g.grid, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(g.Copy(), QString("0\t20200\n1\t20199\n"));
    // A plain move selects one cell again, and copying changed nothing in the table.
    QTest::keyClick(&g.grid, Qt::Key_Down);
    QCOMPARE(g.Copy(), QString("20198\n"));
    QCOMPARE(g.grid.RowCount(), 11);
    QCOMPARE(g.grid.Cells(1, 1), QString(" 20200"));
  }

  // Ctrl+A selects every cell, wherever the current one is, and Ctrl+C copies the whole table.
  void selectAllCopiesTheTable() {
    Grid g;
    g.grid.SetRow(5);
    QTest::keyClick(&g.grid, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(g.grid.Selection(), QRect(QPoint(0, 1), QPoint(3, 10)));
    QString all;
    for (int n = 0; n < 10; ++n)
      all += QStringLiteral("%1\t%2\t0,5\t%3\n")
                 .arg(n)
                 .arg(20200 - n)
                 .arg(QString::number(0.25 * n).replace('.', ','));
    QCOMPARE(g.Copy(), all);
    // A plain move selects one cell again.
    QTest::keyClick(&g.grid, Qt::Key_Up);
    QCOMPARE(g.Copy(), QString("3\n"));
  }

  // The headings of the selected columns come first, trimmed as the cells are.
  void copyWithHeadings() {
    Grid g;
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, {}, g.CellCentre(1, 2));
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, g.CellCentre(2, 4));
    QCOMPARE(g.Copy(Qt::ControlModifier | Qt::ShiftModifier),
             QString("Alt (km)\tGalt\n20199\t0,5\n20198\t0,5\n20197\t0,5\n"));
    // Ctrl+C still copies without them.
    QCOMPARE(g.Copy(), QString("20199\t0,5\n20198\t0,5\n20197\t0,5\n"));
  }

  // Shift+F10 (and the menu key) opens the menu with the copies and the selection; its items act
  // as their keys do.
  void menuFromTheKeyboard() {
    Grid g;
    g.grid.SetRow(2);
    QStringList items;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (const QAction* action : menu->actions()) items << action->text();
      // The menu opens over the current cell, not where the pointer happens to be.
      const QRect cell(
          g.grid.viewport()->mapToGlobal(g.grid.visualRect(g.grid.currentIndex()).topLeft()),
          g.grid.visualRect(g.grid.currentIndex()).size());
      if (!cell.contains(menu->pos())) items << "away from the current cell";
      menu->actions().at(1)->trigger();
      menu->close();
    });
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&g.grid, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(items, QStringList({"Copy", "Copy with headings", "Select all"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("Time (s)\n1\n"));
    g.grid.SelectAllAction()->trigger();
    QCOMPARE(g.grid.Selection(), QRect(QPoint(0, 1), QPoint(3, 10)));
  }
};

QTEST_MAIN(TestGridCopy)
#include "tst_gridcopy.moc"
