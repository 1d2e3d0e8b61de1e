#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one test of the suite so that, whatever its outcome, it leaves the machine as it found it
# and cannot make the next test fail:
#  - every process it starts carries a mark in its environment (ORBITSIM_TEST_MARK), also those
#    that leave their parent or start a session of their own (a bus, its activated services, a
#    screen reader), and every one of them is ended when the test ends;
#  - its session bus is its own (--session-bus, ended with it) or there is none, never the
#    desktop's: the toolkit then starts no bus or accessibility daemon of its own accord;
#  - a real-window test (--display) gets the suite's X server as every such test finds it: no bus
#    announced on its root window (AT_SPI_BUS, _DBUS_SESSION_BUS_ADDRESS), where the next test's
#    programs would find a bus that is gone, the pointer out of the way and no key held down. The
#    real-window tests take turns on the display, so one also ends what an earlier test of that
#    display left behind when it was killed outright;
#  - ORBITSIM_TEST_LOAD_FACTOR tells the test how loaded the machine is, for its deadlines.
#   contained.sh [--display] [--session-bus] COMMAND [ARGUMENT...]
set -uo pipefail

display= session_bus=
while [ $# -gt 0 ]; do
  case $1 in
    --display) display=1 ;;
    --session-bus) session_bus=1 ;;
    *) break ;;
  esac
  shift
done

# How many times longer than on a quiet machine a wait may take: the run queue (or the minute's
# load average, whichever is longer) per processor, at least 1; a larger factor set by the
# caller is kept.
load_factor() {
  local load running cores
  read -r load running _ </proc/loadavg
  running=${running%/*}
  cores=$(nproc)
  awk -v load="$load" -v running="$running" -v cores="$cores" -v given="${ORBITSIM_TEST_LOAD_FACTOR:-1}" '
    BEGIN {
      f = (running - 1 > load ? running - 1 : load) / cores
      if (given + 0 > f) f = given + 0
      printf "%.1f\n", (f < 1 ? 1 : f)
    }'
}
export ORBITSIM_TEST_LOAD_FACTOR
ORBITSIM_TEST_LOAD_FACTOR=$(load_factor)

source "$(dirname "${BASH_SOURCE[0]}")/marks.sh"

# The display as every real-window test expects to find it: no bus announced on the root window,
# the pointer in the top left corner, away from anything that reacts to it, and no key held down
# (a test that ends while it holds one would hand it on).
reset_display() {
  local property
  for property in AT_SPI_BUS _DBUS_SESSION_BUS_ADDRESS; do
    xprop -display "$DISPLAY" -root -remove "$property" 2>/dev/null || true
  done
  xdotool mousemove 0 0 keyup Shift_L Shift_R Control_L Control_R Alt_L Alt_R Super_L \
    2>/dev/null || true
}

# The real-window tests' marks are told from those of the others, which run beside them.
display_mark="${SUITE_MARK}display:"
if [ -n "$display" ]; then
  mark="$display_mark$$"
else
  mark="$SUITE_MARK$$"
fi
unset AT_SPI_BUS
if [ -n "$display" ]; then
  if [ -z "${ORBITSIM_X11_DISPLAY:-}" ]; then
    echo "ORBITSIM_X11_DISPLAY is not set. This test needs an X server with a window manager:" \
         "run it through scripts/test, which starts Xvfb with openbox and sets it." >&2
    exit 1
  fi
  export DISPLAY=$ORBITSIM_X11_DISPLAY
  end_marked "$display_mark"
  reset_display
else
  # A test without a display of its own must not reach the desktop the suite was started from.
  unset DISPLAY WAYLAND_DISPLAY
fi

# Only the test carries the mark, not the tools this script runs to look for it.
if [ -n "$session_bus" ]; then
  ORBITSIM_TEST_MARK=$mark dbus-run-session -- "$@" &
else
  # An address no bus answers at: nothing connects, and nothing launches a bus in its place.
  ORBITSIM_TEST_MARK=$mark DBUS_SESSION_BUS_ADDRESS=disabled: "$@" &
fi
child=$!
# A runner that gives up on the test ends this script by a signal: the test is asked to end
# and given the time to end what it started.
trap 'kill -TERM "$child" 2>/dev/null || true' TERM INT HUP
status=0
wait "$child" || status=$?
if kill -0 "$child" 2>/dev/null; then
  # Ended by a signal: the test has ten seconds to end what it started.
  for _ in $(seq 1 100); do
    kill -0 "$child" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$child" 2>/dev/null || true
  wait "$child" 2>/dev/null || true
fi
trap - TERM INT HUP

end_marked "$mark"
[ -n "$display" ] && reset_display
exit "$status"
