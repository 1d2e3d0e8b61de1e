// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance rule: the claim and the wait, the same on every desktop, over each
// desktop's own claim and window look-up: a lock in the private runtime folder on every Unix
// desktop, with X11's look-up under xcb and a local socket beside the lock on desktops that hide
// other programs' windows; a mutex and Win32's look-up on Windows.
#include "ui/platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <functional>

#if defined(__EMSCRIPTEN__)
// A browser page is one window of its own: there is nothing to claim and no other to raise.
#elif defined(_WIN32)
#include "ui/platform/SingleInstanceWin.h"
#else
#include "ui/platform/SingleInstanceSocket.h"
#if defined(ORBITSIM_HAVE_XCB)
#include "ui/platform/SingleInstanceX11.h"
#endif
#endif

namespace ui {
#if !defined(__EMSCRIPTEN__)
namespace {

// How long a start that lost the claim waits for the holder's window. A start on a loaded
// machine, or one loading its libraries from a slow disk, takes a few seconds to show its
// window; one that takes longer shows it all the same.
constexpr int kWaitForWindowMs = 20000;
constexpr int kPollMs = 25;

// The rule over a desktop's claim and look-up; true when this start ends.
bool ClaimOrBringForward(const std::function<bool()>& claim,
                         const std::function<bool()>& bringForward) {
  const QDeadlineTimer deadline(kWaitForWindowMs);
  for (;;) {
    // Only a window that is already there refuses the start that holds the claim: another
    // program's window with the same title, say.
    if (claim()) return bringForward();
    if (bringForward()) return true;
    if (deadline.hasExpired()) return true;
    QThread::msleep(kPollMs);
  }
}

#if !defined(_WIN32)
enum class Desktop { X11, Socket, Headless };

Desktop CurrentDesktop() {
  if (QGuiApplication::instance()) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
#if defined(ORBITSIM_HAVE_XCB)
      return Desktop::X11;
#else
      return Desktop::Socket;
#endif
    // The offscreen and minimal platforms show windows to nobody, so there is no desktop
    // on which another instance could be brought forward, and windows built there (by
    // tests running side by side) must not find each other.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
      return Desktop::Headless;
    return Desktop::Socket;
  }
#if defined(ORBITSIM_HAVE_XCB)
  // Before the toolkit is up: an X display that opens is the desktop, unless the session
  // is Wayland, whose own windows an X client cannot see.
  if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && x11::CanOpenDisplay(nullptr))
    return Desktop::X11;
#endif
  return Desktop::Socket;
}
#endif

}  // namespace
#endif

bool ActivateRunningInstance(const QString& title) {
  if (title.isEmpty()) return false;
#if defined(__EMSCRIPTEN__)
  return false;
#elif defined(_WIN32)
  return ClaimOrBringForward([&] { return win::ClaimMutex(title); },
                             [&] { return win::ActivateTitledWindow(title); });
#else
  const Desktop desktop = CurrentDesktop();
  if (desktop == Desktop::Headless) return false;
  const QString serverName = socket::ServerNameFor(title);
  const auto claim = [&] { return socket::ClaimLock(serverName); };
#if defined(ORBITSIM_HAVE_XCB)
  // X11 lists every program's windows: ours is found by its title, over $DISPLAY as Qt's xcb
  // platform connects to, and nothing needs to listen for later starts.
  if (desktop == Desktop::X11)
    return ClaimOrBringForward(claim, [&] { return x11::ActivateTitledWindow(nullptr, title); });
#endif
  return ClaimOrBringForward(claim, [&] { return socket::AskServerToRaise(serverName); });
#endif
}

void ServeLaterInstances(QWidget* window, const QString& title) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
  Q_UNUSED(window);
  Q_UNUSED(title);
#else
  if (window && !title.isEmpty() && CurrentDesktop() == Desktop::Socket)
    socket::ServeRaiseRequests(window, socket::ServerNameFor(title));
#endif
}

}  // namespace ui
