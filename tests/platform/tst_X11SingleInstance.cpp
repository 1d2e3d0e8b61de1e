// SPDX-License-Identifier: GPL-3.0-or-later
// Real-window tests on X11 with a window manager: the window program opens maximised and
// titled, a second start is refused in favour of the running window, so are all but one of
// starts made at the same moment, a start beside another program's window of that title is
// refused the same way, with or without a runtime folder, and the claim goes with its holder
// however that ends; the window manager's close request ends the program normally. Also the
// title comparison of the look-up itself.
#include "X11Inspector.h"
#include "tests/support/Deadlines.h"
#include "ui/platform/SingleInstanceX11.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

const QString kTitle = QStringLiteral("Satellite orbit simulation");
// Starting the window program under a loaded machine can take a while; the refusal of a
// second start must be quick.
const int kWindowTimeoutMs = support::Scaled(15000);
const int kRefusalTimeoutMs = support::Scaled(5000);
const int kStateTimeoutMs = support::Scaled(5000);

}  // namespace

class X11SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void windowOpensMaximisedAndTitled();
  void secondStartIsRefused();
  void simultaneousStartsLeaveOneWindow_data();
  void simultaneousStartsLeaveOneWindow();
  void startBesideOtherProgramsWindowIsRefused();
  void closeRequestEndsWithStatusZero();
  void titleMatching_data();
  void titleMatching();

 private:
  QProcess* Launch(const QString& program, const QStringList& arguments = {});
  // Starts the window program and waits for its maximised window; 0 on failure.
  std::uint32_t StartWindowProgram(QProcess** process);
  // Starts a window of another program titled `title`; its id once managed, 0 on failure.
  std::uint32_t StartOtherProgram(const QString& mode, const QString& title);
  bool WaitUntilActive(std::uint32_t window);
  // A start that the single-instance rule refuses: status 0 in time, no window mapped.
  void VerifyStartRefused(std::uint32_t expectedActive);

  QByteArray display_;
  std::unique_ptr<X11Inspector> x_;
  std::vector<std::unique_ptr<QProcess>> launched_;
};

void X11SingleInstanceTest::initTestCase() {
  display_ = qgetenv("ORBITSIM_X11_DISPLAY");
  if (display_.isEmpty())
    QFAIL(
        "ORBITSIM_X11_DISPLAY is not set. These tests need an X server with a window "
        "manager: run them through scripts/test, which starts Xvfb with openbox and "
        "sets it.");
  qputenv("DISPLAY", display_);
  x_ = std::make_unique<X11Inspector>(display_);
  QVERIFY2(x_->IsOpen(), qPrintable("cannot open the X display " + QString(display_)));
  QVERIFY2(support::WaitFor([this] { return x_->Cardinal(x_->Root(), "_NET_SUPPORTING_WM_CHECK"); },
                            kStateTimeoutMs),
           "no window manager runs on the display");
}

void X11SingleInstanceTest::init() {
  QVERIFY2(x_->ClientTitled(kTitle) == 0,
           "a window titled \"Satellite orbit simulation\" is already on the display");
}

void X11SingleInstanceTest::cleanup() {
  for (auto& process : launched_) {
    if (process->state() == QProcess::NotRunning) continue;
    process->terminate();
    if (!process->waitForFinished(support::Scaled(3000))) {
      process->kill();
      process->waitForFinished(support::Scaled(3000));
    }
  }
  launched_.clear();
  // The next test starts from a display without our windows.
  support::WaitFor([this] { return x_->ClientTitled(kTitle) == 0; }, kStateTimeoutMs);
}

QProcess* X11SingleInstanceTest::Launch(const QString& program, const QStringList& arguments) {
  auto process = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(display_));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  process->setProcessEnvironment(env);
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(program, arguments);
  if (!process->waitForStarted(support::Scaled(5000)))
    qWarning("could not start %s", qPrintable(program));
  launched_.push_back(std::move(process));
  return launched_.back().get();
}

std::uint32_t X11SingleInstanceTest::StartWindowProgram(QProcess** process) {
  QProcess* p = Launch(QStringLiteral(ORBITSIM_WINDOW_PROGRAM));
  *process = p;
  if (p->error() == QProcess::FailedToStart) return 0;
  std::uint32_t window = 0;
  support::WaitFor(
      [&] {
        window = x_->ClientTitled(kTitle, p->processId());
        return window != 0 || p->state() == QProcess::NotRunning;
      },
      kWindowTimeoutMs);
  if (window == 0) return 0;
  // Qt writes the maximised state before it maps the window; the size shows that the window
  // manager has acted on it.
  support::WaitFor([&] { return x_->IsMaximised(window) && x_->Width(window) > 1279; },
                   kStateTimeoutMs);
  return window;
}

std::uint32_t X11SingleInstanceTest::StartOtherProgram(const QString& mode, const QString& title) {
  QProcess* p = Launch(QStringLiteral(ORBITSIM_TITLED_WINDOW), {mode, title});
  if (!support::WaitFor([p] { return p->canReadLine() || p->state() == QProcess::NotRunning; },
                        kStateTimeoutMs) ||
      !p->canReadLine())
    return 0;
  const std::uint32_t window = p->readLine().trimmed().toUInt();
  if (!support::WaitFor([&] { return x_->ClientList().contains(window); }, kStateTimeoutMs))
    return 0;
  return window;
}

bool X11SingleInstanceTest::WaitUntilActive(std::uint32_t window) {
  return support::WaitFor([&] { return x_->ActiveWindow() == window; }, kStateTimeoutMs);
}

void X11SingleInstanceTest::VerifyStartRefused(std::uint32_t expectedActive) {
  const QList<std::uint32_t> clientsBefore = x_->ClientList();
  x_->StartWatching();

  QProcess* second = Launch(QStringLiteral(ORBITSIM_WINDOW_PROGRAM));
  QVERIFY2(second->error() != QProcess::FailedToStart, "the window program did not start");
  QVERIFY2(second->waitForFinished(kRefusalTimeoutMs),
           "the refused start did not end within a few seconds");
  QCOMPARE(second->exitStatus(), QProcess::NormalExit);
  QCOMPARE(second->exitCode(), 0);

  QVERIFY2(WaitUntilActive(expectedActive), "the titled window did not become active");
  const X11Inspector::Watch watch = x_->Watched();
  QCOMPARE(watch.maps, 0);
  QCOMPARE(watch.largestClientList, int(clientsBefore.size()));
  QCOMPARE(x_->ClientList(), clientsBefore);
}

void X11SingleInstanceTest::windowOpensMaximisedAndTitled() {
  QProcess* program = nullptr;
  const std::uint32_t window = StartWindowProgram(&program);
  QVERIFY2(window != 0, "no window titled \"Satellite orbit simulation\" appeared");
  QCOMPARE(x_->NetWmName(window), kTitle);
  QVERIFY2(x_->IsMaximised(window), "_NET_WM_STATE lacks a maximised atom");
  QCOMPARE(x_->Width(window), 1920);
  QCOMPARE(program->state(), QProcess::Running);
}

void X11SingleInstanceTest::secondStartIsRefused() {
  QProcess* first = nullptr;
  const std::uint32_t window = StartWindowProgram(&first);
  QVERIFY(window != 0);
  // Another window takes the focus first, so that the refused start has something to undo.
  const std::uint32_t other = StartOtherProgram(QStringLiteral("both"), "Another program");
  QVERIFY(other != 0);
  x_->RequestActivation(other);
  QVERIFY(WaitUntilActive(other));

  VerifyStartRefused(window);
  QCOMPARE(first->state(), QProcess::Running);
}

void X11SingleInstanceTest::simultaneousStartsLeaveOneWindow_data() {
  QTest::addColumn<bool>("runtimeFolder");
  QTest::newRow("private runtime folder") << true;
  // As for root on a CI machine: the claim is made in a folder of the user's own in /tmp.
  QTest::newRow("no runtime folder") << false;
}

// A double click on a launcher, or ten: every start but one waits for that one's window, brings
// it forward and ends; none shows a window of its own, and the claim goes with the process that
// holds it, however that ends.
void X11SingleInstanceTest::simultaneousStartsLeaveOneWindow() {
  QFETCH(bool, runtimeFolder);
  QTemporaryDir runtime;
  QVERIFY(runtime.isValid());
  const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
  const auto restore = qScopeGuard([&] {
    if (hadRuntime)
      qputenv("XDG_RUNTIME_DIR", oldRuntime);
    else
      qunsetenv("XDG_RUNTIME_DIR");
  });
  if (runtimeFolder)
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  else
    qunsetenv("XDG_RUNTIME_DIR");

  constexpr int kStarts = 10;
  std::vector<QProcess*> starts;
  for (int i = 0; i < kStarts; ++i)
    starts.push_back(Launch(QStringLiteral(ORBITSIM_WINDOW_PROGRAM)));

  // All but one end with status 0; the one left is the window's.
  QProcess* running = nullptr;
  const bool settled = support::WaitFor(
      [&] {
        int left = 0;
        for (QProcess* p : starts) {
          if (p->state() == QProcess::NotRunning) continue;
          ++left;
          running = p;
        }
        return left == 1 && x_->ClientTitled(kTitle) != 0;
      },
      2 * kWindowTimeoutMs);
  for (QProcess* p : starts) {
    if (p == running) continue;
    QVERIFY2(p->state() == QProcess::NotRunning, "a start neither ended nor showed the window");
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    QCOMPARE(p->exitCode(), 0);
  }
  QVERIFY2(settled, "not exactly one start went on to show its window");
  const std::uint32_t window = x_->ClientTitled(kTitle, running->processId());
  QVERIFY2(window != 0, "the start that went on shows no window");
  QVERIFY(WaitUntilActive(window));
  int titled = 0;
  for (const std::uint32_t client : x_->ClientList()) titled += x_->NetWmName(client) == kTitle;
  QCOMPARE(titled, 1);

  // Once the holder is gone, even killed with its lock file left behind, the next start shows
  // its window.
  running->kill();
  QVERIFY(running->waitForFinished(kRefusalTimeoutMs));
  QVERIFY(support::WaitFor([this] { return x_->ClientTitled(kTitle) == 0; }, kStateTimeoutMs));
  QProcess* next = nullptr;
  QVERIFY2(StartWindowProgram(&next) != 0, "the claim outlived the process that held it");
}

void X11SingleInstanceTest::startBesideOtherProgramsWindowIsRefused() {
  const std::uint32_t titled = StartOtherProgram(QStringLiteral("both"), kTitle);
  QVERIFY(titled != 0);
  const std::uint32_t other = StartOtherProgram(QStringLiteral("both"), "Another program");
  QVERIFY(other != 0);
  x_->RequestActivation(other);
  QVERIFY(WaitUntilActive(other));

  VerifyStartRefused(titled);
}

void X11SingleInstanceTest::closeRequestEndsWithStatusZero() {
  QProcess* program = nullptr;
  const std::uint32_t window = StartWindowProgram(&program);
  QVERIFY(window != 0);
  // The user closes a window that is up and answering, as the window manager's ping tells.
  x_->StartWatching();
  x_->SendPing(window);
  QVERIFY2(support::WaitFor([this] { return x_->PongReceived(); }, kStateTimeoutMs),
           "the program does not answer the window manager's ping");
  x_->SendDeleteWindow(window);
  QVERIFY2(program->waitForFinished(kRefusalTimeoutMs), "the program did not end on close");
  QCOMPARE(program->exitStatus(), QProcess::NormalExit);
  QCOMPARE(program->exitCode(), 0);
}

void X11SingleInstanceTest::titleMatching_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("title");
  QTest::addColumn<bool>("found");

  QTest::newRow("both names") << "both" << kTitle << true;
  QTest::newRow("_NET_WM_NAME only") << "net" << kTitle << true;
  QTest::newRow("WM_NAME only") << "wm" << kTitle << true;
  QTest::newRow("trailing blank") << "both" << kTitle + ' ' << false;
  QTest::newRow("prefix") << "both" << QStringLiteral("Satellite orbit simulatio") << false;
  QTest::newRow("other case") << "both" << kTitle.toLower() << false;
  QTest::newRow("longer") << "both" << kTitle + QStringLiteral(" 2") << false;
}

// Both ways of listing the top-level windows: the window manager's client list, and the
// window tree that serves where no window manager lists its clients.
void X11SingleInstanceTest::titleMatching() {
  QFETCH(QString, mode);
  QFETCH(QString, title);
  QFETCH(bool, found);

  const std::uint32_t window = StartOtherProgram(mode, title);
  QVERIFY(window != 0);
  const std::uint32_t expected = found ? window : 0;
  QCOMPARE(
      ui::x11::FindTitledWindow(display_.constData(), kTitle, ui::x11::WindowSearch::ClientList),
      expected);
  QCOMPARE(
      ui::x11::FindTitledWindow(display_.constData(), kTitle, ui::x11::WindowSearch::WindowTree),
      expected);
}

QTEST_GUILESS_MAIN(X11SingleInstanceTest)
#include "tst_X11SingleInstance.moc"
