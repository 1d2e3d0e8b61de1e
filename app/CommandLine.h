// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's command line: --pace=VALUE sets the pace of runs for this start, --help
// says so. Anything else is refused with one line and status 2.
#pragma once

#include <optional>
#include <string>

namespace commandline {

struct Options {
  std::optional<double> Pace;
};

struct Parsed {
  Options options;
  std::optional<int> exitStatus;  // set where the program ends at once (help, a bad argument)
  std::string message;            // what to print then: usage to stdout, an error to stderr
};

Parsed Parse(int argc, const char* const* argv);

}  // namespace commandline
