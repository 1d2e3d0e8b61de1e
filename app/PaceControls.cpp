// SPDX-License-Identifier: GPL-3.0-or-later
// The pace of runs as the window offers it: a box in the free space of the parameters where the
// window is wide enough, the drawing area's menu with the same choices and the step of a paused
// run, and the keys. Choosing only sets the pace, which the run reads at every step.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>

#include "app/KVUGraphiques.h"
#include "app/PaceSetting.h"
#include "base/Colours.h"
#include "sim/RunPace.h"
#include "sim/UnitState.h"
#include "ui/widgets/Align.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/RadioGroup.h"

namespace {

QString Label(const sim::PaceChoice& choice) {
  return QString::fromLatin1(choice.Label.data(), static_cast<qsizetype>(choice.Label.size()));
}

constexpr int PaceBoxWidth = 150;

}  // namespace

void TKVFGraphiques::BuildPaceControls() {
  // Not aligned: it takes the gap between the ready orbits and "G" only where there is room for
  // it, and moves none of them.
  gbPace = new ui::GroupBox(GroupBox9);
  gbPace->setObjectName(QStringLiteral("gbPace"));
  gbPace->SetCaption(QStringLiteral("Pace"));
  gbPace->SetColor(base::colours::PaleGreen);
  cbPace = new QComboBox(gbPace);
  cbPace->setObjectName(QStringLiteral("cbPace"));
  for (const sim::PaceChoice& choice : sim::PaceChoices) cbPace->addItem(Label(choice));
  ui::SetClientGeometry(cbPace, QRect(2, 18, PaceBoxWidth - 4, 26));
  ui::SetAlign(cbPace, ui::Align::Client);
  connect(cbPace, &QComboBox::activated, this, [this] { cbPaceChange(cbPace); });
  // A combo box reads as its choice; assistive technology takes its name from a label that
  // names it as its buddy. The group box paints the caption, so the label is never shown.
  auto* label = new QLabel(gbPace->Caption(), gbPace);
  label->setBuddy(cbPace);
  label->hide();
  GroupBox5->installEventFilter(this);

  pmImage1 = new QMenu(Image1);
  pmImage1->setObjectName(QStringLiteral("pmImage1"));
  pmImage1->addSection(QStringLiteral("Pace"));
  pmPace = new QActionGroup(pmImage1);
  for (const sim::PaceChoice& choice : sim::PaceChoices) {
    QAction* item = pmImage1->addAction(Label(choice));
    item->setCheckable(true);
    pmPace->addAction(item);
  }
  connect(pmPace, &QActionGroup::triggered, this, [this](QAction* item) { pmPaceClick(item); });
  pmImage1->addSeparator();
  miStep = pmImage1->addAction(QStringLiteral("One step"));
  connect(miStep, &QAction::triggered, this, [this] { miStepClick(miStep); });
  Image1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Image1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    miStep->setEnabled(KVUGraphiques::Paused);
    pmImage1->popup(Image1->mapToGlobal(at));
  });
  ChoosePace(sim::DefaultPaceIndex, false);
}

void TKVFGraphiques::PlacePaceBox() {
  const QRect presets = ui::ClientGeometry(RadioGroup1);
  const QRect gravity = ui::ClientGeometry(GroupBox5);
  const QRect place(presets.right() + 1 + 2 * ui::AlignMargin, presets.top(), PaceBoxWidth,
                    presets.height());
  const bool room = place.right() + 1 + 2 * ui::AlignMargin <= gravity.left();
  if (room) ui::SetClientGeometry(gbPace, place);
  gbPace->setVisible(room);
}

bool TKVFGraphiques::eventFilter(QObject* watched, QEvent* event) {
  // "G" is aligned to the right: it moves whenever the width of the parameters changes.
  if (watched == GroupBox5 && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
    PlacePaceBox();
  return ui::Container::eventFilter(watched, event);
}

void TKVFGraphiques::ChoosePace(std::size_t index, bool remember) {
  if (index >= sim::PaceChoices.size()) return;
  pace_ = sim::PaceChoices[index].SimSecondsPerSecond;
  cbPace->setCurrentIndex(static_cast<int>(index));
  pmPace->actions().at(static_cast<qsizetype>(index))->setChecked(true);
  if (remember) settings::RememberPace(pace_);
}

void TKVFGraphiques::cbPaceChange(QObject*) {
  ChoosePace(static_cast<std::size_t>(cbPace->currentIndex()), true);
}

void TKVFGraphiques::pmPaceClick(QObject* Sender) {
  const auto index = pmPace->actions().indexOf(static_cast<QAction*>(Sender));
  if (index >= 0) ChoosePace(static_cast<std::size_t>(index), true);
}

void TKVFGraphiques::PaceSlower() {
  const std::size_t index = *sim::PaceChoiceIndex(pace_);
  if (index > 0) ChoosePace(index - 1, true);
}

void TKVFGraphiques::PaceFaster() {
  const std::size_t index = *sim::PaceChoiceIndex(pace_);
  if (index + 1 < sim::PaceChoices.size()) ChoosePace(index + 1, true);
}

void TKVFGraphiques::miStepClick(QObject*) {
  // Only a paused run steps; it carries on as Start would make it, for one step.
  if (!KVUGraphiques::Paused) return;
  KVUGraphiques::Running = true;
  KVUGraphiques::StepOnce = true;
}
