// SPDX-License-Identifier: GPL-3.0-or-later
// The pace of pictures: a run changes the window thousands of times a second and a display shows
// some sixty pictures, so the controls a run changes hold their new state, and the event services
// hand it to Qt once per refresh of the display, and at once whenever the run waits or ends.
#pragma once

class QEvent;

namespace ui {

// How a held change is handed to Qt: painted when Qt next handles events, or painted now.
enum class Picture { Later, Now };

// A control whose changes wait for the next picture.
class Paced {
 public:
  Paced() = default;
  Paced(const Paced&) = delete;
  Paced& operator=(const Paced&) = delete;

 protected:
  ~Paced();
  // Notes that the control has a change for the next picture. When no pump follows, the event
  // loop makes that picture.
  void Hold();
  // Hands what is held to Qt (update(), setText(), repaint() for Picture::Now).
  virtual void Present(Picture how) = 0;

 private:
  friend void PresentHeld(Picture how);
  bool held_ = false;
};

// Makes a picture: every held change is handed to Qt.
void PresentHeld(Picture how = Picture::Later);
// Whether the refresh slot of the last picture has passed (60 Hz where the screen does not tell
// its rate): at most one picture a refresh of the display.
bool PictureDue();

// For the event pump: while it holds, the event loop makes no picture of its own.
class HoldingPictures {
 public:
  HoldingPictures();
  ~HoldingPictures();
  HoldingPictures(const HoldingPictures&) = delete;
  HoldingPictures& operator=(const HoldingPictures&) = delete;
};

}  // namespace ui
