// SPDX-License-Identifier: GPL-3.0-or-later
// Exact pixel primitives on a QImage: a line, an ellipse and a filled rectangle, written straight
// into the image bits so that every pixel is the same on every machine. They draw on a grid of
// square cells, one image pixel each or a block of them, so that the same shapes can be drawn
// thin on the surface and on a screen of whole multiples of its pixels.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>

namespace ui::raster {

// Cell (x, y) covers the image pixels x * block .. x * block + block - 1 in each direction; a
// partial last cell is cut at the image's edge.
class Grid {
 public:
  Grid(QImage& image, int block) : image_(image), block_(block) {}

  std::int64_t Width() const { return (image_.width() + block_ - 1) / block_; }
  std::int64_t Height() const { return (image_.height() + block_ - 1) / block_; }
  // Cells from .. to of row y, both inside the grid.
  void Span(std::int64_t y, std::int64_t from, std::int64_t to, QRgb rgb);
  void Put(std::int64_t x, std::int64_t y, QRgb rgb) { Span(y, x, x, rgb); }
  void FillAll(QRgb rgb) { image_.fill(rgb); }
  // The image pixels of a rectangle of cells.
  QRect Pixels(const QRect& cells) const;

 private:
  QImage& image_;
  int block_;
};

// The rectangle of 64-bit edges left .. right - 1, top .. bottom - 1 cut to 0 .. width - 1,
// 0 .. height - 1, so that it never overflows a QRect; empty when nothing of it is inside.
QRect Clipped(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
              std::int64_t width, std::int64_t height);

// Coordinates are cells. Every primitive takes them anywhere within ±2^31 and draws only what
// falls on the grid; each returns the cells it set (empty when none).

// Bresenham's line from (x0, y0) to (x1, y1), the end itself left unset.
QRect Line(Grid& grid, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
           QRgb rgb);
// The ellipse inscribed in the cells left .. right - 1, top .. bottom - 1, outlined with `pen`
// and filled with `brush`.
QRect Ellipse(Grid& grid, std::int64_t left, std::int64_t top, std::int64_t right,
              std::int64_t bottom, QRgb pen, QRgb brush);
// The cells left .. right - 1, top .. bottom - 1.
QRect Fill(Grid& grid, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
           QRgb rgb);

}  // namespace ui::raster
