// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's turn. In a browser page the program has one thread, the page's: the browser
// paints the page and hands it input only while the program has given the thread back. The
// program's waiting points (the run's pumps and pace waits, the pause, the start-up flash, a
// message waited for) give it back through an asynchronous sleep. On a desktop nothing here is
// called: every wait there is the desktop's own.
#pragma once

namespace ui {

#if defined(__EMSCRIPTEN__)
inline constexpr bool InBrowser = true;
#else
inline constexpr bool InBrowser = false;
#endif

// The browser's own turns come once a frame; a run gives one at least that often.
inline constexpr int BrowserFrameMs = 16;

// Gives the browser the thread for at least `milliseconds` (0: one turn of its event loop). A
// turn asked for during another, by a handler the browser ran meanwhile, does nothing.
void GiveBrowserTurn(int milliseconds);
// Whether a frame has passed since the browser's last turn.
bool BrowserTurnDue();

// The page's input (clicks, keys, wheel, the shortcuts they make) reaches the program from the
// browser's own callbacks. Handled there, a handler that starts a run would sleep inside the
// browser's call (its key would then also do what the browser does with it: F5 would reload the
// page), and inside a turn it would start a second sleep, which cannot be. So every such event is
// held and posted, and the next pump handles it with the thread the program's own. Installed on
// the application once, at start-up.
void HoldBrowserInput();

}  // namespace ui
