#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tst_orca.py on the suite's X server; it starts a session bus of its own, on which the
# accessibility bus and its registry start on demand, and ends everything it started, also when
# this script is ended by a signal.
#   tst_orca.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/accessibility_display.sh"
status=0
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
exit "$status"
