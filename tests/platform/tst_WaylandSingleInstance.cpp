// SPDX-License-Identifier: GPL-3.0-or-later
// Real windows under a headless Wayland compositor (weston): of starts made at the same moment,
// one shows its window and every other one ends with status 0, with a runtime folder and
// without one; and once the process that holds the claim is killed, the next start shows its
// window. Skipped where weston or Qt's Wayland plugin is not installed.
#include "tests/support/Deadlines.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Starting the window program under a loaded machine can take a while.
const int kWindowTimeoutMs = support::Scaled(15000);
const int kStateTimeoutMs = support::Scaled(5000);

// Ends a process that the test started, and waits for it to be gone.
void Stop(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.kill();
  process.waitForFinished(kStateTimeoutMs);
}

// A start of the window program whose Wayland requests go to a log: the one that creates a
// toplevel surface is the one that shows a window.
struct Start {
  std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
  QString log;

  bool ShowsWindow() const {
    QFile file(log);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("get_toplevel");
  }
  bool Running() const { return process->state() != QProcess::NotRunning; }
};

}  // namespace

class WaylandSingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void simultaneousStartsLeaveOneWindow_data();
  void simultaneousStartsLeaveOneWindow();

 private:
  // Starts the window program on the compositor that `env` names, logging to `scratch`.
  Start& Launch(const QProcessEnvironment& env, const QString& scratch);

  std::vector<Start> starts_;
};

void WaylandSingleInstanceTest::initTestCase() {
  if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
    QSKIP("weston is not installed");
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                     QStringLiteral("/platforms/libqwayland-generic.so")))
    QSKIP("Qt's Wayland plugin (qt6-wayland) is not installed");
}

Start& WaylandSingleInstanceTest::Launch(const QProcessEnvironment& env, const QString& scratch) {
  Start start;
  start.log = QStringLiteral("%1/start-%2.log").arg(scratch).arg(starts_.size());
  start.process->setProcessEnvironment(env);
  start.process->setStandardOutputFile(QProcess::nullDevice());
  start.process->setStandardErrorFile(start.log);
  start.process->start(QStringLiteral(ORBITSIM_WINDOW_PROGRAM), {});
  starts_.push_back(std::move(start));
  return starts_.back();
}

void WaylandSingleInstanceTest::simultaneousStartsLeaveOneWindow_data() {
  QTest::addColumn<bool>("runtimeFolder");
  QTest::newRow("private runtime folder") << true;
  // As for root on a CI machine: the compositor's socket is named by its path, and the claim is
  // made in a folder of the user's own in the shared temporary folder.
  QTest::newRow("no runtime folder") << false;
}

void WaylandSingleInstanceTest::simultaneousStartsLeaveOneWindow() {
  QFETCH(bool, runtimeFolder);
  QTemporaryDir scratch;
  QVERIFY(scratch.isValid());
  QProcess weston;
  // The windows end before their compositor, and all before their folder goes.
  const auto stop = qScopeGuard([&] {
    for (Start& start : starts_) Stop(*start.process);
    starts_.clear();
    Stop(weston);
  });
  const QString runtime = scratch.filePath(QStringLiteral("runtime"));
  const QString temp = scratch.filePath(QStringLiteral("tmp"));
  QVERIFY(QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  QVERIFY(QDir().mkdir(temp) && ::chmod(QFile::encodeName(temp).constData(), 01777) == 0);

  QProcessEnvironment westonEnv = QProcessEnvironment::systemEnvironment();
  westonEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
  weston.setProcessEnvironment(westonEnv);
  weston.setProcessChannelMode(QProcess::MergedChannels);
  weston.setStandardOutputFile(scratch.filePath(QStringLiteral("weston.log")));
  weston.start(QStringLiteral("weston"),
               {QStringLiteral("--backend=headless-backend.so"),
                QStringLiteral("--socket=orbitsim-test"), QStringLiteral("--idle-time=0")});
  const QString socket = runtime + QStringLiteral("/orbitsim-test");
  QVERIFY2(support::WaitFor([&] { return QFile::exists(socket); }, kStateTimeoutMs),
           "weston did not start");

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
  env.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
  env.insert(QStringLiteral("TMPDIR"), temp);
  if (runtimeFolder) {
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("orbitsim-test"));
  } else {
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
  }

  constexpr int kStarts = 10;
  for (int i = 0; i < kStarts; ++i) Launch(env, scratch.path());

  // All but one end with status 0; the one left shows the window.
  const Start* running = nullptr;
  const bool settled = support::WaitFor(
      [&] {
        int left = 0;
        for (const Start& start : starts_) {
          if (!start.Running()) continue;
          ++left;
          running = &start;
        }
        return left == 1 && running->ShowsWindow();
      },
      2 * kWindowTimeoutMs);
  int windows = 0;
  for (const Start& start : starts_) {
    windows += start.ShowsWindow();
    if (&start == running) continue;
    QVERIFY2(!start.Running(), "a start neither ended nor showed the window");
    QCOMPARE(start.process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(start.process->exitCode(), 0);
  }
  QVERIFY2(settled, "not exactly one start went on to show its window");
  QCOMPARE(windows, 1);

  // Once the holder is gone, even killed with its lock file and socket left behind, the next
  // start shows its window.
  running->process->kill();
  QVERIFY(running->process->waitForFinished(kStateTimeoutMs));
  const Start& next = Launch(env, scratch.path());
  QVERIFY2(
      support::WaitFor([&] { return next.ShowsWindow() || !next.Running(); }, kWindowTimeoutMs) &&
          next.Running() && next.ShowsWindow(),
      "the claim outlived the process that held it");
}

QTEST_GUILESS_MAIN(WaylandSingleInstanceTest)
#include "tst_WaylandSingleInstance.moc"
