// SPDX-License-Identifier: GPL-3.0-or-later
// A run host without a window: the fields are plain texts, the drawing and the event services do
// nothing, and the table rows go to an optional callback. The headless flight tool, the tests
// and the benchmarks fly the window's run procedure through it.
#pragma once

#include <functional>
#include <string>

#include "base/DesignSize.h"
#include "sim/Presets.h"
#include "sim/RunHost.h"
#include "sim/RunSimulation.h"
#include "sim/ShortText.h"

namespace tools {

// The run made for it calls its hand-overs directly and drops those that do nothing; what a test
// wants to see of the drawing hand-overs comes through the On... callbacks, which cost a test of
// an empty callback otherwise.
class HeadlessHost {
 public:
  // The layout's drawing area; the window's client area adds the side panel and the top band.
  HeadlessHost(std::string altText, std::string speedText,
               sim::AreaSize area = {base::DesignAreaWidth, base::DesignAreaHeight});

  std::string Speed, Alt, Gravity = "9,81", Altitude, MaxAlt;
  int Preset = sim::NoPreset;
  bool PresetsEnabled = true;
  bool ShiftDown = false;
  bool GridVisible = true;
  bool RunButtonsActive = false;
  sim::AreaSize Area, Client;
  base::Colour AltitudeColour = 0xFFFFFF;
  std::int32_t DataRows = 0;  // rows holding a step (the empty row after InitGrid does not count)
  std::int32_t DurationSteps = 0;
  int LostMessages = 0;
  long Pumps = 0;
  // The pace the run reads (as fast as possible unless a test sets one) and a clock that only
  // the waits move: a paced run here takes no real time, and its waits can be followed.
  double PaceSetting = 0;
  std::int64_t ClockNs = 0;
  std::function<void(const sim::RunState&)> OnRow;  // each table row, with the position
  std::function<void()> OnPump;                     // each event pump
  // Each wait for a step's time: until when, and whether events are pumped during it.
  std::function<void(std::int64_t dueNs, bool pumping)> OnWait;
  // The drawing hand-overs, for tests that follow them.
  std::function<void(const sim::RunState&)> OnPlot, OnGauges, OnLines;

  // The callbacks above are the only code from outside that runs inside a run, and so the only
  // way anything but the run's own hand-overs can change the fields while it runs. Counted, so
  // that the run reads its fields back only after one of them has run.
  std::uint64_t ForeignCodeRuns() const { return foreignCodeRuns_; }

  std::string_view SpeedText() { return Speed; }
  std::string_view AltText() { return Alt; }
  std::string_view GravityText() { return Gravity; }
  void SetSpeedText(std::string_view text) { Speed = text; }
  void SetAltText(std::string_view text) { Alt = text; }
  int PresetIndex() { return Preset; }
  void SetPresetsEnabled(bool enabled) { PresetsEnabled = enabled; }
  bool IsShiftDown() { return ShiftDown; }
  sim::AreaSize DrawingAreaSize() { return Area; }
  sim::AreaSize ClientSize() { return Client; }

  void SetAltitudeText(std::string_view text) { Write(Altitude, text); }
  void SetAltitudeColour(base::Colour colour) { AltitudeColour = colour; }
  void SetMaxAltText(std::string_view text) { Write(MaxAlt, text); }
  std::string_view MaxAltText() { return MaxAlt; }
  void SetDuration(std::int32_t StepCount) { DurationSteps = StepCount; }

  void InitGrid() { DataRows = 0; }
  void SetGridVisible(bool visible) { GridVisible = visible; }
  void SelectLastGridRow() {}
  void WriteStepRow(const sim::RunState& s) {
    DataRows = s.StepCount + 1;
    Call(OnRow, s);
  }
  void ShowLostMessage() { ++LostMessages; }

  void ResetScene() {
    DataRows = 0;
    MaxAlt.clear();
    AltitudeColour = 0xFFFFFF;
  }
  void DrawBackground(const sim::RunState&, bool) {}
  void PlotPoint(sim::RunState& s) { Call(OnPlot, s); }
  void UpdateVectorGauges(const sim::RunState& s, double) { Call(OnGauges, s); }
  void DrawVectorLines(const sim::RunState& s) { Call(OnLines, s); }

  void EnableRunButtons(bool Active) { RunButtonsActive = Active; }
  void PumpEvents() {
    ++Pumps;
    Call(OnPump);
  }
  void SleepMs(int) {}
  double Pace() { return PaceSetting; }
  std::int64_t NowNs() { return ClockNs; }
  void PumpEventsUntil(std::int64_t dueNs) {
    WaitUntil(dueNs, true);
    PumpEvents();
  }
  void ShowStepAt(std::int64_t dueNs) { WaitUntil(dueNs, false); }

 private:
  template <class Callback, class... Arguments>
  void Call(const Callback& callback, const Arguments&... arguments) {
    if (!callback) return;
    ++foreignCodeRuns_;
    callback(arguments...);
  }

  void WaitUntil(std::int64_t dueNs, bool pumping) {
    Call(OnWait, dueNs, pumping);
    if (dueNs > ClockNs) ClockNs = dueNs;
  }

  // The result fields are written at every step, mostly with a text as long as the one before:
  // it is copied over that one in place. (Not through assign: inlined into the run with a
  // constant text, GCC 12 at -O3 takes its copy for an overlapping one of exabytes.)
  static void Write(std::string& field, std::string_view text) {
    field.resize(text.size());
    sim::CopyText(field.data(), text);
  }

  std::uint64_t foreignCodeRuns_ = 0;
};

}  // namespace tools
