# SPDX-License-Identifier: GPL-3.0-or-later
# The flights a cross-built flight tool (Windows, Node.js) must write byte for byte as the Linux
# one does, with the same exit status: the three ready orbits, other drawing areas and zooms, the
# summary, and input that does not parse or is out of range.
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
