// SPDX-License-Identifier: GPL-3.0-or-later
// The progress dialog of long work: shown at once, then updated about 25 times a second.
#include "ui/widgets/LongWork.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <algorithm>
#include <limits>

#include "ui/platform/BrowserTurn.h"

namespace ui {

namespace {

// The dialog's bar counts in thousandths of the work: its range stays an int whatever the rows.
constexpr int kSteps = 1000;
// Often enough for the bar to move smoothly and Cancel to act at once; each update paints.
constexpr qint64 kUpdateMs = 40;

}  // namespace

LongWork::LongWork(QWidget* parent, const QString& label, qint64 rows)
    : rows_(std::max<qint64>(rows, 1)), nextUpdate_(std::numeric_limits<qint64>::max()) {
  if (rows < DialogRows) return;
  dialog_ = std::make_unique<QProgressDialog>(label, QStringLiteral("Cancel"), 0, kSteps, parent);
  dialog_->setWindowTitle(label);
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setMinimumDuration(0);
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  nextUpdate_ = 0;
  sinceUpdate_.start();
}

LongWork::~LongWork() = default;

bool LongWork::Update(qint64 done) {
  // The clock is read once per thousandth of the work. A modal dialog handles the events at
  // every change of its value: that is what shows it and lets Cancel reach it.
  nextUpdate_ = done + std::max<qint64>(rows_ / kSteps, 1);
  if (done == 0 || sinceUpdate_.elapsed() >= kUpdateMs) {
    dialog_->setValue(static_cast<int>(std::min<qint64>(done, rows_) * kSteps / rows_));
    if (InBrowser) {
      // In a page the bar reaches the screen, and a click on Cancel the dialog, only during the
      // browser's turn; the click is handled after it.
      GiveBrowserTurn(0);
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    sinceUpdate_.restart();
  }
  return !dialog_->wasCanceled();
}

}  // namespace ui
