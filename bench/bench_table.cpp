// SPDX-License-Identifier: GPL-3.0-or-later
// The run's table in the real window: the memory a long run leaves behind once the next pass
// has cut the table back, measured as the process's resident size, the time the table takes to
// reach its view when it is shown, and the time and peak memory of copying the whole table
// (Ctrl+A, Ctrl+C) and of saving it as CSV.
//   bench_table [ROWS]   a run of ROWS rows (default 6,400,000, a month-long flight), twice
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "app/KVUGraphiques.h"
#include "app/StepTable.h"
#include "tests/support/StartedWindow.h"
#include "ui/widgets/StringGrid.h"

namespace {

// The resident size of this process in MiB, as the system counts it.
double ResidentMiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  if (fields.size() < 2) return -1;
  return fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The most this process has had resident since the last ResetPeak(), in MiB.
double PeakResidentMiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return -1;
}

void ResetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// What a run does to the table: hidden while it adds one row per step, then shown with the
// last row current. Returns the milliseconds the showing took.
double Run(TKVFGraphiques& window, int rows) {
  window.StringGrid1->hide();
  window.InitGrid();
  for (int n = 0; n < rows; ++n) {
    window.StepTable->SetRowCount(n + 2);
    window.StepTable->SetStepRow(n + 1, {n, false, 20200.0 - n * 1e-3, 0.5, n * 1e-4});
  }
  QElapsedTimer shown;
  shown.start();
  window.StringGrid1->show();
  window.StringGrid1->SetRow(window.StringGrid1->RowCount() - 1);
  QCoreApplication::processEvents();
  return double(shown.nsecsElapsed()) / 1e6;
}

// The next run's first pass: the table cut back to the header and one row.
void CutBack(TKVFGraphiques& window) {
  window.StringGrid1->hide();
  window.InitGrid();
  window.StringGrid1->show();
  QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 6400000;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  TKVFGraphiques window;
  support::StartWindow(window, 0);
  QCoreApplication::processEvents();

  std::printf("%-28s %10s %12s %12s\n", "table", "rows", "resident MiB", "shown in ms");
  std::printf("%-28s %10d %12.1f %12s\n", "before any run", 0, ResidentMiB(), "-");
  for (int round = 1; round <= 2; ++round) {
    const double showMs = Run(window, rows);
    std::printf("%-28s %10d %12.1f %12.1f\n", round == 1 ? "after a run" : "after a second run",
                rows, ResidentMiB(), showMs);
    CutBack(window);
    std::printf("%-28s %10d %12.1f %12s\n", "cut back for the next run", 1, ResidentMiB(), "-");
  }

  // The whole table copied and saved, as a teacher takes it to a spreadsheet.
  Run(window, rows);
  std::printf("\n%-28s %10s %12s %12s %12s\n", "whole table", "rows", "before MiB", "peak MiB",
              "ms");
  const double before = ResidentMiB();
  ResetPeak();
  QElapsedTimer copied;
  copied.start();
  window.StringGrid1->SelectAllAction()->trigger();
  window.StringGrid1->CopyAction()->trigger();
  const double copyMs = double(copied.nsecsElapsed()) / 1e6;
  const qsizetype bytes = QGuiApplication::clipboard()->mimeData()->data("text/plain").size();
  std::printf("%-28s %10d %12.1f %12.1f %12.1f   (%lld bytes)\n", "copy (Ctrl+A, Ctrl+C)", rows,
              before, PeakResidentMiB(), copyMs, static_cast<long long>(bytes));
  QGuiApplication::clipboard()->clear();
  QCoreApplication::processEvents();
  QTemporaryDir folder;
  const double beforeSave = ResidentMiB();
  ResetPeak();
  QElapsedTimer saved;
  saved.start();
  const QString failure = window.SaveTable(folder.filePath(QStringLiteral("table.csv")));
  const double saveMs = double(saved.nsecsElapsed()) / 1e6;
  std::printf("%-28s %10d %12.1f %12.1f %12.1f   %s\n", "save as CSV", rows, beforeSave,
              PeakResidentMiB(), saveMs, failure.isEmpty() ? "" : qPrintable(failure));
  return 0;
}
