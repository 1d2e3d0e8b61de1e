// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's command line: --pace's values, --help, and the one-line refusal with
// status 2 of anything else, also from the program itself before it looks for a display.
#include <QProcess>
#include <QTest>

#include "app/CommandLine.h"
#include "sim/RunPace.h"

class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  void parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");  // -1: the program goes on
    QTest::addColumn<double>("pace");
    QTest::newRow("none") << QStringList{} << -1 << -1.0;
    QTest::newRow("a pace") << QStringList{"--pace=60"} << -1 << 60.0;
    QTest::newRow("as fast as possible") << QStringList{"--pace=max"} << -1 << 0.0;
    QTest::newRow("the last pace counts")
        << QStringList{"--pace=60", "--pace=21600"} << -1 << 21600.0;
    QTest::newRow("help") << QStringList{"--help"} << 0 << -1.0;
    QTest::newRow("not a choice") << QStringList{"--pace=7"} << 2 << -1.0;
    QTest::newRow("empty pace") << QStringList{"--pace="} << 2 << -1.0;
    QTest::newRow("pace without value") << QStringList{"--pace", "600"} << 2 << -1.0;
    QTest::newRow("unknown") << QStringList{"--speed=3"} << 2 << -1.0;
  }
  void parse() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(double, pace);
    std::vector<QByteArray> texts{"orbitsim"};
    for (const QString& argument : arguments) texts.push_back(argument.toUtf8());
    std::vector<const char*> argv;
    for (const QByteArray& text : texts) argv.push_back(text.constData());
    const commandline::Parsed parsed =
        commandline::Parse(static_cast<int>(argv.size()), argv.data());
    QCOMPARE(parsed.exitStatus.value_or(-1), status);
    QCOMPARE(parsed.options.Pace.value_or(-1), pace);
    if (status == 2) {
      QVERIFY(parsed.message.starts_with("orbitsim: "));
      QCOMPARE(std::count(parsed.message.begin(), parsed.message.end(), '\n'), 1);
    }
    if (status == 0) QVERIFY(parsed.message.find("--pace=VALUE") != std::string::npos);
  }

  // A bad value ends the program with status 2 and one line naming the values, before it
  // looks for a display.
  void theProgramRefusesABadPace() {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ORBITSIM_WINDOW_PROGRAM), {QStringLiteral("--pace=fast")});
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 2);
    // Windows' C runtime ends the line as text files end theirs there.
    const QString said = QString::fromLocal8Bit(program.readAllStandardError())
                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(said,
             QStringLiteral("orbitsim: --pace takes 60, 600, 3600, 21600 or max, not \"fast\"\n"));
  }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
