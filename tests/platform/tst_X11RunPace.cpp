// SPDX-License-Identifier: GPL-3.0-or-later
// Runs at a pace on a real X server, driven by the keys as a person would: Pause pressed two
// seconds into a GPS run at the default pace finds it still flying, one step while paused adds
// one row and one second, Stop and g=0 act in the pump that handles them, and the final picture
// is the same at every pace.
#include <QElapsedTimer>
#include <QtTest>

#include <memory>

#include "DrawingAreaOnScreen.h"
#include "ScreenPixels.h"
#include "X11TestMain.h"
#include "app/KVUGraphiques.h"
#include "app/StepTable.h"
#include "sim/Presets.h"
#include "sim/RunPace.h"
#include "sim/UnitState.h"
#include "tests/support/Deadlines.h"
#include "tests/support/StartedWindow.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/Services.h"
#include "ui/widgets/SpeedButton.h"

namespace {

constexpr std::size_t OneMinute = 0, OneHour = 2, SixHours = 3, AsFast = 4;

}  // namespace

class X11RunPaceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();
  void pauseTwoSecondsInThenOneStep();
  void stopAndZeroGravityActInTheirPump();
  void theFinalPictureIsTheSameAtEveryPace();

 private:
  void Key(Qt::Key key) { QTest::keyClick(w_->windowHandle(), key); }
  void OnPump(std::function<void(int)> act) {
    pumps_ = 0;
    ui::SetPumpHook([this, act] { act(++pumps_); });
  }
  int Rows() const { return w_->StepTable->RowCount(); }
  // The time column of the table's last row, in simulated seconds.
  int LastRowTime() const {
    const StepRow* step = w_->StepTable->Step(Rows() - 1);
    return step != nullptr ? step->Time : -1;
  }
  void Preset(int index) {
    w_->RadioGroup1->SetItemIndex(index);
    w_->RadioGroup1Click(w_->RadioGroup1);
  }

  std::unique_ptr<ScreenPixels> screen_;
  std::unique_ptr<TKVFGraphiques> w_;
  int pumps_ = 0;
};

void X11RunPaceTest::initTestCase() {
  screen_ = std::make_unique<ScreenPixels>(qgetenv("DISPLAY"));
  QVERIFY(screen_->IsOpen());
  w_ = std::make_unique<TKVFGraphiques>();
  support::StartWindow(*w_);
  QTRY_VERIFY_WITH_TIMEOUT(w_->isMaximized() && w_->width() > 1279, support::Scaled(5000));
  QVERIFY(QTest::qWaitForWindowActive(w_.get(), support::Scaled(5000)));
  ui::SetMessageHook([](const QString&, const QString&) {});
}

void X11RunPaceTest::cleanup() {
  ui::SetPumpHook({});
  w_->ChoosePace(AsFast, false);
}

void X11RunPaceTest::pauseTwoSecondsInThenOneStep() {
  Preset(sim::GpsPreset);
  w_->ChoosePace(sim::DefaultPaceIndex, false);
  QElapsedTimer sinceStart;
  bool flyingAtTwoSeconds = false;
  int phase = 0, rowsPaused = 0, timePaused = 0, rowsStepped = 0, timeStepped = 0;
  int rowsAtStop = 0;
  OnPump([&](int) {
    switch (phase) {
      case 0:  // a person presses Pause two seconds after Start
        if (sinceStart.elapsed() < 2000) return;
        flyingAtTwoSeconds = KVUGraphiques::Running && !KVUGraphiques::Paused;
        Key(Qt::Key_F6);
        phase = 1;
        return;
      case 1:  // in the pause's wait: the table shows the last row
        if (!KVUGraphiques::Paused) return;
        rowsPaused = Rows();
        timePaused = LastRowTime();
        Key(Qt::Key_F9);
        phase = 2;
        return;
      case 2:  // the step made, the run waits again
        if (Rows() == rowsPaused) return;
        rowsStepped = Rows();
        timeStepped = LastRowTime();
        Key(Qt::Key_F5);
        phase = 3;
        return;
      case 3:
        if (KVUGraphiques::Paused) return;
        Key(Qt::Key_F7);
        rowsAtStop = Rows();
        phase = 4;
        return;
    }
  });
  sinceStart.start();
  Key(Qt::Key_F5);
  QVERIFY(flyingAtTwoSeconds);
  // Two seconds at 600 simulated seconds a second; generous for a loaded machine.
  QVERIFY2(timePaused > 900 && timePaused < 1500, qPrintable(QString::number(timePaused)));
  QCOMPARE(rowsStepped, rowsPaused + 1);
  QCOMPARE(timeStepped, timePaused + 1);
  QCOMPARE(phase, 4);
  QCOMPARE(Rows(), rowsAtStop);  // no step after the pump in which Stop was handled
  QVERIFY(!KVUGraphiques::Running && !KVUGraphiques::Paused && w_->sbStart->isEnabled());
}

void X11RunPaceTest::stopAndZeroGravityActInTheirPump() {
  Preset(sim::GpsPreset);
  w_->ChoosePace(SixHours, false);
  int rowsAtZeroGravity = 0;
  OnPump([&](int pump) {
    if (pump != 30) return;
    Key(Qt::Key_F8);
    rowsAtZeroGravity = Rows();
  });
  Key(Qt::Key_F5);
  QCOMPARE(w_->eAltitudeText->Text(), std::string_view("Out of view"));
  QVERIFY(Rows() > rowsAtZeroGravity);
}

void X11RunPaceTest::theFinalPictureIsTheSameAtEveryPace() {
  Preset(0);  // IS Station: 843 s, 14 s at the slowest pace
  QImage fastest;
  std::string outcome;
  for (std::size_t pace : {AsFast, SixHours, OneHour, sim::DefaultPaceIndex, OneMinute}) {
    w_->ChoosePace(pace, false);
    Key(Qt::Key_F5);
    const QString label = QString::number(w_->Pace());
    const QImage picture = w_->Image1->Surface().Image().copy();
    if (pace == AsFast) {
      fastest = picture;
      outcome = w_->eAltitudeText->Text();
    }
    QVERIFY2(picture == fastest, qPrintable(label));
    QCOMPARE(std::string(w_->eAltitudeText->Text()), outcome);
    const Difference d = AwaitDrawingArea(*screen_, *w_, picture);
    QVERIFY2(d.count == 0, qPrintable(label + ": " + d.Said()));
  }
}

int main(int argc, char** argv) { return RunOnSuiteDisplay<X11RunPaceTest>(argc, argv); }

#include "tst_X11RunPace.moc"
