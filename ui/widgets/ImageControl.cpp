// SPDX-License-Identifier: GPL-3.0-or-later
// The image control: its surface, the pictures of what is drawn on it and of the flying object,
// and its painting.
#include "ui/widgets/ImageControl.h"

#include <QPaintEvent>
#include <QPainter>

namespace ui {

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {}

DrawingSurface& ImageControl::Surface() {
  if (!surface_) MakeSurface();
  return *surface_;
}

void ImageControl::FitSurface() {
  if (surface_ && QSize(surface_->Width(), surface_->Height()) == size()) return;
  MakeSurface();
  update();
}

void ImageControl::SetBody(const BodyMarks& marks) {
  if (marks.shown == body_.shown && (!marks.shown || marks == body_)) return;
  body_ = marks;
  bodyChanged_ = true;
  Hold();
}

void ImageControl::MakeSurface() {
  surface_ = std::make_unique<DrawingSurface>(width(), height(), devicePixelRatioF());
  surface_->SetOnDrawn([this] { Hold(); });
  FollowSurface();
}

void ImageControl::FollowSurface() {
  // While the image covers the control, nothing behind it needs painting first.
  const bool covered = surface_ && surface_->Width() >= width() && surface_->Height() >= height();
  setAttribute(Qt::WA_OpaquePaintEvent, covered);
}

void ImageControl::resizeEvent(QResizeEvent* event) {
  FollowSurface();
  QWidget::resizeEvent(event);
}

void ImageControl::Present(Picture how) {
  QRegion dirty = surface_ ? surface_->TakeDirtyRegion() : QRegion();
  if (bodyChanged_) {
    // Many steps may have moved the body since the last picture: only where it was shown and
    // where it is now need painting.
    bodyChanged_ = false;
    const QRegion marks = BodyMarksRegion(body_);
    dirty += bodyArea_;
    dirty += marks;
    bodyArea_ = marks;
  }
  dirty = Uncovered(dirty);
  if (dirty.isEmpty()) return;
  if (how == Picture::Now) {
    repaint(dirty);
  } else {
    update(dirty);
  }
}

QRegion ImageControl::Uncovered(QRegion region) const {
  const QWidget* parent = parentWidget();
  if (parent == nullptr || region.isEmpty()) return region;
  const QObjectList& siblings = parent->children();
  // Children are kept in stacking order: the ones after this control lie above it.
  for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size(); ++i) {
    if (!siblings[i]->isWidgetType()) continue;
    const auto* above = static_cast<const QWidget*>(siblings[i]);
    if (above->isWindow() || !above->isVisible() || !above->testAttribute(Qt::WA_OpaquePaintEvent))
      continue;
    const QRect covered = above->geometry().translated(-pos());
    if (!region.boundingRect().intersects(covered) || !above->mask().isEmpty()) continue;
    region -= covered;
    if (region.isEmpty()) break;
  }
  return region;
}

void ImageControl::paintEvent(QPaintEvent* event) {
  if (!surface_ && !body_.shown) return;
  QPainter painter(this);
  if (surface_) {
    // The window may have moved to a screen of another scale since the surface was drawn on.
    const double scale = devicePixelRatioF();
    if (surface_->Scale() != scale) surface_->SetScale(scale);
    if (const ScreenPicture* screen = surface_->Screen()) {
      PaintScreenPicture(painter, *screen, event->region());
    } else {
      const QImage& image = surface_->Image();
      for (const QRect& rect : event->region()) {
        const QRect area = rect & image.rect();
        if (!area.isEmpty()) painter.drawImage(area.topLeft(), image, area);
      }
    }
  }
  if (!body_.shown) return;
  const QRegion marks = BodyMarksRegion(body_);
  if (!event->region().intersects(marks)) return;
  PaintBodyMarks(painter, body_);
  // The body may have moved since the last picture handed its place to Qt.
  if (marks != bodyArea_) bodyArea_ += marks;
}

void ImageControl::PaintScreenPicture(QPainter& painter, const ScreenPicture& screen,
                                      const QRegion& region) {
  const QImage& image = screen.Image();
  const double scale = screen.Scale();
  for (const QRect& rect : region) {
    // Whole screen pixels, one image pixel on each: a pixel more around than Qt repaints, which
    // its clip cuts away, so that no screen pixel the region touches is left out.
    const QRect pixels = (QRectF(rect.topLeft() * scale, rect.size() * scale)
                              .toAlignedRect()
                              .adjusted(-1, -1, 1, 1) |
                          screen.ScreenRect(rect)) &
                         image.rect();
    if (pixels.isEmpty()) continue;
    const QRectF target(pixels.x() / scale, pixels.y() / scale, pixels.width() / scale,
                        pixels.height() / scale);
    painter.drawImage(target, image, QRectF(pixels));
  }
}

}  // namespace ui
