// SPDX-License-Identifier: GPL-3.0-or-later
// The real window, maximised: start-up, a static redraw, three runs as fast as possible each
// against the headless computation of the same flight in the same process, and what every run
// orders the window to do whatever its flight, timed alone. Then two runs at a pace, each against
// the time its pace gives it, with its processor time and the intervals between its pictures.
// Run it on the screen users have (an X server with a window manager, scripts/bench does so),
// with and without the accessibility bus.
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/KVUGraphiques.h"
#include "app/WindowRunHost.h"
#include "sim/Presets.h"
#include "sim/RunPace.h"
#include "sim/UnitState.h"
#include "tests/support/StartedWindow.h"
#include "tools/HeadlessHost.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/Services.h"
#include "ui/widgets/StringGrid.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Wall time, which is what a user waits, and the processor time of this process.
struct Span {
  double wall = 0;
  double cpu = 0;
};

class Stopwatch {
 public:
  Span Elapsed() const { return {SecondsSince(wall_), CpuSeconds() - cpu_}; }

 private:
  Clock::time_point wall_ = Clock::now();
  double cpu_ = CpuSeconds();
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value that `share` of the values do not exceed (the nearest rank).
double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

Span Median(const std::vector<Span>& spans) {
  std::vector<double> wall, cpu;
  for (const Span& s : spans) {
    wall.push_back(s.wall);
    cpu.push_back(s.cpu);
  }
  return {Median(wall), Median(cpu)};
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"), 0 when it cannot be read.
long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':')
      return std::atol(line.c_str() + length + 1);
  }
  return 0;
}

// Lets the peak resident size start again from the current one, so that a run's peak is its own.
bool ResetPeakRss() {
  std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (f == nullptr) return false;
  const bool ok = std::fputs("5", f) >= 0;
  return std::fclose(f) == 0 && ok;
}

// The pictures of a run as they reach Qt's paint path. A picture is one showing of what changed:
// the paint events of the window's widgets that follow one another closely, each starting less
// than a quarter of a refresh interval after the one before ended. A pump's picture (update())
// paints every widget due in one pass of Qt's painting; a step shown at once (repaint(), control
// after control) paints them in passes back to back, with the copy of each pass to the X server
// between them: 0.2 ms apart as a rule, but up to 3.5 ms on a loaded machine, which a 1 ms rule
// counted as a second picture for 4 % of the slowest pace's steps. The window makes at most one
// picture a refresh, so passes closer than a quarter of one are one picture. Each paint event is
// timed to its end, so that a long one (the table at a run's end) does not split its picture,
// and a picture's time is its last paint event's end, when Qt hands it to the screen.
class PictureLog {
 public:
  void Start(const QWidget& window, Clock::duration within) {
    window_ = &window;
    within_ = within;
    ends_.clear();
    ends_.reserve(4096);
    painting_ = {};
  }
  void Stop() { window_ = nullptr; }
  bool Watches(const QObject* receiver) const {
    return window_ != nullptr && receiver->isWidgetType() &&
           static_cast<const QWidget*>(receiver)->window() == window_;
  }
  void Note(Clock::time_point start, Clock::time_point end) {
    painting_ += end - start;
    if (ends_.empty() || start - lastEnd_ >= within_) {
      ends_.push_back(end);
    } else {
      ends_.back() = end;
    }
    lastEnd_ = end;
  }

  std::size_t Pictures() const { return ends_.size(); }
  // The time inside paint events, in seconds.
  double Painting() const { return std::chrono::duration<double>(painting_).count(); }
  // From each picture to the next, in seconds.
  std::vector<double> Intervals() const {
    std::vector<double> intervals;
    for (std::size_t i = 1; i < ends_.size(); ++i)
      intervals.push_back(std::chrono::duration<double>(ends_[i] - ends_[i - 1]).count());
    return intervals;
  }

 private:
  const QWidget* window_ = nullptr;
  Clock::duration within_{};
  std::vector<Clock::time_point> ends_;
  Clock::time_point lastEnd_;
  Clock::duration painting_{};
};

// The application, with the paint events of a watched window timed on their way to the widget.
class BenchApplication final : public QApplication {
 public:
  using QApplication::QApplication;

  PictureLog Log;

  bool notify(QObject* receiver, QEvent* event) override {
    if (event->type() != QEvent::Paint || !Log.Watches(receiver))
      return QApplication::notify(receiver, event);
    const Clock::time_point start = Clock::now();
    const bool handled = QApplication::notify(receiver, event);
    Log.Note(start, Clock::now());
    return handled;
  }
};

// The display's refresh interval, by the pictures' own rule: 60 Hz where the screen does not tell.
double RefreshSeconds() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr && screen->refreshRate() >= 1 ? 1 / screen->refreshRate() : 1.0 / 60;
}

BenchApplication& App() { return *static_cast<BenchApplication*>(QCoreApplication::instance()); }

std::unique_ptr<TKVFGraphiques> StartWindow() {
  auto w = std::make_unique<TKVFGraphiques>();
  support::StartWindow(*w);
  return w;
}

int DataRows(const TKVFGraphiques& w) { return w.StringGrid1->RowCount() - 1; }

// A flight as a user sets it up: a preset, or an altitude and a speed typed with no preset, and
// the pace chosen (an index of sim::PaceChoices).
struct Scenario {
  const char* name;
  const char* alt;
  const char* speed;
  int preset;
  std::size_t pace;
};

constexpr std::size_t AsFast = sim::PaceChoices.size() - 1;
static_assert(sim::PaceChoices[AsFast].SimSecondsPerSecond == sim::AsFastAsPossible);

// As fast as possible: the GPS preset; a speed that escapes from the GPS altitude and is lost
// after 74000 steps; and one just below it that climbs for about a month (720000 km high)
// before it falls back.
constexpr Scenario Gps{"GPS run", "20200", "14000", sim::GpsPreset, AsFast};
constexpr Scenario Lost{"lost run", "20200", "100000", sim::NoPreset, AsFast};
constexpr Scenario Long{"month-long flight", "20200", "24850", sim::NoPreset, AsFast};

void Choose(TKVFGraphiques& w, const Scenario& s) {
  // Chosen every time, whatever the window was started with: the pace decides what a run waits.
  w.ChoosePace(s.pace, false);
  w.RadioGroup1->SetItemIndex(s.preset);
  if (s.preset >= 0) {
    w.RadioGroup1Click(&w);
  } else {
    w.eAlt->setText(QString::fromLatin1(s.alt));
    w.eSpeed->setText(QString::fromLatin1(s.speed));
  }
  QCoreApplication::processEvents();
}

// From the Start button to the end of the run on the screen: the handler returns when the run
// has ended, and the events it leaves (the last picture among them) are handled next.
Span WindowRun(TKVFGraphiques& w) {
  const Stopwatch run;
  w.sbStartClick(&w);
  QCoreApplication::processEvents();
  return run.Elapsed();
}

// The same flight without a window: the run procedure over the headless host, on the window's
// drawing area and client size.
struct Headless {
  Span spent;
  int rows = 0;
};

Headless HeadlessRun(const TKVFGraphiques& w, const Scenario& s) {
  tools::HeadlessHost host(s.alt, s.speed, {w.Image1->width(), w.Image1->height()});
  host.Client = {w.width(), w.height()};
  host.Preset = s.preset;
  const Stopwatch run;
  KVUGraphiques::Running = true;  // as the Start button leaves it
  sim::RunSimulation(host);
  return {run.Elapsed(), host.DataRows};
}

struct RunFigures {
  const Scenario* scenario = nullptr;
  int steps = 0;
  int headlessSteps = 0;
  Span window;
  Span headless;
  double Ratio() const { return headless.wall > 0 ? window.wall / headless.wall : 0; }
};

// The window's run and the headless one alternately, `repetitions` times each; the medians.
RunFigures TimeAgainstHeadless(TKVFGraphiques& w, const Scenario& s, int repetitions) {
  std::vector<Span> windows, headless;
  RunFigures f;
  f.scenario = &s;
  for (int i = 0; i < repetitions; ++i) {
    Choose(w, s);
    windows.push_back(WindowRun(w));
    f.steps = DataRows(w);
    const Headless h = HeadlessRun(w, s);
    headless.push_back(h.spent);
    f.headlessSteps = h.rows;
  }
  f.window = Median(windows);
  f.headless = Median(headless);
  return f;
}

// A run at a pace: from Start to its end on the screen, in wall time against the time the pace
// gives its steps, its processor time, and the pictures it painted.
struct PacedFigures {
  const Scenario* scenario = nullptr;
  int steps = 0;
  int headlessSteps = -1;  // -1: not flown headless (a run stopped early)
  Span window;
  std::size_t pictures = 0;
  std::vector<double> intervals;
  double painting = 0;
  double Pace() const { return sim::PaceChoices[scenario->pace].SimSecondsPerSecond; }
  double PacedWall() const { return steps / Pace(); }
  double CpuShare() const { return window.wall > 0 ? window.cpu / window.wall : 0; }
};

// At the default pace the GPS orbit takes about 21 s; at the slowest pace, where every step is
// shown alone, the IS Station's orbit 14 s.
constexpr Scenario GpsPaced{"paced GPS run", "20200", "14000", sim::GpsPreset,
                            sim::DefaultPaceIndex};
constexpr int StationPreset = 0;
static_assert(sim::Presets[StationPreset].AltitudeKm == 404);
constexpr Scenario StationSlow{"IS Station run", "404", "27600", StationPreset, 0};

// `stopAfter` > 0 presses Stop in the pump after that many steps, as a person would.
PacedFigures PacedRun(TKVFGraphiques& w, const Scenario& s, int stopAfter) {
  PacedFigures f;
  f.scenario = &s;
  Choose(w, s);
  int pumps = 0;
  if (stopAfter > 0)
    ui::SetPumpHook([&w, &pumps, stopAfter] {
      if (++pumps * 10 >= stopAfter) w.sbStopClick(&w);
    });
  App().Log.Start(w, std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(RefreshSeconds() / 4)));
  f.window = WindowRun(w);
  App().Log.Stop();
  ui::SetPumpHook({});
  f.steps = DataRows(w);
  f.pictures = App().Log.Pictures();
  f.intervals = App().Log.Intervals();
  f.painting = App().Log.Painting();
  if (stopAfter <= 0) f.headlessSteps = HeadlessRun(w, s).rows;
  return f;
}

// Shows the table after a run as the run's end does, until it is painted.
double ShowTable(TKVFGraphiques& w) {
  w.StringGrid1->setVisible(false);
  QCoreApplication::processEvents();
  const Clock::time_point start = Clock::now();
  WindowRunHost host(w);
  host.SetGridVisible(true);
  host.SelectLastGridRow();
  QCoreApplication::processEvents();
  return SecondsSince(start);
}

// Two things every run orders the window to do, whatever its flight: the drawing area repainted
// at once when the scene is cleared, and a pump after every tenth step. With the table shown at
// its last row at the end, they are what a short flight cannot take less than.
struct OrderedWork {
  double repaint = 0;
  double pumps = 0;
  int pumpCount = 0;
};

OrderedWork TimeOrderedWork(TKVFGraphiques& w, int steps, int repetitions) {
  std::vector<double> repaints, pumps;
  OrderedWork o;
  o.pumpCount = steps / 10;
  for (int i = 0; i < std::max(repetitions, 5); ++i) {
    Clock::time_point start = Clock::now();
    w.Image1->repaint();
    repaints.push_back(SecondsSince(start));
    start = Clock::now();
    for (int p = 0; p < o.pumpCount; ++p) ui::PumpEvents();
    pumps.push_back(SecondsSince(start));
  }
  o.repaint = Median(repaints);
  o.pumps = Median(pumps);
  return o;
}

// The peak memory of one run, in a process of its own so that the peak is not another's.
int Child(const std::string& name) {
  std::unique_ptr<TKVFGraphiques> w = StartWindow();
  ui::SetMessageHook([](const QString&, const QString&) {});
  const Scenario* scenario = nullptr;
  for (const Scenario* s : {&Gps, &Lost, &Long})
    if (name == s->name) scenario = s;
  if (scenario == nullptr) return 2;
  Choose(*w, *scenario);
  const bool reset = ResetPeakRss();
  const long before = StatusKiB("VmRSS");
  WindowRun(*w);
  const long peak = StatusKiB("VmHWM");
  std::printf("child %d %ld %ld %d\n", DataRows(*w), before, peak, reset ? 1 : 0);
  return 0;
}

struct Memory {
  bool ok = false;
  int rows = 0;
  long beforeKiB = 0;
  long peakKiB = 0;
  double BytesPerRow() const {
    return ok && rows > 0 ? static_cast<double>(peakKiB - beforeKiB) * 1024 / rows : -1;
  }
};

Memory RunChild(const char* self, const Scenario& s) {
  Memory m;
  const std::string command = std::string("'") + self + "' --child '" + s.name + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return m;
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    int reset = 0;
    if (std::sscanf(line, "child %d %ld %ld %d", &m.rows, &m.beforeKiB, &m.peakKiB, &reset) == 4)
      m.ok = true;
  }
  if (pclose(pipe) != 0) m.ok = false;
  return m;
}

// The offscreen platform with one 1920 x 1080 screen at 96 dpi, unless a platform is chosen.
void ChooseScreen(QTemporaryDir& dir) {
  if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) return;
  const QString path = dir.filePath(QStringLiteral("screens.json"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080,
               "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
}

void PrintRunRow(const RunFigures& f, const Memory& m) {
  const double perStep = f.steps > 0 ? f.window.wall / f.steps * 1e6 : 0;
  std::printf("%-20s %9d %10.1f %9.1f %9.3f %11.2f %7.1f", f.scenario->name, f.steps,
              f.window.wall * 1e3, f.window.cpu * 1e3, perStep, f.headless.wall * 1e3, f.Ratio());
  if (m.ok) {
    std::printf(" %9.1f %7.1f\n", static_cast<double>(m.peakKiB) / 1024, m.BytesPerRow());
  } else {
    std::printf(" %9s %7s\n", "-", "-");
  }
}

void PrintTimeRow(const char* name, double seconds) {
  std::printf("%-20s %9s %10.1f\n", name, "", seconds * 1e3);
}

void PrintPacedRow(const PacedFigures& f, double refresh) {
  std::printf(
      "%-20s %9d %8.0f %8.3f %8.3f %7.1f %8zu %8.2f %8.2f %8.2f %8.2f %11.0f\n", f.scenario->name,
      f.steps, f.Pace(), f.window.wall, f.PacedWall(), f.CpuShare() * 100, f.pictures,
      refresh * 1e3, Median(f.intervals) * 1e3, Percentile(f.intervals, 0.99) * 1e3,
      f.intervals.empty() ? 0 : *std::max_element(f.intervals.begin(), f.intervals.end()) * 1e3,
      f.painting * 1e3);
}

// A target's line as scripts/bench collects them: a ratio at most `high`, or within `low` to
// `high` where a low bound is given; and whether it was met.
void PrintTarget(const std::string& what, double ratio, double high, double low = 0) {
  const bool met = ratio <= high && ratio >= low;
  if (low > 0) {
    std::printf("%s: ratio %.3f (target %.2f to %.2f) %s\n", what.c_str(), ratio, low, high,
                met ? "met" : "missed");
  } else {
    std::printf("%s: ratio %.3f (target %g) %s\n", what.c_str(), ratio, high,
                met ? "met" : "missed");
  }
}

}  // namespace

int main(int argc, char** argv) {
  bool smoke = false;
  bool paced = true;
  std::string child;
  std::string label = "window";
  double target = 0;
  double monthTarget = 0;
  int repetitions = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--smoke") {
      smoke = true;
      repetitions = 1;
    } else if (arg == "--no-paced") {
      paced = false;
    } else if (arg == "--child" && i + 1 < argc) {
      child = argv[++i];
    } else if (arg == "--repetitions" && i + 1 < argc) {
      repetitions = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--label" && i + 1 < argc) {
      label = argv[++i];
    } else if (arg == "--target" && i + 1 < argc) {
      target = std::atof(argv[++i]);
    } else if (arg == "--month-target" && i + 1 < argc) {
      monthTarget = std::atof(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: bench_window [--smoke] [--no-paced] [--repetitions N] [--label TEXT] "
                   "[--target RATIO] [--month-target RATIO]\n");
      return 2;
    }
  }
  QTemporaryDir dir;
  ChooseScreen(dir);
  // Qt wants a private runtime folder; a private temporary one will do.
  if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
  int qtArgc = 1;
  BenchApplication application(qtArgc, argv);
  if (!child.empty()) return Child(child);

  std::vector<Span> startups;
  std::unique_ptr<TKVFGraphiques> w;
  for (int i = 0; i < std::max(repetitions, 3); ++i) {
    w.reset();
    const Stopwatch startup;
    w = StartWindow();
    startups.push_back(startup.Elapsed());
  }
  ui::SetMessageHook([](const QString&, const QString&) {});

  std::vector<double> redraws;
  for (int i = 0; i < std::max(repetitions, 5); ++i) {
    w->RadioGroup1->SetItemIndex(sim::GpsPreset);
    const Stopwatch redraw;
    w->RadioGroup1Click(w.get());
    QCoreApplication::processEvents();
    redraws.push_back(redraw.Elapsed().wall);
  }

  // The smoke run (a check that the benchmark still works, not a measurement) flies GPS only.
  std::vector<RunFigures> runs;
  runs.push_back(TimeAgainstHeadless(*w, Gps, repetitions));
  if (!smoke) {
    runs.push_back(TimeAgainstHeadless(*w, Lost, repetitions));
    runs.push_back(TimeAgainstHeadless(*w, Long, 1));
  }
  std::vector<double> tables;
  for (int i = 0; i < 3; ++i) tables.push_back(ShowTable(*w));
  const OrderedWork ordered = TimeOrderedWork(*w, runs.front().steps, repetitions);

  // Last, so that the figures above stay those of the same window as before. The smoke run
  // stops them after a few hundred steps, still through the waits of their pace.
  std::vector<PacedFigures> pacedRuns;
  if (paced) {
    pacedRuns.push_back(PacedRun(*w, GpsPaced, smoke ? 300 : 0));
    pacedRuns.push_back(PacedRun(*w, StationSlow, smoke ? 150 : 0));
  }

  const QSize area = w->Image1->size();
  const QSize client = w->size();
  const QString platform = QGuiApplication::platformName();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double refresh = RefreshSeconds();
  w.reset();

  std::vector<Memory> memories;
  for (const RunFigures& f : runs) memories.push_back(RunChild(argv[0], *f.scenario));

  std::printf(
      "bench_window (%s): platform %s, screen %dx%d at %.0f Hz, window client %dx%d, drawing "
      "area %dx%d, accessibility %s; medians of %d\n",
      label.c_str(), qPrintable(platform), screen ? screen->geometry().width() : 0,
      screen ? screen->geometry().height() : 0, screen ? screen->refreshRate() : 0.0,
      client.width(), client.height(), area.width(), area.height(),
      QAccessible::isActive() ? "active" : "off", repetitions);
  std::printf("%-20s %9s %10s %9s %9s %11s %7s %9s %7s\n", "scenario", "steps", "wall ms", "cpu ms",
              "us/step", "headless ms", "ratio", "peak MiB", "B/row");
  PrintTimeRow("start-up", Median(startups).wall);
  PrintTimeRow("static redraw", Median(redraws));
  for (std::size_t i = 0; i < runs.size(); ++i) PrintRunRow(runs[i], memories[i]);
  PrintTimeRow("table after the run", Median(tables));
  PrintTimeRow("area repainted", ordered.repaint);
  const std::string pumps = std::to_string(ordered.pumpCount) + " pumps";
  PrintTimeRow(pumps.c_str(), ordered.pumps);
  if (!pacedRuns.empty()) {
    std::printf("%-20s %9s %8s %8s %8s %7s %8s %8s %8s %8s %8s %11s\n", "paced run", "steps",
                "pace", "wall s", "paced s", "cpu %", "pictures", "refr ms", "med ms", "p99 ms",
                "max ms", "painting ms");
    for (const PacedFigures& f : pacedRuns) PrintPacedRow(f, refresh);
  }

  bool complete = true;
  for (const RunFigures& f : runs) {
    // The window and the headless run fly the same flight: the same number of table rows.
    if (f.steps <= 0 || f.steps != f.headlessSteps) {
      std::fprintf(stderr, "bench_window: %s: the window flew %d steps, the headless run %d\n",
                   f.scenario->name, f.steps, f.headlessSteps);
      complete = false;
    }
    // The month-long flight has a target of its own: the window's cost per step, with the run's
    // fixed costs spread over six million steps.
    const double limit = f.scenario == &Long ? monthTarget : target;
    if (limit > 0) {
      PrintTarget(label + " " + f.scenario->name, f.Ratio(), limit);
    } else {
      std::printf("%s %s: ratio %.2f\n", label.c_str(), f.scenario->name, f.Ratio());
    }
  }
  const RunFigures& gps = runs.front();
  if (gps.headless.wall > 0) {
    const double share = (ordered.repaint + ordered.pumps + Median(tables)) / gps.headless.wall;
    std::printf(
        "%s %s: the area repainted, %d pumps and the table shown take %.2f times the "
        "headless computation\n",
        label.c_str(), gps.scenario->name, ordered.pumpCount, share);
  }
  for (const PacedFigures& f : pacedRuns) {
    // The pace decides only when a step is shown: the same flight as headless, no sooner than
    // its schedule (at the default pace the last steps after the last pump do not wait), and
    // pictures to time.
    const bool same = f.headlessSteps < 0 || f.steps == f.headlessSteps;
    const bool keptPace = f.window.wall >= (f.steps - 10) / f.Pace();
    if (f.steps <= 0 || !same || !keptPace || f.intervals.empty()) {
      std::fprintf(stderr,
                   "bench_window: %s: %d steps (headless %d) in %.3f s, %zu pictures: not the "
                   "paced flight\n",
                   f.scenario->name, f.steps, f.headlessSteps, f.window.wall, f.pictures);
      complete = false;
    }
    if (smoke) continue;
    const std::string name = label + " " + f.scenario->name + " at " +
                             std::string(sim::PaceChoices[f.scenario->pace].Label);
    PrintTarget(name + ", wall time against " + std::to_string(f.steps) + " steps at " +
                    std::to_string(static_cast<int>(f.Pace())) + " s/s",
                f.window.wall / f.PacedWall(), 1.03, 0.97);
    if (f.scenario == &GpsPaced)
      PrintTarget(name + ", processor time against wall time", f.CpuShare(), 0.10);
    PrintTarget(name + ", median picture interval against the refresh",
                Median(f.intervals) / refresh, 1.10, 0.90);
    PrintTarget(name + ", 99th percentile picture interval against the refresh",
                Percentile(f.intervals, 0.99) / refresh, 2);
  }
  for (const Memory& m : memories) complete = complete && m.ok;
  if (!complete) std::fprintf(stderr, "bench_window: a scenario did not complete\n");
  return complete ? 0 : 1;
}
