// SPDX-License-Identifier: GPL-3.0-or-later
// The window on Windows' own platform plugin: start-up shows it maximised under its title, and a
// GPS run through its Start button ends as the headless flight of the same drawing area does.
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "app/KVUGraphiques.h"
#include "sim/UnitState.h"
#include "tests/support/StartedWindow.h"
#include "tools/HeadlessHost.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/SpeedButton.h"
#include "ui/widgets/StringGrid.h"

class WindowsDesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void startUpShowsTheWindowMaximised();
  void gpsRunEndsAsTheHeadlessFlight();

 private:
  std::unique_ptr<TKVFGraphiques> w_;
};

void WindowsDesktopTest::initTestCase() {
  QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
  w_ = std::make_unique<TKVFGraphiques>();
  // Without the look-up: the program's own second start is checked on the real program.
  support::StartWindow(*w_, 1);
}

void WindowsDesktopTest::startUpShowsTheWindowMaximised() {
  TKVFGraphiques& w = *w_;
  QVERIFY(w.isMaximized());
  QCOMPARE(w.windowTitle(), KVUGraphiques::InstanceKey);
  QCOMPARE(w.windowHandle()->title(), KVUGraphiques::InstanceKey);
  // Maximised fills the screen's work area, which is wider than the layout.
  const QRect work = w.screen()->availableGeometry();
  QVERIFY2(w.frameGeometry().width() >= work.width(),
           qPrintable(QStringLiteral("%1 of %2").arg(w.frameGeometry().width()).arg(work.width())));
  QVERIFY2(w.width() > 1279, qPrintable(QString::number(w.width())));
  QCOMPARE(w.gbVectors->x(), w.width() - 450);
}

void WindowsDesktopTest::gpsRunEndsAsTheHeadlessFlight() {
  TKVFGraphiques& w = *w_;
  QCOMPARE(w.RadioGroup1->ItemIndex(), 1);
  const QSize area = w.Image1->size();

  tools::HeadlessHost flight("20200", "14000", sim::AreaSize{area.width(), area.height()});
  KVUGraphiques::ResetUnitState();
  KVUGraphiques::Running = true;  // as the Start button leaves it
  QCOMPARE(sim::RunSimulation(flight), sim::RunInputs::Flown);
  KVUGraphiques::ResetUnitState();
  QCOMPARE(flight.Altitude, std::string("Crashed"));

  QTest::mouseClick(w.sbStart, Qt::LeftButton);
  QCOMPARE(w.eAltitude->text(), QStringLiteral("Crashed"));
  QCOMPARE(w.StringGrid1->RowCount() - 1, flight.DataRows);
  QCOMPARE(w.eMaxAlt->text(), QString::fromStdString(flight.MaxAlt));
  // The duration is written in the user's long time format; its minutes and seconds are there
  // whatever the format.
  const int seconds = flight.DurationSteps % 86400;
  const QString minutesSeconds = QStringLiteral("%1:%2")
                                     .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                     .arg(seconds % 60, 2, 10, QLatin1Char('0'));
  QVERIFY2(w.eDuree->text().contains(minutesSeconds),
           qPrintable(w.eDuree->text() + QStringLiteral(" lacks ") + minutesSeconds));
  QVERIFY(w.sbStart->isEnabled());
}

QTEST_MAIN(WindowsDesktopTest)

#include "tst_windowsdesktop.moc"
