// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance rule on Unix desktops: the first start locks a file in the user's private
// runtime folder, one per graphical session, on X11 as elsewhere. Where the desktop does not let
// a program list other programs' windows, its window also listens on a local socket beside it,
// and a later start asks it through that socket to come to the front.
#pragma once

#include <QString>

class QWidget;

namespace ui::socket {

// The folder this user's locks and sockets live in: $XDG_RUNTIME_DIR when it is a folder (not a
// link) owned by this user that nobody else may enter or write to; else "orbitsim-UID" in the
// temporary folder, made with no access for others if missing and taken only when it is such a
// folder. Empty when neither is.
QString PrivateRuntimeDir();

// The socket path for `title` in this graphical session, the lock's being the same with ".lock":
// in PrivateRuntimeDir(), named after the title and the session's display (the X display under
// Qt's xcb platform, its screen number left out, and otherwise $WAYLAND_DISPLAY, or $DISPLAY
// where that is unset), so that two sessions or two keys never meet. Empty where the user has
// no private folder; the rule then does not apply and every start goes ahead.
QString ServerNameFor(const QString& title);

// The claim of the single-instance rule on Unix desktops: an exclusive lock on the file beside
// `serverName`, held by this process until it ends (the system lets go of it then, however the
// process ends). True when this process holds it, and where there is no private folder to lock
// in (an empty `serverName`); false while another process holds it.
bool ClaimLock(const QString& serverName);

// True when a server of this user listens at `serverName`; it has then been asked to raise its
// window. Anything else found there (a stale socket, a socket or a server of another user, a
// file that is no socket) is no running instance.
bool AskServerToRaise(const QString& serverName);

// Listens at `serverName` for the lifetime of `window` and, on each request from this user,
// restores the window from the minimised state (keeping it maximised if it was), raises and
// activates it. Takes over the path from anything but a live server of this user, which keeps it.
void ServeRaiseRequests(QWidget* window, const QString& serverName);

}  // namespace ui::socket
