// SPDX-License-Identifier: GPL-3.0-or-later
// The lock of every Unix desktop and the local socket of those that hide other programs'
// windows: a later start finds the running window's server and brings that window forward; the
// lock and the socket live in the user's private runtime folder, or in a folder of the user's
// own in /tmp, one name per session; whatever else holds the socket's path (a stale socket,
// another user's socket or server, a plain file) never stops a start; the lock is one
// process's at a time, until that process ends; and on a headless platform windows never find
// each other.
#include "tests/support/Deadlines.h"
#include "ui/platform/SingleInstance.h"
#include "ui/platform/SingleInstanceSocket.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr uid_t kOtherUser = 65534;  // nobody

// A socket path in a folder of its own, private to this user as a runtime folder is.
class SocketPath {
 public:
  SocketPath() : path_(dir_.filePath(QStringLiteral("orbitsim-test"))) {}
  bool IsValid() const { return dir_.isValid(); }
  const QString& Path() const { return path_; }
  operator const QString&() const { return path_; }

 private:
  QTemporaryDir dir_;
  QString path_;
};

// A unix socket bound at `path`, or -1.
int BoundSocket(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  sockaddr_un address;
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (size_t(bytes.size()) >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// What a program that crashed while serving leaves behind: a socket file nobody listens on.
bool LeaveStaleSocket(const QString& path) {
  const int fd = BoundSocket(path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// A server of another user listening at `path`: a child process that binds the socket, becomes
// that user and listens. The socket file is left to this user, so only the server's own
// credentials tell it apart. Needs root; returns the child's pid, or -1.
pid_t StartOtherUsersServer(const QString& path) {
  const int fd = BoundSocket(path);
  if (fd < 0) return -1;
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) {
    // Only async-signal-safe calls between fork and exit. The child holds none of the test's
    // output open and dies with the test, however the test ends.
    ::close(STDOUT_FILENO);
    ::close(STDERR_FILENO);
    if (::setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
        ::setresuid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
        ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent || ::listen(fd, 8) != 0)
      ::_exit(1);
    for (;;) ::pause();
  }
  ::close(fd);
  return child;
}

// Ends the other user's server when the test ends, passed or failed.
class ServerProcess {
 public:
  explicit ServerProcess(pid_t pid = -1) : pid_(pid) {}
  ~ServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  void Reset(pid_t pid) { pid_ = pid; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_;
};

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

}  // namespace

class SingleInstanceSocketTest : public QObject {
  Q_OBJECT

 private slots:
  void noServerMeansNoInstance();
  void requestBringsWindowForward_data();
  void requestBringsWindowForward();
  void foreignRequestIsIgnored();
  void whateverHoldsThePathNeverStopsAStart_data();
  void whateverHoldsThePathNeverStopsAStart();
  void liveServerKeepsItsName();
  void socketLivesInPrivateFolder_data();
  void socketLivesInPrivateFolder();
  void oneNamePerSession_data();
  void oneNamePerSession();
  void lockIsOneProcesssUntilItEnds();
  void headlessWindowsNeverMeet();
};

void SingleInstanceSocketTest::noServerMeansNoInstance() {
  const SocketPath name;
  QElapsedTimer timer;
  timer.start();
  QVERIFY(!ui::socket::AskServerToRaise(name));
  QVERIFY(!ui::socket::AskServerToRaise(QString()));
  QVERIFY(timer.elapsed() < 1000);
}

void SingleInstanceSocketTest::requestBringsWindowForward_data() {
  QTest::addColumn<int>("before");
  QTest::addColumn<int>("after");

  QTest::newRow("minimised from maximised")
      << int(Qt::WindowMinimized | Qt::WindowMaximized) << int(Qt::WindowMaximized);
  QTest::newRow("minimised from normal") << int(Qt::WindowMinimized) << int(Qt::WindowNoState);
  QTest::newRow("maximised") << int(Qt::WindowMaximized) << int(Qt::WindowMaximized);
  QTest::newRow("normal") << int(Qt::WindowNoState) << int(Qt::WindowNoState);
}

void SingleInstanceSocketTest::requestBringsWindowForward() {
  QFETCH(int, before);
  QFETCH(int, after);
  const SocketPath name;

  QWidget window;
  window.show();
  window.setWindowState(Qt::WindowStates(before));
  ui::socket::ServeRaiseRequests(&window, name);

  QVERIFY(ui::socket::AskServerToRaise(name));
  QTRY_VERIFY_WITH_TIMEOUT(!window.isMinimized() && window.isVisible(), support::Scaled(3000));
  const Qt::WindowStates mask = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
  QTRY_COMPARE_WITH_TIMEOUT(int(window.windowState() & mask), after, support::Scaled(3000));
}

void SingleInstanceSocketTest::foreignRequestIsIgnored() {
  const SocketPath name;
  QWidget window;
  window.showMinimized();
  ui::socket::ServeRaiseRequests(&window, name);

  QLocalSocket client;
  client.connectToServer(name);
  QVERIFY(client.waitForConnected(support::Scaled(1000)));
  client.write("hello, is anybody there?\n");
  QVERIFY(client.waitForBytesWritten(support::Scaled(1000)));
  QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, support::Scaled(3000));
  QVERIFY(window.isMinimized());
}

enum class Holder { StaleSocket, PlainFile, OtherUsersSocketFile, OtherUsersServer };
Q_DECLARE_METATYPE(Holder)

void SingleInstanceSocketTest::whateverHoldsThePathNeverStopsAStart_data() {
  QTest::addColumn<Holder>("holder");
  QTest::newRow("stale socket of a crashed program") << Holder::StaleSocket;
  QTest::newRow("plain file") << Holder::PlainFile;
  QTest::newRow("live server whose socket file another user owns") << Holder::OtherUsersSocketFile;
  QTest::newRow("live server run by another user") << Holder::OtherUsersServer;
}

// The start asks nobody and goes ahead, then serves at that path itself.
void SingleInstanceSocketTest::whateverHoldsThePathNeverStopsAStart() {
  QFETCH(Holder, holder);
  const SocketPath name;
  QVERIFY(name.IsValid());
  const bool root = ::geteuid() == 0;
  if (!root && (holder == Holder::OtherUsersSocketFile || holder == Holder::OtherUsersServer))
    QSKIP("needs root to act as another user");

  QLocalServer foreign;
  ServerProcess otherServer;
  switch (holder) {
    case Holder::StaleSocket: QVERIFY(LeaveStaleSocket(name)); break;
    case Holder::PlainFile: {
      QFile file(name);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("raise\n");
      break;
    }
    case Holder::OtherUsersSocketFile:
      QVERIFY(foreign.listen(name));
      QCOMPARE(::chown(QFile::encodeName(name).constData(), kOtherUser, kOtherUser), 0);
      break;
    case Holder::OtherUsersServer:
      otherServer.Reset(StartOtherUsersServer(name));
      QVERIFY(otherServer.Pid() > 0);
      // The child listens once it has become the other user; a connection before that is
      // refused, one after it is accepted into the backlog.
      QTRY_VERIFY_WITH_TIMEOUT(
          [&] {
            QLocalSocket probe;
            probe.connectToServer(name);
            return probe.waitForConnected(200);
          }(),
          3000);
      break;
  }

  QVERIFY(!ui::socket::AskServerToRaise(name));
  QWidget window;
  window.showMinimized();
  ui::socket::ServeRaiseRequests(&window, name);
  QVERIFY(ui::socket::AskServerToRaise(name));
  QTRY_VERIFY_WITH_TIMEOUT(!window.isMinimized(), support::Scaled(3000));
  QVERIFY(!foreign.hasPendingConnections());
}

void SingleInstanceSocketTest::liveServerKeepsItsName() {
  const SocketPath name;
  QWidget first;
  first.showMinimized();
  ui::socket::ServeRaiseRequests(&first, name);
  QWidget second;
  second.showMinimized();
  ui::socket::ServeRaiseRequests(&second, name);
  QVERIFY(!second.findChild<QLocalServer*>());

  QVERIFY(ui::socket::AskServerToRaise(name));
  QTRY_VERIFY_WITH_TIMEOUT(!first.isMinimized(), support::Scaled(3000));
  QVERIFY(second.isMinimized());
}

enum class Folder { Missing, Private, OpenToOthers, OwnedByAnotherUser, LinkToPrivate, File };
Q_DECLARE_METATYPE(Folder)

// Puts `kind` at `path`, where there is nothing yet; false when it cannot.
bool Prepare(const QString& path, Folder kind) {
  const QByteArray bytes = QFile::encodeName(path);
  switch (kind) {
    case Folder::Missing: return true;
    case Folder::Private: return ::mkdir(bytes.constData(), 0700) == 0;
    case Folder::OpenToOthers:
      return ::mkdir(bytes.constData(), 0700) == 0 && ::chmod(bytes.constData(), 0777) == 0;
    case Folder::OwnedByAnotherUser:
      return ::mkdir(bytes.constData(), 0700) == 0 &&
             ::chown(bytes.constData(), kOtherUser, kOtherUser) == 0;
    case Folder::LinkToPrivate: {
      // A private folder of this user, at which someone else may point a link to have it taken.
      const QByteArray target = bytes + ".target";
      return ::mkdir(target.constData(), 0700) == 0 &&
             ::symlink(target.constData(), bytes.constData()) == 0;
    }
    case Folder::File: return QFile(path).open(QIODevice::WriteOnly);
  }
  return false;
}

void SingleInstanceSocketTest::socketLivesInPrivateFolder_data() {
  QTest::addColumn<Folder>("runtime");          // $XDG_RUNTIME_DIR
  QTest::addColumn<Folder>("own");              // orbitsim-UID in the shared temporary folder
  QTest::addColumn<QString>("expectedFolder");  // "runtime", "own" or "" for none

  QTest::newRow("private runtime folder") << Folder::Private << Folder::Missing << "runtime";
  QTest::newRow("runtime folder open to others")
      << Folder::OpenToOthers << Folder::Missing << "own";
  QTest::newRow("runtime folder of another user")
      << Folder::OwnedByAnotherUser << Folder::Missing << "own";
  QTest::newRow("runtime folder a link") << Folder::LinkToPrivate << Folder::Missing << "own";
  QTest::newRow("no runtime folder") << Folder::Missing << Folder::Missing << "own";
  QTest::newRow("no runtime folder, own folder there")
      << Folder::Missing << Folder::Private << "own";
  QTest::newRow("own folder open to others") << Folder::Missing << Folder::OpenToOthers << "";
  QTest::newRow("own folder of another user")
      << Folder::Missing << Folder::OwnedByAnotherUser << "";
  QTest::newRow("own folder a link") << Folder::Missing << Folder::LinkToPrivate << "";
  QTest::newRow("own folder a file") << Folder::Missing << Folder::File << "";
}

// Only a folder that this user alone may enter holds the lock and the socket: a runtime folder
// that is not, or nothing at all, as for root with no session, gives way to a folder of the
// user's own in /tmp, made private; whatever someone else may have put at that name first gives
// nothing, and the rule then does not apply.
void SingleInstanceSocketTest::socketLivesInPrivateFolder() {
  QFETCH(Folder, runtime);
  QFETCH(Folder, own);
  QFETCH(QString, expectedFolder);
  if ((runtime == Folder::OwnedByAnotherUser || own == Folder::OwnedByAnotherUser) &&
      ::geteuid() != 0)
    QSKIP("needs root to give a folder to another user");

  QTemporaryDir scratch, tempDir;
  QVERIFY(scratch.isValid() && tempDir.isValid());
  // A shared temporary folder, as /tmp is.
  QVERIFY(::chmod(QFile::encodeName(tempDir.path()).constData(), 01777) == 0);
  const QString runtimeDir = scratch.filePath(QStringLiteral("runtime"));
  const QString ownDir = tempDir.filePath(QStringLiteral("orbitsim-%1").arg(::geteuid()));
  QVERIFY(Prepare(runtimeDir, runtime) && Prepare(ownDir, own));
  const ScopedEnv runtimeEnv(
      "XDG_RUNTIME_DIR", runtime == Folder::Missing ? QByteArray() : QFile::encodeName(runtimeDir));
  const ScopedEnv tempEnv("TMPDIR", QFile::encodeName(tempDir.path()));
  const ScopedEnv session("WAYLAND_DISPLAY", "wayland-0");
  const QString title = QStringLiteral("Satellite orbit simulation");

  const QString name = ui::socket::ServerNameFor(title);
  if (expectedFolder.isEmpty()) {
    QVERIFY2(name.isEmpty(), qPrintable(name));
    QVERIFY(!ui::socket::AskServerToRaise(name));
    return;
  }
  const QString folder = expectedFolder == QLatin1String("runtime") ? runtimeDir : ownDir;
  QCOMPARE(QFileInfo(name).absolutePath(), QFileInfo(folder).absoluteFilePath());
  struct stat st;
  QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
  QVERIFY(S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0);
  QCOMPARE(ui::socket::ServerNameFor(title), name);
  QVERIFY(ui::socket::ServerNameFor(QStringLiteral("Another title")) != name);
}

void SingleInstanceSocketTest::oneNamePerSession_data() {
  QTest::addColumn<QString>("wayland");
  QTest::addColumn<QString>("display");
  QTest::addColumn<QString>("otherWayland");
  QTest::addColumn<QString>("otherDisplay");
  QTest::addColumn<bool>("same");

  const QString none;
  QTest::newRow("X display and its screen 0") << none << ":1" << none << ":1.0" << true;
  QTest::newRow("two screens of one X display") << none << ":1.0" << none << ":1.1" << true;
  QTest::newRow("two X displays") << none << ":1" << none << ":2" << false;
  QTest::newRow("X display of another host") << none << ":1" << none << "otherhost:1" << false;
  QTest::newRow("X display with a host, and its screen")
      << none << "host.example.org:10" << none << "host.example.org:10.0" << true;
  QTest::newRow("two Wayland displays") << "wayland-0"
                                        << ":1"
                                        << "wayland-1"
                                        << ":1" << false;
  // Xwayland's display is the Wayland session's, which names it.
  QTest::newRow("Wayland display beside X displays") << "wayland-0"
                                                     << ":1"
                                                     << "wayland-0"
                                                     << ":2" << true;
}

// Two sessions of one user share the private folder, never the display; the screens of an X
// server are one desktop.
void SingleInstanceSocketTest::oneNamePerSession() {
  QFETCH(QString, wayland);
  QFETCH(QString, display);
  QFETCH(QString, otherWayland);
  QFETCH(QString, otherDisplay);
  QFETCH(bool, same);
  QTemporaryDir runtimeDir;
  QVERIFY(runtimeDir.isValid());
  const ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
  const QString title = QStringLiteral("Satellite orbit simulation");
  // A null name unsets the variable.
  const auto nameIn = [&](const QString& waylandDisplay, const QString& x11Display) {
    const ScopedEnv waylandEnv("WAYLAND_DISPLAY",
                               waylandDisplay.isNull() ? QByteArray() : waylandDisplay.toUtf8());
    const ScopedEnv x11Env("DISPLAY", x11Display.toUtf8());
    return ui::socket::ServerNameFor(title);
  };
  const QString name = nameIn(wayland, display);
  QVERIFY(!name.isEmpty());
  QCOMPARE(nameIn(otherWayland, otherDisplay) == name, same);
}

// The claim of simultaneous starts: one process gets it, any other is refused while that one
// lives, and gets it once that one has ended, however it ended.
void SingleInstanceSocketTest::lockIsOneProcesssUntilItEnds() {
  const SocketPath path;
  QVERIFY(path.IsValid());
  QVERIFY(ui::socket::ClaimLock(QString()));  // no private folder: nothing to claim
  int ready[2];
  QVERIFY(::pipe(ready) == 0);
  ServerProcess holder(::fork());
  if (holder.Pid() == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const char claimed = ui::socket::ClaimLock(path) ? 'y' : 'n';
    (void)!::write(ready[1], &claimed, 1);
    ::pause();
    ::_exit(0);
  }
  char claimed = 0;
  QCOMPARE(::read(ready[0], &claimed, 1), ssize_t(1));
  ::close(ready[0]);
  ::close(ready[1]);
  QCOMPARE(claimed, 'y');
  QVERIFY(!ui::socket::ClaimLock(path));
  ::kill(holder.Pid(), SIGKILL);
  ::waitpid(holder.Pid(), nullptr, 0);
  holder.Reset(-1);
  QVERIFY(ui::socket::ClaimLock(path));
  QVERIFY(ui::socket::ClaimLock(path));  // asked again by its holder
}

// Tests on the offscreen platform build windows side by side; they must not end each other.
void SingleInstanceSocketTest::headlessWindowsNeverMeet() {
  const QString title = QStringLiteral("Satellite orbit simulation");
  QTemporaryDir runtimeDir;
  const ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
  QWidget window;
  window.setWindowTitle(title);
  window.show();
  ui::ServeLaterInstances(&window, title);
  QVERIFY(!window.findChild<QLocalServer*>());

  ui::socket::ServeRaiseRequests(&window, ui::socket::ServerNameFor(title));
  QVERIFY(window.findChild<QLocalServer*>());
  QVERIFY(!ui::ActivateRunningInstance(title));
}

QTEST_MAIN(SingleInstanceSocketTest)
#include "tst_SingleInstanceSocket.moc"
