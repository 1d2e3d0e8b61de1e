// SPDX-License-Identifier: GPL-3.0-or-later
// The surface's shapes at the screen's pixels. A surface pixel p spans the cells from Edge(p) to
// Edge(p + 1) - 1, one or two of them at a fractional scale; shapes are laid on the same edges
// and centres, so that a line drawn thin on the cells is one cell wide along its whole length,
// and a cell is a square of LineWidth() screen pixels.
#include "ui/canvas/ScreenPicture.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "ui/canvas/Raster.h"

namespace ui {

namespace {

constexpr int kDotsPerMeter = 3780;  // 96 dpi, as the surface's image: fonts are sized alike
// The raster primitives are exact for cells within ±2^31; only a shape a billion pixels across
// reaches the bound.
constexpr double kCellLimit = 2147483647.0;

std::int64_t ClampedFloor(double value) {
  return static_cast<std::int64_t>(std::floor(std::clamp(value, -kCellLimit, kCellLimit)));
}

}  // namespace

ScreenPicture::ScreenPicture(const QImage& surface, double scale)
    : scale_(scale),
      // A scale a hair below a whole number is taken as that number.
      block_(std::max(1, static_cast<int>(std::floor(scale + 1.0 / 64)))),
      cellsPerPixel_(scale / block_),
      surface_(surface.size()) {
  const auto side = [&](int pixels) {
    const auto covered = static_cast<int>(std::ceil(pixels * scale_ - 1.0 / 64));
    return std::max(covered, static_cast<int>(Edge(pixels)) * block_);
  };
  image_ = QImage(side(surface_.width()), side(surface_.height()), QImage::Format_RGB32);
  if (image_.isNull()) return;
  image_.setDotsPerMeterX(kDotsPerMeter);
  image_.setDotsPerMeterY(kDotsPerMeter);
  if (surface.isNull()) {
    image_.fill(Qt::black);
    return;
  }
  // Each screen pixel shows the surface pixel it lies in, the last one past the far edges.
  std::vector<int> columns(static_cast<std::size_t>(image_.width()));
  for (int x = 0; x < image_.width(); ++x)
    columns[static_cast<std::size_t>(x)] =
        static_cast<int>(std::clamp<std::int64_t>(SurfaceOf(x / block_), 0, surface_.width() - 1));
  for (int y = 0; y < image_.height(); ++y) {
    const auto from =
        static_cast<int>(std::clamp<std::int64_t>(SurfaceOf(y / block_), 0, surface_.height() - 1));
    const auto* source = reinterpret_cast<const QRgb*>(surface.constScanLine(from));
    auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    for (int x = 0; x < image_.width(); ++x) line[x] = source[columns[static_cast<std::size_t>(x)]];
  }
}

std::int64_t ScreenPicture::Edge(std::int64_t e) const {
  return ClampedFloor(static_cast<double>(e) * cellsPerPixel_ + 0.5);
}

std::int64_t ScreenPicture::Centre(std::int64_t p) const {
  return ClampedFloor((static_cast<double>(p) + 0.5) * cellsPerPixel_);
}

std::int64_t ScreenPicture::SurfaceOf(std::int64_t cell) const {
  auto p =
      static_cast<std::int64_t>(std::floor((static_cast<double>(cell) + 0.5) / cellsPerPixel_));
  while (Edge(p) > cell) --p;
  while (Edge(p + 1) <= cell) ++p;
  return p;
}

QRect ScreenPicture::ScreenRect(const QRect& rect) const {
  const QRect r = rect & QRect(QPoint(0, 0), surface_);
  if (r.isEmpty()) return {};
  // The pixels at the far edges also own the screen pixels past their last cell.
  const std::int64_t right =
      r.right() + 1 == surface_.width() ? image_.width() : Edge(r.right() + 1) * block_;
  const std::int64_t bottom =
      r.bottom() + 1 == surface_.height() ? image_.height() : Edge(r.bottom() + 1) * block_;
  const std::int64_t left = Edge(r.left()) * block_;
  const std::int64_t top = Edge(r.top()) * block_;
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top)) &
         image_.rect();
}

QRect ScreenPicture::SurfaceRect(const QRect& screen) const {
  const QRect s = screen & image_.rect();
  if (s.isEmpty()) return {};
  const QRect whole(QPoint(0, 0), surface_);
  const auto at = [&](int pixel, int last) {
    return static_cast<int>(std::clamp<std::int64_t>(SurfaceOf(pixel / block_), 0, last));
  };
  return QRect(QPoint(at(s.left(), whole.right()), at(s.top(), whole.bottom())),
               QPoint(at(s.right(), whole.right()), at(s.bottom(), whole.bottom()))) &
         whole;
}

ScreenPicture::Trail& ScreenPicture::TrailOf(QRgb rgb) {
  for (Trail& trail : trails_)
    if (trail.valid && trail.rgb == rgb) return trail;
  Trail& taken = trails_[nextTrail_];
  nextTrail_ = (nextTrail_ + 1) % trails_.size();
  taken = Trail{rgb, {}, false};
  return taken;
}

QRect ScreenPicture::SetPixel(int x, int y, QRgb rgb) {
  raster::Grid grid(image_, block_);
  Trail& trail = TrailOf(rgb);
  const std::int64_t cx = Centre(x);
  const std::int64_t cy = Centre(y);
  QRect cells = raster::Fill(grid, cx, cy, cx + 1, cy + 1, rgb);
  // Back to the pixel before, which is left as it is: what was drawn over it since (a vector
  // mark) stays on top, as it does on the surface.
  if (trail.valid && std::abs(x - trail.last.x()) <= 1 && std::abs(y - trail.last.y()) <= 1)
    cells |= raster::Line(grid, cx, cy, Centre(trail.last.x()), Centre(trail.last.y()), rgb);
  trail = Trail{rgb, QPoint(x, y), true};
  return grid.Pixels(cells);
}

// Between the pixels' centres, so that the vector marks start on the trail's pixel.
QRect ScreenPicture::Line(int x0, int y0, int x1, int y1, QRgb rgb) {
  raster::Grid grid(image_, block_);
  return grid.Pixels(raster::Line(grid, Centre(x0), Centre(y0), Centre(x1), Centre(y1), rgb));
}

QRect ScreenPicture::Ellipse(int left, int top, int right, int bottom, QRgb pen, QRgb brush) {
  raster::Grid grid(image_, block_);
  return grid.Pixels(
      raster::Ellipse(grid, Edge(left), Edge(top), Edge(right), Edge(bottom), pen, brush));
}

QRect ScreenPicture::Fill(int left, int top, int right, int bottom, QRgb rgb) {
  // A scene starts afresh after a fill: no trail goes on from before it.
  trails_.fill(Trail{});
  const QRect area = ScreenRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
  raster::Grid pixels(image_, 1);
  return raster::Fill(pixels, area.left(), area.top(), area.right() + 1, area.bottom() + 1, rgb);
}

QRect ScreenPicture::Text(const QRect& cell, int top, const PlacedText& text, const QFont& font,
                          QRgb brush, QRgb colour) {
  const QRect area = ScreenRect(cell);
  if (area.isEmpty()) return {};
  // The font at the screen's size, drawn as the widgets' text is: smoothed and hinted as the
  // desktop asks, where the surface's own text is pixel-exact for the picture read back.
  QFont screenFont(font);
  const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
  screenFont.setPointSizeF(pixels * scale_ * 72 / image_.logicalDpiY());
  screenFont.setStyleStrategy(QFont::PreferDefault);
  screenFont.setHintingPreference(QFont::PreferDefaultHinting);

  QPainter painter(&image_);
  painter.setClipRect(area);
  painter.fillRect(area, QColor(brush));
  painter.setFont(screenFont);
  painter.setPen(QColor(colour));
  const auto baseline =
      static_cast<int>(Edge(top) * block_) + QFontMetrics(screenFont, &image_).ascent();
  for (const PlacedChar& c : text)
    painter.drawText(QPoint(static_cast<int>(Edge(c.x) * block_), baseline), c.Text());
  return area;
}

}  // namespace ui
