// SPDX-License-Identifier: GPL-3.0-or-later
// The string grid as assistive technology reads it: a table whose row and column counts are the
// model's, whose children are only the header and the cells in view, so that a screen reader's
// review of the window takes the same time after a month-long flight as after a short one.
#pragma once

class QAccessibleInterface;
class QModelIndex;

namespace ui {

class StringGrid;

QAccessibleInterface* MakeGridAccessible(StringGrid* grid);

// The cell's interface, from the grid's, for the grid to name in its own focus events; null
// where accessibility is off or the index is not a cell of the grid.
QAccessibleInterface* GridCellAccessible(StringGrid* grid, const QModelIndex& index);

}  // namespace ui
