#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build's checks, run by scripts/web --test once build-web/ is built: the flight tool
# under Node.js against the native one, then the page in headless Chromium against the desktop
# program's start-up picture. Ends with "N passed, M failed".
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WEB_BUILD=${ORBITSIM_WEB_BUILD_DIR:-$ROOT/build-web}
NATIVE=$WEB_BUILD/native
SHOTS=$WEB_BUILD/shots
source "$ROOT/scripts/lib/xserver.sh"
source "$ROOT/scripts/lib/checks.sh"
mkdir -p "$SHOTS"

LINUX_FLIGHT=$NATIVE/orbitsim-flight
OTHER_FLIGHT=(node "$WEB_BUILD/cmake/orbitsim-flight.js")
FLIGHT_OUT=$WEB_BUILD/flights

echo "== The flight tool under Node.js against the native one"
for flight in "${FLIGHTS[@]}"; do
  check "flight $flight" same_flight "$flight"
done

echo "== The desktop program's start-up picture, on a private X server"
start_xserver
settings=$(mktemp -d)
DISPLAY=$ORBITSIM_X11_DISPLAY XDG_CONFIG_HOME=$settings "$NATIVE/orbitsim" &
program=$!
# Whatever the outcome: the program, its settings and the X server go (each step may fail once
# the program has ended, and none may keep the next from running).
cleanup() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  rm -rf "$settings"
  stop_xserver || true
}
trap cleanup EXIT
window=
for _ in $(seq 1 300); do
  window=$(DISPLAY=$ORBITSIM_X11_DISPLAY xdotool search --onlyvisible --name '^Satellite orbit simulation$' 2>/dev/null | tail -n 1) || true
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: the desktop program showed no window"; exit 1; }
# The scene on the screen, the start-up flash over.
for _ in $(seq 1 300); do
  DISPLAY=$ORBITSIM_X11_DISPLAY xwd -silent -root | python3 "$ROOT/scripts/lib/scene_on_screen.py" >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 3
info=$(DISPLAY=$ORBITSIM_X11_DISPLAY xwininfo -id "$window")
client="$(awk '/Absolute upper-left X/ {print $4}' <<<"$info") $(awk '/Absolute upper-left Y/ {print $4}' <<<"$info") $(awk '/Width:/ {print $2}' <<<"$info") $(awk '/Height:/ {print $2}' <<<"$info")"
DISPLAY=$ORBITSIM_X11_DISPLAY xwd -silent -root | convert xwd:- "$SHOTS/desktop-screen.png"
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
echo "  the desktop's client area: $client"

echo "== The page in headless Chromium"
status=0
DESKTOP_SHOT=$SHOTS/desktop-screen.png DESKTOP_CLIENT=$client NATIVE_FLIGHT=$NATIVE/orbitsim-flight \
  ORBITSIM_WEB_BUILD_DIR=$WEB_BUILD node "$ROOT/tests/web/browser-checks.js" | tee "$WEB_BUILD/browser-checks.log" || status=$?
PASSED=$((PASSED + $(grep -c '^PASS' "$WEB_BUILD/browser-checks.log" || true)))
FAILED=$((FAILED + $(grep -c '^FAIL' "$WEB_BUILD/browser-checks.log" || true)))
[ "$status" = 0 ] || [ "$FAILED" -gt 0 ] || FAILED=$((FAILED + 1))
echo "Screenshots in $SHOTS"
echo "$PASSED passed, $FAILED failed"
[ "$FAILED" = 0 ]
