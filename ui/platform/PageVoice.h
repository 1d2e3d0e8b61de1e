// SPDX-License-Identifier: GPL-3.0-or-later
// A browser's screen reader sees the page, not the program's controls: what the program says to a
// screen reader is also written into the page's live region (the element with id
// "announcements"), which the browser reads out. Does nothing on a desktop.
#pragma once

#include <QString>

namespace ui {

void SayOnPage(const QString& sentence);

}  // namespace ui
