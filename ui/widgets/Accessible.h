// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology learns of the controls that are our own: a top-level container is a
// window frame, a group box a grouping named by its caption, an edit a text read whole with its
// numbers in the user's locale, a gauge a progress bar in km/s, the grid a table of the cells in
// view, the announcer a notification, the drawing area a canvas.
#pragma once

#include <QString>

namespace ui {

// Idempotent; the containers, edits, gauges, grids and the announcer call it when they are made.
void InstallAccessibleFactory();

// `text` as assistive technology gets it: a decimal comma between digits, as the window shows
// numbers, becomes the user's locale's decimal point, so that "9,81" is not read as nine hundred
// eighty-one; all else is kept, and the length with it.
QString AccessibleNumbers(const QString& text);

}  // namespace ui
