// SPDX-License-Identifier: GPL-3.0-or-later
// Reading drawn pixels back: regions compared between two surfaces, the bounding box of one
// colour, the pixels that differ from a colour, and a surface that notes the lines drawn on it.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include "ui/canvas/DrawingSurface.h"

namespace probe {

// Empty when the size × region at aOrigin on a equals the one at bOrigin on b, else the first
// difference, for the failure message.
inline QString CompareRegion(const scene::Canvas& a, QPoint aOrigin, const scene::Canvas& b,
                             QPoint bOrigin, QSize size) {
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const base::Colour ca = a.Pixel(aOrigin.x() + x, aOrigin.y() + y);
      const base::Colour cb = b.Pixel(bOrigin.x() + x, bOrigin.y() + y);
      if (ca != cb)
        return QStringLiteral("(%1, %2): %3 against (%4, %5): %6")
            .arg(aOrigin.x() + x)
            .arg(aOrigin.y() + y)
            .arg(ca, 6, 16, QChar('0'))
            .arg(bOrigin.x() + x)
            .arg(bOrigin.y() + y)
            .arg(cb, 6, 16, QChar('0'));
    }
  return {};
}

// The smallest rectangle within `area` holding every pixel of `colour` (empty when none).
inline QRect BoundingBox(const scene::Canvas& c, base::Colour colour, QRect area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (c.Pixel(x, y) == colour) box = box.united(QRect(x, y, 1, 1));
  return box;
}

inline int CountOther(const scene::Canvas& c, base::Colour colour, QRect area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (c.Pixel(x, y) != colour) ++n;
  return n;
}

inline QRect Whole(const scene::Canvas& c) { return QRect(0, 0, c.Width(), c.Height()); }

// A real surface that also notes every line drawn on it, with its colour.
class RecordingSurface final : public scene::Canvas {
 public:
  struct Line {
    base::Colour colour;
    QPoint from;
    QPoint to;
    bool operator==(const Line&) const = default;
  };

  explicit RecordingSurface(ui::DrawingSurface& s) : s_(s) {}
  QList<Line> lines;

  int Width() const override { return s_.Width(); }
  int Height() const override { return s_.Height(); }
  void SetPenColor(base::Colour c) override { s_.SetPenColor(c); }
  base::Colour PenColor() const override { return s_.PenColor(); }
  void SetPenWidth(int w) override { s_.SetPenWidth(w); }
  void SetBrushColor(base::Colour c) override { s_.SetBrushColor(c); }
  void SetFontName(std::string_view n) override { s_.SetFontName(n); }
  void SetFontStyle(unsigned st) override { s_.SetFontStyle(st); }
  void SetFontColor(base::Colour c) override { s_.SetFontColor(c); }
  void SetPixel(int x, int y, base::Colour c) override { s_.SetPixel(x, y, c); }
  base::Colour Pixel(int x, int y) const override { return s_.Pixel(x, y); }
  void MoveTo(int x, int y) override { s_.MoveTo(x, y); }
  void LineTo(int x, int y) override {
    lines.append({s_.PenColor(), QPoint(s_.PenPos().x, s_.PenPos().y), QPoint(x, y)});
    s_.LineTo(x, y);
  }
  void Ellipse(int x1, int y1, int x2, int y2) override { s_.Ellipse(x1, y1, x2, y2); }
  void FillRect(int x1, int y1, int x2, int y2) override { s_.FillRect(x1, y1, x2, y2); }
  void TextOut(int x, int y, std::string_view t) override { s_.TextOut(x, y, t); }
  int TextWidth(std::string_view t) const override { return s_.TextWidth(t); }
  scene::PenPosition PenPos() const override { return s_.PenPos(); }

 private:
  ui::DrawingSurface& s_;
};

}  // namespace probe
