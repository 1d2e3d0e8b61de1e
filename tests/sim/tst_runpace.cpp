// SPDX-License-Identifier: GPL-3.0-or-later
// The pace of a run through a windowless host whose clock only the waits move: when the steps
// of pass 1 wait and for how long, a pause or a new pace starting the schedule afresh, a run far
// behind taking up its pace, one step while paused, and the choices and --pace values.
#include <QtTest>

#include <cstdint>
#include <vector>

#include "sim/RunPace.h"
#include "sim/RunSimulation.h"
#include "sim/UnitState.h"
#include "tools/HeadlessHost.h"

using namespace sim;
using tools::HeadlessHost;

namespace {

constexpr std::int64_t Second = 1'000'000'000;

struct Wait {
  std::int64_t dueNs;
  bool pumping;
  std::int32_t rows;  // the rows of the table when the wait came
};

// The GPS orbit on a 1000 x 800 area: 12538 steps.
struct PacedRun {
  HeadlessHost host{"20200", "14000", {1000, 800}};
  std::vector<Wait> waits;
  explicit PacedRun(double pace) {
    host.PaceSetting = pace;
    host.OnWait = [this](std::int64_t due, bool pumping) {
      waits.push_back({due, pumping, host.DataRows});
    };
  }
  void Fly() {
    KVUGraphiques::Running = true;
    sim::RunSimulation(host);
  }
};

}  // namespace

class TestRunPace : public QObject {
  Q_OBJECT
 private slots:
  void init() { KVUGraphiques::ResetUnitState(); }

  // Every step n of pass 1 is due n / pace seconds after the start; the pumps stay at every
  // tenth step; below 600 s/s every step waits for its time, above only the pumps do; as fast
  // as possible nothing waits. The flight is the same at every pace.
  void stepsAreDueAtThePace_data() {
    QTest::addColumn<double>("pace");
    QTest::addColumn<int>("pumpWaits");
    QTest::addColumn<int>("stepWaits");
    QTest::newRow("1 min/s") << 60.0 << 1254 << 12538 - 1254;
    QTest::newRow("10 min/s") << 600.0 << 1254 << 0;
    QTest::newRow("6 h/s") << 21600.0 << 1254 << 0;
    QTest::newRow("as fast as possible") << AsFastAsPossible << 0 << 0;
  }
  void stepsAreDueAtThePace() {
    QFETCH(double, pace);
    PacedRun run(pace);
    run.Fly();
    QCOMPARE(run.host.Altitude, std::string("Crashed"));
    QCOMPARE(run.host.DataRows, 12538);
    QCOMPARE(run.host.Pumps, 1254L);
    int pumpWaits = 0, stepWaits = 0;
    for (const Wait& wait : run.waits) {
      (wait.pumping ? pumpWaits : stepWaits)++;
      // Waited for after the n-th row: due n / pace after the start.
      const double expected = wait.rows / pace * 1e9;
      QVERIFY2(std::abs(static_cast<double>(wait.dueNs) - expected) < 2,
               qPrintable(QString::number(wait.rows)));
    }
    QTEST(pumpWaits, "pumpWaits");
    QTEST(stepWaits, "stepWaits");
  }

  // A pause, however short, and a handler that held the run for 2 s, start the schedule afresh
  // from the step under way: no burst of steps to catch up. A short hold is caught up.
  void aPauseOrALongHoldStartsTheScheduleAfresh() {
    PacedRun run(600);
    std::int64_t resumed = 0, held = 0;
    std::int32_t heldAtRows = 0;
    run.host.OnPump = [&] {
      if (run.host.Pumps == 20) KVUGraphiques::Paused = true;
      if (run.host.Pumps == 22) {  // in the pause's wait
        run.host.ClockNs += Second / 5;
        resumed = run.host.ClockNs;
        KVUGraphiques::Paused = false;
      }
      if (run.host.Pumps == 40) {
        run.host.ClockNs += 2 * Second;
        held = run.host.ClockNs;
        heldAtRows = run.host.DataRows;
      }
      if (run.host.Pumps == 60) run.host.ClockNs += Second / 10;
    };
    run.Fly();
    QCOMPARE(run.host.DataRows, 12538);
    const auto waitAfter = [&](std::int32_t rows) {
      for (const Wait& wait : run.waits)
        if (wait.rows > rows) return wait;
      return Wait{};
    };
    // The step after the pause is due a step after it, the next pump ten steps after it.
    const Wait afterPause = waitAfter(191);
    QCOMPARE(afterPause.rows, 201);
    QVERIFY(std::abs(afterPause.dueNs - (resumed + 10 * Second / 600)) < 2);
    const Wait afterHold = waitAfter(heldAtRows);
    QVERIFY(std::abs(afterHold.dueNs - (held + 10 * Second / 600)) < 2);
    // The short hold is caught up: the schedule goes on as before it.
    const Wait lastWait = run.waits.back();
    QVERIFY(std::abs(lastWait.dueNs - afterHold.dueNs -
                     static_cast<std::int64_t>((lastWait.rows - afterHold.rows) * 1e9 / 600)) < 2);
  }

  // A new pace takes effect at the next step: the pumps after it are spaced by the new pace.
  void aNewPaceTakesEffectAtOnce() {
    PacedRun run(600);
    run.host.OnPump = [&] {
      if (run.host.Pumps == 100) run.host.PaceSetting = 3600;
      if (run.host.Pumps == 200) run.host.PaceSetting = AsFastAsPossible;
    };
    run.Fly();
    QCOMPARE(run.host.DataRows, 12538);
    std::vector<std::int64_t> gaps;
    for (std::size_t i = 1; i < run.waits.size(); ++i)
      gaps.push_back(run.waits[i].dueNs - run.waits[i - 1].dueNs);
    QCOMPARE(run.waits.size(), std::size_t{200});  // the pumps before as fast as possible
    QVERIFY(std::abs(gaps[50] - 10 * Second / 600) < 2);
    QVERIFY(std::abs(gaps[150] - 10 * Second / 3600) < 2);
  }

  // One step while paused: exactly one more row, the pause kept and the table shown throughout,
  // nothing waited for; Start then resumes the run.
  void oneStepWhilePaused() {
    PacedRun run(60);
    std::int32_t rowsWhenPaused = 0;
    int stepsAsked = 0;
    std::vector<std::int32_t> rowsSeen;
    bool hidden = false;
    run.host.OnPump = [&] {
      if (run.host.Pumps == 5) KVUGraphiques::Paused = true;
      if (!KVUGraphiques::Paused || run.host.Pumps < 6) return;
      hidden = hidden || !run.host.GridVisible;
      if (rowsWhenPaused == 0) rowsWhenPaused = run.host.DataRows;
      rowsSeen.push_back(run.host.DataRows);
      if (stepsAsked < 3) {
        ++stepsAsked;
        KVUGraphiques::StepOnce = true;
      } else {
        KVUGraphiques::Paused = false;
      }
    };
    std::size_t waitsWhilePaused = 0;
    run.host.OnWait = [&](std::int64_t, bool) {
      if (KVUGraphiques::Paused) ++waitsWhilePaused;
    };
    run.Fly();
    QCOMPARE(rowsSeen, (std::vector<std::int32_t>{rowsWhenPaused, rowsWhenPaused + 1,
                                                  rowsWhenPaused + 2, rowsWhenPaused + 3}));
    QVERIFY(!hidden);
    QCOMPARE(waitsWhilePaused, std::size_t{0});
    QCOMPARE(run.host.DataRows, 12538);
    QVERIFY(!KVUGraphiques::StepOnce);
  }

  void choicesAndOptions() {
    QCOMPARE(DefaultPace, 600.0);
    QCOMPARE(ParsePaceOption("60"), std::optional<double>(60));
    QCOMPARE(ParsePaceOption("max"), std::optional<double>(AsFastAsPossible));
    for (const char* bad : {"", "0", "600.0", "MAX", "-60", "61", " 600"})
      QVERIFY2(!ParsePaceOption(bad), bad);
    QCOMPARE(PaceChoiceIndex(21600), std::optional<std::size_t>(3));
    QVERIFY(!PaceChoiceIndex(1));
  }
};

QTEST_APPLESS_MAIN(TestRunPace)
#include "tst_runpace.moc"
