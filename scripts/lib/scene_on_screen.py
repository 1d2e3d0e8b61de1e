#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the screen as the X server holds it (an xwd dump on stdin) and checks that the drawing
# area shows the static scene: the Earth in navy and aqua at its centre, the grey reference circle
# around it at 45 % of the area's smaller side, and the white legend text at its top left.
#   xwd -silent -root | scene_on_screen.py
import struct
import sys

data = sys.stdin.buffer.read()
if len(data) < 80:
    sys.exit("no picture of the screen came in: is xwd (from x11-apps) installed, and the X "
             "server running?")
(header_size, _version, _format, depth, width, height, _xoff, byte_order, _unit, _bit_order,
 _pad, bits_per_pixel, bytes_per_line, _visual, red_mask, green_mask, blue_mask, _bits_rgb,
 _map_entries, ncolors) = struct.unpack(">20I", data[:80])
if bits_per_pixel not in (24, 32) or depth < 24:
    sys.exit(f"unexpected xwd picture: depth {depth}, {bits_per_pixel} bits per pixel")
body = data[header_size + ncolors * 12:]
order = "little" if byte_order == 0 else "big"
step = bits_per_pixel // 8


def shift(mask):
    return (mask & -mask).bit_length() - 1


shifts = (shift(red_mask), shift(green_mask), shift(blue_mask))
rows = []
for y in range(height):
    line = body[y * bytes_per_line:y * bytes_per_line + width * step]
    values = (int.from_bytes(line[i:i + step], order) for i in range(0, len(line), step))
    rows.append([((v & red_mask) >> shifts[0], (v & green_mask) >> shifts[1],
                  (v & blue_mask) >> shifts[2]) for v in values])

BLACK, GREY, NAVY, AQUA, WHITE = (0, 0, 0), (128, 128, 128), (0, 0, 128), (0, 255, 255), (255, 255, 255)

# The drawing area is the one place with black runs hundreds of pixels long.
left, top, right, bottom = width, height, -1, -1
for y, row in enumerate(rows):
    x = 0
    while x < width:
        if row[x] != BLACK:
            x += 1
            continue
        start = x
        while x < width and row[x] == BLACK:
            x += 1
        if x - start >= 300:
            left, right = min(left, start), max(right, x - 1)
            top, bottom = min(top, y), max(bottom, y)
if right < 0:
    sys.exit("no drawing area: no long black run on the screen")
w, h = right - left + 1, bottom - top + 1
cx, cy = left + round(w / 2), top + round(h / 2)
print(f"drawing area {w}x{h} at ({left}, {top})")

problems = []
if rows[cy][cx] != NAVY:
    problems.append(f"the area's centre is {rows[cy][cx]}, not the Earth's navy")


def reach(dx, dy):
    """Distance from the centre to the first grey pixel outside the Earth's aqua edge."""
    x, y, d, seen_aqua = cx, cy, 0, False
    while left <= x <= right and top <= y <= bottom:
        colour = rows[y][x]
        seen_aqua = seen_aqua or colour == AQUA
        if seen_aqua and colour == GREY:
            return d
        x, y, d = x + dx, y + dy, d + 1
    return None


reaches = [reach(1, 0), reach(-1, 0), reach(0, 1), reach(0, -1)]
expected = 0.45 * min(w, h)
if None in reaches:
    problems.append(f"no grey circle around the Earth in every direction: {reaches}")
elif max(reaches) - min(reaches) > 2 or abs(sum(reaches) / 4 - expected) > 3:
    problems.append(f"the grey circle's radii {reaches} are not {expected:.1f}")
legend = sum(row[left:left + 200].count(WHITE) for row in rows[top:top + 45])
if legend < 50:
    problems.append(f"only {legend} white legend pixels at the top left")
if problems:
    sys.exit("; ".join(problems))
print(f"static scene: Earth at the centre, grey circle of radius {reaches}, {legend} legend pixels")
