// SPDX-License-Identifier: GPL-3.0-or-later
// The pace remembered from one start to the next: the program's one setting, in an INI file of
// the user's configuration folder (orbitsim/orbitsim.conf on Linux, orbitsim.ini on Windows).
#pragma once

#include <optional>

namespace PaceSetting {

// The remembered pace; none where nothing, or nothing usable, is remembered.
std::optional<double> Remembered();
// Remembers `pace`; a failure is said in one line on the standard error, naming the file.
void Remember(double pace);

}  // namespace PaceSetting
