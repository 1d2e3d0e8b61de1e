// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance rule: one window per desktop session however many starts come at once. A
// start that finds a window bearing the instance key, or that another start is about to show,
// brings that window to the front and ends before it shows a window of its own.
#pragma once

#include <QString>

class QWidget;

namespace ui {

// On the offscreen and minimal platforms neither function does anything: no desktop shows
// those windows, and windows built there side by side must not end each other's process.

// Decides whether this start goes on. Must run before this process shows or titles its own
// window; true means the caller ends the process with status 0.
//
// Looking for the title alone cannot tell two starts of the same moment apart: each looks
// before either window bears the title, and both go on. So a start first makes an atomic claim
// on the key:
//  - the start that gets the claim goes on, unless a top-level window titled exactly `title`
//    already exists (of any program): that window is activated and raised, and the result is
//    true;
//  - every other start waits, for a bounded time, for the window titled `title` to appear,
//    activates and raises it, and returns true. When the bound passes first, it returns true
//    all the same: the claim's holder is alive and shows its window itself. When the holder
//    ends before showing a window, its claim is gone and the waiting start claims in its place.
//
// A platform's claim must:
//  - be a test-and-set that one of any number of simultaneous starts wins, whatever their
//    order, among all starts that share a desktop session (the scope of the look-up by title);
//  - be held by the winning process until it ends, and be let go by the system when it ends,
//    however it ends (a crash included), so that a start after it can claim again;
//  - answer true again when the process that holds it asks again;
//  - answer true where the platform offers no place to claim in (the rule then rests on the
//    look-up alone), and never block for long.
// On every Unix desktop, X11 included, the claim is a lock on a file in the user's private
// runtime folder, named after the key and the session's display (SingleInstanceSocket); the
// system lets go of it when the process ends. On X11 the look-up is X's own (SingleInstanceX11);
// elsewhere the running window answers a later start's request on a local socket beside the
// lock. On Windows the claim is a named mutex (SingleInstanceWin).
bool ActivateRunningInstance(const QString& title);

// Where the platform cannot list other programs' windows, lets later starts of this program
// find and raise `window`. Call once, after the window bears `title`. A no-op where the window
// look-up works.
void ServeLaterInstances(QWidget* window, const QString& title);

}  // namespace ui
