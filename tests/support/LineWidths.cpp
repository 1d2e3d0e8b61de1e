// SPDX-License-Identifier: GPL-3.0-or-later
// The measures of lines and text in a picture.
#include "tests/support/LineWidths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace support {

namespace {

QRgb At(const QImage& picture, int x, int y) { return picture.pixel(x, y) & 0xFFFFFF; }

// The run of `line` that starts at `from` and goes `step` by `step`, if it lies between `before`
// and `after`; 0 otherwise.
int RunBetween(const QImage& picture, QPoint from, QPoint step, QRgb line, QRgb before,
               QRgb after) {
  const QRect inside = picture.rect();
  const QPoint previous = from - step;
  if (!inside.contains(previous) || At(picture, previous.x(), previous.y()) != before) return 0;
  int run = 0;
  QPoint p = from;
  while (inside.contains(p) && At(picture, p.x(), p.y()) == line) {
    ++run;
    p += step;
  }
  if (!inside.contains(p) || At(picture, p.x(), p.y()) != after) return 0;
  return run;
}

}  // namespace

QMap<int, int> OutlineWidths(const QImage& picture, const QRect& box, QRgb line, QRgb outside,
                             QRgb inside) {
  QMap<int, int> widths;
  const double cx = box.left() + box.width() / 2.0;
  const double cy = box.top() + box.height() / 2.0;
  const double rx = box.width() / 2.0;
  const double ry = box.height() / 2.0;
  const double band = std::sin(std::numbers::pi / 6);  // 30°
  const auto count = [&](int width) {
    if (width > 0) ++widths[width];
  };
  line &= 0xFFFFFF;
  outside &= 0xFFFFFF;
  inside &= 0xFFFFFF;
  // Rows near the leftmost and rightmost points: from the box's edge inwards to the outline.
  for (int y = static_cast<int>(std::ceil(cy - ry * band)); y <= cy + ry * band; ++y) {
    if (y < 0 || y >= picture.height()) continue;
    for (const int dir : {1, -1}) {
      int x = dir > 0 ? box.left() : box.right();
      while (box.left() <= x && x <= box.right() && x >= 0 && x < picture.width() &&
             At(picture, x, y) != line)
        x += dir;
      if (x < 0 || x >= picture.width() || x < box.left() || x > box.right()) continue;
      count(RunBetween(picture, QPoint(x, y), QPoint(dir, 0), line, outside, inside));
    }
  }
  // Columns near the top and the bottom.
  for (int x = static_cast<int>(std::ceil(cx - rx * band)); x <= cx + rx * band; ++x) {
    if (x < 0 || x >= picture.width()) continue;
    for (const int dir : {1, -1}) {
      int y = dir > 0 ? box.top() : box.bottom();
      while (box.top() <= y && y <= box.bottom() && y >= 0 && y < picture.height() &&
             At(picture, x, y) != line)
        y += dir;
      if (y < 0 || y >= picture.height() || y < box.top() || y > box.bottom()) continue;
      count(RunBetween(picture, QPoint(x, y), QPoint(0, dir), line, outside, inside));
    }
  }
  return widths;
}

int FullSquares(const QImage& picture, const QRect& area, QRgb colour) {
  colour &= 0xFFFFFF;
  const QRect a = area & picture.rect().adjusted(0, 0, -1, -1);
  int squares = 0;
  for (int y = a.top(); y <= a.bottom(); ++y)
    for (int x = a.left(); x <= a.right(); ++x)
      if (At(picture, x, y) == colour && At(picture, x + 1, y) == colour &&
          At(picture, x, y + 1) == colour && At(picture, x + 1, y + 1) == colour)
        ++squares;
  return squares;
}

int DoubledGlyphEdges(const QImage& picture, const QRect& cell, QRgb background) {
  background &= 0xFFFFFF;
  const QRect c = cell & picture.rect().adjusted(1, 0, -2, 0);
  const int stem = (c.height() + 2) / 3;
  int doubled = 0;
  for (int x = c.left(); x < c.right(); ++x) {
    // Column x against x + 1, and the longest stretch of text down column x.
    bool alike = true;
    int run = 0, longest = 0, end = 0;
    for (int y = c.top(); y <= c.bottom() && alike; ++y) {
      alike = At(picture, x, y) == At(picture, x + 1, y);
      run = At(picture, x, y) != background ? run + 1 : 0;
      if (run > longest) {
        longest = run;
        end = y;
      }
    }
    if (!alike || longest < stem) continue;
    // A stem's outer column: background beside it, before x or after x + 1, all along the stem.
    bool left = true, right = true;
    for (int y = end - longest + 1; y <= end; ++y) {
      left = left && At(picture, x - 1, y) == background;
      right = right && At(picture, x + 2, y) == background;
    }
    if (left || right) ++doubled;
  }
  return doubled;
}

}  // namespace support
