// SPDX-License-Identifier: GPL-3.0-or-later
// Where the flying object stands for the window's live display of a step: its pixel, the ends of
// its inertia and gravity marks, and the second satellite's pixel, each by the rule that draws the
// trail and the marks, so that the body sits on the head of its trajectory.
#pragma once

#include <cstdint>

#include "scene/Trajectory.h"

namespace scene {

struct BodyPoints {
  PixelPoint body;        // the pixel the trajectory sets for the step
  PixelPoint inertiaEnd;  // the end of the aqua mark: i upwards
  PixelPoint gravityEnd;  // the end of the lime mark: h to the right and v downwards
  bool mirrored = false;  // a satellite preset: the second satellite is drawn too
  PixelPoint mirror;      // its pixel, the one its yellow trajectory sets
};

// h, v and i are the gauges' stored values, as the vector marks take them. PresetIndex is the one
// the trajectory reads at the step.
BodyPoints BodyPointsAt(std::int32_t CentreX, std::int32_t CentreY, double xSat, double ySat,
                        int PresetIndex, int h, int v, int i);

}  // namespace scene
