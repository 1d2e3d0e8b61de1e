// SPDX-License-Identifier: GPL-3.0-or-later
// The flying object as the drawing area shows it while a run animates or waits: a body on its
// pixel with the arrows of its inertia and of gravity, and the second satellite's body. Painted
// over the surface's image and never into it, so that the scene stays what the run drew.
#pragma once

#include <QPoint>
#include <QRegion>

class QPainter;

namespace ui {

// Points are the drawing surface's pixels; a body and an arrow's ends stand on pixel centres.
struct BodyMarks {
  bool shown = false;
  QPoint body;        // the white body; both arrows start here
  QPoint inertiaEnd;  // the aqua arrow's end
  bool gravityShown = false;
  QPoint gravityEnd;  // the lime arrow's end
  bool mirrored = false;
  QPoint mirror;  // the yellow body of the second satellite
  bool operator==(const BodyMarks&) const = default;
};

// Every pixel that painting `marks` may touch: a box around the body with its arrows, and one
// around the mirrored body. Empty when nothing is shown.
QRegion BodyMarksRegion(const BodyMarks& marks);
// Paints the arrows, then the bodies over their starts, antialiased.
void PaintBodyMarks(QPainter& painter, const BodyMarks& marks);

}  // namespace ui
