// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's drawing area as the X server shows it, compared pixel for pixel with an
// image, where no other control lies above the area (gbVectors, the enlarged explanation).
#pragma once

#include <QImage>
#include <QRegion>
#include <QString>

class QWidget;
class ScreenPixels;
class TKVFGraphiques;

struct Difference {
  int count = -1;  // -1: the screen could not be read
  QString first;
  QString Said() const { return QString::number(count) + " pixels differ, " + first; }
};

// The screen against `expected`, now.
Difference DrawingAreaAgainst(ScreenPixels& screen, const TKVFGraphiques& window,
                              const QImage& expected);
// The same after letting the event loop run until the two agree, for two seconds of a quiet
// machine at the most.
Difference AwaitDrawingArea(ScreenPixels& screen, const TKVFGraphiques& window,
                            const QImage& expected);

// The screen no older than `then`: where the drawing area was the same then and `now`, the
// screen shows it as it is now. `besides`, in the area's pixels, is not compared: where the
// flying object may have stood on the screen since then.
Difference DrawingAreaNoOlderThan(ScreenPixels& screen, const TKVFGraphiques& window,
                                  const QImage& then, const QImage& now,
                                  const QRegion& besides = {});

// What the drawing area paints: the surface, with the flying object over it while a run shows
// one.
QImage DrawingAreaPicture(const TKVFGraphiques& window);

// A control of the window, all of it, on the screen against `expected`, now.
Difference ControlAgainst(ScreenPixels& screen, const QWidget& control, const QImage& expected);
// The control on the screen against its own paint, after letting the event loop run until the
// two agree, as above.
Difference AwaitOwnPaint(ScreenPixels& screen, QWidget& control);
