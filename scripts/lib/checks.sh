# SPDX-License-Identifier: GPL-3.0-or-later
# What the cross builds' checks share (scripts/windows, the browser build's tests/web): a
# counted check, and the flights a cross-built flight tool (Windows, Node.js) must write byte for
# byte as the Linux one does, with the same exit status. Source it; the caller prints
# "$PASSED passed, $FAILED failed" at its end.

PASSED=0
FAILED=0
# check NAME [--needs "TOOL[:PACKAGE]..."] COMMAND...: one counted check. A tool it needs that is
# not installed fails it at once, with the package to install (the tool's own name if none).
check() {
  local name=$1 tool
  shift
  if [ "$1" = --needs ]; then
    for tool in $2; do
      if ! command -v "${tool%%:*}" >/dev/null; then
        FAILED=$((FAILED + 1))
        echo "FAIL: $name: needs ${tool%%:*} (${tool#*:}), which is not installed"
        return
      fi
    done
    shift 2
  fi
  if "$@"; then
    PASSED=$((PASSED + 1))
    echo "PASS: $name"
  else
    FAILED=$((FAILED + 1))
    echo "FAIL: $name"
  fi
}

# The three ready orbits, other drawing areas and zooms, the summary, and input that does not
# parse or is out of range.
FLIGHTS=(
  "20200 14000"
  "404 27600"
  "35784 11066"
  "--area 1000x800 20200 14000"
  "--area 1000x800 300 60000"
  "--zoom-steps 3 1000 30000"
  "--zoom-steps -4 404 27600"
  "--summary 500 26000"
  "12,5 abc"
  "-7000 100"
  "--area 0x448 404 27600"
)

# same_flight ARGS: the cross-built tool (the command in the array OTHER_FLIGHT) prints the bytes,
# and ends with the status, of the Linux tool LINUX_FLIGHT for the flight ARGS; both outputs are
# kept in the folder FLIGHT_OUT.
same_flight() {
  local args=$1 linux_status=0 other_status=0
  mkdir -p "$FLIGHT_OUT"
  # shellcheck disable=SC2086
  "$LINUX_FLIGHT" $args >"$FLIGHT_OUT/linux.csv" 2>"$FLIGHT_OUT/linux.err" || linux_status=$?
  # shellcheck disable=SC2086
  "${OTHER_FLIGHT[@]}" $args >"$FLIGHT_OUT/other.csv" 2>"$FLIGHT_OUT/other.err" || other_status=$?
  [ "$linux_status" = "$other_status" ] || { echo "  status $other_status, Linux $linux_status"; return 1; }
  cmp "$FLIGHT_OUT/linux.csv" "$FLIGHT_OUT/other.csv" || return 1
  echo "  $(wc -c <"$FLIGHT_OUT/linux.csv") bytes, status $linux_status"
}
