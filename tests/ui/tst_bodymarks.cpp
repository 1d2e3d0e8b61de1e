// SPDX-License-Identifier: GPL-3.0-or-later
// The flying object over the image control at the pace of pictures: a picture repaints where the
// body stood and where it stands now, however many steps moved it between; an unchanged body
// repaints nothing; a body flown far off the integer range paints nothing and breaks nothing.
#include <QPaintEvent>
#include <QTest>

#include <climits>

#include "ui/widgets/BodyMarks.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/Pictures.h"

namespace {

// The union of what the control was asked to paint.
class PaintSpy : public QObject {
 public:
  QRegion painted;
  int paints = 0;
  void Clear() {
    painted = {};
    paints = 0;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      painted += static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }
};

ui::BodyMarks At(QPoint body) {
  ui::BodyMarks marks;
  marks.shown = true;
  marks.body = body;
  marks.inertiaEnd = body - QPoint(0, 40);
  marks.gravityShown = true;
  marks.gravityEnd = body + QPoint(30, 20);
  marks.mirrored = true;
  marks.mirror = QPoint(399, 300) - body;
  return marks;
}

bool Same(const QRegion& a, const QRegion& b) { return (a - b).isEmpty() && (b - a).isEmpty(); }

}  // namespace

class TestBodyMarks : public QObject {
  Q_OBJECT

 private slots:
  void init() { ui::PresentHeld(); }

  void aPictureRepaintsTheOldAndTheNewPlaceOnly() {
    ui::ImageControl image;
    image.resize(400, 300);
    image.Surface();
    image.show();
    QVERIFY(QTest::qWaitForWindowExposed(&image));
    PaintSpy spy;
    image.installEventFilter(&spy);
    const auto picture = [&] {
      spy.Clear();
      ui::PresentHeld();
      QCoreApplication::processEvents();
    };
    const ui::BodyMarks first = At({100, 100});
    image.SetBody(first);
    picture();
    QVERIFY(Same(spy.painted, ui::BodyMarksRegion(first)));

    image.SetBody(first);  // unchanged: nothing is held
    picture();
    QCOMPARE(spy.paints, 0);

    // Many steps between two pictures, and a pixel of the trail: the places between are left.
    ui::BodyMarks last;
    for (int step = 1; step <= 50; ++step) {
      last = At({100 + 2 * step, 100 + step});
      image.SetBody(last);
    }
    image.Surface().SetPixel(10, 290, 0xFFFFFF);
    picture();
    QVERIFY(Same(spy.painted,
                 ui::BodyMarksRegion(first) + ui::BodyMarksRegion(last) + QRect(10, 290, 1, 1)));
    QVERIFY(!spy.painted.contains(QPoint(150, 125)));  // passed over between the pictures

    // Taken away, the body leaves the image alone on the screen.
    image.SetBody({});
    picture();
    QVERIFY(Same(spy.painted, ui::BodyMarksRegion(last)));
    QCOMPARE(image.grab().toImage().convertToFormat(QImage::Format_RGB32),
             image.Surface().Image().convertToFormat(QImage::Format_RGB32));
  }

  void aBodyFarOffPaintsNothing() {
    // Flown off to the integer limits: its box would overflow. The mirror, on the image, is
    // still painted.
    ui::BodyMarks marks;
    marks.shown = true;
    marks.body = marks.inertiaEnd = {INT_MIN, INT_MIN};
    marks.gravityEnd = {INT_MAX, INT_MIN};
    marks.gravityShown = true;
    marks.mirrored = true;
    marks.mirror = {200, 150};
    const QRect box = ui::BodyMarksRegion(marks).boundingRect();
    QVERIFY(box.contains(200, 150) && box.width() < 20 && box.height() < 20);
    ui::ImageControl image;
    image.resize(400, 300);
    image.Surface();
    image.SetBody(marks);
    const QImage shown = image.grab().toImage();
    QCOMPARE(shown.pixel(200, 150) & 0xFFFFFF, 0xFFFF00u);
  }
};

QTEST_MAIN(TestBodyMarks)
#include "tst_bodymarks.moc"
