// SPDX-License-Identifier: GPL-3.0-or-later
// A string grid as a table view over any table model: row 0 is the fixed header (the model's
// horizontal header), the model's rows follow from row 1. It paints only the rows in view, in
// the look of a classic string grid; the view brings the contiguous selection by mouse and keys,
// scrolling and what assistive technology reads (rows, columns, header, current cell), and the
// grid adds its menu: copy, copy with the headings and select all, with their keys, and a focus
// mark on the current cell while the grid has the keyboard focus.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QLine>
#include <QList>
#include <QTableView>
#include <optional>

#include "ui/widgets/Colour.h"

namespace ui {

class StringGrid : public QTableView {
  Q_OBJECT

 public:
  explicit StringGrid(QWidget* parent = nullptr);

  // Rows as the grid counts them: the header row is row 0, the model's row r is row r + 1.
  int RowCount() const;
  int ColCount() const;
  int FixedRows() const { return 1; }
  QString Cells(int col, int row) const;

  // Widths and heights without the line between cells, which takes one pixel more.
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  int DefaultColWidth() const { return 40; }
  int DefaultRowHeight() const { return 16; }

  // The current cell. SetRow selects that cell alone and scrolls it into view (when the grid is
  // shown next, if hidden); the header row cannot be current.
  int Row() const;
  void SetRow(int row);
  int Col() const;
  void SetCol(int col);
  // The selected cells: the rectangle they span (the selection is contiguous), or the current
  // cell when nothing is selected.
  QRect Selection() const;
  // The selected cells as tab-separated lines, each cell without its surrounding blanks, ready
  // to paste into a spreadsheet. Ctrl+C puts this on the clipboard.
  QString SelectedText() const;
  // `cells` (grid rows and columns) as tab-separated UTF-8 lines, after a line of their columns'
  // headings if asked. Past a hundred thousand rows it shows its progress, and gives nothing
  // when the user cancels.
  std::optional<QByteArray> CellsText(const QRect& cells, bool headings) const;
  // Puts the selected cells on the clipboard, with their headings or without (the menu's two
  // copies). A cancelled copy leaves the clipboard as it was.
  void CopySelection(bool headings);
  // The menu's items, with their keys while the grid has the focus; more can be added to the
  // grid (QWidget::addAction), and the menu shows them after these.
  QAction* CopyAction() const { return copy_; }
  QAction* CopyWithHeadingsAction() const { return copyWithHeadings_; }
  QAction* SelectAllAction() const { return selectAll_; }
  int TopRow() const;

  void SetColor(Colour colour);
  Colour Color() const { return colour_; }

  void setModel(QAbstractItemModel* model) override;

 signals:
  // The grid was shown (true) or hidden (false), before it lays out or paints anything: a model
  // can hand over the rows it held back while the grid was hidden.
  void Shown(bool shown);
  // Right before the menu opens: a handler can enable or disable the items it added.
  void MenuAboutToShow();

 protected:
  bool event(QEvent* event) override;
  // Assistive technology hears of a new current cell, and of the cell on entering the grid, only
  // while the grid has the keyboard focus: a run that selects the last row moves no focus.
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;
  // A move the program makes (no event) selects the one cell, whatever keys are held meanwhile.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                       const QEvent* event) const override;

 private:
  class Header;
  friend class Header;
  // Paints cells in the grid's look: the cell's background where it differs from the grid's,
  // its text two pixels in and centred in its height, and the lines after it, which are drawn
  // last, in one call.
  class CellPainter {
   public:
    enum Kind { Plain, Selected, Header };
    CellPainter(const StringGrid& grid, QPainter& painter);
    void Paint(const QRect& cell, const QString& text, Kind kind);
    void DrawLines();

   private:
    // Adds a line, or lengthens the one it continues.
    void Join(const QLine& line);

    QPainter& painter_;
    QColor header_, text_, highlight_, highlightedText_, line_;
    qreal ascent_ = 0;
    qreal lineHeight_ = 0;
    QList<QLine> lines_;
  };

  // Scrolled to its end, the view would align the last row with the bottom edge and cut the
  // first one; the grid keeps its rows aligned with the top, at the end as everywhere else.
  void AlignTopRow();
  // After rows were removed: the current cell stays selected.
  void KeepCurrentSelected();
  void SetUpRowHeader(QHeaderView* rows);
  void GiveBackRowMemory();
  void TellFocusedCell();
  bool RowInView(int modelRow, int viewHeight) const;
  void AddMenuActions();
  // The menu at a point of the screen; from the keyboard, at the current cell.
  void ShowMenu(const QPoint& globalPos);
  QPoint CurrentCellCentre() const;
  void PaintFocusMark(QPainter& painter) const;

  QAction* copy_ = nullptr;
  QAction* copyWithHeadings_ = nullptr;
  QAction* selectAll_ = nullptr;

  Colour colour_ = SysWindow;
  int mostRows_ = 0;  // the most rows the row header has had
};

}  // namespace ui
