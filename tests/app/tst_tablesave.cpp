// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the table as a teacher does: the same bytes as the flight tool's CSV of the same flight,
// the proposed file name, nothing saved while a run animates and the rows so far during a pause,
// a failure named in a message with no file written or changed, and a cancelled save that leaves
// no file.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

#include <memory>

#include "app/KVUGraphiques.h"
#include "app/StepTable.h"
#include "sim/UnitState.h"
#include "tests/support/StartedWindow.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/Services.h"
#include "ui/widgets/SpeedButton.h"
#include "ui/widgets/StringGrid.h"

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The flight tool's CSV of a flight on the window's drawing area.
QByteArray ToolCsv(const TKVFGraphiques& window, const QString& alt, const QString& speed) {
  QProcess tool;
  const QSize area = window.Image1->size();
  tool.start(ORBITSIM_FLIGHT,
             {"--area", QStringLiteral("%1x%2").arg(area.width()).arg(area.height()), alt, speed});
  if (!tool.waitForFinished(60000)) tool.kill();
  return tool.readAllStandardOutput();
}

// The next modal dialog of `Type` that comes up, handed to `act` once.
template <class Type>
void WhenModal(std::function<void(Type*)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
    auto* dialog = qobject_cast<Type*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    poll->stop();
    poll->deleteLater();
    act(dialog);
  });
  poll->start(10);
}

#if defined(Q_OS_UNIX)
// The superuser writes into read-only folders: the save is made as an ordinary user instead, for
// as long as this lives (the effective user only, so that the test can take its rights back).
class AsOrdinaryUser {
 public:
  AsOrdinaryUser() : wasRoot_(geteuid() == 0) {
    if (wasRoot_ && seteuid(65534) != 0) qFatal("cannot act as an ordinary user");
  }
  ~AsOrdinaryUser() {
    if (wasRoot_ && seteuid(0) != 0) qFatal("cannot take the superuser's rights back");
  }
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  bool wasRoot_;
};
#else
struct AsOrdinaryUser {};
#endif

}  // namespace

class TestTableSave : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    w_ = std::make_unique<TKVFGraphiques>();
    support::StartWindow(*w_);
    w_->AskSavePath = [this](const QString& proposed) {
      proposed_ = proposed;
      ++asked_;
      return path_;
    };
    asked_ = 0;
  }
  void cleanup() {
    ui::SetPumpHook({});
    w_.reset();
  }

  void sameBytesAsTheFlightTool() {
    w_->RadioGroup1->SetItemIndex(0);  // IS Station: about 850 rows
    w_->RadioGroup1Click(w_->RadioGroup1);
    w_->sbStart->click();
    QCOMPARE(w_->eAltitude->text(), QStringLiteral("Crashed"));
    path_ = dir_.filePath("IS Station.csv");
    w_->miSaveTable->trigger();
    QCOMPARE(asked_, 1);
    QCOMPARE(QFileInfo(proposed_).fileName(), QStringLiteral("IS Station.csv"));
    const QByteArray tool = ToolCsv(*w_, "404", "27600");
    QVERIFY2(tool.contains("\n# outcome=Crashed duration_s=8"), tool.right(80).constData());
    QCOMPARE(Contents(path_), tool);
  }

  // The ready orbit's name while the fields hold its values, the typed values otherwise, with
  // what a file name cannot hold left out.
  void proposedName() {
    QCOMPARE(w_->ProposedTableName(), QStringLiteral("GPS satellite.csv"));
    w_->eSpeed->setText("14000,5");
    QCOMPARE(w_->ProposedTableName(), QStringLiteral("Flight 20200 km 14000,5 km-h.csv"));
    w_->eAlt->setText("../2*");
    QCOMPARE(w_->ProposedTableName(), QStringLiteral("Flight 2 km 14000,5 km-h.csv"));
  }

  // While the run animates the item is disabled and the key does nothing; a pause saves the rows
  // so far, with the fields as they stand.
  void refusedWhileAnimatingRowsSoFarWhenPaused() {
    path_ = dir_.filePath("paused.csv");
    bool disabledWhileAnimating = false;
    int pumps = 0;
    int rowsWhenSaved = -1;
    ui::SetPumpHook([&] {
      ++pumps;
      if (pumps == 5) {
        disabledWhileAnimating = !w_->miSaveTable->isEnabled();
        w_->miSaveTable->trigger();
        w_->sbPause->click();
      } else if (pumps > 5 && KVUGraphiques::Paused && rowsWhenSaved < 0) {
        rowsWhenSaved = w_->StringGrid1->RowCount() - 1;
        QTest::keyClick(w_.get(), Qt::Key_S, Qt::ControlModifier);
        w_->sbStop->click();
        w_->sbStart->click();  // ends the pause; the stop ends the run
      }
    });
    w_->sbStart->click();
    QVERIFY(disabledWhileAnimating);
    QVERIFY(rowsWhenSaved > 0);
    QCOMPARE(asked_, 1);
    const QList<QByteArray> lines = Contents(path_).split('\n');
    QCOMPARE(lines.size(), rowsWhenSaved + 3);  // heading, rows, summary, and the last line end
    QVERIFY2(lines.at(rowsWhenSaved + 1).startsWith("# outcome=2"), lines.at(rowsWhenSaved + 1));
    QVERIFY(w_->miSaveTable->isEnabled());
  }

  // A folder that is gone, and one that cannot be written: one message names the file and the
  // reason; nothing is written and an earlier file stays as it was.
  void failureNamedNothingWritten_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("folder gone") << false;
    QTest::newRow("read-only folder") << true;
  }
  void failureNamedNothingWritten() {
    QFETCH(bool, readOnly);
#if defined(Q_OS_WIN)
    if (readOnly) QSKIP("Windows keeps no read-only mark on folders");
#endif
    QTemporaryDir scratch;
    const QString folder = scratch.filePath("class");
    QVERIFY(QDir().mkpath(folder));
    path_ = QDir(folder).filePath("flight.csv");
    if (readOnly) {
      QVERIFY(WriteFile(path_, "yesterday's flight\n"));
      QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else {
      QVERIFY(QDir(folder).removeRecursively());
    }
    QString message;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
      message = box->text();
      box->accept();
    });
    {
      [[maybe_unused]] const AsOrdinaryUser user;
      w_->miSaveTable->trigger();
    }
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(message.contains(QDir::toNativeSeparators(path_)), qPrintable(message));
    QVERIFY2(message.split('\n').value(1).size() > 3, qPrintable(message));  // the reason
    if (readOnly) {
      QCOMPARE(Contents(path_), QByteArray("yesterday's flight\n"));
      QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"flight.csv"});
    } else {
      QVERIFY(!QFileInfo::exists(folder));
    }
    QCOMPARE(w_->eDuree->text(), QString());  // the window as it was
  }

  // Past a hundred thousand rows the save shows its progress; Cancel leaves no file, not even a
  // part of one beside where it would have gone.
  void cancelledSaveLeavesNoFile() {
    const int rows = 300000;
    w_->StepTable->SetRowCount(rows + 1);
    for (int n = 0; n < rows; ++n)
      w_->StepTable->SetStepRow(n + 1, {n, false, 20200.0 - n * 1e-3, 0.5, n * 1e-4, 1.5, 2.5});
    QTemporaryDir scratch;
    path_ = scratch.filePath("long.csv");
    bool shown = false;
    WhenModal<QProgressDialog>([&](QProgressDialog* progress) {
      shown = progress->isVisible();
      progress->cancel();
    });
    w_->miSaveTable->trigger();
    QVERIFY(shown);
    QVERIFY(!QFileInfo::exists(path_));
    QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // Saved whole without the cancel.
    w_->miSaveTable->trigger();
    QCOMPARE(Contents(path_).count('\n'), rows + 2);
  }

 private:
  std::unique_ptr<TKVFGraphiques> w_;
  QTemporaryDir dir_;
  QString path_, proposed_;
  int asked_ = 0;
};

QTEST_MAIN(TestTableSave)
#include "tst_tablesave.moc"
