# SPDX-License-Identifier: GPL-3.0-or-later
# What the accessibility tests' wrappers share: the suite's X server as the display, and no
# accessibility bus announced on it from before or after. Source it; it exits when there is no
# suite display, and removes the announcement at once and again when the sourcing script exits.

if [ -z "${ORBITSIM_X11_DISPLAY:-}" ]; then
  echo "ORBITSIM_X11_DISPLAY is not set. This test needs an X server with a window manager: run" \
       "it through scripts/test, which starts Xvfb with openbox and sets it." >&2
  exit 1
fi
export DISPLAY=$ORBITSIM_X11_DISPLAY

# An accessibility bus that an earlier program left announced on the display would take the
# window away from the one of the test's own session bus; the test's own, announced while it ran,
# must not be looked for by later programs once it is gone.
forget_accessibility_bus() {
  xprop -root -remove AT_SPI_BUS 2>/dev/null || true
}
forget_accessibility_bus
trap forget_accessibility_bus EXIT
