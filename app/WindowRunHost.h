// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the run procedure sees it: the input and result fields, the table, the drawing
// area and the run buttons of KVFGraphiques behind the hand-overs of the run (sim::RunHost).
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "sim/RunHost.h"

class TKVFGraphiques;

class WindowRunHost {
 public:
  explicit WindowRunHost(TKVFGraphiques& window);

  std::string_view SpeedText();
  std::string_view AltText();
  std::string_view GravityText();
  void SetSpeedText(std::string_view text);
  void SetAltText(std::string_view text);
  int PresetIndex();
  void SetPresetsEnabled(bool enabled);
  bool IsShiftDown();
  sim::AreaSize DrawingAreaSize();
  sim::AreaSize ClientSize();

  void SetAltitudeText(std::string_view text);
  void SetAltitudeColour(base::Colour colour);
  void SetMaxAltText(std::string_view text);
  std::string_view MaxAltText();
  void SetDuration(std::int32_t StepCount);
  // Code from outside the run runs only where events are handled: the pumps, the pause's wait
  // and the lost message's dialog, each counted.
  std::uint64_t ForeignCodeRuns() const { return eventsHandled_; }

  void InitGrid();
  void SetGridVisible(bool visible);
  void SelectLastGridRow();
  void WriteStepRow(const sim::RunState& s);
  void ShowLostMessage();

  void ResetScene();
  void DrawBackground(const sim::RunState& s, bool Running);
  void PlotPoint(sim::RunState& s);
  void UpdateVectorGauges(const sim::RunState& s, double VertSpeed);
  void DrawVectorLines(const sim::RunState& s);

  void EnableRunButtons(bool Active);
  void PumpEvents();
  void SleepMs(int milliseconds);
  double Pace();
  std::int64_t NowNs();
  void PumpEventsUntil(std::int64_t dueNs);
  void ShowStepAt(std::int64_t dueNs);

  // After the run: a control whose focus the run took by disabling or hiding it has it back,
  // unless the user has put the focus elsewhere meanwhile; a window left without focus gives it
  // to the first control of its focus order.
  void GiveFocusBack();
  // After the run: the flying object it showed over the drawing area is gone. A redraw that
  // showed none leaves alone the one of a run it is nested in.
  void RemoveBody();

 private:
  // Call before `control` is disabled or hidden; `Moved` after, to note where Qt put the focus.
  void NoteFocusLeaving(QWidget* control);
  void NoteFocusMoved();
  // The flying object of pass 1 over the drawing area, where the step left it.
  void PlaceBody(const sim::RunState& s, int presetIndex);

  TKVFGraphiques& w_;
  QPointer<QWidget> focusTaken_;
  QPointer<QWidget> focusMovedTo_;
  bool focusLeaving_ = false;
  bool placedBody_ = false;
  std::uint64_t eventsHandled_ = 0;
  // A pump waits for its step's time only while the run goes on unchanged: not paused, stopped
  // or put at another pace by a handler in it.
  double pumpPace_ = 0;
  std::function<bool()> keepWaiting_;
};
