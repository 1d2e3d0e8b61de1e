// SPDX-License-Identifier: GPL-3.0-or-later
// A text laid out on whole pixels of the surface: each character at the x that the rounded
// advances of the characters before it give, so that the surface and the screen place it alike.
#pragma once

#include <QString>
#include <QVarLengthArray>

namespace ui {

struct PlacedChar {
  int x;  // the character's left edge, in the surface's pixels
  char32_t codePoint;
  QString Text() const { return QString::fromUcs4(&codePoint, 1); }
};

// A legend row's worth without a heap allocation.
using PlacedText = QVarLengthArray<PlacedChar, 48>;

}  // namespace ui
