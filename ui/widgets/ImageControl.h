// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing area: shows the image of its drawing surface, and the flying object over it during a
// run. The surface is made at the control's size the first time it is asked for and keeps that
// size afterwards. What is drawn on it reaches the screen with the next picture; on a screen of a
// scale other than 1 the surface's picture at the screen's resolution does.
#pragma once

#include <QWidget>

class QPainter;
#include <memory>

#include "ui/canvas/DrawingSurface.h"
#include "ui/widgets/BodyMarks.h"
#include "ui/widgets/Pictures.h"

namespace ui {

class ImageControl : public QWidget, private Paced {
  Q_OBJECT

 public:
  explicit ImageControl(QWidget* parent = nullptr);

  DrawingSurface& Surface();
  bool HasSurface() const { return surface_ != nullptr; }
  // Makes a new, black surface when the control's size has changed since the surface was
  // made, so that a scene drawn after the window was resized fills the whole drawing area.
  void FitSurface();
  // The flying object over the image from the next picture on, or none; the surface is not
  // touched. Called at every step of a run: marks equal to the current ones change nothing, and a
  // change repaints only where the old and the new marks lie.
  void SetBody(const BodyMarks& marks);
  const BodyMarks& Body() const { return body_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FollowSurface();
  void MakeSurface();
  // The screen pixels of `region` from `screen`, one to one.
  static void PaintScreenPicture(QPainter& painter, const ScreenPicture& screen,
                                 const QRegion& region);
  // Repaints the places drawn at since the last picture, and nothing more.
  void Present(Picture how) override;
  // `region` less what the opaque controls stacked above this one cover: drawing there cannot
  // be seen, and repainting it would repaint them (a whole cleared scene would repaint the
  // vector box with its gauges and legend). When a control that covered it moves away, Qt
  // repaints what it leaves bare from the surface. Qt's visibleRegion() would work out the whole
  // cover at every flush; this looks only at the controls the new drawing reaches.
  QRegion Uncovered(QRegion region) const;

  std::unique_ptr<DrawingSurface> surface_;
  BodyMarks body_;
  bool bodyChanged_ = false;  // since the last picture
  // Where the marks may stand on the screen: painted, or handed to Qt to paint.
  QRegion bodyArea_;
};

}  // namespace ui
