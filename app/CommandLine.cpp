// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's arguments, read without Qt: a bad one ends the program before any window.
#include "app/CommandLine.h"

#include <string_view>

#include "sim/RunPace.h"

namespace commandline {

namespace {

// Joins the option texts of sim::PaceChoices in order, with " or " before the last and ", " before
// the others, so three choices A, B and C give "A, B or C" and a single choice stands alone.
std::string PaceValues() {
  std::string values;
  for (std::size_t i = 0; i < sim::PaceChoices.size(); ++i) {
    if (i > 0) values += i + 1 == sim::PaceChoices.size() ? " or " : ", ";
    values += sim::PaceChoices[i].Option;
  }
  return values;
}

std::string Usage() {
  std::string usage =
      "Usage: orbitsim [--pace=VALUE]\n"
      "Satellite orbit simulation, a teaching simulator of satellite orbits.\n\n"
      "  --pace=VALUE  simulated seconds per real second for this start:\n"
      "                ";
  usage += PaceValues();
  usage += " (as fast as possible)\n  --help        show this help\n";
  return usage;
}

}  // namespace

// Reads the arguments left to right and stops at the first one that ends the program; with no
// arguments, or only good --pace ones, exitStatus stays empty and a repeated --pace keeps the last
// value.
Parsed Parse(int argc, const char* const* argv) {
  Parsed parsed;
  constexpr std::string_view PaceOption = "--pace=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Help wins over arguments after it, but not over a bad argument before it, which has already
    // returned.
    if (argument == "--help" || argument == "-h") {
      parsed.exitStatus = 0;
      parsed.message = Usage();
      return parsed;
    }
    // substr clamps to the argument's length, so a shorter argument just fails this comparison.
    if (argument.substr(0, PaceOption.size()) == PaceOption) {
      const std::string_view value = argument.substr(PaceOption.size());
      parsed.options.Pace = sim::ParsePaceOption(value);
      if (parsed.options.Pace) continue;
      parsed.exitStatus = 2;
      parsed.message =
          "orbitsim: --pace takes " + PaceValues() + ", not \"" + std::string(value) + "\"\n";
      return parsed;
    }
    parsed.exitStatus = 2;
    parsed.message =
        "orbitsim: unknown argument \"" + std::string(argument) + "\" (see orbitsim --help)\n";
    return parsed;
  }
  return parsed;
}

}  // namespace commandline
