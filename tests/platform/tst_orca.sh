#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tst_orca.py on the suite's X server; it starts a session bus of its own, on which the
# accessibility bus and its registry start on demand, and ends everything it started, also when
# this script is ended by a signal.
#   tst_orca.sh PROGRAM
set -euo pipefail
if [ -z "${ORBITSIM_X11_DISPLAY:-}" ]; then
  echo "ORBITSIM_X11_DISPLAY is not set. This test needs an X server with a window manager: run" \
       "it through scripts/test, which starts Xvfb with openbox and sets it." >&2
  exit 1
fi
export DISPLAY=$ORBITSIM_X11_DISPLAY
here=$(cd "$(dirname "$0")" && pwd)
status=0
# An accessibility bus that an earlier program left announced on the display would take the
# window away from the one of this test's own session bus.
xprop -root -remove AT_SPI_BUS 2>/dev/null || true
# Debian's own Python, which holds Orca's modules and python3-pyatspi.
/usr/bin/python3 "$here/tst_orca.py" "$1" &
child=$!
trap 'kill -TERM "$child" 2>/dev/null' TERM INT HUP
wait "$child" || status=$?
# After a signal the test is still ending what it started.
if kill -0 "$child" 2>/dev/null; then
  status=0
  wait "$child" || status=$?
fi
# The accessibility bus announced its address on the display; later programs there must not
# look for it once it is gone.
xprop -root -remove AT_SPI_BUS 2>/dev/null || true
exit "$status"
