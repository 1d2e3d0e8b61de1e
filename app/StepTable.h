// SPDX-License-Identifier: GPL-3.0-or-later
// The table of a run as the window keeps it: one compact record per simulated second of pass 1,
// whose texts are made only for the cells that are shown or read. Rows are counted as the window
// counts them: row 0 is the header, the step numbered n is row n + 1.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "ui/widgets/CellText.h"

// One row of the table: a step's time, altitude, gravity and fall speed, or an empty row; and the
// object's position, which the table does not show but its CSV gives.
struct StepRow {
  std::int32_t Time = 0;
  bool Empty = true;
  double Alt = 0;   // km, negatives already replaced by 0
  double Galt = 0;  // m/s²
  double Fv = 0;    // km/s
  double X = 0, Y = 0;
};
static_assert(sizeof(StepRow) == 48, "a million rows must stay within 48 MB");

// The cell texts of a step row: a blank, then the time, the altitude with the pattern "0" and
// the gravity and the fall speed with "0.000".
QString StepRowCellText(int col, const StepRow& row);

class StepTableModel : public QAbstractTableModel, public ui::CellTextWriter {
  Q_OBJECT

 public:
  static constexpr int Columns = 4;

  explicit StepTableModel(QObject* parent = nullptr);

  // While held, new rows are kept without telling the views, at the cost of a vector append;
  // they reach the views in one insertion when the hold ends. The window holds them while the
  // table is hidden, as it is while a run adds a row per step.
  void HoldNewRows(bool hold);

  // Counts and indices include the header row, as the window's table does.
  int RowCount() const { return static_cast<int>(rows_.size()) + 1; }
  // Rows beyond a new count are dropped, the header always stays; new rows are empty.
  void SetRowCount(int count);
  void SetHeader(const QStringList& texts);
  // Empties a row, or makes it the record of a step; rows that do not exist are left alone.
  void ClearRow(int row);
  void SetStepRow(int row, const StepRow& step);
  const StepRow* Step(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void AppendCellText(int row, int col, QByteArray& out) const override;
  int LineLength(int firstCol, int cols) const override;

 private:
  void RowChanged(int dataRow);
  void ReportNewRows();

  std::vector<StepRow> rows_;  // the data rows: row r of the table is rows_[r - 1]
  int reported_ = 0;           // the data rows the views know of
  bool held_ = false;
  QStringList header_;
};
