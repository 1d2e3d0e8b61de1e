// SPDX-License-Identifier: GPL-3.0-or-later
// The pace of a flight: how many simulated seconds pass in a real second, the choices a class is
// offered, and the clock that tells when a step of pass 1 is due. The pace changes only when a
// step is shown, never what it computes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sim {

// Simulated seconds per real second; 0 stands for as fast as the machine can.
inline constexpr double AsFastAsPossible = 0;

struct PaceChoice {
  double SimSecondsPerSecond;
  std::string_view Label;   // as a teacher reads it
  std::string_view Option;  // the value of --pace
};

// From slowest to fastest. The default flies the GPS orbit (12,511 s) in about 20 s.
inline constexpr std::array<PaceChoice, 5> PaceChoices{{
    {60, "1 min/s", "60"},
    {600, "10 min/s", "600"},
    {3600, "1 h/s", "3600"},
    {21600, "6 h/s", "21600"},
    {AsFastAsPossible, "As fast as possible", "max"},
}};
inline constexpr std::size_t DefaultPaceIndex = 1;
inline constexpr double DefaultPace = PaceChoices[DefaultPaceIndex].SimSecondsPerSecond;
static_assert(DefaultPace == 600);

// The place of `pace` among the choices; none for a value that is not one of them.
std::optional<std::size_t> PaceChoiceIndex(double pace);
// The value of --pace: one of the choices' options ("600", "max"); none for anything else.
std::optional<double> ParsePaceOption(std::string_view text);

// A pump every tenth step at 60 pictures a second: below this pace the pumps come less often than
// the display refreshes, and each step waits for its own time and is shown at once.
inline constexpr double PaceOfPumpsAtEveryPicture = 600;

// When the steps of pass 1 are due, on a steady clock in nanoseconds. The schedule holds against
// the clock, not as summed waits: however long a step's work took, step n is due n / pace seconds
// after the schedule's start. It starts afresh when the pace changes, after a pause, and where
// the run has fallen so far behind (a modal dialog, a machine too slow) that catching up would
// race through a stretch of the flight.
class RunClock {
 public:
  // How far behind its schedule the run may fall before it takes up its pace from where it is.
  static constexpr std::int64_t MaxLagNs = 250'000'000;

  // The time at which the count of steps made reaches `stepsMade`, at `pace` (> 0). Where the
  // schedule starts afresh, the step just made is due one step's time after `nowNs`.
  std::int64_t Due(std::int32_t stepsMade, std::int64_t nowNs, double pace) {
    if (pace != pace_) Restart(stepsMade, nowNs, pace);
    std::int64_t due = At(stepsMade);
    if (nowNs - due > MaxLagNs) {
      Restart(stepsMade, nowNs, pace);
      due = At(stepsMade);
    }
    return due;
  }

  // The next step starts a new schedule (after a pause, at a new pass).
  void Forget() { pace_ = AsFastAsPossible; }

 private:
  void Restart(std::int32_t stepsMade, std::int64_t nowNs, double pace) {
    pace_ = pace;
    originNs_ = nowNs;
    originSteps_ = stepsMade - 1;
  }
  std::int64_t At(std::int32_t stepsMade) const {
    return originNs_ +
           static_cast<std::int64_t>(static_cast<double>(stepsMade - originSteps_) * 1e9 / pace_);
  }

  double pace_ = AsFastAsPossible;
  std::int64_t originNs_ = 0;
  std::int32_t originSteps_ = 0;
};

}  // namespace sim
