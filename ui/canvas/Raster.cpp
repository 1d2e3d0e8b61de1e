// SPDX-License-Identifier: GPL-3.0-or-later
// The exact primitives: integer arithmetic throughout, so that a line or an ellipse sets the same
// pixels whatever the compiler, and clipping worked out before any pixel is visited, so that a
// shape billions of pixels across costs no more than its visible part.
#include "ui/canvas/Raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui::raster {

namespace {

// Coordinate differences are below 2^32, so their products fit 64 unsigned bits and products of
// two such products fit 128. Standard C++ has no 128-bit integer, so the few comparisons that
// need one multiply in 32-bit halves.
struct Product128 {
  std::uint64_t high;
  std::uint64_t low;
  friend bool operator<=(const Product128& a, const Product128& b) {
    return a.high != b.high ? a.high < b.high : a.low <= b.low;
  }
};

Product128 Multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
  const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
  return {aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

// k * minor / major rounded half up, for 0 <= k < major and 0 <= minor <= major < 2^32. With
// k * minor = q * major + r it is q, plus one when r is at least half of major; k * minor fits
// 64 unsigned bits, where 2 * k * minor + major, the direct numerator, would not.
std::int64_t RoundedRatio(std::int64_t k, std::int64_t minor, std::int64_t major) {
  const std::uint64_t product = static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(minor);
  const std::uint64_t m = static_cast<std::uint64_t>(major);
  const std::uint64_t q = product / m;
  const std::uint64_t r = product % m;
  return static_cast<std::int64_t>(q + (2 * r >= m ? 1 : 0));
}

// The largest r with r² h² <= w² (h² - dy²), that is floor(w * sqrt(1 - (dy / h)²)), exact for
// 0 < w, h < 2^32 and |dy| < h. The floating guess is within a step or two; the exact test
// settles it, so every compiler and every floating type gives the same pixels.
std::int64_t EllipseReach(std::int64_t w, std::int64_t h, std::int64_t dy) {
  const std::uint64_t uw = static_cast<std::uint64_t>(w);
  const std::uint64_t uh = static_cast<std::uint64_t>(h);
  const std::uint64_t rest =
      static_cast<std::uint64_t>(h - dy) * static_cast<std::uint64_t>(h + dy);  // h² - dy²
  const Product128 bound = Multiply(uw * uw, rest);
  const auto inside = [&](std::int64_t r) {
    const std::uint64_t rh = static_cast<std::uint64_t>(r) * uh;
    return Multiply(rh, rh) <= bound;
  };
  const double guess =
      static_cast<double>(w) * std::sqrt(static_cast<double>(rest)) / static_cast<double>(h);
  std::int64_t r = std::clamp<std::int64_t>(static_cast<std::int64_t>(guess), 0, w);
  while (r > 0 && !inside(r)) --r;
  while (r < w && inside(r + 1)) ++r;
  return r;
}

}  // namespace

QRect Clipped(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
              std::int64_t width, std::int64_t height) {
  const std::int64_t l = std::max<std::int64_t>(left, 0);
  const std::int64_t t = std::max<std::int64_t>(top, 0);
  const std::int64_t r = std::min<std::int64_t>(right, width);
  const std::int64_t b = std::min<std::int64_t>(bottom, height);
  if (l >= r || t >= b) return {};
  return QRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
               static_cast<int>(b - t));
}

void Grid::Span(std::int64_t y, std::int64_t from, std::int64_t to, QRgb rgb) {
  const auto b = static_cast<std::int64_t>(block_);
  const auto left = static_cast<int>(from * b);
  const auto right = static_cast<int>(std::min<std::int64_t>((to + 1) * b, image_.width()));
  const auto bottom = static_cast<int>(std::min<std::int64_t>((y + 1) * b, image_.height()));
  for (auto row = static_cast<int>(y * b); row < bottom; ++row) {
    QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(row));
    std::fill(line + left, line + right, rgb);
  }
}

QRect Grid::Pixels(const QRect& cells) const {
  if (cells.isEmpty()) return {};
  return QRect(cells.left() * block_, cells.top() * block_, cells.width() * block_,
               cells.height() * block_) &
         image_.rect();
}

// Bresenham's line in closed form: the cell of step k along the major axis lies k steps from
// the start, and its minor offset is k * minor / major rounded half up. Written so, the steps
// that fall inside the grid are found before any cell is visited.
QRect Line(Grid& grid, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
           QRgb rgb) {
  const std::int64_t dx = x1 - x0;
  const std::int64_t dy = y1 - y0;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const std::int64_t major = xMajor ? std::abs(dx) : std::abs(dy);
  const std::int64_t minor = xMajor ? std::abs(dy) : std::abs(dx);
  if (major == 0) return {};  // the end is never set, so a line to itself draws nothing
  const std::int64_t majorStart = xMajor ? x0 : y0;
  const std::int64_t minorStart = xMajor ? y0 : x0;
  const std::int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const std::int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t majorLimit = xMajor ? grid.Width() : grid.Height();
  const std::int64_t minorLimit = xMajor ? grid.Height() : grid.Width();
  if (majorLimit <= 0 || minorLimit <= 0) return {};

  const auto minorOffset = [&](std::int64_t k) { return RoundedRatio(k, minor, major); };

  // Steps whose major coordinate lies in 0 .. majorLimit - 1.
  std::int64_t kLo = 0;
  std::int64_t kHi = major - 1;
  if (majorStep > 0) {
    kLo = std::max(kLo, -majorStart);
    kHi = std::min(kHi, majorLimit - 1 - majorStart);
  } else {
    kLo = std::max(kLo, majorStart - (majorLimit - 1));
    kHi = std::min(kHi, majorStart);
  }
  if (kLo > kHi) return {};

  // The minor offset grows with k; the offsets that keep the minor coordinate inside.
  const std::int64_t offLo = minorStep > 0 ? -minorStart : minorStart - (minorLimit - 1);
  const std::int64_t offHi = minorStep > 0 ? minorLimit - 1 - minorStart : minorStart;
  {
    std::int64_t lo = kLo, hi = kHi + 1;  // first k with offset >= offLo
    while (lo < hi) {
      const std::int64_t mid = lo + (hi - lo) / 2;
      if (minorOffset(mid) >= offLo)
        hi = mid;
      else
        lo = mid + 1;
    }
    kLo = lo;
  }
  {
    std::int64_t lo = kLo - 1, hi = kHi;  // last k with offset <= offHi
    while (lo < hi) {
      const std::int64_t mid = hi - (hi - lo) / 2;
      if (minorOffset(mid) <= offHi)
        lo = mid;
      else
        hi = mid - 1;
    }
    kHi = lo;
  }
  if (kLo > kHi) return {};

  std::int64_t left = std::numeric_limits<std::int64_t>::max(), top = left;
  std::int64_t right = std::numeric_limits<std::int64_t>::min(), bottom = right;
  for (std::int64_t k = kLo; k <= kHi; ++k) {
    const std::int64_t a = majorStart + majorStep * k;
    const std::int64_t b = minorStart + minorStep * minorOffset(k);
    const std::int64_t px = xMajor ? a : b;
    const std::int64_t py = xMajor ? b : a;
    grid.Put(px, py, rgb);
    left = std::min(left, px);
    right = std::max(right, px);
    top = std::min(top, py);
    bottom = std::max(bottom, py);
  }
  return Clipped(left, top, right + 1, bottom + 1, grid.Width(), grid.Height());
}

// A cell belongs to the ellipse when its centre lies inside, and it is outline when one of its
// four neighbours does not. Rows are worked out one by one as spans, so only rows and columns on
// the grid are visited.
QRect Ellipse(Grid& grid, std::int64_t left, std::int64_t top, std::int64_t right,
              std::int64_t bottom, QRgb pen, QRgb brush) {
  const std::int64_t w = right - left;
  const std::int64_t h = bottom - top;
  if (w <= 0 || h <= 0) return {};
  const QRect visible = Clipped(left, top, right, bottom, grid.Width(), grid.Height());
  if (visible.isEmpty()) return {};

  // Row j's span as offsets from the left edge, empty (lo > hi) outside the box. In doubled
  // units around the centre, a cell is inside when dx² h² + dy² w² <= w² h².
  const auto span = [&](std::int64_t j, std::int64_t& lo, std::int64_t& hi) {
    lo = 1;
    hi = 0;
    if (j < 0 || j >= h) return;
    const std::int64_t reach = EllipseReach(w, h, 2 * j + 1 - h);  // the largest |dx| inside
    // dx = 2 * i + 1 - w for column i; reach <= w, so both numerators are not negative.
    lo = (w - reach) / 2;
    hi = (w - 1 + reach) / 2;
  };

  const std::int64_t xMin = visible.left() - left;
  const std::int64_t xMax = visible.right() - left;
  const auto fill = [&](int py, std::int64_t from, std::int64_t to, QRgb rgb) {
    from = std::max(from, xMin);
    to = std::min(to, xMax);
    if (from <= to) grid.Span(py, left + from, left + to, rgb);
  };

  for (int py = visible.top(); py <= visible.bottom(); ++py) {
    const std::int64_t j = py - top;
    std::int64_t lo, hi, upLo, upHi, downLo, downHi;
    span(j, lo, hi);
    if (lo > hi) continue;
    span(j - 1, upLo, upHi);
    span(j + 1, downLo, downHi);
    const std::int64_t innerLo = std::max({lo + 1, upLo, downLo});
    const std::int64_t innerHi = std::min({hi - 1, upHi, downHi});
    if (innerLo > innerHi) {
      fill(py, lo, hi, pen);
    } else {
      fill(py, lo, innerLo - 1, pen);
      fill(py, innerLo, innerHi, brush);
      fill(py, innerHi + 1, hi, pen);
    }
  }
  return visible;
}

QRect Fill(Grid& grid, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
           QRgb rgb) {
  const QRect r = Clipped(left, top, right, bottom, grid.Width(), grid.Height());
  if (r == QRect(0, 0, static_cast<int>(grid.Width()), static_cast<int>(grid.Height()))) {
    grid.FillAll(rgb);  // as a scene is cleared: Qt's vectorised fill
    return r;
  }
  for (int y = r.top(); y <= r.bottom(); ++y) grid.Span(y, r.left(), r.right(), rgb);
  return r;
}

}  // namespace ui::raster
