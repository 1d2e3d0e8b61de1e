// SPDX-License-Identifier: GPL-3.0-or-later
// The flying object over the drawing area, driven through the window's controls: paused mid-run
// it stands on the head of the trajectory the same flight takes headless, with its arrows and the
// mirrored satellite, painted over the surface and never into it; redraws inside the run keep it,
// and the run's end takes it away.
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <cmath>
#include <cstdint>
#include <optional>

#include "app/KVUGraphiques.h"
#include "app/StepTable.h"
#include "base/Colours.h"
#include "scene/Body.h"
#include "sim/RunSimulation.h"
#include "sim/RunState.h"
#include "sim/UnitState.h"
#include "tests/support/StartedWindow.h"
#include "tools/HeadlessHost.h"
#include "ui/widgets/BarGauge.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/Services.h"
#include "ui/widgets/SpeedButton.h"
#include "ui/widgets/StringGrid.h"

namespace colours = base::colours;

namespace {

constexpr QSize kArea(1000, 800);

QRgb Rgb(base::Colour colour) { return ui::ToQColor(colour).rgb() & 0xFFFFFF; }
QRgb At(const QImage& image, QPoint p) { return image.pixel(p) & 0xFFFFFF; }
QPoint AsQPoint(scene::PixelPoint p) { return {p.x, p.y}; }

// The pixel on an arrow from `from` to `to`, three pixels short of its tip: inside its head, clear
// of the body where the arrow is long enough.
QPoint NearTip(QPoint from, QPoint to) {
  const QPointF d = QPointF(to - from);
  const double length = std::hypot(d.x(), d.y());
  const QPointF p = QPointF(from) + QPointF(0.5, 0.5) + d * ((length - 3) / length);
  return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

// The points the trajectory takes at pass 1's step `step` of the same flight, flown headless on
// the window's drawing area; g=0 pressed at the pump `zeroGravityPump` (0: never).
std::optional<sim::RunState> HeadlessStep(const TKVFGraphiques& w, int preset, int step,
                                          int zeroGravityPump) {
  tools::HeadlessHost host(w.eAlt->text().toStdString(), w.eSpeed->text().toStdString(),
                           {kArea.width(), kArea.height()});
  host.Client = {w.width(), w.height()};
  host.Preset = preset;
  std::optional<sim::RunState> found;
  host.OnPlot = [&](const sim::RunState& s) {
    if (s.PassIndex == 1 && s.StepCount == step) found = s;
  };
  host.OnPump = [&] {
    if (host.Pumps == zeroGravityPump) KVUGraphiques::ZeroGravity = true;
    if (found) KVUGraphiques::Running = false;
  };
  KVUGraphiques::ResetUnitState();
  KVUGraphiques::Running = true;
  sim::RunSimulation(host);
  KVUGraphiques::ResetUnitState();
  return found;
}

// The window after start-up with a drawing area of kArea.
class Window {
 public:
  Window() {
    support::StartWindow(w);
    if (!support::SizeDrawingArea(w, kArea)) qFatal("the drawing area did not take its size");
  }
  ~Window() { ui::SetPumpHook({}); }

  void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
  // Calls `act` with the number of the pump, from 1, at every event pump of a run.
  void OnPump(std::function<void(int)> act) {
    pumps = 0;
    ui::SetPumpHook([this, act] { act(++pumps); });
  }
  // The step the run is at: the table's last row.
  int Step() const { return w.StepTable->RowCount() - 2; }
  QImage Shown() const { return w.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  QImage Surface() const {
    return w.Image1->Surface().Image().convertToFormat(QImage::Format_RGB32);
  }

  TKVFGraphiques w;
  int pumps = 0;
};

}  // namespace

class TestWindowBody : public QObject {
  Q_OBJECT

 private slots:
  void aPausedRunShowsTheBodyAtTheHead_data();
  void aPausedRunShowsTheBodyAtTheHead();
  void redrawsInsideTheRunKeepTheBody();
};

void TestWindowBody::aPausedRunShowsTheBodyAtTheHead_data() {
  QTest::addColumn<int>("preset");
  QTest::addColumn<int>("pausePump");
  QTest::addColumn<int>("zeroGravityPump");
  // Not at a thousandth step, where the vector marks are drawn over the trail's head.
  QTest::newRow("GPS satellite") << 1 << 191 << 0;
  QTest::newRow("IS Station") << 0 << 51 << 0;
  QTest::newRow("GEO-S satellite, g=0") << 2 << 191 << 150;
}

void TestWindowBody::aPausedRunShowsTheBodyAtTheHead() {
  QFETCH(int, preset);
  QFETCH(int, pausePump);
  QFETCH(int, zeroGravityPump);
  Window t;
  t.Click(t.w.RadioGroup1->Button(preset));
  int step = -1, h = 0, v = 0, i = 0;
  ui::BodyMarks marks;
  QImage shown, surface;
  t.OnPump([&](int pump) {
    if (pump == zeroGravityPump) t.Click(t.w.Button1);
    if (pump == pausePump) {
      step = t.Step();
      t.Click(t.w.sbPause);
    }
    if (pump == pausePump + 2) {  // waiting in the pause
      marks = t.w.Image1->Body();
      h = t.w.gHGrav->Progress();
      v = t.w.gVGrav->Progress();
      i = t.w.gInert->Progress();
      shown = t.Shown();
      surface = t.Surface();
      t.Click(t.w.sbStart);
    }
    if (pump == pausePump + 3) t.Click(t.w.sbStop);
  });
  t.Click(t.w.sbStart);
  QVERIFY(!KVUGraphiques::Running);
  QCOMPARE(step, (pausePump - 1) * 10);

  // Where the rules put it: on the head of the trajectory, with the gauges' arrows.
  const std::optional<sim::RunState> s = HeadlessStep(t.w, preset, step, zeroGravityPump);
  QVERIFY(s);
  const scene::BodyPoints p =
      scene::BodyPointsAt(s->CentreX, s->CentreY, s->xSat, s->ySat, preset, h, v, i);
  QVERIFY(marks.shown);
  QCOMPARE(marks.body, AsQPoint(p.body));
  QCOMPARE(marks.inertiaEnd, AsQPoint(p.inertiaEnd));
  QCOMPARE(marks.gravityShown, zeroGravityPump == 0);
  if (marks.gravityShown) QCOMPARE(marks.gravityEnd, AsQPoint(p.gravityEnd));
  QCOMPARE(marks.mirrored, preset > 0);
  if (marks.mirrored) QCOMPARE(marks.mirror, AsQPoint(p.mirror));

  // Painted there, over the trail's head; the surface holds the trail alone.
  QCOMPARE(At(surface, marks.body), Rgb(colours::White));
  QCOMPARE(At(shown, marks.body), Rgb(colours::White));
  QVERIFY(qGray(At(shown, marks.body + QPoint(4, 0))) < 48);  // the outline
  QCOMPARE(At(surface, marks.body + QPoint(3, 0)), Rgb(colours::Black));
  QVERIFY2(i >= 10, "the inertia arrow reaches out of the body");
  QCOMPARE(At(shown, NearTip(marks.body, marks.inertiaEnd)), Rgb(colours::Aqua));
  if (marks.gravityShown) {
    QVERIFY2(std::hypot(h, v) >= 10, "the gravity arrow reaches out of the body");
    QCOMPARE(At(shown, NearTip(marks.body, marks.gravityEnd)), Rgb(colours::Lime));
  }
  if (marks.mirrored) {
    QCOMPARE(At(surface, marks.mirror), Rgb(colours::Yellow));
    QCOMPARE(At(shown, marks.mirror + QPoint(0, 3)), Rgb(colours::Yellow));
    QVERIFY(At(surface, marks.mirror + QPoint(3, 0)) != Rgb(colours::Yellow));
  }
  // Nothing else: beyond the marks' boxes the picture is the surface, and it has no lime at all
  // where no gravity arrow is shown.
  const QRegion region = ui::BodyMarksRegion(marks);
  int limeInBoxes = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QPoint here(x, y);
      if (!region.contains(here)) {
        if (At(shown, here) != At(surface, here))
          QFAIL(qPrintable(QStringLiteral("(%1, %2) differs outside the body").arg(x).arg(y)));
      } else if (At(shown, here) == Rgb(colours::Lime) && At(surface, here) != At(shown, here)) {
        ++limeInBoxes;
      }
    }
  QCOMPARE(limeInBoxes > 0, marks.gravityShown);

  // The run has ended: the picture is the surface.
  QVERIFY(!t.w.Image1->Body().shown);
  QCOMPARE(t.Shown(), t.Surface());
}

void TestWindowBody::redrawsInsideTheRunKeepTheBody() {
  // Enter in a field while paused redraws the static scene inside the paused run; a zoom click
  // while the run animates clears the surface. Neither takes the body away; the steps move it on.
  Window t;
  ui::BodyMarks paused, afterEnter, afterZoom, nextStep;
  bool redrawn = false, cleared = false;
  t.OnPump([&](int pump) {
    if (pump == 100) t.Click(t.w.sbPause);
    if (pump == 102) {
      paused = t.w.Image1->Body();
      t.w.eAlt->setFocus();
      QTest::keyClick(t.w.eAlt, Qt::Key_Return);
      afterEnter = t.w.Image1->Body();
      redrawn = t.Step() == 0;  // the redraw cut the table back
      t.Click(t.w.sbStart);
    }
    if (pump == 104) {
      t.Click(t.w.sbZoomIn);
      afterZoom = t.w.Image1->Body();
      const QImage s = t.Surface();
      cleared = At(s, afterZoom.body) == Rgb(colours::Black);
    }
    if (pump == 110) {  // the body moves a pixel in some twenty steps
      nextStep = t.w.Image1->Body();
      t.Click(t.w.sbStop);
    }
  });
  t.Click(t.w.sbStart);
  QVERIFY(paused.shown);
  QVERIFY(redrawn);
  QCOMPARE(afterEnter, paused);
  QVERIFY(cleared);
  QVERIFY(afterZoom.shown);
  QVERIFY(nextStep.shown);
  QVERIFY(nextStep.body != afterZoom.body);
  QVERIFY(!t.w.Image1->Body().shown);
  QCOMPARE(t.Shown(), t.Surface());
}

QTEST_MAIN(TestWindowBody)
#include "tst_windowbody.moc"
