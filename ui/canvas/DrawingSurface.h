// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface of the image control: the scene's canvas over a QImage, pixel-exact (no
// antialiasing), with a dirty rectangle so that the control repaints only what changed. On a
// screen of another scale it also keeps the scene's picture at the screen's resolution.
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>

class QFontMetricsF;
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "scene/Canvas.h"
#include "ui/canvas/ScreenPicture.h"

namespace ui {

// The one place where a 0xBBGGRR colour becomes Qt's RGB.
QColor ToQColor(base::Colour colour);

class DrawingSurface final : public scene::Canvas {
 public:
  // A new surface is black. Its font is "Courier New" at 8 points, regular, black text. `scale`
  // is the screen's pixels per surface pixel where it is shown.
  DrawingSurface(int width, int height, double scale = 1);

  // The scene's picture, one pixel per surface pixel at every scale: what is read back.
  const QImage& Image() const { return image_; }
  // The picture at the screen's resolution, which the screen shows; none at scale 1, where the
  // screen shows Image().
  const ScreenPicture* Screen() const { return screen_.get(); }
  double Scale() const { return screen_ ? screen_->Scale() : 1.0; }
  // For a screen of another scale: the picture at its resolution starts from Image() as it is.
  void SetScale(double scale);
  // The union of everything drawn since the last call (empty when nothing was), then cleared.
  QRect TakeDirtyRect();
  // The same, as a few rectangles around the places drawn at, so that two pixels far apart do
  // not repaint everything between them; then cleared, as TakeDirtyRect clears.
  QRegion TakeDirtyRegion();
  // Called when the surface is drawn on while nothing is waiting to be repainted: the first
  // change after a take. Its owner arranges for the change to reach the screen.
  void SetOnDrawn(std::function<void()> onDrawn) { onDrawn_ = std::move(onDrawn); }

  int Width() const override;
  int Height() const override;
  void SetPenColor(base::Colour colour) override;
  base::Colour PenColor() const override;
  void SetPenWidth(int width) override;
  void SetBrushColor(base::Colour colour) override;
  void SetFontName(std::string_view name) override;
  void SetFontStyle(unsigned styles) override;
  void SetFontColor(base::Colour colour) override;
  void SetPixel(int x, int y, base::Colour colour) override;
  base::Colour Pixel(int x, int y) const override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) const override;
  scene::PenPosition PenPos() const override;

 private:
  // The rounded advances of the first 256 code points in one font, Unmeasured where not yet
  // measured.
  struct Advances {
    QFont font;
    std::array<int, 256> of;
  };

  void MarkDirty(const QRect& rect);
  // Marks `rect` and the surface pixels whose screen pixels hold `screen`.
  void MarkDirty(const QRect& rect, const QRect& screen);
  // The advance of `codePoint` in the current font. Qt lays a character out to measure it, which
  // costs more than drawing it: a legend would be measured anew at every redraw.
  int Advance(const QFontMetricsF& metrics, uint codePoint) const;
  static constexpr int Unmeasured = std::numeric_limits<int>::min();

  QImage image_;
  std::unique_ptr<ScreenPicture> screen_;
  QRect dirty_;
  std::vector<QRect> dirtyParts_;
  std::function<void()> onDrawn_;
  base::Colour pen_ = 0x000000;
  int penWidth_ = 1;
  base::Colour brush_ = 0xFFFFFF;
  base::Colour fontColour_ = 0x000000;
  QFont font_;
  mutable std::vector<Advances> advances_;  // of the last few fonts, the latest last
  scene::PenPosition penPos_;
};

}  // namespace ui
