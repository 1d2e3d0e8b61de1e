// SPDX-License-Identifier: GPL-3.0-or-later
// The event and platform services the window and the run procedure use: the event pump with the
// pace of pictures, forced repaints, sleeps, the Shift key, the pointer and the screen, and the
// message dialog. Two test seams let a test act at a chosen pump and answer the message dialog.
#pragma once

#include <QSize>
#include <QString>
#include <chrono>
#include <functional>

class QWidget;

namespace ui {

// Runs the pump hook, then handles all pending events and returns. What the held controls changed
// goes with them when a picture is due (ui/widgets/Pictures.h); otherwise it waits for a later
// pump, and the events handled make no picture of it.
void PumpEvents();
// Run first by every PumpEvents() call; an empty function removes it.
void SetPumpHook(std::function<void()> hook);

// A pump for a run ahead of its pace: handles events as they come, and otherwise lets the
// processor idle, until `due` or until `keepWaiting` says no more (a handler has changed the
// run); then pumps as PumpEvents() does. What the run changed waits for the picture at the end.
void PumpEventsUntil(std::chrono::steady_clock::time_point due,
                     const std::function<bool()>& keepWaiting);
// Blocks the thread until `due`, handling no events, then paints every held change at once.
void ShowHeldAt(std::chrono::steady_clock::time_point due);

// Handles events as they come, and otherwise lets the processor idle, until `due` or until
// `keepWaiting` says no more; no picture is made meanwhile and no pump hook runs.
void WaitForEventsUntil(std::chrono::steady_clock::time_point due,
                        const std::function<bool()>& keepWaiting);

// Paints `control` now, with every held change.
void RepaintNow(QWidget* control);
// Blocks the thread; what is held is painted first, since nothing is painted while it sleeps.
void SleepMs(int milliseconds);
bool IsShiftDown();
void SetCursorPos(int x, int y);
QSize ScreenSize();

// Modal, one OK button, no icon, centred on the screen. A carriage return breaks the line.
void ShowMessage(QWidget* parent, const QString& title, const QString& text);
// When set, called instead of showing the dialog.
void SetMessageHook(std::function<void(const QString& title, const QString& text)> hook);

}  // namespace ui
