// SPDX-License-Identifier: GPL-3.0-or-later
// A bar gauge with the range 0 to 100: no text, a thin border, a white background; a vertical
// bar fills from the bottom, a horizontal one from the left. A new value is the gauge's at once
// and reaches the screen, and assistive technology, with the next picture.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include "ui/widgets/Colour.h"
#include "ui/widgets/Pictures.h"

namespace ui {

class BarGauge : public QWidget, private Paced {
  Q_OBJECT

 public:
  explicit BarGauge(Qt::Orientation orientation, QWidget* parent = nullptr);

  static constexpr int MinValue = 0;
  static constexpr int MaxValue = 100;

  // A value outside the range is clamped into it, and the clamped value is kept.
  void SetProgress(int value);
  int Progress() const { return progress_; }

  void SetFillColor(Colour colour);
  Colour FillColor() const { return fill_; }
  Qt::Orientation Orientation() const { return orientation_; }
  // Quiet, the gauge tells assistive technology nothing of new values (while a run animates, a
  // screen reader would speak each); otherwise at most once a second.
  void SetQuiet(bool quiet) { quiet_ = quiet; }
  bool Quiet() const { return quiet_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Present(Picture how) override;

  Qt::Orientation orientation_;
  int progress_ = 0;
  int shown_ = 0;  // the value of the last picture
  Colour fill_ = 0x000000;
  bool quiet_ = false;
  QElapsedTimer sinceTold_;  // since assistive technology last heard of a new value
};

}  // namespace ui
