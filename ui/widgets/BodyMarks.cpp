// SPDX-License-Identifier: GPL-3.0-or-later
// The look of the flying object: sized to be found at a glance on a projected screen, over the
// one-pixel trail, the vector marks and the Earth.
#include "ui/widgets/BodyMarks.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QRect>

#include <algorithm>

#include "base/Colours.h"
#include "ui/canvas/DrawingSurface.h"

namespace ui {

namespace {

constexpr double kBodyRadius = 4.5;  // 9 pixels across: a 7-pixel disc in a 1-pixel outline
constexpr double kArrowWidth = 2;
constexpr double kHeadLength = 8;
constexpr double kHeadHalfWidth = 4;
// Around each point, more than the body's radius, the arrowheads' half width and the pen's
// antialiased edge take.
constexpr int kMargin = 6;
// A run that has flown off keeps its pixels far outside any drawing area, up to the integer
// limits; such a body is not painted, and no box around it is made.
constexpr int kFar = 1 << 24;

bool Near(QPoint p) { return -kFar < p.x() && p.x() < kFar && -kFar < p.y() && p.y() < kFar; }

QPointF Centre(QPoint pixel) { return QPointF(pixel) + QPointF(0.5, 0.5); }

bool MainShown(const BodyMarks& marks) {
  return marks.shown && Near(marks.body) && Near(marks.inertiaEnd) &&
         (!marks.gravityShown || Near(marks.gravityEnd));
}

QRect Around(QPoint p) { return QRect(p, p).adjusted(-kMargin, -kMargin, kMargin, kMargin); }

void Arrow(QPainter& painter, QPoint from, QPoint to, base::Colour colour) {
  const QLineF line(Centre(from), Centre(to));
  const double length = line.length();
  if (length == 0) return;
  const QPointF along = (line.p2() - line.p1()) / length;
  const QPointF across(-along.y(), along.x());
  // An arrow shorter than its head is all head.
  const double head = std::min(kHeadLength, length);
  const QPointF base = line.p2() - along * head;
  const QColor qColour = ToQColor(colour);
  if (length > head) {
    painter.setPen(QPen(qColour, kArrowWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QLineF(line.p1(), base));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(qColour);
  const QPolygonF tip{line.p2(), base + across * kHeadHalfWidth, base - across * kHeadHalfWidth};
  painter.drawPolygon(tip);
}

void Disc(QPainter& painter, QPoint pixel, base::Colour colour) {
  // The outline keeps the body apart from a trail or an Earth of its own brightness.
  painter.setPen(QPen(ToQColor(base::colours::Black), 1));
  painter.setBrush(ToQColor(colour));
  const double r = kBodyRadius - 0.5;  // the outline's middle
  painter.drawEllipse(Centre(pixel), r, r);
}

}  // namespace

QRegion BodyMarksRegion(const BodyMarks& marks) {
  QRegion region;
  if (MainShown(marks)) {
    QRect box = Around(marks.body) | Around(marks.inertiaEnd);
    if (marks.gravityShown) box |= Around(marks.gravityEnd);
    region += box;
  }
  if (marks.shown && marks.mirrored && Near(marks.mirror)) region += Around(marks.mirror);
  return region;
}

void PaintBodyMarks(QPainter& painter, const BodyMarks& marks) {
  if (!marks.shown) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (MainShown(marks)) {
    Arrow(painter, marks.body, marks.inertiaEnd, base::colours::Aqua);
    if (marks.gravityShown) Arrow(painter, marks.body, marks.gravityEnd, base::colours::Lime);
    Disc(painter, marks.body, base::colours::White);
  }
  if (marks.mirrored && Near(marks.mirror)) Disc(painter, marks.mirror, base::colours::Yellow);
  painter.restore();
}

}  // namespace ui
