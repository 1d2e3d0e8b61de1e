// SPDX-License-Identifier: GPL-3.0-or-later
// The pace remembered from one start to the next: the program's one setting, in an INI file of
// the user's configuration folder (orbitsim/orbitsim.conf on Linux, orbitsim.ini on Windows).
#pragma once

#include <optional>

namespace settings {

// The remembered pace; none where nothing, or nothing usable, is remembered.
std::optional<double> RememberedPace();
// Remembers `pace`; a failure is said in one line on the standard error, naming the file.
void RememberPace(double pace);

}  // namespace settings
