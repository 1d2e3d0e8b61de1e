// SPDX-License-Identifier: GPL-3.0-or-later
// The flying object's points against what the scene draws for the same step on a real surface:
// the body on the trajectory's pixel, the mirror on the yellow one, the arrow ends on the marks'.
#include <QtTest>

#include <cstdint>

#include "PixelProbe.h"
#include "base/Colours.h"
#include "base/PlotSentinels.h"
#include "scene/Body.h"
#include "scene/Trajectory.h"
#include "scene/Vectors.h"
#include "ui/canvas/DrawingSurface.h"

namespace colours = base::colours;

namespace {

// The GPS view on the 1051 × 448 drawing area.
constexpr int kW = 1051, kH = 448, kCentreX = 526, kCentreY = 224;

QPoint AsQPoint(scene::PixelPoint p) { return {p.x, p.y}; }

}  // namespace

class TestBody : public QObject {
  Q_OBJECT

 private slots:
  void pointsAreTheOnesTheSceneDraws_data();
  void pointsAreTheOnesTheSceneDraws();
};

void TestBody::pointsAreTheOnesTheSceneDraws_data() {
  QTest::addColumn<double>("xSat");
  QTest::addColumn<double>("ySat");
  QTest::addColumn<int>("preset");
  QTest::addColumn<int>("h");
  QTest::addColumn<int>("v");
  QTest::addColumn<int>("i");
  QTest::newRow("GPS start") << 324.0 << 223.6 << 1 << 0 << 0 << 38;
  // Ties everywhere: the body, its mirror and each end round from their own floating value,
  // so that the mirror is not the body's pixel mirrored and an inertia of 1 may end on O.
  QTest::newRow("ties to even") << 100.5 << 49.5 << 2 << 1 << 3 << 1;
  QTest::newRow("ties the other way") << 101.5 << 50.5 << 1 << 7 << 0 << 1;
  QTest::newRow("no preset") << 400.2 << 100.7 << -1 << 20 << 30 << 40;
  QTest::newRow("IS Station") << 400.2 << 100.7 << 0 << 100 << 100 << 100;
}

void TestBody::pointsAreTheOnesTheSceneDraws() {
  QFETCH(double, xSat);
  QFETCH(double, ySat);
  QFETCH(int, preset);
  QFETCH(int, h);
  QFETCH(int, v);
  QFETCH(int, i);
  ui::DrawingSurface surface(kW, kH);
  probe::RecordingSurface s(surface);
  std::int32_t lastX = base::InitialLastPlotX, lastY = base::InitialLastPlotY;
  scene::PlotPoint(s, kCentreX, kCentreY, 1, xSat, ySat, preset, lastX, lastY);
  const QRect yellow = probe::BoundingBox(surface, colours::Yellow, probe::Whole(surface));
  scene::DrawVectorLines(s, xSat, ySat, h, v, i);
  QCOMPARE(s.lines.size(), 4);  // red, aqua, blue, lime

  const scene::BodyPoints p = scene::BodyPointsAt(kCentreX, kCentreY, xSat, ySat, preset, h, v, i);
  QCOMPARE(AsQPoint(p.body), QPoint(lastX, lastY));
  QCOMPARE(p.mirrored, !yellow.isEmpty());
  if (p.mirrored) QCOMPARE(AsQPoint(p.mirror), yellow.topLeft());
  QCOMPARE(s.lines.at(1).from, AsQPoint(p.body));
  QCOMPARE(s.lines.at(1).to, AsQPoint(p.inertiaEnd));
  QCOMPARE(s.lines.at(3).from, AsQPoint(p.body));
  QCOMPARE(s.lines.at(3).to, AsQPoint(p.gravityEnd));
}

QTEST_MAIN(TestBody)
#include "tst_body.moc"
