// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory pixels: one pixel per step, white for pass 1 and red for the other passes of a
// fan, with the point-mirrored trajectory of a second satellite in yellow for the satellite
// presets.
#pragma once

#include <cstdint>

#include "base/RoundEven.h"
#include "scene/Canvas.h"

namespace scene {

struct PixelPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// The second satellite's pixel for (xSat, ySat): mirrored through (CentreX - 0.5, CentreY) from
// the floating position, not from the rounded pixel, as the two roundings differ on ties. Inline:
// the trajectory sets it at every step.
inline PixelPoint MirrorPixel(std::int32_t CentreX, std::int32_t CentreY, double xSat,
                              double ySat) {
  const double mx = (CentreX - xSat - 1) + CentreX;
  const double my = (CentreY - ySat) + CentreY;
  return {base::RoundEvenInt(mx), base::RoundEvenInt(my)};
}

// Sets the pixel of (xSat, ySat) unless it is the one set last, and updates the last plotted
// pixel, also when that pixel lies outside the surface.
void PlotPoint(Canvas& canvas, std::int32_t CentreX, std::int32_t CentreY, std::int32_t PassIndex,
               double xSat, double ySat, int PresetIndex, std::int32_t& LastPlotX,
               std::int32_t& LastPlotY);

}  // namespace scene
