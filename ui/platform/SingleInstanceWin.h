// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance rule on Windows: a named mutex that one start at a time can hold, then the
// system's own search of top-level windows by title, and its foreground request.
#pragma once

#include <QString>

namespace ui::win {

// Claims the instance key with a mutex named after `title`, then looks for a top-level window
// titled `title` (FindWindowW with no class name) and, if there is one, calls
// SetForegroundWindow on it. A start that finds the key claimed waits a bounded time for the
// holder's window and brings it forward. True when this start must end with status 0: a window
// bears the title, or another start holds the key. The claim is kept until the process ends.
bool ActivateTitledWindow(const QString& title);

}  // namespace ui::win
