// SPDX-License-Identifier: GPL-3.0-or-later
// What a browser page needs before the window is built: the fonts the layout names, which a page
// has none of, and the input held for the program's pumps. Does nothing on a desktop.
#pragma once

namespace browserpage {

void SetUp();

}  // namespace browserpage
