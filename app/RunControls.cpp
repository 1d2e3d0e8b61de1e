// SPDX-License-Identifier: GPL-3.0-or-later
// The run controls, zoom, the input fields' key handler, the scene reset, and the window's
// entry into the run procedure. The handlers only set the unit-level flags and call the
// procedure that does the work.
#include <QPushButton>

#include "app/KVUGraphiques.h"
#include "app/StepTable.h"
#include "app/WindowRunHost.h"
#include "base/Colours.h"
#include "sim/Presets.h"
#include "sim/RunSimulation.h"
#include "sim/UnitState.h"
#include "sim/Zoom.h"
#include "ui/widgets/Announcer.h"
#include "ui/widgets/BarGauge.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/Services.h"
#include "ui/widgets/SpeedButton.h"

using namespace KVUGraphiques;

void TKVFGraphiques::sbStartClick(QObject*) {
  // Running is set first: the run procedure reads it at entry for the fan and the presets.
  Running = true;
  EnableRunButtons(true);
  if (Paused) {
    Paused = false;  // the run waiting further up the call stack carries on
    SetResultsQuiet(true);
    Voice->Say(QStringLiteral("Resumed"));
    return;
  }
  Voice->Say(QStringLiteral("Started"));
  RunSimulation();
}

void TKVFGraphiques::sbPauseClick(QObject*) {
  Paused = true;
  EnableRunButtons(false);
  SetResultsQuiet(false);  // the paused run's picture shows its last texts
  SayPause();
}

void TKVFGraphiques::sbStopClick(QObject*) {
  Running = false;
  Paused = false;
  EnableRunButtons(false);
}

void TKVFGraphiques::Button1Click(QObject*) {
  ZeroGravity = true;
  // While idle the flag does not outlive the next run's start.
  Voice->Say(Running ? QStringLiteral("Gravity off") : QStringLiteral("No run: gravity stays on"));
}

void TKVFGraphiques::sbZoomInClick(QObject*) {
  const double before = ZoomFactor;
  ResetScene();
  ChangeZoom(u'+');
  SayZoom(before);
}

void TKVFGraphiques::sbZoomOutClick(QObject*) {
  const double before = ZoomFactor;
  ResetScene();
  ChangeZoom(u'-');
  SayZoom(before);
}

void TKVFGraphiques::eSpeedKeyPress(QObject*, char16_t& Key) {
  RadioGroup1->SetItemIndex(sim::NoPreset);  // the fields no longer hold a preset
  if (Key != 13) return;
  // An enabled Start means that no run animates: Enter redraws from the typed values.
  if (sbStart->isEnabled()) {
    Running = false;
    RunSimulation();
    Key = 0;
  }
}

void TKVFGraphiques::eSpeedChange(QObject*) {}  // editing a field has no effect until it is read

void TKVFGraphiques::ChangeZoom(char16_t Direction) {
  if (!sbStart->isEnabled() || Paused) return;  // zooming only while idle
  const double before = ZoomFactor;
  ZoomFactor = sim::SteppedZoom(ZoomFactor, Direction);
  if (ZoomFactor == before) return;
  Running = false;
  RunSimulation();
}

void TKVFGraphiques::EnableRunButtons(bool Active) {
  sbStop->setEnabled(Active);
  sbPause->setEnabled(Active);
  sbStart->setEnabled(!Active);
}

void TKVFGraphiques::ResetScene() {
  // The drawing area's client alignment already gives it all that the window leaves free. Its
  // surface follows the area's size, so that a scene drawn after a resize fills it; it is
  // cleared over the whole client area's extent.
  Image1->FitSurface();
  ui::DrawingSurface& surface = Image1->Surface();
  surface.SetBrushColor(base::colours::Black);
  surface.FillRect(0, 0, width(), height());
  ui::RepaintNow(Image1);
  StepTable->SetRowCount(2);
  StepTable->ClearRow(1);
  eAltitudeText->SetColor(eMaxAltText->Color());
  eMaxAltText->Clear();
}

void TKVFGraphiques::SetResultsQuiet(bool quiet) {
  for (ui::FieldText* field : {eAltitudeText.get(), eMaxAltText.get(), eDureeText.get()})
    field->SetQuiet(quiet);
}

void TKVFGraphiques::RunSimulation() {
  const bool flight = Running;  // else a static redraw
  // A screen reader would speak the gauges' every change during a run, their last one at its
  // end included; the run's end is said once, in a sentence of its own. (A run nested in this
  // one leaves them quiet.)
  const bool gaugesQuiet = gInert->Quiet();
  if (flight) {
    for (ui::BarGauge* gauge : {gInert, gHGrav, gVGrav}) gauge->SetQuiet(true);
    SetResultsQuiet(true);
  }
  WindowRunHost host(*this);
  sim::RunSimulation(host);
  host.RemoveBody();
  SetResultsQuiet(false);
  // The run or the redraw has ended: all it did reaches the screen at once.
  ui::PresentHeld();
  host.GiveFocusBack();
  for (ui::BarGauge* gauge : {gInert, gHGrav, gVGrav}) gauge->SetQuiet(gaugesQuiet);
  if (flight) SayRunEnd();
}
