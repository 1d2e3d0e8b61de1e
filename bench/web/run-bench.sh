#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's figures, run by scripts/web --bench: the month-long flight by the flight
# tool under Node.js against the native tool (computed, and with its whole CSV), then the page's
# figures in headless Chromium (page-bench.js).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WEB_BUILD=${ORBITSIM_WEB_BUILD_DIR:-$ROOT/build-web}
MONTH=(20200 24850)
mkdir -p "$WEB_BUILD/shots"

seconds() {  # seconds COMMAND...: the wall-clock time of one run, its output discarded
  local start
  start=$(date +%s.%N)
  "$@" >/dev/null
  echo "$(date +%s.%N) - $start" | bc
}

best_of_three() {  # best_of_three COMMAND...: the shortest of three runs, in seconds
  local best= i t
  for i in 1 2 3; do
    t=$(seconds "$@")
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

ratio() { echo "$1 / $2" | bc -l; }

echo "== The month-long flight (${MONTH[*]}) computed, its summary line printed (best of three)"
native=$(best_of_three "$WEB_BUILD/native/orbitsim-flight" --summary "${MONTH[@]}")
node=$(best_of_three node "$WEB_BUILD/cmake/orbitsim-flight.js" --summary "${MONTH[@]}")
start_up=$(best_of_three node "$WEB_BUILD/cmake/orbitsim-flight.js" --summary 404 27600)
printf '  native %.2f s, Node.js %.2f s (of which %.2f s start-up, an 851-step flight): %.2f times\n' \
  "$native" "$node" "$start_up" "$(ratio "$node" "$native")"
echo "== The same flight with its whole CSV (4 million rows; once each)"
native=$(seconds "$WEB_BUILD/native/orbitsim-flight" "${MONTH[@]}")
node=$(seconds node "$WEB_BUILD/cmake/orbitsim-flight.js" "${MONTH[@]}")
printf '  native %.2f s, Node.js %.2f s: %.1f times (the floating columns through printf there)\n' \
  "$native" "$node" "$(ratio "$node" "$native")"

echo "== The page in headless Chromium"
ORBITSIM_WEB_BUILD_DIR=$WEB_BUILD node "$ROOT/bench/web/page-bench.js"
