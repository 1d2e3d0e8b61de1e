// SPDX-License-Identifier: GPL-3.0-or-later
// The display check before Qt starts: an X display through a connection of our own, a Wayland
// display through a connect to its socket, both as Qt's platforms would find them.
#include "ui/platform/Display.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#if !defined(_WIN32) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#if defined(ORBITSIM_HAVE_XCB)
#include "ui/platform/SingleInstanceX11.h"
#endif
#endif

namespace ui {

#if defined(_WIN32) || defined(__APPLE__) || defined(__EMSCRIPTEN__)

QString DisplayProblem() { return {}; }

#else

namespace {

// The compositor's socket as Wayland clients find it: a name in the runtime folder, or a path.
bool WaylandAnswers(const QByteArray& display) {
  QByteArray path = display;
  if (!path.startsWith('/')) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return false;
    path = runtime + '/' + display;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= qsizetype(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

bool X11Answers(const QByteArray& display) {
#if defined(ORBITSIM_HAVE_XCB)
  return x11::CanOpenDisplay(display.constData());
#else
  Q_UNUSED(display);
  return false;
#endif
}

}  // namespace

QString DisplayProblem() {
  // QT_QPA_PLATFORM may name one platform or a list to try in turn.
  const QStringList platforms =
      qEnvironmentVariable("QT_QPA_PLATFORM").split(QLatin1Char(';'), Qt::SkipEmptyParts);
  bool tryX11 = platforms.isEmpty();
  bool tryWayland = platforms.isEmpty();
  for (const QString& platform : platforms) {
    if (platform.startsWith(QLatin1String("xcb"))) tryX11 = true;
    if (platform.startsWith(QLatin1String("wayland"))) tryWayland = true;
  }
  if (!tryX11 && !tryWayland) return {};

  const QByteArray x11 = tryX11 ? qgetenv("DISPLAY") : QByteArray();
  const QByteArray wayland = tryWayland ? qgetenv("WAYLAND_DISPLAY") : QByteArray();
  if (!wayland.isEmpty() && WaylandAnswers(wayland)) return {};
  if (!x11.isEmpty() && X11Answers(x11)) return {};

  const QString x11Name = QLatin1Char('"') + QString::fromLocal8Bit(x11) + QLatin1Char('"');
  const QString waylandName = QLatin1Char('"') + QString::fromLocal8Bit(wayland) + QLatin1Char('"');
  if (!x11.isEmpty() && !wayland.isEmpty())
    return QStringLiteral("cannot open display %1 nor Wayland display %2")
        .arg(x11Name, waylandName);
  if (!x11.isEmpty()) return QStringLiteral("cannot open display %1").arg(x11Name);
  if (!wayland.isEmpty()) return QStringLiteral("cannot open Wayland display %1").arg(waylandName);
  if (tryX11 && tryWayland)
    return QStringLiteral("cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set");
  return tryX11 ? QStringLiteral("cannot open a display: DISPLAY is not set")
                : QStringLiteral("cannot open a display: WAYLAND_DISPLAY is not set");
}

#endif

}  // namespace ui
