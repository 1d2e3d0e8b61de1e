// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface's picture at the screen's resolution, for a screen that shows each surface
// pixel as more or fewer than one of its own (125 %, 150 %, 200 %). An enlarged image would make
// a one-pixel line one and two screen pixels wide by turns and its text blocky; here every shape
// is drawn again at the screen's pixels with the same geometry and lines of one width, and text is
// laid out by the font at the screen's size. The surface's own image stays what is read back.
#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>

#include "ui/canvas/PlacedText.h"

namespace ui {

class ScreenPicture {
 public:
  // The picture of `surface` (the surface's image) at `scale` screen pixels per surface pixel;
  // until it is drawn on, each screen pixel shows the surface pixel it lies in.
  ScreenPicture(const QImage& surface, double scale);

  double Scale() const { return scale_; }
  // Screen pixels per side of a line: the largest whole number of them that a surface pixel
  // spans, so that at 200 % the lines are exactly doubled and at 125 % or 150 % one pixel wide.
  int LineWidth() const { return block_; }
  const QImage& Image() const { return image_; }
  // The screen pixels that show the surface's pixels in `rect`.
  QRect ScreenRect(const QRect& rect) const;
  // The surface's pixels whose screen pixels hold `screen`.
  QRect SurfaceRect(const QRect& screen) const;

  // What the surface's primitives of the same names drew, each returning the screen pixels it
  // changed. Coordinates are the surface's.
  QRect SetPixel(int x, int y, QRgb rgb);
  QRect Line(int x0, int y0, int x1, int y1, QRgb rgb);
  QRect Ellipse(int left, int top, int right, int bottom, QRgb pen, QRgb brush);
  QRect Fill(int left, int top, int right, int bottom, QRgb rgb);
  // `text` on the cell `cell` (already cut to the surface) of a line whose top is at `top`.
  QRect Text(const QRect& cell, int top, const PlacedText& text, const QFont& font, QRgb brush,
             QRgb colour);

 private:
  // Where a line between two surface pixels falls: the cells that the edge before pixel `e`
  // and the centre of pixel `p` lie on.
  std::int64_t Edge(std::int64_t e) const;
  std::int64_t Centre(std::int64_t p) const;
  // The surface pixel whose cells hold `cell`.
  std::int64_t SurfaceOf(std::int64_t cell) const;

  // The last pixel set in a colour: a trail is set pixel by pixel, and each pixel that touches
  // the one before it in its colour is joined to it, so that the trail is drawn as the line it is.
  struct Trail {
    QRgb rgb = 0;
    QPoint last;
    bool valid = false;
  };
  Trail& TrailOf(QRgb rgb);

  double scale_;
  int block_;             // a cell's side, in screen pixels
  double cellsPerPixel_;  // cells per surface pixel
  QSize surface_;
  QImage image_;
  std::array<Trail, 4> trails_{};  // white, yellow, red: the colours a run sets pixels in
  std::size_t nextTrail_ = 0;
};

}  // namespace ui
