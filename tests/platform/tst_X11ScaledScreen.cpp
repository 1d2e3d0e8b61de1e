// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing area on a screen of a scale other than 1 (QT_SCALE_FACTOR, one process per scale),
// read back from the X server in its own pixels after a GPS run as fast as possible: the screen
// shows the surface's picture at its resolution one to one, the reference circle and the Earth's
// outline have one width all around (two pixels at 200 %, where everything but the text is the
// surface exactly doubled), the trail has no thick spot, and the legend's stems are not repeated
// as an enlarged text's are.
#include <QApplication>
#include <QDeadlineTimer>
#include <QRadioButton>
#include <QtTest>

#include <cmath>
#include <memory>

#include "ScreenPixels.h"
#include "X11TestMain.h"
#include "app/KVUGraphiques.h"
#include "base/RoundEven.h"
#include "scene/ViewGeometry.h"
#include "sim/Constants.h"
#include "sim/UnitState.h"
#include "tests/support/Deadlines.h"
#include "tests/support/LineWidths.h"
#include "tests/support/StartedWindow.h"
#include "ui/canvas/DrawingSurface.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/SpeedButton.h"

namespace {

constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGrey = 0x808080;
constexpr QRgb kAqua = 0x00FFFF;  // as Qt writes colours: red, green, blue
constexpr QRgb kNavy = 0x000080;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kYellow = 0xFFFF00;

QString Widths(const QMap<int, int>& widths) {
  QStringList said;
  for (auto it = widths.begin(); it != widths.end(); ++it)
    said << QStringLiteral("%1 pixels %2 times").arg(it.key()).arg(it.value());
  return said.join(QStringLiteral(", "));
}

}  // namespace

class X11ScaledScreenTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void startUpShowsThePictureOneToOne();
  void gpsRunIsDrawnAtTheScreensResolution();

 private:
  const ui::ScreenPicture& Picture() const { return *w_->Image1->Surface().Screen(); }
  // The drawing area as the server shows it, in its pixels from the area's top-left.
  QImage Shown();
  // The vector box over the drawing area, in the area's screen pixels, with a pixel's margin
  // where an edge falls within a screen pixel.
  QRect VectorBox() const;
  // Where the screen must equal the picture: the area's screen pixels less the vector box.
  QRegion Compared() const;
  // The number of screen pixels in Compared() where `shown` differs from `expected`, with the
  // first of them.
  QString Differences(const QImage& shown, const QImage& expected) const;
  // Waits, two seconds at the most, for the screen to show the picture.
  QString AwaitPicture();

  std::unique_ptr<ScreenPixels> screen_;
  std::unique_ptr<TKVFGraphiques> w_;
  double scale_ = 1;
};

void X11ScaledScreenTest::initTestCase() {
  screen_ = std::make_unique<ScreenPixels>(qgetenv("DISPLAY"));
  QVERIFY(screen_->IsOpen());
  w_ = std::make_unique<TKVFGraphiques>();
  support::StartWindow(*w_);
  QTRY_VERIFY_WITH_TIMEOUT(w_->isMaximized() && w_->isActiveWindow(), support::Scaled(5000));
  scale_ = w_->devicePixelRatioF();
  QVERIFY2(scale_ != 1, "run with QT_SCALE_FACTOR set to a scale other than 1");
  QVERIFY(w_->Image1->Surface().Screen() != nullptr);
  QCOMPARE(Picture().Scale(), scale_);
}

QImage X11ScaledScreenTest::Shown() {
  const QPoint at = (QPointF(w_->Image1->mapTo(w_.get(), QPoint(0, 0))) * scale_).toPoint();
  // Within the window's own pixels, which the server gives: its last screen pixel may hold only
  // part of a pixel of the window's size.
  const QSize window(static_cast<int>(w_->width() * scale_) - 1,
                     static_cast<int>(w_->height() * scale_) - 1);
  const QRect area = QRect(at, Picture().Image().size()) & QRect(QPoint(0, 0), window);
  return screen_->Grab(static_cast<std::uint32_t>(w_->winId()), area);
}

QRect X11ScaledScreenTest::VectorBox() const {
  const QRect box = w_->gbVectors->geometry().translated(-w_->Image1->pos());
  return QRectF(QPointF(box.topLeft()) * scale_, QSizeF(box.size()) * scale_)
      .toAlignedRect()
      .adjusted(-1, -1, 1, 1);
}

QRegion X11ScaledScreenTest::Compared() const {
  return QRegion(Picture().Image().rect()) - VectorBox();
}

QString X11ScaledScreenTest::Differences(const QImage& shown, const QImage& expected) const {
  if (shown.isNull()) return QStringLiteral("the screen could not be read");
  int count = 0;
  QString first;
  for (const QRect& part : Compared() & shown.rect()) {
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x) {
        const QRgb want = expected.pixel(x, y) & 0xFFFFFF;
        const QRgb got = shown.pixel(x, y) & 0xFFFFFF;
        if (want == got) continue;
        if (count++ == 0)
          first =
              QString::asprintf(", first at (%d, %d): screen %06x, expected %06x", x, y, got, want);
      }
  }
  return count == 0 ? QString() : QString::number(count) + " screen pixels differ" + first;
}

QString X11ScaledScreenTest::AwaitPicture() {
  QString differences;
  const QDeadlineTimer deadline(support::Scaled(2000));
  do {
    QTest::qWait(20);
    differences = Differences(Shown(), Picture().Image());
  } while (!differences.isEmpty() && !deadline.hasExpired());
  return differences;
}

void X11ScaledScreenTest::startUpShowsThePictureOneToOne() {
  const QString differences = AwaitPicture();
  QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

void X11ScaledScreenTest::gpsRunIsDrawnAtTheScreensResolution() {
  QTest::mouseClick(w_->RadioGroup1->Button(1), Qt::LeftButton);
  QTest::mouseClick(w_->sbStart, Qt::LeftButton);  // as fast as possible, to the run's end
  QVERIFY(!KVUGraphiques::Running);
  QCOMPARE(w_->eAltitude->text(), QStringLiteral("Crashed"));
  const QString differences = AwaitPicture();
  QVERIFY2(differences.isEmpty(), qPrintable(differences));

  const QImage shown = Shown();
  const ui::ScreenPicture& picture = Picture();
  const int width = picture.LineWidth();
  QCOMPARE(width, scale_ >= 2 ? 2 : 1);
  const ui::DrawingSurface& surface = w_->Image1->Surface();
  const scene::ViewGeometry view =
      scene::ComputeViewGeometry(surface.Width(), surface.Height(), sim::EarthRadiusKm,
                                 sim::EarthRadiusKm + 20200, KVUGraphiques::ZoomFactor);
  const QPoint centre(view.CentreX, view.CentreY);
  const auto screenBox = [&](double radius) {
    const int r = base::RoundEvenInt(radius);
    return picture.ScreenRect(QRect(centre - QPoint(r, r), centre + QPoint(r - 1, r - 1)));
  };

  const QMap<int, int> circle =
      support::OutlineWidths(shown, screenBox(view.OrbitRadiusPx), kGrey, kBlack, kBlack);
  QVERIFY2(circle.keys() == QList<int>{width}, qPrintable(Widths(circle)));
  QVERIFY2(circle.value(width) > 300, qPrintable(Widths(circle)));  // most of the way round
  const QMap<int, int> earth =
      support::OutlineWidths(shown, screenBox(view.EarthRadiusPx), kAqua, kBlack, kNavy);
  QVERIFY2(earth.keys() == QList<int>{width}, qPrintable(Widths(earth)));
  QVERIFY2(earth.value(width) > 50, qPrintable(Widths(earth)));

  // The legend's five rows: text of the screen's own resolution, no glyph edge doubled.
  const std::pair<int, const char*> rows[] = {{5, "NASA SciFi orbit  : "},
                                              {25, "Planet EARTH      : "},
                                              {55, "Universal gravity trajectories"},
                                              {75, "  GPS Satellite 1   : "},
                                              {95, "  GPS Satellite 2   : "}};
  for (const auto& [y, text] : rows) {
    const QRect cell = picture.ScreenRect(QRect(5, y, surface.TextWidth(text), 13));
    const int doubled = support::DoubledGlyphEdges(shown, cell, kBlack);
    QVERIFY2(doubled == 0,
             qPrintable(QStringLiteral("\"%1\": %2 glyph edges doubled").arg(text).arg(doubled)));
  }

  // Below the legend: the trails one pixel wide at 125 % and 150 %; at 200 % the surface doubled.
  const QRect below(QPoint(0, picture.ScreenRect(QRect(0, 115, 1, 1)).top()),
                    QPoint(VectorBox().left() - 1, shown.height() - 1));
  if (width == 1) {
    for (const QRgb trail : {kWhite, kYellow})
      QCOMPARE(support::FullSquares(shown, below, trail), 0);
  } else {
    const QImage doubled =
        surface.Image().scaled(surface.Image().size() * 2).convertToFormat(QImage::Format_RGB32);
    const QString notDoubled = Differences(shown.copy(below), doubled.copy(below));
    QVERIFY2(notDoubled.isEmpty(), qPrintable(notDoubled));
  }
}

int main(int argc, char** argv) { return RunOnSuiteDisplay<X11ScaledScreenTest>(argc, argv); }

#include "tst_X11ScaledScreen.moc"
