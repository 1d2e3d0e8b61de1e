// SPDX-License-Identifier: GPL-3.0-or-later
// The pace choices looked up by value and by their command-line option.
#include "sim/RunPace.h"

namespace sim {

std::optional<std::size_t> PaceChoiceIndex(double pace) {
  for (std::size_t i = 0; i < PaceChoices.size(); ++i)
    if (PaceChoices[i].SimSecondsPerSecond == pace) return i;
  return std::nullopt;
}

std::optional<double> ParsePaceOption(std::string_view text) {
  for (const PaceChoice& choice : PaceChoices)
    if (choice.Option == text) return choice.SimSecondsPerSecond;
  return std::nullopt;
}

}  // namespace sim
