// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads of our controls: numbers in the user's locale, edits read whole,
// a grid whose children are the cells in view and whose cells have the focus only with the grid,
// notifications that leave the focus alone, and gauges in km/s.
#include <QAbstractTableModel>
#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <utility>

#include "ui/widgets/Accessible.h"
#include "ui/widgets/Announcer.h"
#include "ui/widgets/BarGauge.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/StringGrid.h"

namespace {

// A table of `rows` rows: "r" in column 0, "r,5" in the others, as the window writes decimals.
class Rows : public QAbstractTableModel {
 public:
  explicit Rows(int rows) : rows_(rows) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : rows_;
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : 4;
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (index.column() == 0) return QStringLiteral(" %1").arg(index.row());
    return QStringLiteral(" %1,5").arg(index.row());
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return QStringLiteral("H%1").arg(section);
  }

 private:
  int rows_;
};

}  // namespace

class TestAccessible : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { ui::InstallAccessibleFactory(); }
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  void numbersInTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("told");
    QTest::newRow("gravity") << "C"
                             << "9,81"
                             << "9.81";
    QTest::newRow("cell") << "en_GB"
                          << " 9,810"
                          << " 9.810";
    QTest::newRow("negative") << "en_US"
                              << "-0,125"
                              << "-0.125";
    QTest::newRow("not between digits") << "C"
                                        << "a,b ,5 5,"
                                        << "a,b ,5 5,";
    QTest::newRow("a word") << "C"
                            << "Crashed"
                            << "Crashed";
    QTest::newRow("a comma locale keeps it") << "de_DE"
                                             << "9,81"
                                             << "9,81";
  }
  void numbersInTheLocale() {
    QFETCH(QString, locale);
    QFETCH(QString, shown);
    QFETCH(QString, told);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(ui::AccessibleNumbers(shown), told);
  }

  // The whole text in one run of attributes (Qt 6.4's line edit reports runs of no length, and
  // screen readers then drop the last character); read-only and typing fields told apart.
  void editReadWhole() {
    ui::Edit field;
    field.setText(QStringLiteral("9,81"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&field);
    QVERIFY(iface != nullptr && iface->textInterface() != nullptr);
    QAccessibleTextInterface* text = iface->textInterface();
    QCOMPARE(text->text(0, -1), QStringLiteral("9.81"));
    QCOMPARE(text->characterCount(), 4);
    for (int offset : {0, 3}) {
      int start = -1, end = -1;
      text->attributes(offset, &start, &end);
      QCOMPARE(std::pair(start, end), std::pair(0, 4));
    }
    int lineStart = -1, lineEnd = -1;
    QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &lineStart, &lineEnd),
             QStringLiteral("9.81"));
    QCOMPARE(std::pair(lineStart, lineEnd), std::pair(0, 4));
    QVERIFY(iface->state().editable && !iface->state().readOnly);
    field.setReadOnly(true);
    QVERIFY(!iface->state().editable && iface->state().readOnly);
  }

  // A month-long flight's table: true counts, but only the header and the rows in view as
  // children; the cells' texts in the locale, the time with its unit.
  void gridHasTheCellsInViewAsChildren() {
    Rows rows(2'600'000);
    ui::StringGrid grid;
    grid.resize(220, 313);
    grid.setModel(&rows);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.SetRow(grid.RowCount() - 1);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    QVERIFY(table != nullptr && table->tableInterface() != nullptr);
    QCOMPARE(table->tableInterface()->rowCount(), 2'600'000);
    QCOMPARE(table->tableInterface()->columnCount(), 4);
    const int children = table->childCount();
    QVERIFY2(children > 4 && children <= 4 * 20, qPrintable(QString::number(children)));
    QCOMPARE(table->child(0)->role(), QAccessible::ColumnHeader);
    QCOMPARE(table->child(0)->text(QAccessible::Name), QStringLiteral("H0"));
    QAccessibleInterface* last = table->child(children - 1);
    QCOMPARE(last->text(QAccessible::Name), QStringLiteral("2599999.5"));
    QCOMPARE(table->indexOfChild(last), children - 1);
    QCOMPARE(last->tableCellInterface()->rowIndex(), 2'599'999);
    QCOMPARE(last->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
             QStringLiteral("H3"));
    QCOMPARE(table->tableInterface()->cellAt(1, 0)->text(QAccessible::Name),
             QStringLiteral("1 second"));
    QCOMPARE(table->tableInterface()->cellAt(7, 0)->text(QAccessible::Name),
             QStringLiteral("7 seconds"));
  }

  // A row the program selects gives no cell the focus; with the keyboard focus the current cell
  // has it. (The focus events themselves need a platform that listens: tst_accessibility.py and
  // tst_orca.py read them on the X server.)
  void gridCellFocusedOnlyWithTheFocus() {
    Rows rows(100);
    QWidget window;
    auto* other = new ui::Edit(&window);
    auto* grid = new ui::StringGrid(&window);
    grid->setGeometry(0, 30, 220, 200);
    grid->setModel(&rows);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    grid->SetRow(99);
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(grid)->tableInterface();
    QAccessibleInterface* cell = table->cellAt(98, 0);
    QVERIFY(cell->state().selected);
    QVERIFY(!cell->state().focused);
    QVERIFY(!QAccessible::queryAccessibleInterface(grid)->state().focused);
    grid->setFocus();
    QTRY_VERIFY(cell->state().focused);
    QVERIFY(!table->cellAt(97, 0)->state().focused);
    QVERIFY(!table->cellAt(0, 0)->state().focused);
    QVERIFY(table->cellAt(0, 0)->state().invisible);  // scrolled out of view
  }

  // Each sentence names a notification of its own in turn and shows it; the focus stays.
  void announcerShowsANotificationPerSentence() {
    QWidget window;
    auto* focus = new ui::Edit(&window);
    auto* announcer = new ui::Announcer(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    focus->setFocus();
    QStringList said;
    connect(announcer, &ui::Announcer::Said, this, [&](const QString& s) { said << s; });
    announcer->Say(QStringLiteral("Paused at 00:05:00"));
    announcer->Say(QStringLiteral("Resumed"));
    QStringList shown;
    for (ui::Notice* notice : announcer->findChildren<ui::Notice*>()) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(notice);
      QCOMPARE(iface->role(), QAccessible::Notification);
      QVERIFY(!iface->state().focusable);
      QCOMPARE(notice->size(), QSize(0, 0));  // no pixel of the window
      if (notice->isVisible()) shown << iface->text(QAccessible::Name);
    }
    QCOMPARE(shown, (QStringList{"Paused at 00:05:00", "Resumed"}));
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(said, shown);
  }

  // The gauge's value in km/s: the bar shows tenths of a km/s.
  void gaugeInKmPerS() {
    ui::BarGauge gauge(Qt::Vertical);
    gauge.SetProgress(57);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&gauge);
    QCOMPARE(iface->valueInterface()->currentValue().toDouble(), 5.7);
    QCOMPARE(iface->valueInterface()->minimumValue().toDouble(), 0.0);
    QCOMPARE(iface->valueInterface()->maximumValue().toDouble(), 10.0);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("5.7 km/s"));
  }
};

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
