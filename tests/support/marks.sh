# SPDX-License-Identifier: GPL-3.0-or-later
# The mark that every process a test starts carries in its environment (ORBITSIM_TEST_MARK, set
# by contained.sh), and how the processes that bear one are found and ended. Source it.

# Every mark of one run of the suite starts with this; the suite is named by its display.
SUITE_MARK="suite:${ORBITSIM_X11_DISPLAY:-none}:"

# Prints the processes whose environment holds a mark starting with $1, except this shell.
marked() {
  grep -lzs -e "^ORBITSIM_TEST_MARK=$1" /proc/[0-9]*/environ 2>/dev/null |
    sed -n 's|^/proc/\([0-9]*\)/environ$|\1|p' | grep -vx "$$" || true
}

# Ends every process marked with $1: asked first, forced after a grace period; repeated while
# ending one lets another start (a bus activating a service as its client goes).
end_marked() {
  local round pids i
  for round in 1 2 3; do
    pids=$(marked "$1")
    [ -z "$pids" ] && return 0
    # shellcheck disable=SC2086
    kill -TERM $pids 2>/dev/null || true
    for i in $(seq 1 50); do
      [ -z "$(marked "$1")" ] && break
      sleep 0.1
    done
    pids=$(marked "$1")
    # shellcheck disable=SC2086
    [ -n "$pids" ] && { kill -KILL $pids 2>/dev/null || true; }
  done
}
