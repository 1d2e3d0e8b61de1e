// SPDX-License-Identifier: GPL-3.0-or-later
// The window behind the run procedure's hand-overs.
#include "app/WindowRunHost.h"

#include <QApplication>
#include <QPushButton>

#include <chrono>

#include "app/KVUGraphiques.h"
#include "app/StepTable.h"
#include "scene/Background.h"
#include "scene/Body.h"
#include "scene/Trajectory.h"
#include "scene/Vectors.h"
#include "sim/RunProcedure.h"
#include "sim/UnitState.h"
#include "ui/widgets/BarGauge.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/Services.h"
#include "ui/widgets/StringGrid.h"

namespace {

// An input written back by the run: once per pass, at once.
void SetFieldText(ui::Edit* field, std::string_view text) {
  const QString value = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  if (field->text() != value) field->setText(value);
}

}  // namespace

using SteadyTime = std::chrono::steady_clock::time_point;

WindowRunHost::WindowRunHost(TKVFGraphiques& window)
    : w_(window), keepWaiting_([this] {
        return KVUGraphiques::Running && !KVUGraphiques::Paused && w_.Pace() == pumpPace_;
      }) {}

// Characters beyond Latin-1 can never be part of a number, so the edit's stand-in for them keeps
// such text unreadable as one, as it should be.
std::string_view WindowRunHost::SpeedText() { return w_.eSpeed->Latin1Text(); }
std::string_view WindowRunHost::AltText() { return w_.eAlt->Latin1Text(); }
std::string_view WindowRunHost::GravityText() { return w_.eGravConst->Latin1Text(); }
void WindowRunHost::SetSpeedText(std::string_view text) { SetFieldText(w_.eSpeed, text); }
void WindowRunHost::SetAltText(std::string_view text) { SetFieldText(w_.eAlt, text); }
int WindowRunHost::PresetIndex() { return w_.RadioGroup1->ItemIndex(); }
void WindowRunHost::SetPresetsEnabled(bool enabled) {
  if (!enabled) NoteFocusLeaving(w_.RadioGroup1);
  w_.RadioGroup1->setEnabled(enabled);
  NoteFocusMoved();
}
bool WindowRunHost::IsShiftDown() { return w_.IsShiftDown(); }
sim::AreaSize WindowRunHost::DrawingAreaSize() { return {w_.Image1->width(), w_.Image1->height()}; }
sim::AreaSize WindowRunHost::ClientSize() { return {w_.width(), w_.height()}; }

// The result fields are written and read back through their texts, which the fields take with
// the next picture.
void WindowRunHost::SetAltitudeText(std::string_view text) { w_.eAltitudeText->SetText(text); }
void WindowRunHost::SetAltitudeColour(base::Colour colour) { w_.eAltitudeText->SetColor(colour); }
void WindowRunHost::SetMaxAltText(std::string_view text) { w_.eMaxAltText->SetText(text); }
std::string_view WindowRunHost::MaxAltText() { return w_.eMaxAltText->Text(); }
// The time of day that many seconds after midnight, in the user's locale when it is shown.
void WindowRunHost::SetDuration(std::int32_t StepCount) { w_.eDureeText->SetDuration(StepCount); }

void WindowRunHost::InitGrid() { w_.InitGrid(); }
void WindowRunHost::SetGridVisible(bool visible) {
  if (!visible) NoteFocusLeaving(w_.StringGrid1);
  w_.StringGrid1->setVisible(visible);
  NoteFocusMoved();
}
void WindowRunHost::SelectLastGridRow() { w_.StringGrid1->SetRow(w_.StringGrid1->RowCount() - 1); }
void WindowRunHost::WriteStepRow(const sim::RunState& s) {
  w_.StepTable->SetRowCount(s.StepCount + 2);
  w_.StepTable->SetStepRow(s.StepCount + 1,
                           {s.StepCount, false, s.hKm, s.gR, s.fV, s.xSat, s.ySat});
}
void WindowRunHost::ShowLostMessage() {
  ++eventsHandled_;
  ui::ShowMessage(&w_, QApplication::applicationDisplayName(),
                  QStringLiteral("Newtonian model :\rThe Flying Object is lost in deep space."));
}

void WindowRunHost::ResetScene() { w_.ResetScene(); }
void WindowRunHost::DrawBackground(const sim::RunState& s, bool Running) {
  scene::DrawBackground(w_.Image1->Surface(), s.CentreX, s.CentreY, s.OrbitRadiusPx,
                        s.EarthRadiusPx, Running, PresetIndex());
}
void WindowRunHost::PlotPoint(sim::RunState& s) {
  const int presetIndex = PresetIndex();
  scene::PlotPoint(w_.Image1->Surface(), s.CentreX, s.CentreY, s.PassIndex, s.xSat, s.ySat,
                   presetIndex, s.LastPlotX, s.LastPlotY);
  if (s.PassIndex == 1) PlaceBody(s, presetIndex);
}
void WindowRunHost::UpdateVectorGauges(const sim::RunState& s, double VertSpeed) {
  const scene::GaugeValues g = scene::VectorGaugeValues(VertSpeed, s.fV, s.sine, s.cosine);
  w_.gInert->SetProgress(g.Inert);
  w_.gVGrav->SetProgress(g.VGrav);
  w_.gHGrav->SetProgress(g.HGrav);
}
void WindowRunHost::DrawVectorLines(const sim::RunState& s) {
  scene::DrawVectorLines(w_.Image1->Surface(), s.xSat, s.ySat, w_.gHGrav->Progress(),
                         w_.gVGrav->Progress(), w_.gInert->Progress());
}

void WindowRunHost::PlaceBody(const sim::RunState& s, int presetIndex) {
  const scene::BodyPoints p =
      scene::BodyPointsAt(s.CentreX, s.CentreY, s.xSat, s.ySat, presetIndex, w_.gHGrav->Progress(),
                          w_.gVGrav->Progress(), w_.gInert->Progress());
  ui::BodyMarks marks;
  marks.shown = true;
  marks.body = {p.body.x, p.body.y};
  marks.inertiaEnd = {p.inertiaEnd.x, p.inertiaEnd.y};
  marks.gravityShown = !KVUGraphiques::ZeroGravity;  // gravity is off
  marks.gravityEnd = {p.gravityEnd.x, p.gravityEnd.y};
  marks.mirrored = p.mirrored;
  marks.mirror = {p.mirror.x, p.mirror.y};
  w_.Image1->SetBody(marks);
  placedBody_ = true;
}

void WindowRunHost::RemoveBody() {
  if (placedBody_) w_.Image1->SetBody({});
  placedBody_ = false;
}

void WindowRunHost::EnableRunButtons(bool Active) { w_.EnableRunButtons(Active); }
void WindowRunHost::PumpEvents() {
  ++eventsHandled_;
  ui::PumpEvents();
}
void WindowRunHost::SleepMs(int milliseconds) {
  ++eventsHandled_;
  // The pause's wait between its pumps. What is held is shown first, as before a sleep; then the
  // window answers events as they come, a screen reader's questions among them, where a sleep
  // would leave each waiting up to a tenth of a second. A handler that ends the pause, or asks
  // for a step, ends the wait.
  ui::PresentHeld(ui::Picture::Now);
  ui::WaitForEventsUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds),
                         [] { return KVUGraphiques::Paused && !KVUGraphiques::StepOnce; });
}
double WindowRunHost::Pace() { return w_.Pace(); }
std::int64_t WindowRunHost::NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
void WindowRunHost::PumpEventsUntil(std::int64_t dueNs) {
  ++eventsHandled_;
  pumpPace_ = w_.Pace();
  ui::PumpEventsUntil(SteadyTime(std::chrono::nanoseconds(dueNs)), keepWaiting_);
}
void WindowRunHost::ShowStepAt(std::int64_t dueNs) {
  ui::ShowHeldAt(SteadyTime(std::chrono::nanoseconds(dueNs)));
}

void WindowRunHost::NoteFocusLeaving(QWidget* control) {
  QWidget* focus = w_.focusWidget();
  if (focus == nullptr || (focus != control && !control->isAncestorOf(focus))) return;
  focusTaken_ = focus;
  focusLeaving_ = true;
}

void WindowRunHost::NoteFocusMoved() {
  if (!focusLeaving_) return;
  focusLeaving_ = false;
  focusMovedTo_ = w_.focusWidget();
}

void WindowRunHost::GiveFocusBack() {
  QWidget* focus = w_.focusWidget();
  if (focusTaken_ != nullptr && focus == focusMovedTo_ && focusTaken_->isEnabled() &&
      focusTaken_->isVisible()) {
    focusTaken_->setFocus(Qt::OtherFocusReason);
  } else if (focus == nullptr) {
    w_.Button1->setFocus(Qt::OtherFocusReason);
  }
}

template sim::RunInputs sim::RunSimulation(WindowRunHost& host);
