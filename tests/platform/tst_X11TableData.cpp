// SPDX-License-Identifier: GPL-3.0-or-later
// The table and the two read-only texts reached by Tab on a real X server: each shows a focus
// mark while it has the keyboard focus, and every pixel as before once the focus has left it.
// And the flight duration as the screen shows it, below a day and past one.
#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>
#include <QtTest>

#include <memory>

#include "DrawingAreaOnScreen.h"
#include "ScreenPixels.h"
#include "X11TestMain.h"
#include "app/KVUGraphiques.h"
#include "tests/support/Deadlines.h"
#include "tests/support/StartedWindow.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/Memo.h"
#include "ui/widgets/StringGrid.h"

class X11TableDataTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void focusMarkFollowsTab();
  void durationOnScreen_data();
  void durationOnScreen();
  void cleanupTestCase() { w_.reset(); }

 private:
  // The pixels of `control` that differ on the screen from `expected`, but for the blinking
  // text cursor of a memo with the focus.
  int Differing(const QWidget& control, const QImage& expected) {
    const QImage shown =
        screen_->Grab(static_cast<std::uint32_t>(w_->winId()),
                      QRect(control.mapTo(w_.get(), QPoint(0, 0)), control.size()));
    if (shown.size() != expected.size()) return -1;
    QRect caret;
    if (const auto* memo = qobject_cast<const ui::Memo*>(&control); memo && memo->hasFocus())
      caret = memo->cursorRect().translated(memo->viewport()->pos()).adjusted(-2, -2, 2, 2);
    int count = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        count += !caret.contains(x, y) &&
                 (shown.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
    return count;
  }
  // The control on the screen is `expected`, once the event loop has painted it (two seconds of
  // a quiet machine at the most).
  bool OnScreenAs(const QWidget& control, const QImage& expected) {
    return support::WaitFor(
        [&] {
          QCoreApplication::processEvents();
          return Differing(control, expected) == 0;
        },
        support::Scaled(2000));
  }
  // Tab, until `control` has the focus (no more than the window's controls).
  bool TabTo(QWidget* control) {
    for (int i = 0; i < 20 && QApplication::focusWidget() != control; ++i)
      QTest::keyClick(w_->windowHandle(), Qt::Key_Tab);
    return QApplication::focusWidget() == control;
  }

  std::unique_ptr<ScreenPixels> screen_;
  std::unique_ptr<TKVFGraphiques> w_;
};

void X11TableDataTest::initTestCase() {
  screen_ = std::make_unique<ScreenPixels>(qgetenv("DISPLAY"));
  QVERIFY(screen_->IsOpen());
  w_ = std::make_unique<TKVFGraphiques>();
  support::StartWindow(*w_);
  QVERIFY(QTest::qWaitForWindowActive(w_.get(), support::Scaled(5000)));
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w_->Button1));
}

void X11TableDataTest::focusMarkFollowsTab() {
  const QList<QWidget*> marked{w_->StringGrid1, w_->mmExplications, w_->Memo1};
  QList<QImage> unfocused;
  for (QWidget* control : marked) {
    unfocused << control->grab().toImage();
    QVERIFY(OnScreenAs(*control, unfocused.last()));
  }
  for (int i = 0; i < marked.size(); ++i) {
    QVERIFY2(TabTo(marked[i]), qPrintable(marked[i]->objectName()));
    // The mark is on the screen, and it is what the control paints with the focus.
    const QImage focused = marked[i]->grab().toImage();
    QVERIFY2(focused != unfocused[i], qPrintable(marked[i]->objectName() + " shows no mark"));
    QVERIFY2(OnScreenAs(*marked[i], focused),
             qPrintable(marked[i]->objectName() + ": " +
                        QString::number(Differing(*marked[i], focused)) + " pixels differ"));
    QVERIFY(Differing(*marked[i], unfocused[i]) > 0);
    // The one before has every pixel back.
    if (i > 0) QVERIFY(OnScreenAs(*marked[i - 1], unfocused[i - 1]));
  }
  QTest::keyClick(w_->windowHandle(), Qt::Key_Tab);
  QVERIFY(QApplication::focusWidget() != w_->Memo1);
  QVERIFY(OnScreenAs(*w_->Memo1, unfocused.last()));
}

void X11TableDataTest::durationOnScreen_data() {
  QTest::addColumn<int>("seconds");
  QTest::addColumn<QString>("text");
  QTest::newRow("a second short of a day") << 86399 << "23:59:59";
  QTest::newRow("a day") << 86400 << "1 d 00:00:00";
  QTest::newRow("25 hours") << 90000 << "1 d 01:00:00";
  QTest::newRow("month-long flight") << 7603361 << "88 d 00:02:41";
  QTest::newRow("the counter's end") << 2147483647 << "24855 d 03:14:07";
}

void X11TableDataTest::durationOnScreen() {
  QFETCH(int, seconds);
  QFETCH(QString, text);
  w_->eDureeText->SetDuration(seconds);
  QTRY_COMPARE_WITH_TIMEOUT(w_->eDuree->text(), text, support::Scaled(5000));
  // The whole text fits the field at its width, and the screen shows the field with it.
  const int room = w_->eDuree->contentsRect().width() - 4;
  QVERIFY2(QFontMetrics(w_->eDuree->font()).horizontalAdvance(text) <= room, qPrintable(text));
  QVERIFY(OnScreenAs(*w_->eDuree, w_->eDuree->grab().toImage()));
}

int main(int argc, char** argv) { return RunOnSuiteDisplay<X11TableDataTest>(argc, argv); }

#include "tst_X11TableData.moc"
