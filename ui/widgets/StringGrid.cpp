// SPDX-License-Identifier: GPL-3.0-or-later
// The string grid over a table view: painting of the rows in view only, in the look of a classic
// string grid (header cells in button face, one-pixel lines between cells, text two pixels in),
// the focus mark, the menu and the copy of the selected cells, and the current row kept in view
// when the grid shrinks.
#include "ui/widgets/StringGrid.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "ui/platform/BrowserTurn.h"
#include "ui/widgets/Accessible.h"
#include "ui/widgets/CellText.h"
#include "ui/widgets/GridAccessible.h"
#include "ui/widgets/LongWork.h"

namespace ui {

// The header row, painted as the grid paints its cells.
class StringGrid::Header : public QHeaderView {
 public:
  explicit Header(StringGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(viewport());
    painter.setFont(grid_->font());
    painter.fillRect(viewport()->rect(), ResolveColour(grid_->colour_));
    CellPainter cells(*grid_, painter);
    const int viewWidth = viewport()->width();
    for (int col = 0; col < count(); ++col) {
      const int x = sectionViewportPosition(col);
      if (x >= viewWidth) break;
      const QString text =
          model() != nullptr ? model()->headerData(col, Qt::Horizontal).toString() : QString();
      cells.Paint(QRect(x, 0, sectionSize(col) - 1, grid_->DefaultRowHeight()), text,
                  CellPainter::Header);
    }
    cells.DrawLines();
  }

 private:
  StringGrid* grid_;
};

StringGrid::StringGrid(QWidget* parent) : QTableView(parent) {
  InstallAccessibleFactory();
  setHorizontalHeader(new Header(this));
  // Sections hold a cell and the line after it.
  QHeaderView* columns = horizontalHeader();
  columns->setMinimumSectionSize(0);
  columns->setDefaultSectionSize(DefaultColWidth() + 1);
  columns->setSectionResizeMode(QHeaderView::Fixed);
  columns->setSectionsClickable(false);
  columns->setHighlightSections(false);
  columns->setFixedHeight(DefaultRowHeight() + 1);
  SetUpRowHeader(verticalHeader());
  setFocusPolicy(Qt::StrongFocus);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(ContiguousSelection);
  setSelectionBehavior(SelectItems);
  // Tab leaves the grid for the next control of the form.
  setTabKeyNavigation(false);
  setWordWrap(false);
  setVerticalScrollMode(ScrollPerItem);
  setHorizontalScrollMode(ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Every pixel of the viewport is painted here.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  AddMenuActions();
}

void StringGrid::AddMenuActions() {
  auto add = [this](const QString& text, const QKeySequence& keys, auto handler) {
    auto* action = new QAction(text, this);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
    return action;
  };
  copy_ = add(QStringLiteral("Copy"), QKeySequence::Copy, [this] { CopySelection(false); });
  copyWithHeadings_ =
      add(QStringLiteral("Copy with headings"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
          [this] { CopySelection(true); });
  selectAll_ = add(QStringLiteral("Select all"), QKeySequence::SelectAll, [this] { selectAll(); });
}

void StringGrid::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  if (model == nullptr) return;
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this, model] {
    if (model != this->model()) return;
    KeepCurrentSelected();
    GiveBackRowMemory();
  });
  connect(model, &QAbstractItemModel::rowsInserted, this, [this, model] {
    if (model == this->model()) mostRows_ = std::max(mostRows_, model->rowCount(rootIndex()));
  });
  mostRows_ = model->rowCount(rootIndex());
  auto selectFirst = [this, model] {
    if (model == this->model() && !currentIndex().isValid())
      setCurrentIndex(model->index(0, 0, rootIndex()));
  };
  connect(model, &QAbstractItemModel::rowsInserted, this, selectFirst);
  connect(model, &QAbstractItemModel::modelReset, this, selectFirst);
  selectFirst();
}

int StringGrid::RowCount() const {
  return FixedRows() + (model() != nullptr ? model()->rowCount(rootIndex()) : 0);
}

int StringGrid::ColCount() const {
  return model() != nullptr ? model()->columnCount(rootIndex()) : 0;
}

QString StringGrid::Cells(int col, int row) const {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return {};
  if (row < FixedRows()) return model()->headerData(col, Qt::Horizontal).toString();
  return model()->index(row - FixedRows(), col, rootIndex()).data().toString();
}

int StringGrid::ColWidth(int col) const {
  if (col < 0 || col >= ColCount()) return 0;
  return columnWidth(col) - 1;
}

void StringGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= ColCount()) return;
  setColumnWidth(col, std::max(0, width) + 1);
}

int StringGrid::Row() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() + FixedRows() : FixedRows();
}

int StringGrid::Col() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.column() : 0;
}

void StringGrid::SetRow(int row) {
  if (row < FixedRows() || row >= RowCount()) return;
  // The scroll ranges must know of rows added since the last layout before the cell is
  // scrolled into view.
  if (isVisible()) executeDelayedItemsLayout();
  setCurrentIndex(model()->index(row - FixedRows(), Col(), rootIndex()));
}

void StringGrid::SetCol(int col) {
  if (col < 0 || col >= ColCount() || Row() >= RowCount()) return;
  setCurrentIndex(model()->index(Row() - FixedRows(), col, rootIndex()));
}

QItemSelectionModel::SelectionFlags StringGrid::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const {
  if (event == nullptr) return QItemSelectionModel::ClearAndSelect;
  return QTableView::selectionCommand(index, event);
}

QRect StringGrid::Selection() const {
  QRect cells;
  if (selectionModel() != nullptr) {
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
      cells |= QRect(QPoint(range.left(), range.top() + FixedRows()),
                     QPoint(range.right(), range.bottom() + FixedRows()));
    }
  }
  if (cells.isValid()) return cells;
  return QRect(Col(), Row(), 1, 1);
}

QString StringGrid::SelectedText() const {
  return QString::fromUtf8(CellsText(Selection(), false).value_or(QByteArray()));
}

std::optional<QByteArray> StringGrid::CellsText(const QRect& cells, bool headings) const {
  const int top = std::max(cells.top(), FixedRows());
  const int bottom = std::min(cells.bottom(), RowCount() - 1);
  const int left = std::max(cells.left(), 0);
  const int right = std::min(cells.right(), ColCount() - 1);
  const auto* writer = dynamic_cast<const CellTextWriter*>(model());
  QByteArray text;
  auto lineEnd = [&text](int col, int lastCol) { text.append(col < lastCol ? '\t' : '\n'); };
  if (headings) {
    for (int col = left; col <= right; ++col) {
      text.append(Cells(col, 0).trimmed().toUtf8());
      lineEnd(col, right);
    }
  }
  const qint64 rows = std::max(0, bottom - top + 1);
  // Reserved once, from the longest line a row can need: the text grows into it without a copy.
  if (writer != nullptr && right >= left) {
    const qint64 wanted = text.size() + rows * writer->LineLength(left, right - left + 1);
    // Where sizes are 32 bits (the browser build), a text past their range is not reserved.
    if (wanted <= std::numeric_limits<qsizetype>::max())
      text.reserve(static_cast<qsizetype>(wanted));
  }
  LongWork work(window(), QStringLiteral("Copying the table"), rows);
  for (int row = top; row <= bottom; ++row) {
    if (!work.Advance(row - top)) return std::nullopt;
    for (int col = left; col <= right; ++col) {
      if (writer != nullptr)
        writer->AppendCellText(row - FixedRows(), col, text);
      else
        text.append(Cells(col, row).trimmed().toUtf8());
      lineEnd(col, right);
    }
  }
  return text;
}

void StringGrid::CopySelection(bool headings) {
  std::optional<QByteArray> text = CellsText(Selection(), headings);
  if (!text) return;
  // Handed over as UTF-8 bytes, the form the clipboard gives to other programs: the text exists
  // once, however many rows it has.
  auto* mime = new QMimeData;
  mime->setData(QStringLiteral("text/plain"), *text);
  QGuiApplication::clipboard()->setMimeData(mime);
}

int StringGrid::TopRow() const { return FixedRows() + std::max(0, rowAt(0)); }

void StringGrid::SetColor(Colour colour) {
  colour_ = colour;
  viewport()->update();
  horizontalHeader()->viewport()->update();
}

void StringGrid::SetUpRowHeader(QHeaderView* rows) {
  rows->hide();
  rows->setMinimumSectionSize(0);
  rows->setDefaultSectionSize(DefaultRowHeight() + 1);
  rows->setSectionResizeMode(QHeaderView::Fixed);
}

void StringGrid::GiveBackRowMemory() {
  // The row header keeps a record per row it ever had, and keeps their memory when rows go: 50
  // MB after a month-long flight. A new header, after the rows are cut back, starts small.
  constexpr int kKeptRows = 1 << 16;
  const int rows = model()->rowCount(rootIndex());
  if (mostRows_ <= kKeptRows || rows >= mostRows_ / 4) return;
  auto* fresh = new QHeaderView(Qt::Vertical, this);
  SetUpRowHeader(fresh);
  setVerticalHeader(fresh);
  mostRows_ = rows;
}

void StringGrid::KeepCurrentSelected() {
  const QModelIndex current = currentIndex();
  if (!current.isValid() || selectionModel() == nullptr || selectionModel()->hasSelection()) return;
  selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

bool StringGrid::event(QEvent* event) {
  // Before the view's own handling of the show, which lays out the rows and scrolls the
  // current cell into view.
  if (event->type() == QEvent::Show) emit Shown(true);
  if (event->type() == QEvent::Hide) emit Shown(false);
  return QTableView::event(event);
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // The table view's own tells of a focus on the cell whether the grid has the focus or not.
  QAbstractItemView::currentChanged(current, previous);  // NOLINT(bugprone-parent-virtual-call)
  if (hasFocus()) TellFocusedCell();
}

void StringGrid::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  viewport()->update();  // the focus mark
  // After the focus event of the grid itself, which follows this handler and would otherwise
  // take the screen reader's attention from the cell.
  QTimer::singleShot(0, this, [this] {
    if (hasFocus()) TellFocusedCell();
  });
}

void StringGrid::TellFocusedCell() {
  if (QAccessibleInterface* cell = GridCellAccessible(this, currentIndex())) {
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}

bool StringGrid::RowInView(int modelRow, int viewHeight) const {
  const int y = rowViewportPosition(modelRow);
  return y >= 0 && y + rowHeight(modelRow) <= viewHeight;
}

void StringGrid::resizeEvent(QResizeEvent* event) {
  // A current row in view stays in view when the grid shrinks: a grid that grew while the
  // explanation text was lifted away must not keep a top row that hides it afterwards.
  const QModelIndex current = currentIndex();
  const int oldViewHeight =
      viewport()->height() - (event->size().height() - event->oldSize().height());
  const bool keep = current.isValid() && event->oldSize().isValid() &&
                    event->size().height() < event->oldSize().height() &&
                    RowInView(current.row(), oldViewHeight);
  QTableView::resizeEvent(event);
  if (keep && !RowInView(current.row(), viewport()->height())) scrollTo(current);
}

void StringGrid::AlignTopRow() {
  const QScrollBar* bar = verticalScrollBar();
  if (bar->maximum() == 0 || bar->value() != bar->maximum()) return;
  if (verticalHeader()->offset() == verticalHeader()->sectionPosition(bar->value())) return;
  verticalHeader()->setOffsetToSectionPosition(bar->value());
  viewport()->update();
}

void StringGrid::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  if (dy != 0) AlignTopRow();
}

void StringGrid::updateGeometries() {
  QTableView::updateGeometries();
  AlignTopRow();
}

StringGrid::CellPainter::CellPainter(const StringGrid& grid, QPainter& painter)
    : painter_(painter),
      header_(ResolveColour(SysButtonFace)),
      text_(ResolveColour(SysWindowText)),
      highlight_(grid.palette().color(QPalette::Highlight)),
      highlightedText_(grid.palette().color(QPalette::HighlightedText)),
      line_(header_.darker(130)) {
  // One line of text centred in the cell's height, as Qt centres a line in a rectangle.
  const QFontMetricsF metrics(painter.font());
  ascent_ = metrics.ascent();
  lineHeight_ = metrics.ascent() + metrics.descent();
}

void StringGrid::CellPainter::Paint(const QRect& cell, const QString& text, Kind kind) {
  // Plain cells lie on the background that the whole view was filled with.
  if (kind != Plain) painter_.fillRect(cell, kind == Selected ? highlight_ : header_);
  if (!text.isEmpty()) {
    painter_.setPen(kind == Selected ? highlightedText_ : text_);
    painter_.setClipRect(cell);
    const qreal baseline = cell.y() + (cell.height() - lineHeight_) / 2 + ascent_;
    painter_.drawText(QPointF(cell.x() + 2, baseline), text);
    painter_.setClipping(false);
  }
  // The lines after the cell's right and bottom edges lie outside every cell, and go on those
  // of the cells before it: drawn last, joined into one line per column and per row.
  const int right = cell.x() + cell.width();
  const int bottom = cell.y() + cell.height();
  Join(QLine(right, cell.y(), right, bottom));
  Join(QLine(cell.x(), bottom, right, bottom));
}

void StringGrid::CellPainter::Join(const QLine& line) {
  const bool vertical = line.x1() == line.x2();
  for (QLine& drawn : lines_) {
    if (vertical && drawn.x1() == line.x1() && drawn.x2() == line.x2() &&
        drawn.y2() + 1 == line.y1()) {
      drawn.setP2(line.p2());
      return;
    }
    if (!vertical && drawn.y1() == line.y1() && drawn.y2() == line.y2() &&
        drawn.x2() + 1 == line.x1()) {
      drawn.setP2(line.p2());
      return;
    }
  }
  lines_.append(line);
}

void StringGrid::CellPainter::DrawLines() {
  painter_.setPen(line_);
  painter_.drawLines(lines_);
}

void StringGrid::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), ResolveColour(colour_));
  const QAbstractItemModel* m = model();
  if (m == nullptr) return;
  CellPainter cells(*this, painter);
  const int rows = m->rowCount(rootIndex());
  const int cols = m->columnCount(rootIndex());
  const int viewWidth = viewport()->width();
  const int viewHeight = viewport()->height();
  const QItemSelectionModel* selection = selectionModel();
  for (int row = std::max(0, rowAt(0)); row < rows; ++row) {
    const int y = rowViewportPosition(row);
    if (y >= viewHeight) break;
    const int height = rowHeight(row) - 1;
    for (int col = 0; col < cols; ++col) {
      const int x = columnViewportPosition(col);
      if (x >= viewWidth) break;
      const int width = columnWidth(col) - 1;
      if (x + width < 0) continue;
      const QModelIndex index = m->index(row, col, rootIndex());
      const bool selected = selection != nullptr && selection->isSelected(index);
      cells.Paint(QRect(x, y, width, height), index.data().toString(),
                  selected ? CellPainter::Selected : CellPainter::Plain);
    }
  }
  cells.DrawLines();
  if (hasFocus()) PaintFocusMark(painter);
}

void StringGrid::PaintFocusMark(QPainter& painter) const {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return;
  // A dotted frame one pixel inside the current cell, in the colour of highlighted text, as
  // classic grids mark the focus: the cell is highlighted with the focus or without, and a mark
  // in the style's own look hardly shows on the highlight.
  QPen dots(palette().color(QPalette::HighlightedText), 0);
  dots.setDashPattern({1.0, 1.0});
  painter.setPen(dots);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(visualRect(current).adjusted(1, 1, -3, -3));
}

void StringGrid::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}

QPoint StringGrid::CurrentCellCentre() const {
  const QRect cell = visualRect(currentIndex()).intersected(viewport()->rect());
  return viewport()->mapToGlobal(cell.isValid() ? cell.center() : viewport()->rect().topLeft());
}

void StringGrid::ShowMenu(const QPoint& globalPos) {
  emit MenuAboutToShow();
  if (InBrowser) {
    // A page cannot wait inside Qt's nested event loop: the menu pops up and lives on its own,
    // and goes when closed.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addActions(actions());
    menu->popup(globalPos);
    return;
  }
  QMenu menu(this);
  menu.addActions(actions());
  menu.exec(globalPos);
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event) {
  ShowMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : CurrentCellCentre());
  event->accept();
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  // Shift+F10 opens the menu as the menu key does.
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    ShowMenu(CurrentCellCentre());
    event->accept();
    return;
  }
  // Letters do not search the cells here; what the grid does not use goes to its parent.
  const QString text = event->text();
  if (!text.isEmpty() && text.at(0).isPrint() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    event->ignore();
    return;
  }
  QTableView::keyPressEvent(event);
}

}  // namespace ui
