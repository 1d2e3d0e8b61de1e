// SPDX-License-Identifier: GPL-3.0-or-later
// The pace as the window offers it: the pace box in the parameters' free space only where it
// fits, its place in the focus order, the keys and the drawing area's menu, the choice
// remembered for the next start (and not from --pace), and the step key idle without a pause.
#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <memory>

#include "app/KVUGraphiques.h"
#include "app/PaceSetting.h"
#include "sim/RunPace.h"
#include "sim/UnitState.h"
#include "tests/support/StartedWindow.h"
#include "ui/widgets/Align.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/RadioGroup.h"

namespace {

constexpr std::size_t AsFast = sim::PaceChoices.size() - 1;

std::unique_ptr<TKVFGraphiques> StartedWindow() {
  auto window = std::make_unique<TKVFGraphiques>();
  support::StartWindow(*window);  // also puts the settings in a folder of this process
  return window;
}

// A second start as the program makes it: the pace from the command line, or the remembered one.
std::unique_ptr<TKVFGraphiques> Restarted(std::optional<double> pace) {
  auto window = std::make_unique<TKVFGraphiques>();
  window->Start.CheckSingleInstance = false;
  window->Start.FlashCount = 0;
  window->Start.Pace = pace;
  window->FormCreate(window.get());
  return window;
}

}  // namespace

class TestPaceControls : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    w_ = StartedWindow();
    w_->showNormal();
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_.get()));
  }
  void cleanup() { w_.reset(); }

  // The box sits 3 pixels from the ready orbits and at least 3 from "G", as tall as they are,
  // where the parameters are wide enough; at the design size there is no room and it is hidden.
  void theBoxTakesTheFreeSpaceWhereItFits_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("shown");
    QTest::newRow("design size") << 1279 << false;
    QTest::newRow("just too narrow") << 1279 + 150 + 5 << false;
    QTest::newRow("1920 wide") << 1920 << true;
  }
  void theBoxTakesTheFreeSpaceWhereItFits() {
    QFETCH(int, width);
    w_->resize(width, 700);
    QTRY_COMPARE(w_->width(), width);
    const QRect presets = ui::ClientGeometry(w_->RadioGroup1);
    const QRect gravity = ui::ClientGeometry(w_->GroupBox5);
    QCOMPARE(presets, QRect(256, 21, 412, 46));  // the seeded controls keep their places
    QCOMPARE(gravity.width(), 65);
    QTEST(w_->gbPace->isVisible(), "shown");
    if (!w_->gbPace->isVisible()) return;
    const QRect pace = ui::ClientGeometry(w_->gbPace);
    QCOMPARE(pace.left(), presets.right() + 1 + 6);
    QVERIFY(pace.right() + 1 + 6 <= gravity.left());
    QCOMPARE(pace.top(), presets.top());
    QCOMPARE(pace.height(), presets.height());
  }

  // Where it is shown, the pace box comes after G, before the presets: right to left.
  void theBoxInTheFocusOrder() {
    w_->resize(1920, 700);
    QTRY_VERIFY(w_->gbPace->isVisible());
    w_->eGravConst->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w_->cbPace));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(w_->RadioGroup1->isAncestorOf(QApplication::focusWidget()));
  }

  // F3 and F4 step through the choices and stop at the ends; the box, the menu and the
  // remembered setting follow every choice, whichever way it was made.
  void keysBoxAndMenuChooseThePace() {
    QCOMPARE(w_->Pace(), sim::AsFastAsPossible);
    const auto shownEverywhere = [&](std::size_t index) {
      return w_->Pace() == sim::PaceChoices[index].SimSecondsPerSecond &&
             w_->cbPace->currentIndex() == static_cast<int>(index) &&
             w_->pmPace->checkedAction() == w_->pmPace->actions().at(static_cast<int>(index)) &&
             settings::RememberedPace() == sim::PaceChoices[index].SimSecondsPerSecond;
    };
    QTest::keyClick(w_.get(), Qt::Key_F4);  // already the fastest
    QCOMPARE(w_->Pace(), sim::AsFastAsPossible);
    for (std::size_t i = AsFast; i-- > 0;) {
      QTest::keyClick(w_.get(), Qt::Key_F3);
      QVERIFY2(shownEverywhere(i), qPrintable(QString::number(i)));
    }
    QTest::keyClick(w_.get(), Qt::Key_F3);  // already the slowest
    QVERIFY(shownEverywhere(0));
    QTest::keyClick(w_.get(), Qt::Key_F4);
    QVERIFY(shownEverywhere(1));
    w_->pmPace->actions().at(3)->trigger();
    QVERIFY(shownEverywhere(3));
    w_->cbPace->setFocus();
    QTest::keyClick(w_->cbPace, Qt::Key_Down);
    QVERIFY(shownEverywhere(4));
    // In the box itself the keys still step the pace; F4 does not open its list.
    QTest::keyClick(w_->cbPace, Qt::Key_F3);
    QVERIFY(shownEverywhere(3));
    QTest::keyClick(w_->cbPace, Qt::Key_F4);
    QVERIFY(shownEverywhere(4));
    QVERIFY(!w_->cbPace->view()->isVisible());
    QCOMPARE(w_->cbPace->itemText(4), QStringLiteral("As fast as possible"));
    QVERIFY(w_->cbPace->toolTip().contains(QStringLiteral("F3")));
  }

  // The next start takes the pace chosen last; --pace sets it for one start and is not
  // remembered; a remembered value that is not a choice gives the default.
  void theChoiceIsRememberedForTheNextStart() {
    w_->ChoosePace(0, true);
    QCOMPARE(Restarted(std::nullopt)->Pace(), 60.0);
    QCOMPARE(Restarted(21600.0)->Pace(), 21600.0);
    QCOMPARE(settings::RememberedPace(), std::optional<double>(60));
    QSettings(QSettings::IniFormat, QSettings::UserScope, "orbitsim", "orbitsim")
        .setValue("run/pace", "7");
    QCOMPARE(Restarted(std::nullopt)->Pace(), sim::DefaultPace);
  }

  // F9 and the menu's step act only on a paused run; the menu's step is greyed otherwise.
  void theStepWaitsForAPause() {
    QTest::keyClick(w_.get(), Qt::Key_F9);
    QVERIFY(!KVUGraphiques::StepOnce && !KVUGraphiques::Running);
    QVERIFY(w_->miStep->text().endsWith(QStringLiteral("\tF9")));
    KVUGraphiques::Paused = true;
    QTest::keyClick(w_.get(), Qt::Key_F9);
    QVERIFY(KVUGraphiques::StepOnce && KVUGraphiques::Running);
    KVUGraphiques::ResetUnitState();
  }

 private:
  std::unique_ptr<TKVFGraphiques> w_;
};

QTEST_MAIN(TestPaceControls)
#include "tst_pacecontrols.moc"
