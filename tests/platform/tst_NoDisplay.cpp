// SPDX-License-Identifier: GPL-3.0-or-later
// The window program started where no display answers: one line on standard error that says
// which display it cannot open, and exit status 1, instead of Qt's abort and core dump.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

// An X display number that nothing on this machine serves: no socket and no lock file for it.
QString UnservedX11Display() {
  for (int n = 1000;; ++n) {
    if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
        !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
      return QStringLiteral(":%1").arg(n);
  }
}

}  // namespace

class NoDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void saysWhichDisplayAndEndsWithOne_data();
  void saysWhichDisplayAndEndsWithOne();
};

void NoDisplayTest::saysWhichDisplayAndEndsWithOne_data() {
  QTest::addColumn<QString>("x11");
  QTest::addColumn<QString>("wayland");
  QTest::addColumn<QString>("platform");
  QTest::addColumn<QString>("named");

  const QString unserved = UnservedX11Display();
  QTest::newRow("no display set") << QString() << QString() << QString() << "WAYLAND_DISPLAY";
  QTest::newRow("X display nobody serves") << unserved << QString() << QString() << unserved;
  QTest::newRow("xcb asked for") << unserved << QString() << "xcb" << unserved;
  QTest::newRow("Wayland display nobody serves") << QString() << "orbitsim-test-no-such-wayland"
                                                 << QString() << "orbitsim-test-no-such-wayland";
  QTest::newRow("neither answers")
      << unserved << "orbitsim-test-no-such-wayland" << QString() << unserved;
}

void NoDisplayTest::saysWhichDisplayAndEndsWithOne() {
  QFETCH(QString, x11);
  QFETCH(QString, wayland);
  QFETCH(QString, platform);
  QFETCH(QString, named);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  if (!x11.isEmpty()) env.insert(QStringLiteral("DISPLAY"), x11);
  if (!wayland.isEmpty()) env.insert(QStringLiteral("WAYLAND_DISPLAY"), wayland);
  if (!platform.isEmpty()) env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
  // A runtime folder of our own, so that the Wayland name is looked for where nothing serves it.
  QTemporaryDir runtime;
  QVERIFY(runtime.isValid());
  QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());

  QProcess program;
  program.setProcessEnvironment(env);
  program.start(QStringLiteral(ORBITSIM_WINDOW_PROGRAM), {});
  QVERIFY2(program.waitForFinished(10000), "the program did not end");
  const QString err = QString::fromLocal8Bit(program.readAllStandardError());
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 1);
  QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1,
           qPrintable("not one line: " + err));
  QVERIFY2(err.contains(QLatin1String("cannot open")) && err.contains(named), qPrintable(err));
}

QTEST_GUILESS_MAIN(NoDisplayTest)
#include "tst_NoDisplay.moc"
