// SPDX-License-Identifier: GPL-3.0-or-later
// The flying object's points of one step, rounded as the trajectory and the vector marks round
// theirs.
#include "scene/Body.h"

#include "base/RoundEven.h"

namespace scene {

BodyPoints BodyPointsAt(std::int32_t CentreX, std::int32_t CentreY, double xSat, double ySat,
                        int PresetIndex, int h, int v, int i) {
  BodyPoints p;
  p.body = {base::RoundEvenInt(xSat), base::RoundEvenInt(ySat)};
  // The ends are rounded from the floating position plus the length, as DrawVectorLines rounds
  // them, not from the body's pixel.
  p.inertiaEnd = {base::RoundEvenInt(xSat), base::RoundEvenInt(ySat - i)};
  p.gravityEnd = {base::RoundEvenInt(xSat + h), base::RoundEvenInt(ySat + v)};
  p.mirrored = PresetIndex > 0;
  if (p.mirrored) p.mirror = MirrorPixel(CentreX, CentreY, xSat, ySat);
  return p;
}

}  // namespace scene
