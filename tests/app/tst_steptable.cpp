// SPDX-License-Identifier: GPL-3.0-or-later
// The run's table model: the cell texts of a step row, rows counted with the header as the
// window counts them, rows added while held reported to the view in one go, and the memory of
// a long run given back when the table is cut back.
#include <QSignalSpy>
#include <QTest>

#include "app/KVUGraphiques.h"
#include "app/StepTable.h"
#include "tests/support/StartedWindow.h"
#include "ui/widgets/StringGrid.h"

class TestStepTable : public QObject {
  Q_OBJECT

 private slots:
  void cellTexts_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    // Step 907 at 2.5 km, 0.0625 m/s² and 1 km/s: halves go away from zero, the comma is the
    // separator, and every text begins with a blank.
    QTest::newRow("time") << 0 << " 907";
    QTest::newRow("altitude") << 1 << " 3";
    QTest::newRow("gravity") << 2 << " 0,063";
    QTest::newRow("fall speed") << 3 << " 1,000";
    QTest::newRow("no column") << 4 << "";
  }
  void cellTexts() {
    QFETCH(int, col);
    QFETCH(QString, text);
    StepTableModel table;
    table.SetRowCount(3);
    table.SetStepRow(2, {907, false, 2.5, 0.0625, 1.0});
    ui::StringGrid grid;
    grid.setModel(&table);
    QCOMPARE(grid.Cells(col, 2), text);
    QCOMPARE(grid.Cells(col, 1), QString());  // an empty row
    table.ClearRow(2);
    QCOMPARE(grid.Cells(col, 2), QString());
  }

  void rowsCountedWithTheHeader() {
    StepTableModel table;
    table.SetHeader({"Time (s)", "Alt (km)", "Galt", "fV (km/s)"});
    table.SetRowCount(5);
    QCOMPARE(table.RowCount(), 5);
    QCOMPARE(table.headerData(3, Qt::Horizontal).toString(), QStringLiteral("fV (km/s)"));
    table.SetStepRow(3, {2, false, 1, 1, 1});
    table.SetRowCount(3);  // row 3 dropped
    table.SetRowCount(5);  // and back empty
    QVERIFY(table.Step(3)->Empty);
    // Rows that do not exist are left alone; the header always stays.
    table.SetStepRow(5, {1, false, 1, 1, 1});
    table.ClearRow(0);
    QCOMPARE(table.RowCount(), 5);
    QCOMPARE(table.Step(0), nullptr);
    table.SetRowCount(-3);
    QCOMPARE(table.RowCount(), 1);
  }

  // A run adds its rows while the table is hidden: the view hears of them once, when shown.
  void heldRowsReportedOnceReleased() {
    StepTableModel table;
    table.SetRowCount(2);
    ui::StringGrid grid;
    grid.setModel(&table);
    QSignalSpy inserted(&table, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    table.HoldNewRows(true);
    for (int n = 0; n < 5000; ++n) {
      table.SetRowCount(n + 2);
      table.SetStepRow(n + 1, {n, false, 100, 1, 1});
    }
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(changed.count(), 1);  // row 1 was known to the view
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(table.RowCount(), 5001);
    table.HoldNewRows(false);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(grid.RowCount(), 5001);
    QCOMPARE(grid.Cells(0, 5000), QStringLiteral(" 4999"));

    // Released, a new row is reported at once; cutting the table drops what the view knew, held
    // or not.
    table.SetRowCount(5002);
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(table.rowCount(), 5001);
    table.HoldNewRows(true);
    table.SetRowCount(2);
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(grid.RowCount(), 2);
  }

  // The window holds the rows while its table is hidden, and hands them over when it is shown.
  void windowTableHearsOfRowsWhenShown() {
    TKVFGraphiques window;
    support::StartWindow(window, 0);
    window.StringGrid1->hide();
    QSignalSpy inserted(window.StepTable, &QAbstractItemModel::rowsInserted);
    window.StepTable->SetRowCount(3000);
    QCOMPARE(inserted.count(), 0);
    window.StringGrid1->show();
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(window.StringGrid1->RowCount(), 3000);
  }
};

QTEST_MAIN(TestStepTable)
#include "tst_steptable.moc"
