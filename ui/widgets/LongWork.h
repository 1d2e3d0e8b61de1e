// SPDX-License-Identifier: GPL-3.0-or-later
// Work over many rows that shows its progress and can be cancelled: past a hundred thousand rows
// a progress dialog, modal to the window, comes up at once and its Cancel button ends the work.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace ui {

class LongWork {
 public:
  // Below this many rows the work runs without a dialog: it is over before one could be read.
  static constexpr qint64 DialogRows = 100000;

  LongWork(QWidget* parent, const QString& label, qint64 rows);
  ~LongWork();
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;

  // After `done` of the rows: false once the user has cancelled. Between updates of the dialog
  // it costs a comparison, so it may be called for every row.
  bool Advance(qint64 done) {
    if (done < nextUpdate_) return true;
    return Update(done);
  }

 private:
  bool Update(qint64 done);

  std::unique_ptr<QProgressDialog> dialog_;
  QElapsedTimer sinceUpdate_;
  qint64 rows_;
  qint64 nextUpdate_;
};

}  // namespace ui
