#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs bench_accessible_table.py under a private session bus, on which the accessibility bus
# starts on demand, on the X server in ORBITSIM_X11_DISPLAY or else on a private Xvfb with
# openbox of its own.
#   bench/bench_accessible_table.sh build/orbitsim [ROWS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${ORBITSIM_X11_DISPLAY:-}" ]; then
  source "$here/../scripts/lib/xserver.sh"
  start_xserver
fi
export DISPLAY=$ORBITSIM_X11_DISPLAY
status=0
dbus-run-session -- /usr/bin/python3 "$here/bench_accessible_table.py" "$@" || status=$?
xprop -root -remove AT_SPI_BUS 2>/dev/null || true
exit "$status"
