#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The suite's last test: once every test has ended, no process that a test started is still
# running and no bus is announced on the display. What it finds (left by a test that was killed
# outright, with no chance to end it) is named, then ended, so that nothing outlives the suite.
set -uo pipefail
source "$(dirname "$0")/marks.sh"
status=0
left=$(marked "$SUITE_MARK")
if [ -n "$left" ]; then
  echo "still running after their tests ended:"
  ps -o pid=,args= -p "$(echo $left | tr ' ' ,)" || true
  end_marked "$SUITE_MARK"
  status=1
fi
# Nor may a bus stay announced on the display, where a later program would look for it.
if [ -n "${ORBITSIM_X11_DISPLAY:-}" ]; then
  for property in AT_SPI_BUS _DBUS_SESSION_BUS_ADDRESS; do
    if xprop -display "$ORBITSIM_X11_DISPLAY" -root "$property" 2>/dev/null | grep -q ' = '; then
      echo "$property is still set on the root window of $ORBITSIM_X11_DISPLAY"
      xprop -display "$ORBITSIM_X11_DISPLAY" -root -remove "$property" || true
      status=1
    fi
  done
fi
exit "$status"
