// SPDX-License-Identifier: GPL-3.0-or-later
// The table for the class: the table's menu with "Save table as CSV…" (also Ctrl+S anywhere in
// the window), and the save itself, in the flight tool's CSV, written whole or not at all.
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/KVUGraphiques.h"
#include "app/StepTable.h"
#include "sim/FlightCsv.h"
#include "sim/Presets.h"
#include "ui/platform/BrowserTurn.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/LongWork.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/StringGrid.h"

namespace {

// Typed text as part of a file name: what a file system could refuse becomes a blank.
QString FileNamePart(QString text) {
  for (QChar& c : text)
    if (!c.isLetterOrNumber() && c != QLatin1Char(',') && c != QLatin1Char('-')) c = u' ';
  return text.simplified();
}

// The file is written in blocks of about this size: the rows never sit in memory twice.
constexpr qsizetype kBlock = 1 << 20;

// Every row of the table as CSV, then the summary line; the reason of a failure, or nothing.
// `cancelled` tells that the user ended the work, and what was written is not to be kept.
QString WriteTable(TKVFGraphiques& w, QIODevice& out, bool& cancelled) {
  QByteArray block;
  block.reserve(kBlock + static_cast<qsizetype>(sizeof(sim::CsvRowBuffer)));
  block.append(sim::CsvHeading.data(), static_cast<qsizetype>(sim::CsvHeading.size()));
  const int rows = w.StepTable->RowCount() - 1;
  std::int32_t written = 0;
  ui::LongWork work(&w, QStringLiteral("Saving the table"), rows);
  for (int row = 1; row <= rows; ++row) {
    if (!work.Advance(row - 1)) {
      cancelled = true;
      return {};
    }
    const StepRow* step = w.StepTable->Step(row);
    if (step == nullptr || step->Empty) continue;
    sim::CsvRowBuffer line;
    const std::string_view text =
        sim::FormatCsvRow({step->Time, step->Alt, step->Galt, step->Fv, step->X, step->Y}, line);
    block.append(text.data(), static_cast<qsizetype>(text.size()));
    ++written;
    if (block.size() >= kBlock) {
      if (out.write(block) != block.size()) return out.errorString();
      block.resize(0);
    }
  }
  const std::string summary =
      "# " + sim::CsvSummary(w.eAltitudeText->Text(), w.eDureeText->Duration(), written,
                             w.eMaxAltText->Text());
  block.append(summary.data(), static_cast<qsizetype>(summary.size()));
  if (out.write(block) != block.size()) return out.errorString();
  return {};
}

}  // namespace

void TKVFGraphiques::BuildTableMenu() {
  miSaveTable = new QAction(QStringLiteral("Save table as CSV…"), this);
  miSaveTable->setObjectName(QStringLiteral("miSaveTable"));
  miSaveTable->setShortcut(QKeySequence::Save);
  miSaveTable->setShortcutContext(Qt::WindowShortcut);
  connect(miSaveTable, &QAction::triggered, this, [this] { miSaveTableClick(miSaveTable); });
  // The window carries the key wherever the focus is; the table's menu shows the item.
  addAction(miSaveTable);
  auto* separator = new QAction(StringGrid1);
  separator->setSeparator(true);
  StringGrid1->addAction(separator);
  StringGrid1->addAction(miSaveTable);
  // The table is hidden exactly while a run animates, and then nothing is saved.
  connect(StringGrid1, &ui::StringGrid::Shown, miSaveTable, &QAction::setEnabled);
}

QString TKVFGraphiques::ProposedTableName() const {
  const int preset = RadioGroup1->ItemIndex();
  const QString alt = eAlt->text();
  const QString speed = eSpeed->text();
  if (preset >= 0 && preset < static_cast<int>(sim::Presets.size())) {
    const sim::Preset& p = sim::Presets[static_cast<std::size_t>(preset)];
    if (alt == QString::number(p.AltitudeKm) && speed == QString::number(p.SpeedKmh))
      return QString::fromLatin1(p.EntryText) + QStringLiteral(".csv");
  }
  return QStringLiteral("Flight %1 km %2 km-h.csv").arg(FileNamePart(alt), FileNamePart(speed));
}

QString TKVFGraphiques::AskTablePath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString proposed = QDir(folder).filePath(ProposedTableName());
  if (AskSavePath) return AskSavePath(proposed);
  QFileDialog dialog(this, QStringLiteral("Save table as CSV"), proposed,
                     QStringLiteral("CSV files (*.csv);;All files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles().value(0);
}

void TKVFGraphiques::miSaveTableClick(QObject*) {
  if (!StringGrid1->isVisibleTo(this)) return;  // a run animates: its table is not there yet
  if (ui::InBrowser) {
    // A page has no folders of the user's: the browser downloads the table under the proposed
    // name, into its downloads folder or where it asks.
    QBuffer table;
    table.open(QIODevice::WriteOnly);
    bool cancelled = false;
    if (WriteTable(*this, table, cancelled).isEmpty() && !cancelled)
      QFileDialog::saveFileContent(table.data(), ProposedTableName());
    return;
  }
  const QString path = AskTablePath();
  if (path.isEmpty()) return;
  const QString failure = SaveTable(path);
  if (failure.isEmpty()) return;
  QMessageBox::warning(this, KVUGraphiques::InstanceKey,
                       QStringLiteral("The table was not saved to %1.\n%2")
                           .arg(QDir::toNativeSeparators(path), failure));
}

QString TKVFGraphiques::SaveTable(const QString& path) {
  // Written beside the file and put in its place only when complete: an earlier file of that name
  // stays as it was until then, and whatever goes wrong leaves no part of a table.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  bool cancelled = false;
  const QString failure = WriteTable(*this, file, cancelled);
  // A cancelled save leaves no file: the one being written is thrown away.
  if (cancelled) {
    file.cancelWriting();
    return {};
  }
  if (!failure.isEmpty()) return failure;
  if (!file.commit()) return file.errorString();
  return {};
}
