// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface over a QImage: pixels, lines and ellipses are written straight into the
// image bits (ui/canvas/Raster) so that every pixel is exact and the same on every machine; only
// text goes through QPainter, with antialiasing off. Each primitive is drawn again on the screen
// picture where there is one.
#include "ui/canvas/DrawingSurface.h"

#include <QColor>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QString>

#include "ui/canvas/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ui {

namespace {

// The size a new surface's font has, as a 96-dpi screen turns 8 points into a character height.
constexpr int kDefaultPointSize = 8;
constexpr int kSurfaceDpi = 96;
constexpr int kDefaultPixelSize = (kDefaultPointSize * kSurfaceDpi + 36) / 72;  // 11
constexpr int kDotsPerMeter = 3780;                                             // 96 dpi

QRgb ToRgb(base::Colour colour) { return ToQColor(colour).rgb(); }

base::Colour FromRgb(QRgb rgb) {
  return static_cast<base::Colour>(qRed(rgb)) | (static_cast<base::Colour>(qGreen(rgb)) << 8) |
         (static_cast<base::Colour>(qBlue(rgb)) << 16);
}

int SaturateToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Text is laid out on whole pixels, each character advancing by its own rounded width, so that a
// monospaced face keeps one fixed pitch and a text's width is the sum of its characters'.
QList<uint> CodePoints(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
}

int CharAdvance(const QFontMetricsF& metrics, uint codePoint) {
  return qRound(metrics.horizontalAdvance(PlacedChar{0, codePoint}.Text()));
}

}  // namespace

QColor ToQColor(base::Colour colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

DrawingSurface::DrawingSurface(int width, int height, double scale)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32) {
  if (!image_.isNull()) {
    image_.setDotsPerMeterX(kDotsPerMeter);
    image_.setDotsPerMeterY(kDotsPerMeter);
    image_.fill(ToQColor(0x000000));
  }
  font_.setFamily(QStringLiteral("Courier New"));
  font_.setPixelSize(kDefaultPixelSize);
  font_.setStyleStrategy(QFont::NoAntialias);
  font_.setHintingPreference(QFont::PreferFullHinting);
  SetScale(scale);
}

void DrawingSurface::SetScale(double scale) {
  if (scale == Scale()) return;
  if (scale == 1 || !(scale > 0)) {
    screen_.reset();
  } else {
    screen_ = std::make_unique<ScreenPicture>(image_, scale);
  }
}

QRect DrawingSurface::TakeDirtyRect() {
  const QRect taken = dirty_;
  dirty_ = QRect();
  dirtyParts_.clear();
  return taken;
}

QRegion DrawingSurface::TakeDirtyRegion() {
  QRegion taken;
  for (const QRect& part : dirtyParts_) taken += part;
  dirty_ = QRect();
  dirtyParts_.clear();
  return taken;
}

int DrawingSurface::Width() const { return image_.width(); }
int DrawingSurface::Height() const { return image_.height(); }

void DrawingSurface::SetPenColor(base::Colour colour) { pen_ = colour & 0xFFFFFF; }
base::Colour DrawingSurface::PenColor() const { return pen_; }
// Every line the system draws is one pixel wide; a wider pen is kept but draws the same line.
void DrawingSurface::SetPenWidth(int width) { penWidth_ = std::max(width, 1); }
void DrawingSurface::SetBrushColor(base::Colour colour) { brush_ = colour & 0xFFFFFF; }

void DrawingSurface::SetFontName(std::string_view name) {
  font_.setFamily(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void DrawingSurface::SetFontStyle(unsigned styles) {
  font_.setBold((styles & scene::Bold) != 0);
  font_.setItalic((styles & scene::Italic) != 0);
  font_.setUnderline((styles & scene::Underline) != 0);
  font_.setStrikeOut((styles & scene::StrikeOut) != 0);
}

void DrawingSurface::SetFontColor(base::Colour colour) { fontColour_ = colour & 0xFFFFFF; }

void DrawingSurface::SetPixel(int x, int y, base::Colour colour) {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
  const QRgb rgb = ToRgb(colour);
  reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = rgb;
  if (screen_) {
    MarkDirty(QRect(x, y, 1, 1), screen_->SetPixel(x, y, rgb));
  } else {
    MarkDirty(QRect(x, y, 1, 1));
  }
}

base::Colour DrawingSurface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return 0;
  return FromRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

void DrawingSurface::MoveTo(int x, int y) { penPos_ = {x, y}; }

void DrawingSurface::LineTo(int x, int y) {
  const scene::PenPosition from = penPos_;
  penPos_ = {x, y};
  const QRgb rgb = ToRgb(pen_);
  raster::Grid grid(image_, 1);
  const QRect drawn = raster::Line(grid, from.x, from.y, x, y, rgb);
  MarkDirty(drawn, screen_ ? screen_->Line(from.x, from.y, x, y, rgb) : QRect());
}

// The ellipse inscribed in the pixels x1 .. x2 - 1, y1 .. y2 - 1: a pixel belongs to it when its
// centre lies inside, and it is outline when one of its four neighbours does not.
void DrawingSurface::Ellipse(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  const QRgb pen = ToRgb(pen_);
  const QRgb brush = ToRgb(brush_);
  raster::Grid grid(image_, 1);
  const QRect drawn = raster::Ellipse(grid, left, top, right, bottom, pen, brush);
  MarkDirty(drawn, screen_ ? screen_->Ellipse(left, top, right, bottom, pen, brush) : QRect());
}

void DrawingSurface::FillRect(int x1, int y1, int x2, int y2) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  const QRgb rgb = ToRgb(brush_);
  raster::Grid grid(image_, 1);
  const QRect drawn = raster::Fill(grid, left, top, right, bottom, rgb);
  if (drawn.isEmpty()) return;
  MarkDirty(drawn, screen_ ? screen_->Fill(drawn.left(), drawn.top(), drawn.right() + 1,
                                           drawn.bottom() + 1, rgb)
                           : QRect());
}

void DrawingSurface::TextOut(int x, int y, std::string_view text) {
  const QFontMetricsF metrics(font_, &image_);
  const QList<uint> codePoints = CodePoints(text);
  std::int64_t advance = 0;
  for (const uint c : codePoints) advance += Advance(metrics, c);
  penPos_ = {SaturateToInt(x + advance), y};
  const QFontMetrics lineMetrics(font_, &image_);
  const int lineHeight = lineMetrics.height();
  const QRect cell = raster::Clipped(x, y, x + advance, std::int64_t(y) + lineHeight,
                                     image_.width(), image_.height());
  if (cell.isEmpty()) return;

  // The characters that reach into the cell, each on its whole pixel.
  PlacedText placed;
  std::int64_t cx = x;
  for (const uint c : codePoints) {
    const int w = Advance(metrics, c);
    if (cx + w > cell.left() && cx < cell.right() + 1)
      placed.append(PlacedChar{static_cast<int>(cx), c});
    cx += w;
    if (cx > cell.right()) break;
  }

  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  // Glyph parts that reach beyond the cell (an italic overhang) are cut: the cell is what the
  // text covers.
  painter.setClipRect(cell);
  painter.fillRect(cell, ToQColor(brush_));
  painter.setFont(font_);
  painter.setPen(ToQColor(fontColour_));
  const int baseline = y + lineMetrics.ascent();
  for (const PlacedChar& c : placed) painter.drawText(QPoint(c.x, baseline), c.Text());
  painter.end();
  MarkDirty(cell, screen_ ? screen_->Text(cell, y, placed, font_, ToRgb(brush_), ToRgb(fontColour_))
                          : QRect());
}

int DrawingSurface::TextWidth(std::string_view text) const {
  const QFontMetricsF metrics(font_, &image_);
  std::int64_t advance = 0;
  for (const uint c : CodePoints(text)) advance += Advance(metrics, c);
  return SaturateToInt(advance);
}

int DrawingSurface::Advance(const QFontMetricsF& metrics, uint codePoint) const {
  if (codePoint >= 256) return CharAdvance(metrics, codePoint);
  if (advances_.empty() || !(advances_.back().font == font_)) {
    const auto known = std::find_if(advances_.begin(), advances_.end(),
                                    [&](const Advances& a) { return a.font == font_; });
    if (known != advances_.end()) {
      std::rotate(known, known + 1, advances_.end());
    } else {
      constexpr std::size_t KeptFonts = 4;
      if (advances_.size() == KeptFonts) advances_.erase(advances_.begin());
      advances_.push_back({font_, {}});
      advances_.back().of.fill(Unmeasured);
    }
  }
  int& advance = advances_.back().of[codePoint];
  if (advance == Unmeasured) advance = CharAdvance(metrics, codePoint);
  return advance;
}

scene::PenPosition DrawingSurface::PenPos() const { return penPos_; }

void DrawingSurface::MarkDirty(const QRect& rect, const QRect& screen) {
  MarkDirty(screen.isEmpty() ? rect : rect | screen_->SurfaceRect(screen));
}

void DrawingSurface::MarkDirty(const QRect& rect) {
  const QRect r = rect.intersected(image_.rect());
  if (r.isEmpty()) return;
  if (dirtyParts_.empty() && onDrawn_) onDrawn_();
  dirty_ = dirty_.united(r);
  // A trail of pixels a few apart grows one part; a pixel elsewhere starts another. Past a few
  // parts the region is the union, as repainting many small pieces costs more than one.
  constexpr int Near = 8;
  constexpr std::size_t MostParts = 8;
  for (QRect& part : dirtyParts_) {
    if (part.adjusted(-Near, -Near, Near, Near).intersects(r)) {
      part = part.united(r);
      return;
    }
  }
  if (dirtyParts_.size() < MostParts) {
    dirtyParts_.push_back(r);
  } else {
    dirtyParts_.assign(1, dirty_);
  }
}

}  // namespace ui
