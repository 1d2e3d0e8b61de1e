// SPDX-License-Identifier: GPL-3.0-or-later
// What the run procedure needs of the window: the texts and sizes it reads, the fields it
// writes, and the hand-overs to drawing, telemetry and the run buttons at fixed points of the
// run. The run is made for each host (sim/RunProcedure.h): the window's, and the one without a
// window that the headless flight tool, the tests and the benchmarks fly through. The flight
// itself depends on none of the hand-overs.
#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

#include "base/Colours.h"
#include "sim/RunState.h"

namespace sim {

struct AreaSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

template <class Host>
concept RunHost = requires(Host& host, const Host& counted, std::string_view text,
                           const RunState& s, RunState& plotted, bool flag, base::Colour colour,
                           std::int32_t steps, double vertSpeed, int milliseconds,
                           std::int64_t dueNs) {
  // The inputs. The views stay valid until the host's text changes.
  { host.SpeedText() } -> std::same_as<std::string_view>;    // eSpeed, km/h
  { host.AltText() } -> std::same_as<std::string_view>;      // eAlt, km
  { host.GravityText() } -> std::same_as<std::string_view>;  // eGravConst, m/s^2
  host.SetSpeedText(text);
  host.SetAltText(text);
  // -1 none, 0 IS Station, 1 GPS satellite, 2 GEO-S satellite.
  { host.PresetIndex() } -> std::same_as<int>;
  host.SetPresetsEnabled(flag);
  { host.IsShiftDown() } -> std::same_as<bool>;
  // After ResetScene has sized the drawing area; and the window's client area, the bound of a
  // flight in zero gravity.
  { host.DrawingAreaSize() } -> std::same_as<AreaSize>;
  { host.ClientSize() } -> std::same_as<AreaSize>;

  // The result fields: the current altitude or outcome, its colour code, the maximum (which
  // exists only as this text, and is read back) and the duration.
  host.SetAltitudeText(text);
  host.SetAltitudeColour(colour);
  host.SetMaxAltText(text);
  { host.MaxAltText() } -> std::same_as<std::string_view>;
  host.SetDuration(steps);

  // The run reads its fields back, and would at every step. The count of the code from outside
  // the run that the host has run inside it (event handlers, callbacks) spares that: the host
  // promises that its fields hold exactly the text last given to them for as long as the count
  // stays, so the run reads a field again only after the count has moved, and knows what the
  // field it has just written reads as.
  { counted.ForeignCodeRuns() } -> std::same_as<std::uint64_t>;

  // The table: hidden while a pass animates, shown with its last row current at the end.
  host.InitGrid();
  host.SetGridVisible(flag);
  host.SelectLastGridRow();
  // The row of step s.StepCount: the row count becomes StepCount + 2 and the row holds the time,
  // hKm, gR and fV (the position after the step is there for the headless tool).
  host.WriteStepRow(s);
  host.ShowLostMessage();  // modal: returns when the user has closed it

  // The drawing.
  host.ResetScene();
  host.DrawBackground(s, flag);  // the trajectory legend only while Running
  host.PlotPoint(plotted);       // updates LastPlotX / LastPlotY
  host.UpdateVectorGauges(s, vertSpeed);
  host.DrawVectorLines(s);

  // The run buttons and the event services.
  host.EnableRunButtons(flag);
  host.PumpEvents();
  host.SleepMs(milliseconds);

  // The pace of pass 1, in simulated seconds per real second (0: as fast as possible), read at
  // every step of it, so that a change takes effect at once; and the steady clock it keeps to,
  // in nanoseconds.
  { host.Pace() } -> std::same_as<double>;
  { host.NowNs() } -> std::same_as<std::int64_t>;
  // A pump that, while the run is ahead of its pace, first waits for events until `dueNs` (or
  // until a handler has paused, stopped or re-paced the run), then pumps as PumpEvents does.
  host.PumpEventsUntil(dueNs);
  // Between pumps, at the slow paces: blocks until `dueNs` without handling events, then shows
  // what the step changed at once.
  host.ShowStepAt(dueNs);
};

}  // namespace sim
