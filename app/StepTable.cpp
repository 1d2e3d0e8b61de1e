// SPDX-License-Identifier: GPL-3.0-or-later
// The run's table: step records in a vector, their texts made per cell on request, and rows
// added while held reported to the views in one go when the hold ends.
#include "app/StepTable.h"

#include <algorithm>
#include <string_view>

#include "sim/NumberText.h"

namespace {

// A cell's text without the blank before it; empty for an empty row or a column beyond.
std::string_view CellText(int col, const StepRow& row, sim::NumberBuffer& buffer) {
  if (row.Empty) return {};
  switch (col) {
    case 0: return sim::FormatInteger(row.Time, buffer);
    case 1: return sim::FormatWhole(row.Alt, buffer);
    case 2: return sim::FormatThousandths(row.Galt, buffer);
    case 3: return sim::FormatThousandths(row.Fv, buffer);
    default: return {};
  }
}

}  // namespace

QString StepRowCellText(int col, const StepRow& row) {
  sim::NumberBuffer buffer;
  const std::string_view text = CellText(col, row, buffer);
  if (text.empty()) return {};
  return QLatin1Char(' ') + QLatin1String(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {

// Rows whose memory a cut-back keeps: what a run of a few simulated hours needs again at once.
constexpr std::size_t kKeptCapacity = 1 << 16;

}  // namespace

StepTableModel::StepTableModel(QObject* parent) : QAbstractTableModel(parent) {
  header_.resize(Columns);
}

void StepTableModel::SetRowCount(int count) {
  const std::size_t dataRows = static_cast<std::size_t>(std::max(0, count - 1));
  if (static_cast<int>(dataRows) < reported_) {
    beginRemoveRows(QModelIndex(), static_cast<int>(dataRows), reported_ - 1);
    rows_.resize(dataRows);
    reported_ = static_cast<int>(dataRows);
    endRemoveRows();
  } else {
    rows_.resize(dataRows);
  }
  // A run of millions of rows leaves hundreds of megabytes behind; the next pass cuts the table
  // back to two rows, and the memory goes back to the system with it.
  if (rows_.capacity() > kKeptCapacity && rows_.size() < rows_.capacity() / 4) {
    rows_.shrink_to_fit();
  }
  if (!held_) ReportNewRows();
}

void StepTableModel::HoldNewRows(bool hold) {
  held_ = hold;
  if (!held_) ReportNewRows();
}

void StepTableModel::ReportNewRows() {
  if (reported_ >= static_cast<int>(rows_.size())) return;
  beginInsertRows(QModelIndex(), reported_, static_cast<int>(rows_.size()) - 1);
  reported_ = static_cast<int>(rows_.size());
  endInsertRows();
}

void StepTableModel::SetHeader(const QStringList& texts) {
  for (int col = 0; col < Columns; ++col) header_[col] = texts.value(col);
  emit headerDataChanged(Qt::Horizontal, 0, Columns - 1);
}

void StepTableModel::ClearRow(int row) {
  if (row < 1 || row >= RowCount()) return;
  rows_[static_cast<std::size_t>(row - 1)] = StepRow{};
  RowChanged(row - 1);
}

void StepTableModel::SetStepRow(int row, const StepRow& step) {
  if (row < 1 || row >= RowCount()) return;
  StepRow& slot = rows_[static_cast<std::size_t>(row - 1)];
  slot = step;
  slot.Empty = false;
  RowChanged(row - 1);
}

const StepRow* StepTableModel::Step(int row) const {
  if (row < 1 || row >= RowCount()) return nullptr;
  return &rows_[static_cast<std::size_t>(row - 1)];
}

void StepTableModel::RowChanged(int dataRow) {
  if (dataRow < reported_)
    emit dataChanged(index(dataRow, 0), index(dataRow, Columns - 1), {Qt::DisplayRole});
}

int StepTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : reported_;
}

int StepTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Columns;
}

QVariant StepTableModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= reported_) return {};
  return StepRowCellText(index.column(), rows_[static_cast<std::size_t>(index.row())]);
}

QVariant StepTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= Columns)
    return {};
  return header_.at(section);
}

void StepTableModel::AppendCellText(int row, int col, QByteArray& out) const {
  if (row < 0 || row >= reported_) return;
  sim::NumberBuffer buffer;
  const std::string_view text = CellText(col, rows_[static_cast<std::size_t>(row)], buffer);
  out.append(text.data(), static_cast<qsizetype>(text.size()));
}

int StepTableModel::LineLength(int firstCol, int cols) const {
  // The last row has the longest time, and the altitudes of the first and last rows stand for
  // the others.
  int longest = 0;
  for (const int row : {0, reported_ - 1}) {
    if (row < 0) continue;
    int length = cols;  // the separators and the line end
    for (int col = firstCol; col < firstCol + cols; ++col) {
      sim::NumberBuffer buffer;
      length +=
          static_cast<int>(CellText(col, rows_[static_cast<std::size_t>(row)], buffer).size());
    }
    longest = std::max(longest, length);
  }
  return longest + 2;
}

Qt::ItemFlags StepTableModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren
                         : Qt::NoItemFlags;
}
