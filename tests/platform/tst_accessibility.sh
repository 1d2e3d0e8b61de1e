#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs tst_accessibility.py on the suite's X server under a private session bus, on which the
# accessibility bus and its registry start on demand and end with it.
#   tst_accessibility.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/accessibility_display.sh"
status=0
# Debian's own Python, which holds python3-pyatspi, whatever python3 comes first in PATH.
dbus-run-session -- /usr/bin/python3 "$here/tst_accessibility.py" "$1" || status=$?
exit "$status"
