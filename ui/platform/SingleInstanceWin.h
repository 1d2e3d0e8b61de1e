// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance rule's two Windows parts: a named mutex that one start at a time can hold,
// and the system's own search of top-level windows by title, with its foreground request.
#pragma once

#include <QString>

namespace ui::win {

// Claims the instance key with a mutex named after `title`, per session. True when this process
// holds it (now or from an earlier call) or no mutex could be made; false while another process
// holds it. Once held, the mutex is kept until the process ends, which lets it go.
bool ClaimMutex(const QString& title);

// Looks for a top-level window titled `title` (FindWindowW with no class name) and, if there is
// one, calls SetForegroundWindow on it; false when there is none.
bool ActivateTitledWindow(const QString& title);

}  // namespace ui::win
