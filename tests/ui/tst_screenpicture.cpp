// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface at a screen scale other than 1: its own picture, which everything reads
// back, stays the one of scale 1, and the picture at the screen's resolution draws the same scene
// with lines of one width (exactly doubled at 200 %) and text at the screen's size.
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <memory>
#include <numbers>

#include "scene/Background.h"
#include "scene/Trajectory.h"
#include "scene/Vectors.h"
#include "scene/ViewGeometry.h"
#include "tests/support/LineWidths.h"
#include "ui/canvas/DrawingSurface.h"
#include "ui/canvas/ScreenPicture.h"

using ui::DrawingSurface;
using ui::ScreenPicture;

namespace {

constexpr int kWidth = 1051;
constexpr int kHeight = 448;
constexpr int kAltitude = 20200;  // the GPS satellite
constexpr int kEarthKm = 6371;

QRgb Rgb(base::Colour colour) { return ui::ToQColor(colour).rgb() & 0xFFFFFF; }

// The GPS scene of a run: the legend, the circle and the Earth, a trail of about a quarter turn
// drawn a step at a time with its mirror, less than a pixel per step as at the default zoom, and
// vector marks every 150 steps.
struct Scene {
  scene::ViewGeometry view;
  int orbit = 0;  // the circle's and the Earth's radii as drawn
  int earth = 0;
};

Scene DrawGpsRun(DrawingSurface& s) {
  Scene drawn;
  drawn.view = scene::ComputeViewGeometry(kWidth, kHeight, kEarthKm, kEarthKm + kAltitude, 1.0);
  const scene::ViewGeometry& v = drawn.view;
  drawn.orbit = static_cast<int>(std::lround(v.OrbitRadiusPx));
  drawn.earth = static_cast<int>(std::lround(v.EarthRadiusPx));
  s.SetBrushColor(0x000000);
  s.FillRect(0, 0, s.Width(), s.Height());
  scene::DrawBackground(s, v.CentreX, v.CentreY, v.OrbitRadiusPx, v.EarthRadiusPx, true, 1);
  std::int32_t lastX = -123, lastY = -1578;
  const double r = v.OrbitRadiusPx * 0.8;
  for (int step = 0; step < 900; ++step) {
    const double a = std::numbers::pi - step * 0.0018;
    const double x = v.CentreX + r * std::cos(a);
    const double y = v.CentreY - r * std::sin(a) * 0.9;
    scene::PlotPoint(s, v.CentreX, v.CentreY, 1, x, y, 1, lastX, lastY);
    if (step % 150 == 0) scene::DrawVectorLines(s, x, y, 12, 20, 30);
  }
  return drawn;
}

// The circle of radius `r` around `centre` as the surface draws it, in screen pixels.
QRect ScreenBox(const ScreenPicture& p, QPoint centre, int r) {
  return p.ScreenRect(QRect(centre - QPoint(r, r), centre + QPoint(r - 1, r - 1)));
}

// `image` enlarged to `scale` times its size without filtering, as a screen shows an image of
// its pixels; each pixel a square at a whole scale.
QImage Enlarged(const QImage& image, double scale) {
  const QSize size(static_cast<int>(std::ceil(image.width() * scale)),
                   static_cast<int>(std::ceil(image.height() * scale)));
  return image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
      .convertToFormat(QImage::Format_RGB32);
}

// The legend's text cells, where the picture at the screen's resolution is text of its own.
QRegion LegendCells(const DrawingSurface& s) {
  QRegion cells;
  for (const auto& [y, text] :
       {std::pair(5, "NASA SciFi orbit  : "), std::pair(25, "Planet EARTH      : "),
        std::pair(55, "Universal gravity trajectories"), std::pair(75, "  GPS Satellite 1   : "),
        std::pair(95, "  GPS Satellite 2   : ")})
    cells += QRect(5, y, s.TextWidth(text), 13);
  return cells;
}

}  // namespace

class TestScreenPicture : public QObject {
  Q_OBJECT

 private slots:
  void noPictureAtScaleOne();
  void surfaceStaysTheSameAtEveryScale_data();
  void surfaceStaysTheSameAtEveryScale();
  void linesHaveOneWidth_data();
  void linesHaveOneWidth();
  void linesAreExactlyDoubledAtTwo();
  void textIsLaidOutAtTheScreensSize_data();
  void textIsLaidOutAtTheScreensSize();
  void trailIsJoinedOnlyBetweenTouchingPixels();
  void changedScaleKeepsThePicture();
  void hugeShapesStayOnThePicture();
};

void TestScreenPicture::noPictureAtScaleOne() {
  DrawingSurface s(40, 30);
  QVERIFY(s.Screen() == nullptr);
  DrawingSurface scaled(40, 30, 1.5);
  QVERIFY(scaled.Screen() != nullptr);
  QCOMPARE(scaled.Screen()->Image().size(), QSize(60, 45));
  QCOMPARE(scaled.Screen()->Image().pixel(59, 44) & 0xFFFFFF, 0u);
}

void TestScreenPicture::surfaceStaysTheSameAtEveryScale_data() {
  QTest::addColumn<double>("scale");
  QTest::newRow("125 %") << 1.25;
  QTest::newRow("150 %") << 1.5;
  QTest::newRow("200 %") << 2.0;
  QTest::newRow("250 %") << 2.5;
  QTest::newRow("80 %") << 0.8;
}

// What the scene reads back and what the tests compare is the picture of scale 1, whatever the
// screen; the dirty places cover what changed on the screen.
void TestScreenPicture::surfaceStaysTheSameAtEveryScale() {
  QFETCH(double, scale);
  DrawingSurface plain(kWidth, kHeight);
  DrawingSurface scaled(kWidth, kHeight, scale);
  DrawGpsRun(plain);
  const QImage before = scaled.Screen()->Image();
  DrawGpsRun(scaled);
  QCOMPARE(scaled.Image(), plain.Image());
  QCOMPARE(scaled.PenPos().x, plain.PenPos().x);
  const QImage& screen = scaled.Screen()->Image();
  QVERIFY(screen.width() >= std::ceil(kWidth * scale - 0.01));
  QVERIFY(screen.height() >= std::ceil(kHeight * scale - 0.01));

  (void)scaled.TakeDirtyRect();
  scaled.SetPixel(300, 300, 0x00FFFF);
  scaled.SetPixel(301, 301, 0x00FFFF);  // joined to the one before
  const QRect dirty = scaled.Screen()->ScreenRect(scaled.TakeDirtyRect());
  const QImage after = scaled.Screen()->Image();
  QVERIFY(after != before);
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x)
      if (after.pixel(x, y) != screen.pixel(x, y)) QVERIFY(dirty.contains(x, y));
}

void TestScreenPicture::linesHaveOneWidth_data() {
  QTest::addColumn<double>("scale");
  QTest::addColumn<int>("width");
  QTest::newRow("125 %") << 1.25 << 1;
  QTest::newRow("150 %") << 1.5 << 1;
  QTest::newRow("175 %") << 1.75 << 1;
  QTest::newRow("200 %") << 2.0 << 2;
  QTest::newRow("250 %") << 2.5 << 2;
}

// Across the circle and the Earth's outline all around, one width; the trail and its mirror
// without a thick spot; the legend's sample lines and the vector marks of one width.
void TestScreenPicture::linesHaveOneWidth() {
  QFETCH(double, scale);
  QFETCH(int, width);
  DrawingSurface s(kWidth, kHeight, scale);
  const Scene drawn = DrawGpsRun(s);
  const ScreenPicture& p = *s.Screen();
  QCOMPARE(p.LineWidth(), width);
  const QImage& image = p.Image();
  const QPoint centre(drawn.view.CentreX, drawn.view.CentreY);

  const QMap<int, int> circle =
      support::OutlineWidths(image, ScreenBox(p, centre, drawn.orbit), Rgb(0x808080), 0, 0);
  QCOMPARE(circle.keys(), QList<int>{width});
  QVERIFY2(circle.value(width) > 400, qPrintable(QString::number(circle.value(width))));
  // The measure sees the surface's circle enlarged, one and two pixels wide by turns.
  if (scale != std::floor(scale))
    QVERIFY(support::OutlineWidths(Enlarged(s.Image(), scale), ScreenBox(p, centre, drawn.orbit),
                                   Rgb(0x808080), 0, 0)
                .size() > 1);
  const QMap<int, int> earth = support::OutlineWidths(image, ScreenBox(p, centre, drawn.earth),
                                                      Rgb(0xFFFF00), 0, Rgb(0x800000));
  QCOMPARE(earth.keys(), QList<int>{width});
  QVERIFY(earth.value(width) > 100);

  // The trail lies below the legend; one screen pixel wide it has no 2 × 2 square, two wide it
  // is made of them.
  const QRect below =
      QRect(QPoint(0, p.ScreenRect(QRect(0, 120, 1, 1)).top()), image.rect().bottomRight());
  for (const QRgb trail : {Rgb(0xFFFFFF), Rgb(0x00FFFF)}) {
    const int squares = support::FullSquares(image, below, trail);
    if (width == 1)
      QCOMPARE(squares, 0);
    else
      QVERIFY(squares > 200);
  }

  // Every column of the legend's grey sample line and of the red marks (horizontal) holds one
  // run of `width`.
  const auto verticalRuns = [&](QRgb colour, const QRect& area) {
    QMap<int, int> runs;
    for (int x = area.left(); x <= area.right(); ++x) {
      int run = 0;
      for (int y = area.top(); y <= area.bottom() + 1; ++y) {
        if (y <= area.bottom() && (image.pixel(x, y) & 0xFFFFFF) == colour) {
          ++run;
        } else if (run > 0) {
          ++runs[run];
          run = 0;
        }
      }
    }
    return runs;
  };
  const int textEnd = s.TextWidth("NASA SciFi orbit  : ") + 5;
  const QRect sample = p.ScreenRect(QRect(textEnd + 22, 5, 76, 12));
  QCOMPARE(verticalRuns(Rgb(0x808080), sample).keys(), QList<int>{width});
  QCOMPARE(verticalRuns(Rgb(0x0000FF), below).keys(), QList<int>{width});
}

void TestScreenPicture::linesAreExactlyDoubledAtTwo() {
  DrawingSurface s(kWidth, kHeight, 2.0);
  DrawGpsRun(s);
  QImage doubled = Enlarged(s.Image(), 2);
  QImage screen = s.Screen()->Image();
  // The text is the font's own at 200 %; everything else is the surface, pixel for pixel doubled.
  for (const QRect& cell : LegendCells(s)) {
    const QRect text = s.Screen()->ScreenRect(cell);
    QPainter(&doubled).fillRect(text, Qt::black);
    QPainter(&screen).fillRect(text, Qt::black);
  }
  QCOMPARE(screen.size(), doubled.size());
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x)
      if (screen.pixel(x, y) != doubled.pixel(x, y))
        QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 against %4, doubled")
                             .arg(x)
                             .arg(y)
                             .arg(screen.pixel(x, y) & 0xFFFFFF, 6, 16)
                             .arg(doubled.pixel(x, y) & 0xFFFFFF, 6, 16)));
}

void TestScreenPicture::textIsLaidOutAtTheScreensSize_data() {
  QTest::addColumn<double>("scale");
  QTest::addColumn<unsigned>("style");
  QTest::newRow("125 %") << 1.25 << unsigned(scene::Regular);
  QTest::newRow("125 %, bold") << 1.25 << unsigned(scene::Bold);
  QTest::newRow("150 %") << 1.5 << unsigned(scene::Regular);
  QTest::newRow("150 %, bold") << 1.5 << unsigned(scene::Bold);
  QTest::newRow("200 %") << 2.0 << unsigned(scene::Regular);
  QTest::newRow("200 %, bold") << 2.0 << unsigned(scene::Bold);
}

// The text's cell covers what the surface's covers, and its glyphs are drawn at the screen's
// size: no glyph edge doubled, as the surface's text enlarged has them, and more of it lit than
// at scale 1.
void TestScreenPicture::textIsLaidOutAtTheScreensSize() {
  QFETCH(double, scale);
  QFETCH(unsigned, style);
  DrawingSurface s(300, 40, scale);
  s.SetBrushColor(0x000000);
  s.SetFontColor(0xFFFFFF);
  s.SetFontStyle(style);
  s.FillRect(0, 0, 300, 40);
  const char* text = "NASA SciFi orbit  : Planet EARTH";
  s.TextOut(5, 5, text);
  const QRect cell(5, 5, s.TextWidth(text), 13);
  const ScreenPicture& p = *s.Screen();
  const QRect screenCell = p.ScreenRect(cell);
  QCOMPARE(support::DoubledGlyphEdges(p.Image(), screenCell, 0), 0);
  const int enlarged = support::DoubledGlyphEdges(Enlarged(s.Image(), scale), screenCell, 0);
  QVERIFY2(enlarged >= 2, qPrintable(QString::number(enlarged)));  // the measure sees them
  int lit = 0;
  for (int y = screenCell.top(); y <= screenCell.bottom(); ++y)
    for (int x = screenCell.left(); x <= screenCell.right(); ++x)
      lit += (p.Image().pixel(x, y) & 0xFFFFFF) != 0;
  int litAtOne = 0;
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x) litAtOne += s.Pixel(x, y) != 0;
  QVERIFY2(lit > litAtOne * scale,
           qPrintable(QStringLiteral("%1 against %2").arg(lit).arg(litAtOne)));
  // Nothing of the text outside its cell.
  for (int y = 0; y < p.Image().height(); ++y)
    for (int x = 0; x < p.Image().width(); ++x)
      if (!screenCell.contains(x, y)) QCOMPARE(p.Image().pixel(x, y) & 0xFFFFFF, 0u);
}

// Pixels of one colour that touch are joined into a line; one far from the last of its colour,
// or the first after a fill, stands alone.
void TestScreenPicture::trailIsJoinedOnlyBetweenTouchingPixels() {
  DrawingSurface s(40, 40, 1.5);
  const ScreenPicture& p = *s.Screen();
  const auto count = [&](QRgb colour) {
    int n = 0;
    for (int y = 0; y < p.Image().height(); ++y)
      for (int x = 0; x < p.Image().width(); ++x) n += (p.Image().pixel(x, y) & 0xFFFFFF) == colour;
    return n;
  };
  for (int x = 10; x < 30; ++x) {
    s.SetPixel(x, 20, 0xFFFFFF);
    s.SetPixel(x, 10, 0x00FFFF);  // another colour between does not break the line
  }
  QCOMPARE(count(Rgb(0xFFFFFF)), 30);  // 20 pixels of 1.5 screen pixels, without a gap
  QCOMPARE(count(Rgb(0x00FFFF)), 30);
  s.SetPixel(5, 5, 0xFFFFFF);
  QCOMPARE(count(Rgb(0xFFFFFF)), 31);
  s.SetBrushColor(0x000000);
  s.FillRect(0, 0, 40, 40);
  s.SetPixel(6, 6, 0xFFFFFF);
  QCOMPARE(count(Rgb(0xFFFFFF)), 1);
}

// A screen of another scale (the window moved to another screen) starts from the picture as it
// is, each screen pixel showing its surface pixel, and scale 1 has no picture of its own.
void TestScreenPicture::changedScaleKeepsThePicture() {
  DrawingSurface s(kWidth, kHeight);
  DrawGpsRun(s);
  s.SetScale(2.0);
  QCOMPARE(s.Screen()->Image(), Enlarged(s.Image(), 2));
  s.SetScale(1.0);
  QVERIFY(s.Screen() == nullptr);
}

void TestScreenPicture::hugeShapesStayOnThePicture() {
  DrawingSurface s(60, 40, 1.25);
  s.SetPenColor(0x0000FF);
  s.SetBrushColor(0x00FF00);
  s.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  s.MoveTo(INT_MIN, 5);
  s.LineTo(INT_MAX, 5);
  const QImage& image = s.Screen()->Image();
  QCOMPARE(image.size(), QSize(75, 50));
  QCOMPARE(image.pixel(0, 0) & 0xFFFFFF, Rgb(0x00FF00));
  QCOMPARE(image.pixel(74, 6) & 0xFFFFFF, Rgb(0x0000FF));
}

QTEST_MAIN(TestScreenPicture)
#include "tst_screenpicture.moc"
