// SPDX-License-Identifier: GPL-3.0-or-later
// Monkey test of the main window: seeded random sequences of user actions through the real
// controls, taken while idle and inside the event pumps of runs, under a watchdog. A failing
// seed is printed with its last actions; ORBITSIM_MONKEY_SEED replays one seed.
#include <QAction>
#include <QEnterEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <random>
#include <thread>

#include "app/KVUGraphiques.h"
#include "sim/UnitState.h"
#include "tests/support/StartedWindow.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/Memo.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/Services.h"
#include "ui/widgets/SpeedButton.h"
#include "ui/widgets/StringGrid.h"

namespace {

using KVUGraphiques::Paused;
using KVUGraphiques::Running;

// A small drawing area: a run reaches the surface within a few hundred pumps.
constexpr QSize Area(400, 300);
// Random actions a pump takes at most. A pump inside this many nested actions takes none, it
// only ends runs, so that the nesting stays bounded.
constexpr int ActionsPerPumpMax = 3;
constexpr int NestedActionsMax = 3;
// A run that no random Stop ended after this many pumps is stopped: lost flights take
// thousands. A pause is resumed after this many waiting pumps: each one sleeps 100 ms.
constexpr int PumpsPerRunMax = 150;
constexpr int PausedPumpsMax = 2;
// The deadline of a sequence, checked between actions and in every pump; a sequence takes
// about 5 ms per action, mostly in the 100 ms sleeps of pauses.
constexpr qint64 DeadlineMsMin = 60000;
constexpr qint64 DeadlineMsPerAction = 30;
constexpr std::chrono::seconds HangTimeout(30);
constexpr int RecentActions = 20;

struct Options {
  std::uint32_t Seed = 0;
  int Actions = 2000;
  bool CloseMidRun = false;
  // A Pause that no pause wait follows (Pause in the pump after the stop rule ended pass 1, or
  // Pause and then Enter in the same pump) once outlived its run; the monkey plays such
  // sequences unless told not to.
  bool UnheededPause = true;
};

QString ReplayLine(const Options& o) {
  return QStringLiteral("replay: ORBITSIM_MONKEY_SEED=%1 ORBITSIM_MONKEY_ACTIONS=%2%3%4 tst_monkey")
      .arg(o.Seed)
      .arg(o.Actions)
      .arg(o.CloseMidRun ? QStringLiteral(" ORBITSIM_MONKEY_CLOSE_MID_RUN=1") : QString())
      .arg(o.UnheededPause ? QString() : QStringLiteral(" ORBITSIM_MONKEY_UNHEEDED_PAUSE=0"));
}

// Ends the process when neither an action nor a pump has come for a long time: a hang in a
// loop that pumps nothing, which the deadline checked in the pump hook cannot see.
class HangWatchdog {
 public:
  explicit HangWatchdog(std::function<std::string()> report)
      : report_(std::move(report)), thread_([this] { Watch(); }) {}
  ~HangWatchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  HangWatchdog(const HangWatchdog&) = delete;
  HangWatchdog& operator=(const HangWatchdog&) = delete;

  void Beat() { lastBeat_ = Clock::now().time_since_epoch().count(); }

 private:
  using Clock = std::chrono::steady_clock;

  void Watch() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [this] { return done_; })) {
      const Clock::duration quiet =
          Clock::now().time_since_epoch() - Clock::duration(lastBeat_.load());
      if (quiet < HangTimeout) continue;
      std::fprintf(stderr, "tst_monkey: hang, no action and no pump for %lld s\n%s\n",
                   static_cast<long long>(HangTimeout.count()), report_().c_str());
      std::fflush(stderr);
      std::abort();
    }
  }

  std::function<std::string()> report_;
  std::atomic<Clock::rep> lastBeat_{Clock::now().time_since_epoch().count()};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;  // last: it starts once the members it reads exist
};

enum class Act {
  Start,
  ShiftStart,
  Pause,
  Stop,
  ZeroGravity,
  ZoomIn,
  ZoomOut,
  Preset,
  TypeChar,
  TypeText,
  Enter,
  HoverEnter,
  HoverLeave,
  GridClick,
  GridKey,
  GridCopy,
  Step,
};

struct Weighted {
  Act act;
  int weight;
};

constexpr Weighted Weights[] = {
    {Act::Start, 8},       {Act::ShiftStart, 4}, {Act::Pause, 3},   {Act::Stop, 5},
    {Act::ZeroGravity, 4}, {Act::ZoomIn, 4},     {Act::ZoomOut, 4}, {Act::Preset, 8},
    {Act::TypeChar, 14},   {Act::TypeText, 6},   {Act::Enter, 8},   {Act::HoverEnter, 4},
    {Act::HoverLeave, 4},  {Act::GridClick, 5},  {Act::GridKey, 3}, {Act::GridCopy, 3},
    {Act::Step, 3},
};

// What a user types: whole texts that select all before them, and single characters after
// the cursor. They include numbers with a point or thousands blanks, values beyond 32 and 64
// bits, altitudes at and below the Earth centre, speeds that escape, and letters.
const QStringList Texts = {
    "0",      "404",    "20200", "35784",  "14000", "27600",      "11066",
    "100000", "-5",     "-6371", "-99999", "1E20",  "1E300",      "12,5",
    "3.5",    "14.000", "abc",   " ",      "",      "2147483648", "99999999999999999999",
    "-0",     ",5",     "5,",    "1 000",  "700000"};
const QString Chars = QStringLiteral("0123456789,.-aZe ");

const QRegularExpression AltitudeText(QStringLiteral("^(|-?\\d+|Crashed|Lost|Out of view)$"));
const QRegularExpression MaxAltText(QStringLiteral("^(|-?\\d+)$"));
const QRegularExpression DurationText(QStringLiteral("^(|\\d{1,2}\\D\\d{2}\\D\\d{2}(\\s?\\S+)?)$"));

// The window after start-up without the instance look-up and the flash, shown normal at the
// test size. False when the drawing area did not take it.
bool StartWindow(TKVFGraphiques& w) {
  support::StartWindow(w);
  return support::SizeDrawingArea(w, Area);
}

class Monkey {
 public:
  explicit Monkey(const Options& options) : options_(options), random_(options.Seed) {}
  ~Monkey() {
    ui::SetPumpHook({});
    ui::SetMessageHook({});
    KVUGraphiques::ResetUnitState();
    KVUGraphiques::MemoBusy = false;
  }

  // The whole sequence; false with Failure() set when something went wrong.
  bool Play();
  QString Failure() const { return failure_; }
  const QStringList& Log() const { return log_; }
  // What the window shows at the end, to compare two plays of one seed.
  QString FinalState() const;
  QString Summary() const {
    return QStringLiteral("seed %1: %2 actions, %3 pumps, %4 lost messages, %5 ms")
        .arg(options_.Seed)
        .arg(taken_)
        .arg(pumps_)
        .arg(lostMessages_)
        .arg(elapsed_.elapsed());
  }

 private:
  void SetUp();
  void OnPump();
  void TakeAction();
  void Do(Act act);
  void Note(const QString& what);
  void Fail(const QString& what);
  std::string Report();
  void CheckDeadline();
  void CheckInvariants(const char* where);
  void CheckIdle(const char* where);

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  Act PickAct();
  ui::Edit* PickField() { return Pick(2) == 0 ? w_.eSpeed : w_.eAlt; }
  void Click(QWidget* widget, Qt::KeyboardModifiers keys = {}) {
    if (widget->isVisible()) QTest::mouseClick(widget, Qt::LeftButton, keys);
  }
  void HoldShift(bool down);
  bool Closed() const { return !w_.isVisible(); }
  bool TakingActions() const { return !aborted_ && taken_ < options_.Actions && !Closed(); }

  Options options_;
  std::mt19937 random_;
  TKVFGraphiques w_;
  QElapsedTimer elapsed_;
  HangWatchdog* watchdog_ = nullptr;
  QStringList log_;
  std::mutex recentMutex_;  // the hard watchdog reads the recent actions from its thread
  std::deque<QString> recent_;
  QString failure_;
  bool aborted_ = false;
  int taken_ = 0;
  int depth_ = 0;
  int pumps_ = 0;
  int runPumps_ = 0;
  int pausedPumps_ = 0;
  int lostMessages_ = 0;
  bool shiftHeld_ = false;
  bool pauseNotYetWaiting_ = false;
};

void Monkey::SetUp() {
  if (!StartWindow(w_)) Fail(QStringLiteral("the drawing area did not take the test size"));
  ui::SetMessageHook([this](const QString&, const QString&) {
    ++lostMessages_;
    Note(QStringLiteral("  (lost message answered)"));
    if (Running) Fail(QStringLiteral("the lost message came with Running set"));
  });
  ui::SetPumpHook([this] { OnPump(); });
}

bool Monkey::Play() {
  HangWatchdog watchdog([this] { return Report(); });
  watchdog_ = &watchdog;
  elapsed_.start();
  SetUp();
  while (TakingActions()) {
    TakeAction();
    CheckDeadline();
    CheckInvariants("after an action");
    CheckIdle("after an action");
  }
  QCoreApplication::processEvents();
  if (!Closed()) {
    CheckIdle("at the end");
    Note(QStringLiteral("#%1 close").arg(taken_));
    w_.close();
    QCoreApplication::processEvents();
  }
  if (!Closed()) Fail(QStringLiteral("the window is still shown after closing"));
  CheckIdle("after closing");
  watchdog_ = nullptr;
  return failure_.isEmpty();
}

void Monkey::OnPump() {
  ++pumps_;
  CheckDeadline();
  CheckInvariants("in a pump");
  if (Closed()) return;  // the run ends at its next check
  // The user lets go of Shift once the run is under way.
  if (shiftHeld_) HoldShift(false);
  // The pause wait shows the table; during a pass it is hidden.
  if (!Paused || !w_.StringGrid1->isHidden()) pauseNotYetWaiting_ = false;
  if (Paused) {
    if (++pausedPumps_ > PausedPumpsMax || !TakingActions()) {
      Note(QStringLiteral("  (resume) Start"));
      Click(w_.sbStart);
      return;
    }
  } else {
    pausedPumps_ = 0;
  }
  if (w_.sbStop->isEnabled() && (++runPumps_ > PumpsPerRunMax || !TakingActions())) {
    Note(QStringLiteral("  (end the run) Stop"));
    Click(w_.sbStop);
    runPumps_ = 0;
    return;
  }
  if (!TakingActions() || depth_ >= NestedActionsMax) return;
  if (options_.CloseMidRun && taken_ >= options_.Actions / 2 && Running) {
    Note(QStringLiteral("#%1 close in a run%2").arg(taken_).arg(Paused ? " (paused)" : ""));
    ++taken_;
    w_.close();
    return;
  }
  const int count = Pick(ActionsPerPumpMax + 1);
  for (int i = 0; i < count && TakingActions(); ++i) TakeAction();
}

Act Monkey::PickAct() {
  int total = 0;
  for (const Weighted& w : Weights) total += w.weight;
  int at = Pick(total);
  for (const Weighted& w : Weights) {
    if (at < w.weight) return w.act;
    at -= w.weight;
  }
  return Act::Start;
}

void Monkey::TakeAction() {
  Act act = PickAct();
  if (!options_.UnheededPause) {
    // Running is clear while Stop is enabled only in the pump after the stop rule ended the
    // pass; Enter, or a preset after it, would end the run before its pause wait.
    if (act == Act::Pause && !Running && w_.sbStop->isEnabled()) act = Act::Stop;
    if ((act == Act::Enter || act == Act::Preset) && pauseNotYetWaiting_ && Paused) act = Act::Stop;
  }
  ++taken_;
  ++depth_;
  const bool pausedBefore = Paused;
  Do(act);
  if (act == Act::Pause && Paused && !pausedBefore) pauseNotYetWaiting_ = true;
  --depth_;
}

void Monkey::Do(Act act) {
  const QString at = QStringLiteral("#%1 d%2%3 ")
                         .arg(taken_ - 1)
                         .arg(depth_)
                         .arg(Paused ? " paused" : (Running ? " running" : ""));
  switch (act) {
    case Act::Start:
      Note(at + "Start");
      if (!Paused) runPumps_ = 0;
      Click(w_.sbStart);
      break;
    case Act::ShiftStart:
      Note(at + QStringLiteral("Shift+Start with preset %1").arg(w_.RadioGroup1->ItemIndex()));
      if (!Paused) runPumps_ = 0;
      HoldShift(true);
      Click(w_.sbStart, Qt::ShiftModifier);
      if (shiftHeld_) HoldShift(false);
      break;
    case Act::Pause:
      Note(at + "Pause");
      Click(w_.sbPause);
      break;
    case Act::Stop:
      Note(at + "Stop");
      Click(w_.sbStop);
      break;
    case Act::ZeroGravity:
      Note(at + "g=0");
      Click(w_.Button1);
      break;
    case Act::Step:
      Note(at + "one step");
      w_.miStep->trigger();  // as the drawing area's menu or its key does
      break;
    case Act::ZoomIn:
      Note(at + "zoom in");
      Click(w_.sbZoomIn);
      break;
    case Act::ZoomOut:
      Note(at + "zoom out");
      Click(w_.sbZoomOut);
      break;
    case Act::Preset: {
      const int index = Pick(3);
      Note(at + QStringLiteral("preset %1").arg(index));
      Click(w_.RadioGroup1->Button(index));
      break;
    }
    case Act::TypeChar: {
      ui::Edit* field = PickField();
      const int index = Pick(static_cast<int>(Chars.size()) + 2);
      field->setFocus();
      if (index >= Chars.size()) {
        Note(at + field->objectName() + " Backspace");
        QTest::keyClick(field, Qt::Key_Backspace);
      } else {
        Note(at + field->objectName() + " '" + Chars.at(index) + "'");
        QTest::keyClick(field, Chars.at(index).toLatin1());
      }
      break;
    }
    case Act::TypeText: {
      ui::Edit* field = PickField();
      const QString text = Texts.at(Pick(static_cast<int>(Texts.size())));
      Note(at + field->objectName() + " types \"" + text + "\"");
      field->setFocus();
      field->selectAll();
      QTest::keyClicks(field, text);
      break;
    }
    case Act::Enter: {
      ui::Edit* field = PickField();
      Note(at + field->objectName() + " Enter");
      field->setFocus();
      QTest::keyClick(field, Pick(2) == 0 ? Qt::Key_Return : Qt::Key_Enter);
      break;
    }
    case Act::HoverEnter: {
      Note(at + "pointer onto the explanation");
      QWidget* memo = w_.mmExplications;
      if (!memo->isVisible()) break;
      QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), memo->mapToGlobal(QPointF(5, 5)));
      QCoreApplication::sendEvent(memo, &enter);
      break;
    }
    case Act::HoverLeave: {
      Note(at + "pointer off the explanation");
      QWidget* memo = w_.mmExplications;
      if (!memo->isVisible()) break;
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(memo, &leave);
      break;
    }
    case Act::GridClick: {
      QWidget* view = w_.StringGrid1->viewport();
      const QPoint pos(Pick(std::max(1, view->width())), Pick(std::max(1, view->height())));
      const bool shift = Pick(3) == 0;
      Note(at + QStringLiteral("table click %1,%2%3")
                    .arg(pos.x())
                    .arg(pos.y())
                    .arg(shift ? " with Shift" : ""));
      if (view->isVisible())
        QTest::mouseClick(view, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier, pos);
      break;
    }
    case Act::GridKey: {
      static constexpr Qt::Key Keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End,
                                         Qt::Key_Home};
      const Qt::Key key = Keys[Pick(5)];
      Qt::KeyboardModifiers mods;
      if (Pick(2) == 0) mods |= Qt::ShiftModifier;
      if (Pick(2) == 0) mods |= Qt::ControlModifier;
      Note(at + QStringLiteral("table key %1 mods %2").arg(int(key), 0, 16).arg(int(mods), 0, 16));
      if (w_.StringGrid1->isVisible()) {
        w_.StringGrid1->setFocus();
        QTest::keyClick(w_.StringGrid1, key, mods);
      }
      break;
    }
    case Act::GridCopy:
      Note(at + "table Ctrl+C");
      if (w_.StringGrid1->isVisible()) {
        w_.StringGrid1->setFocus();
        QTest::keyClick(w_.StringGrid1, Qt::Key_C, Qt::ControlModifier);
      }
      break;
  }
}

void Monkey::HoldShift(bool down) {
  shiftHeld_ = down;
  if (down)
    QTest::keyPress(w_.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
  else
    QTest::keyRelease(w_.windowHandle(), Qt::Key_Shift, Qt::NoModifier);
}

void Monkey::Note(const QString& what) {
  log_ << what;
  std::lock_guard lock(recentMutex_);
  recent_.push_back(what);
  if (recent_.size() > RecentActions) recent_.pop_front();
}

// Only the seed and what the mutex guards: the hang watchdog calls this from its thread.
std::string Monkey::Report() {
  QString text = QStringLiteral("seed %1; the last actions:\n").arg(options_.Seed);
  {
    std::lock_guard lock(recentMutex_);
    for (const QString& line : recent_) text += "  " + line + "\n";
  }
  text += ReplayLine(options_);
  return text.toStdString();
}

void Monkey::Fail(const QString& what) {
  if (!failure_.isEmpty()) return;  // the first fault is the one to replay
  const QString state =
      QStringLiteral(" [Running %1, Paused %2, Start %3, Stop %4, Pause %5, presets %6]")
          .arg(Running)
          .arg(Paused)
          .arg(w_.sbStart->isEnabled())
          .arg(w_.sbStop->isEnabled())
          .arg(w_.sbPause->isEnabled())
          .arg(w_.RadioGroup1->isEnabled());
  failure_ = what + state +
             QStringLiteral(" after %1 actions, %2 ms\n").arg(taken_).arg(elapsed_.elapsed()) +
             QString::fromStdString(Report());
  aborted_ = true;  // from now on the pumps only end the runs
}

void Monkey::CheckDeadline() {
  if (watchdog_ != nullptr) watchdog_->Beat();
  const qint64 deadline = std::max(DeadlineMsMin, DeadlineMsPerAction * options_.Actions);
  if (!aborted_ && elapsed_.elapsed() > deadline)
    Fail(QStringLiteral("watchdog: the sequence took longer than %1 ms").arg(deadline));
}

void Monkey::CheckInvariants(const char* where) {
  const QString w = QString::fromLatin1(where);
  // EnableRunButtons is the only writer of the three buttons.
  if (w_.sbStop->isEnabled() != w_.sbPause->isEnabled() ||
      w_.sbStart->isEnabled() == w_.sbStop->isEnabled())
    Fail("run buttons out of step " + w);
  if (Paused && !w_.sbStart->isEnabled()) Fail("paused with Start disabled " + w);
  if (w_.StringGrid1->RowCount() < 2) Fail("table without its first row " + w);
  if (!AltitudeText.match(w_.eAltitude->text()).hasMatch())
    Fail("altitude field shows \"" + w_.eAltitude->text() + "\" " + w);
  if (!MaxAltText.match(w_.eMaxAlt->text()).hasMatch())
    Fail("maximum altitude field shows \"" + w_.eMaxAlt->text() + "\" " + w);
  if (!DurationText.match(w_.eDuree->text()).hasMatch())
    Fail("duration field shows \"" + w_.eDuree->text() + "\" " + w);
}

void Monkey::CheckIdle(const char* where) {
  const QString w = QString::fromLatin1(where);
  CheckInvariants(where);
  if (Running || Paused) Fail("flags not idle " + w);
  if (!w_.sbStart->isEnabled() || w_.sbStop->isEnabled() || w_.sbPause->isEnabled())
    Fail("run buttons not idle " + w);
  if (!w_.RadioGroup1->isEnabled()) Fail("presets disabled " + w);
  if (w_.StringGrid1->isHidden()) Fail("table hidden " + w);
  if (KVUGraphiques::MemoBusy) Fail("hover guard still set " + w);
  if (shiftHeld_) Fail("Shift still held " + w);
}

QString Monkey::FinalState() const {
  QStringList cells;
  for (int col = 0; col < w_.StringGrid1->ColCount(); ++col)
    cells << w_.StringGrid1->Cells(col, w_.StringGrid1->RowCount() - 1);
  return QStringList{w_.eSpeed->text(),
                     w_.eAlt->text(),
                     w_.eAltitude->text(),
                     w_.eMaxAlt->text(),
                     w_.eDuree->text(),
                     QString::number(w_.StringGrid1->RowCount()),
                     cells.join('|'),
                     QString::number(w_.RadioGroup1->ItemIndex()),
                     QString::number(KVUGraphiques::ZoomFactor, 'g', 17),
                     QString::number(pumps_),
                     QString::number(lostMessages_)}
      .join(" / ");
}

int EnvInt(const char* name, int fallback) {
  bool ok = false;
  const int value = qEnvironmentVariableIntValue(name, &ok);
  return ok ? value : fallback;
}

}  // namespace

class TestMonkey : public QObject {
  Q_OBJECT
 private slots:
  void randomSequences_data() {
    QTest::addColumn<uint>("seed");
    QTest::addColumn<int>("actions");
    QTest::addColumn<bool>("closeMidRun");
    QTest::addColumn<bool>("unheededPause");
    if (qEnvironmentVariableIsSet("ORBITSIM_MONKEY_SEED")) {
      const uint seed = static_cast<uint>(qEnvironmentVariable("ORBITSIM_MONKEY_SEED").toULong());
      QTest::newRow("replay") << seed << EnvInt("ORBITSIM_MONKEY_ACTIONS", 10000)
                              << (EnvInt("ORBITSIM_MONKEY_CLOSE_MID_RUN", 0) != 0)
                              << (EnvInt("ORBITSIM_MONKEY_UNHEEDED_PAUSE", 1) != 0);
      return;
    }
    QTest::newRow("seed 1") << 1u << 2000 << false << true;
    QTest::newRow("seed 20240607") << 20240607u << 2000 << false << true;
    QTest::newRow("seed 777") << 777u << 2500 << false << true;
    QTest::newRow("seed 31337") << 31337u << 2000 << false << true;
    QTest::newRow("seed 4242, closed in a run") << 4242u << 2000 << true << true;
  }
  void randomSequences() {
    QFETCH(uint, seed);
    QFETCH(int, actions);
    QFETCH(bool, closeMidRun);
    QFETCH(bool, unheededPause);
    Monkey monkey({seed, actions, closeMidRun, unheededPause});
    const bool passed = monkey.Play();
    qInfo().noquote() << monkey.Summary();
    if (qEnvironmentVariableIsSet("ORBITSIM_MONKEY_LOG"))
      qInfo().noquote() << monkey.Log().join('\n');
    QVERIFY2(passed, qPrintable(monkey.Failure()));
  }

  // A replay gives the same actions and the same window: a printed seed reproduces its fault.
  void oneSeedPlaysTheSameTwice() {
    Monkey first({99, 600});
    QVERIFY2(first.Play(), qPrintable(first.Failure()));
    const QStringList log = first.Log();
    const QString state = first.FinalState();
    Monkey second({99, 600});
    QVERIFY2(second.Play(), qPrintable(second.Failure()));
    QCOMPARE(second.Log(), log);
    QCOMPARE(second.FinalState(), state);
  }

  // What the monkey found: the passes of the fan after pass 1 read the speed and the altitude
  // afresh but fly in the view of the first. Higher than the drawn circle and without speed,
  // the object swings on the horizontal through the Earth centre, never below it and never at
  // the altitude 0, and those passes pump nothing: they must end once they swing.
  void fanPassAboveItsCircleWithoutSpeed() {
    TKVFGraphiques w;
    QVERIFY(StartWindow(w));
    HangWatchdog watchdog([] { return std::string("passes 2 to 4 of the fan never ended"); });
    int pumps = 0;
    ui::SetPumpHook([&] {
      watchdog.Beat();
      if (++pumps != 2) return;
      w.eAlt->setFocus();
      w.eAlt->selectAll();
      QTest::keyClicks(w.eAlt, "27600");
      w.eSpeed->setFocus();
      w.eSpeed->selectAll();
      QTest::keyClicks(w.eSpeed, "0");
      QTest::mouseClick(w.sbStop, Qt::LeftButton);
    });
    QTest::keyPress(w.windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
    QTest::mouseClick(w.sbStart, Qt::LeftButton, Qt::ShiftModifier);
    QTest::keyRelease(w.windowHandle(), Qt::Key_Shift, Qt::NoModifier);
    ui::SetPumpHook({});
    QVERIFY(!Running && w.sbStart->isEnabled());
  }

  // What the monkey found: a Pause that no pause wait follows must not outlive its run, or the
  // next Start only clears it and shows a run that does not exist, until Stop is pressed.
  void unheededPause_data() {
    QTest::addColumn<QString>("alt");
    QTest::addColumn<bool>("enterAfterPause");
    QTest::newRow("Pause in the pump after the stop rule") << "0" << false;
    QTest::newRow("Pause, then Enter in the same pump") << "20200" << true;
  }
  void unheededPause() {
    QFETCH(QString, alt);
    QFETCH(bool, enterAfterPause);
    TKVFGraphiques w;
    QVERIFY(StartWindow(w));
    w.eAlt->setFocus();
    w.eAlt->selectAll();
    QTest::keyClicks(w.eAlt, alt);
    int pumps = 0;
    // An altitude of 0 ends the pass at step 0, whose pump comes after the stop rule.
    ui::SetPumpHook([&] {
      if (++pumps != 1) return;
      QTest::mouseClick(w.sbPause, Qt::LeftButton);
      if (enterAfterPause) QTest::keyClick(w.eAlt, Qt::Key_Return);
    });
    QTest::mouseClick(w.sbStart, Qt::LeftButton);
    ui::SetPumpHook({});
    QVERIFY(!Running && w.sbStart->isEnabled() && !w.sbStop->isEnabled());
    QVERIFY(!Paused);
    QTest::mouseClick(w.sbStart, Qt::LeftButton);
    QVERIFY(!Running && w.sbStart->isEnabled());
    KVUGraphiques::ResetUnitState();
  }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
