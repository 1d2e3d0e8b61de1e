// SPDX-License-Identifier: GPL-3.0-or-later
// The flying object on the screen, read back from the X server: a run paused mid-way shows the
// surface with the body and its arrows over the trajectory's head, and the mirrored satellite's
// body for a satellite preset; once the run has ended the screen shows the surface alone.
#include <QRadioButton>
#include <QtTest>

#include <cmath>
#include <memory>

#include "DrawingAreaOnScreen.h"
#include "ScreenPixels.h"
#include "X11TestMain.h"
#include "app/KVUGraphiques.h"
#include "sim/UnitState.h"
#include "tests/support/Deadlines.h"
#include "tests/support/StartedWindow.h"
#include "ui/widgets/BodyMarks.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/Services.h"
#include "ui/widgets/SpeedButton.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFF, kYellow = 0xFFFF00, kAqua = 0x00FFFF;

QRgb At(const QImage& image, QPoint p) { return image.pixel(p) & 0xFFFFFF; }

// The pixel on an arrow three pixels short of its tip: inside its head, clear of the body.
QPoint NearTip(QPoint from, QPoint to) {
  const QPointF d = QPointF(to - from);
  const double length = std::hypot(d.x(), d.y());
  const QPointF p = QPointF(from) + QPointF(0.5, 0.5) + d * ((length - 3) / length);
  return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

}  // namespace

class X11BodyTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup() { ui::SetPumpHook({}); }
  void aPausedRunShowsTheBodyOnTheScreen_data();
  void aPausedRunShowsTheBodyOnTheScreen();

 private:
  // The drawing area's pixels as the server shows them.
  QImage OnScreen() {
    return screen_->Grab(static_cast<std::uint32_t>(w_->winId()),
                         QRect(w_->Image1->mapTo(w_.get(), QPoint(0, 0)), w_->Image1->size()));
  }
  // Whether the whole box of `region` lies where no control covers the drawing area.
  bool Uncovered(const QRegion& region) const {
    const QRect box = region.boundingRect().translated(w_->Image1->pos());
    return !box.intersects(w_->gbVectors->geometry()) && w_->Image1->geometry().contains(box);
  }

  std::unique_ptr<ScreenPixels> screen_;
  std::unique_ptr<TKVFGraphiques> w_;
};

void X11BodyTest::initTestCase() {
  screen_ = std::make_unique<ScreenPixels>(qgetenv("DISPLAY"));
  QVERIFY(screen_->IsOpen());
  w_ = std::make_unique<TKVFGraphiques>();
  support::StartWindow(*w_);
  QTRY_VERIFY_WITH_TIMEOUT(w_->isMaximized() && w_->width() > 1279, support::Scaled(5000));
}

void X11BodyTest::aPausedRunShowsTheBodyOnTheScreen_data() {
  QTest::addColumn<int>("preset");
  QTest::addColumn<int>("pausePump");  // while the object still climbs: its inertia shows
  QTest::newRow("GPS satellite") << 1 << 151;
  QTest::newRow("IS Station") << 0 << 51;
}

void X11BodyTest::aPausedRunShowsTheBodyOnTheScreen() {
  QFETCH(int, preset);
  QFETCH(int, pausePump);
  QTest::mouseClick(w_->RadioGroup1->Button(preset), Qt::LeftButton);
  int pumps = 0;
  bool looked = false;
  ui::BodyMarks marks;
  Difference whilePaused;
  QImage surface, picture, shown;
  ui::SetPumpHook([&] {
    ++pumps;
    if (pumps == pausePump) QTest::mouseClick(w_->sbPause, Qt::LeftButton);
    if (pumps != pausePump + 2) return;  // waiting in the pause, which has made its picture
    looked = true;
    marks = w_->Image1->Body();
    surface = w_->Image1->Surface().Image().convertToFormat(QImage::Format_RGB32);
    picture = DrawingAreaPicture(*w_);
    whilePaused = DrawingAreaAgainst(*screen_, *w_, picture);
    shown = OnScreen();
    QTest::mouseClick(w_->sbStart, Qt::LeftButton);  // the run goes on to its end
  });
  QTest::mouseClick(w_->sbStart, Qt::LeftButton);
  ui::SetPumpHook({});
  QVERIFY(looked);
  QVERIFY(!KVUGraphiques::Running);

  // The screen is the picture: the surface with the body over it, to the pixel.
  QVERIFY2(whilePaused.count == 0, qPrintable(whilePaused.Said()));
  QVERIFY(marks.shown);
  const QRegion region = ui::BodyMarksRegion(marks);
  QVERIFY2(Uncovered(region), "the body lies under another control");
  // The body on the trajectory's head, its inertia arrow and, for a satellite, the mirror.
  QCOMPARE(At(surface, marks.body), kWhite);
  QCOMPARE(At(shown, marks.body), kWhite);
  QVERIFY(qGray(At(shown, marks.body + QPoint(4, 0))) < 48);
  QCOMPARE(At(shown, NearTip(marks.body, marks.inertiaEnd)), kAqua);
  QCOMPARE(marks.mirrored, preset > 0);
  int yellowOverSurface = 0, changed = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QPoint here(x, y);
      if (At(picture, here) == At(surface, here)) continue;
      ++changed;
      QVERIFY2(region.contains(here), "the picture differs from the surface beyond the body");
      yellowOverSurface += At(shown, here) == kYellow ? 1 : 0;
    }
  QVERIFY2(changed > 80, qPrintable(QString::number(changed)));
  QCOMPARE(yellowOverSurface > 20, marks.mirrored);

  // After the run: no body; the screen shows the surface, every pixel.
  QVERIFY(!w_->Image1->Body().shown);
  const Difference after = AwaitDrawingArea(*screen_, *w_, w_->Image1->Surface().Image());
  QVERIFY2(after.count == 0, qPrintable(after.Said()));
  QCOMPARE(DrawingAreaPicture(*w_),
           w_->Image1->Surface().Image().convertToFormat(QImage::Format_RGB32));
}

int main(int argc, char** argv) { return RunOnSuiteDisplay<X11BodyTest>(argc, argv); }

#include "tst_X11Body.moc"
