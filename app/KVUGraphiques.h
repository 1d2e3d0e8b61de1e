// SPDX-License-Identifier: GPL-3.0-or-later
// The main window KVFGraphiques: every control of the layout as a public member, and the
// handlers bound to their events. The unit-level run flags live in sim/UnitState.h; the hover
// guard of the explanation panel lives here, beside the window.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "sim/RunPace.h"
#include "ui/widgets/Container.h"

class QAction;
class QActionGroup;
class QCloseEvent;
class QComboBox;
class QMenu;
class QPushButton;
class StepTableModel;

namespace ui {
class Announcer;
class BarGauge;
class Edit;
class GroupBox;
class ImageControl;
class Memo;
class FieldText;
class Panel;
class RadioGroup;
class SpeedButton;
class StringGrid;
}  // namespace ui

namespace KVUGraphiques {

// True only while a hover handler of mmExplications is at work.
extern bool MemoBusy;

// The instance key: the window's caption, the application title and what the single-instance
// look-up searches for.
inline const QString InstanceKey = QStringLiteral("Satellite orbit simulation");

}  // namespace KVUGraphiques

class TKVFGraphiques : public ui::Container {
  Q_OBJECT

 public:
  // Builds the control tree at the design client size (base/DesignSize.h). FormCreate is not run
  // here: the program calls it right after construction.
  explicit TKVFGraphiques(QWidget* parent = nullptr);
  ~TKVFGraphiques() override;

  // What FormCreate does besides the layout work. Tests turn off the single-instance look-up
  // and shorten the start-up flash (FlashStartGroup with this count).
  // The pace of runs for this start, instead of the one remembered from the last (--pace).
  struct StartOptions {
    bool CheckSingleInstance = true;
    int FlashCount = 10;
    std::optional<double> Pace;
  };
  StartOptions Start;

  // The close action the toolkit proposes: caNone keeps the window open, the others close it.
  enum class TCloseAction { caNone, caHide, caFree, caMinimize };

  void FormCreate(QObject* Sender);
  void FormClose(QObject* Sender, TCloseAction& Action);

  void sbStartClick(QObject* Sender);
  void sbPauseClick(QObject* Sender);
  void sbStopClick(QObject* Sender);
  void Button1Click(QObject* Sender);
  void sbZoomInClick(QObject* Sender);
  void sbZoomOutClick(QObject* Sender);
  void eSpeedKeyPress(QObject* Sender, char16_t& Key);
  void eSpeedChange(QObject* Sender);
  void RadioGroup1Click(QObject* Sender);
  void mmExplicationsMouseEnter(QObject* Sender);
  void mmExplicationsMouseLeave(QObject* Sender);
  // The pace of runs: the pace box, the drawing area's menu and the two keys choose it.
  void cbPaceChange(QObject* Sender);
  void pmPaceClick(QObject* Sender);
  void PaceSlower();
  void PaceFaster();
  // One more step of a paused run (its key, the drawing area's menu).
  void miStepClick(QObject* Sender);
  // The table's rows as CSV in a file the user picks (the table's menu, Ctrl+S).
  void miSaveTableClick(QObject* Sender);

  void InitGrid();
  void FlashStartGroup(int Count);
  void EnableRunButtons(bool Active);
  void ResetScene();
  void ChangeZoom(char16_t Direction);
  void RunSimulation();
  bool IsShiftDown();

  // Sentences for a screen reader, which leave the focus and the screen as they are: the results
  // (on their key, and as a run ends), a pause, a zoom step and a preset's values.
  QString ResultsSentence() const;
  void SayResults();
  void SayRunEnd();
  void SayPause();
  void SayZoom(double before);
  void SayPreset();
  // While a run animates, the result fields take new texts less often where a screen reader
  // listens (ui::FieldText::SetQuiet).
  void SetResultsQuiet(bool quiet);

  // Step 2 of FormCreate: the drawing area fills what the two panels leave free.
  void AlignDrawingArea();

  // Simulated seconds per real second, 0 for as fast as possible (sim/RunPace.h).
  double Pace() const { return pace_; }
  // Makes the choice at `index` of sim::PaceChoices the pace, shown in the box and the menu;
  // a choice of the user's is remembered for the next start.
  void ChoosePace(std::size_t index, bool remember);

  // Writes every row of the table, in the flight tool's CSV, to `path`: all of it or, on a
  // failure or a cancel, nothing. Returns why it failed, or nothing.
  QString SaveTable(const QString& path);
  // The file name the save proposes: the ready orbit's while the fields hold its values, else
  // the typed altitude and speed.
  QString ProposedTableName() const;
  // When set, asked for the file instead of the file dialog (given the proposed path; an empty
  // answer cancels).
  std::function<QString(const QString& proposed)> AskSavePath;

  ui::ImageControl* Image1 = nullptr;
  ui::Panel* Panel1 = nullptr;
  ui::GroupBox* GroupBox1 = nullptr;
  ui::GroupBox* GroupBox9 = nullptr;
  ui::GroupBox* GroupBox3 = nullptr;
  ui::Edit* eAlt = nullptr;
  ui::GroupBox* GroupBox2 = nullptr;
  ui::Edit* eSpeed = nullptr;
  ui::RadioGroup* RadioGroup1 = nullptr;
  ui::GroupBox* GroupBox5 = nullptr;
  ui::Edit* eGravConst = nullptr;
  ui::GroupBox* GroupBox8 = nullptr;
  ui::GroupBox* GroupBox10 = nullptr;
  ui::SpeedButton* sbZoomIn = nullptr;
  ui::SpeedButton* sbZoomOut = nullptr;
  ui::GroupBox* gbStart = nullptr;
  ui::SpeedButton* sbStart = nullptr;
  ui::SpeedButton* sbPause = nullptr;
  ui::SpeedButton* sbStop = nullptr;
  QPushButton* Button1 = nullptr;
  ui::GroupBox* GroupBox7 = nullptr;
  ui::Edit* eAltitude = nullptr;
  ui::GroupBox* GroupBox6 = nullptr;
  ui::Edit* eMaxAlt = nullptr;
  ui::GroupBox* GroupBox4 = nullptr;
  ui::Edit* eDuree = nullptr;
  ui::Panel* Panel2 = nullptr;
  ui::Memo* mmExplications = nullptr;
  ui::StringGrid* StringGrid1 = nullptr;
  StepTableModel* StepTable = nullptr;  // the rows StringGrid1 shows
  ui::GroupBox* gbVectors = nullptr;
  ui::BarGauge* gInert = nullptr;
  ui::BarGauge* gHGrav = nullptr;
  ui::BarGauge* gVGrav = nullptr;
  ui::Memo* Memo1 = nullptr;
  // The pace box in the parameters' free space (shown where the window is wide enough), and the
  // drawing area's menu with the same choices and the step.
  ui::GroupBox* gbPace = nullptr;
  QComboBox* cbPace = nullptr;
  QMenu* pmImage1 = nullptr;
  QActionGroup* pmPace = nullptr;
  QAction* miStep = nullptr;
  // The table's menu item and Ctrl+S: the table saved as CSV.
  QAction* miSaveTable = nullptr;
  // What the window says to a screen reader (no pixel of the window).
  ui::Announcer* Voice = nullptr;

  // The result fields' texts (and eAltitude's colour) as the program writes and reads them,
  // handed to the fields with each picture: the one way to write a result field.
  std::unique_ptr<ui::FieldText> eAltitudeText, eMaxAltText, eDureeText;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void BindHandlers();
  void BindShortcuts();
  void BuildPaceControls();
  void BuildTableMenu();
  QString AskTablePath();
  void PlacePaceBox();
  void WaitUntilShown();

  bool shiftForNextRead_ = false;  // the fan's key: Shift counts as held for the run's one read
  double pace_ = sim::DefaultPace;
};
