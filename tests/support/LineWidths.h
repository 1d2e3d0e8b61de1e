// SPDX-License-Identifier: GPL-3.0-or-later
// Measures of how a picture draws lines and text, for pictures at the screen's resolution: the
// width of a circle's outline across it all around, thick spots of a thin trail, and the doubled
// glyph edges by which an enlarged text shows.
#pragma once

#include <QImage>
#include <QMap>
#include <QRect>

namespace support {

// How many times each width was measured across the outline of colour `line` of the circle or
// ellipse inscribed in `box`: on the rows within 30° of its leftmost and rightmost points the
// horizontal run, on the columns within 30° of its top and bottom the vertical one. A run is
// counted only where `outside` lies beyond it and `inside` within, so that drawings crossing the
// outline (the trail, the Earth over the circle) are left out. Parts outside the picture are not
// measured.
QMap<int, int> OutlineWidths(const QImage& picture, const QRect& box, QRgb line, QRgb outside,
                             QRgb inside);

// The 2 × 2 squares of `area` wholly in `colour`: a line one pixel wide has none.
int FullSquares(const QImage& picture, const QRect& area, QRgb colour);

// The glyph edges of `cell` drawn as two equal columns: a stem's outer column (text, a pixel
// other than `background`, down a third of the cell's height, with background beside it) that
// its neighbour inside repeats from top to bottom. An image enlarged without filtering doubles
// the edges of the stems that fall on a doubled column; text laid out at the picture's own
// resolution shades its edges, and its bold stems repeat columns only inside.
int DoubledGlyphEdges(const QImage& picture, const QRect& cell, QRgb background);

}  // namespace support
