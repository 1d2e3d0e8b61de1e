#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's figures, run by scripts/web --bench: the month-long flight computed by the
# flight tool under Node.js against the native tool (the best of three runs each, and the
# ratio), then the page's figures in headless Chromium (page-bench.js).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WEB_BUILD=${ORBITSIM_WEB_BUILD_DIR:-$ROOT/build-web}
MONTH=(20200 24850)
mkdir -p "$WEB_BUILD/shots"

best_of_three() {  # best_of_three COMMAND...: the shortest of three wall-clock times, in seconds
  local best= i start end t
  for i in 1 2 3; do
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    t=$(echo "$end - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

echo "== The month-long flight (${MONTH[*]}), the whole CSV written"
native=$(best_of_three "$WEB_BUILD/native/orbitsim-flight" "${MONTH[@]}")
node=$(best_of_three node "$WEB_BUILD/cmake/orbitsim-flight.js" "${MONTH[@]}")
printf '  native %.2f s, Node.js %.2f s: %.2f times the native time\n' "$native" "$node" \
  "$(echo "$node / $native" | bc -l)"
echo "== The same flight, the summary line only"
native=$(best_of_three "$WEB_BUILD/native/orbitsim-flight" --summary "${MONTH[@]}")
node=$(best_of_three node "$WEB_BUILD/cmake/orbitsim-flight.js" --summary "${MONTH[@]}")
printf '  native %.2f s, Node.js %.2f s: %.2f times the native time\n' "$native" "$node" \
  "$(echo "$node / $native" | bc -l)"

echo "== The page in headless Chromium"
ORBITSIM_WEB_BUILD_DIR=$WEB_BUILD node "$ROOT/bench/web/page-bench.js"
