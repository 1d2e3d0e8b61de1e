// SPDX-License-Identifier: GPL-3.0-or-later
// A table model that writes its cells' texts straight into bytes: copying millions of cells then
// makes no QVariant or QString per cell.
#pragma once

#include <QByteArray>

namespace ui {

class CellTextWriter {
 public:
  virtual ~CellTextWriter() = default;
  // Appends the text of the model's cell at `row` and `col` as UTF-8, without the blanks
  // around it.
  virtual void AppendCellText(int row, int col, QByteArray& out) const = 0;
  // About the longest line of `cols` columns from `firstCol`, separators included: the copy
  // reserves its memory once from it, and a line longer than this only makes the text grow.
  virtual int LineLength(int firstCol, int cols) const = 0;
};

}  // namespace ui
