// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the display Qt is about to connect to answers: Qt's own failure to open one ends the
// program with an abort, a core dump and advice to reinstall, which says nothing of the cause.
#pragma once

#include <QString>

namespace ui {

// One line that says which display cannot be opened, or an empty text when one that Qt would
// use answers. Empty too where Qt was told to use a platform without a display server
// (offscreen, minimal, …) and where the system has only one display (Windows, macOS).
QString DisplayProblem();

}  // namespace ui
