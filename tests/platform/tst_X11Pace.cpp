// SPDX-License-Identifier: GPL-3.0-or-later
// The screen at the display's pace, read back from the X server while a run animates: what it
// shows of the drawing area and the result fields is a state the run had at most one refresh
// earlier; a pause shows the table and the paused step at once; and under a compositing manager
// the fields on the screen keep changing through a long run.
#include <QProcess>
#include <QScreen>
#include <QtTest>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "DrawingAreaOnScreen.h"
#include "ScreenPixels.h"
#include "X11TestMain.h"
#include "app/KVUGraphiques.h"
#include "sim/Presets.h"
#include "sim/UnitState.h"
#include "tests/support/Deadlines.h"
#include "tests/support/StartedWindow.h"
#include "ui/widgets/BodyMarks.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/Services.h"
#include "ui/widgets/SpeedButton.h"
#include "ui/widgets/StringGrid.h"

namespace {

using Texts = std::array<std::string, 3>;

}  // namespace

class X11PaceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanup();
  void theScreenIsAtMostOneRefreshBehindTheRun_data();
  void theScreenIsAtMostOneRefreshBehindTheRun();
  void aPauseShowsTheTableAndThePausedStepAtOnce();
  void fieldsKeepChangingUnderACompositor();

 private:
  // An altitude and a speed typed as a user would, with no preset.
  void Type(const char* alt, const char* speed);
  void OnPump(std::function<void(int)> act);
  std::array<ui::Edit*, 3> Fields() const { return {w_->eAltitude, w_->eMaxAlt, w_->eDuree}; }
  // The fields' texts as the run has written them.
  Texts Written() const {
    return {std::string(w_->eAltitudeText->Text()), std::string(w_->eMaxAltText->Text()),
            std::string(w_->eDureeText->Text())};
  }
  // Each field on the screen against its own paint; the faults found, described.
  QStringList FieldsOnScreen(const QString& when);

  std::unique_ptr<ScreenPixels> screen_;
  std::unique_ptr<TKVFGraphiques> w_;
  int pumps_ = 0;
};

void X11PaceTest::initTestCase() {
  screen_ = std::make_unique<ScreenPixels>(qgetenv("DISPLAY"));
  QVERIFY(screen_->IsOpen());
  w_ = std::make_unique<TKVFGraphiques>();
  support::StartWindow(*w_);
  QTRY_VERIFY_WITH_TIMEOUT(w_->isMaximized() && w_->width() > 1279, support::Scaled(5000));
  ui::SetMessageHook([](const QString&, const QString&) {});
}

void X11PaceTest::cleanup() { ui::SetPumpHook({}); }

void X11PaceTest::Type(const char* alt, const char* speed) {
  w_->RadioGroup1->SetItemIndex(sim::NoPreset);
  w_->eAlt->setText(QString::fromLatin1(alt));
  w_->eSpeed->setText(QString::fromLatin1(speed));
}

void X11PaceTest::OnPump(std::function<void(int)> act) {
  pumps_ = 0;
  ui::SetPumpHook([this, act] { act(++pumps_); });
}

QStringList X11PaceTest::FieldsOnScreen(const QString& when) {
  QStringList faults;
  for (ui::Edit* field : Fields()) {
    const Difference d = ControlAgainst(*screen_, *field, field->grab().toImage());
    if (d.count != 0)
      faults << QStringLiteral("%1, %2 \"%3\": %4")
                    .arg(when, field->objectName(), field->text(), d.Said());
  }
  return faults;
}

void X11PaceTest::theScreenIsAtMostOneRefreshBehindTheRun_data() {
  QTest::addColumn<QByteArray>("alt");
  QTest::addColumn<QByteArray>("speed");
  // Out of view after the first look; then a wide orbit that keeps its body in view.
  QTest::newRow("a month-long climb") << QByteArray("20200") << QByteArray("24850");
  QTest::newRow("a wide orbit") << QByteArray("393629") << QByteArray("3593");
}

void X11PaceTest::theScreenIsAtMostOneRefreshBehindTheRun() {
  // At a pump the run's state is noted (the drawing surface, the fields' texts); once a pump
  // has come a refresh after it, the screen is read before that pump handles anything: it must
  // show a state no older than the one noted. Each flight goes on for seconds; it is stopped
  // after enough looks.
  QFETCH(QByteArray, alt);
  QFETCH(QByteArray, speed);
  const qreal rate = w_->screen()->refreshRate();
  const qint64 refresh = static_cast<qint64>(1e9 / (rate >= 1 ? rate : 60));
  const qint64 margin = 2'000'000;  // the pump's own clock starts a little after the note
  QElapsedTimer clock;
  std::vector<qint64> times;
  std::vector<Texts> written;
  QImage noted;
  // Where the flying object stood at the pumps since the note: the pictures the screen may show
  // drew it there, over the surface.
  QRegion bodySince;
  qint64 notedAt = -1;
  std::size_t notedPump = 0;
  int looks = 0;
  QStringList faults;
  Type(alt.constData(), speed.constData());
  OnPump([&](int pump) {
    times.push_back(clock.nsecsElapsed());
    written.push_back(Written());
    if (looks >= 8) {
      QTest::mouseClick(w_->sbStop, Qt::LeftButton);
      return;
    }
    if (notedAt < 0) {
      if (pump % 25 == 0) {
        noted = w_->Image1->Surface().Image().copy();
        notedAt = times.back();
        notedPump = times.size() - 1;
        bodySince = ui::BodyMarksRegion(w_->Image1->Body());
      }
      return;
    }
    bodySince += ui::BodyMarksRegion(w_->Image1->Body());
    // The pump before this one came a refresh after the note: it, or one before it, made a
    // picture of a state at least as new as the noted one.
    if (times[times.size() - 2] - notedAt < refresh + margin) return;
    ++looks;
    const QString when = QStringLiteral("pump %1").arg(pump);
    const Difference d =
        DrawingAreaNoOlderThan(*screen_, *w_, noted, w_->Image1->Surface().Image(), bodySince);
    if (d.count != 0) faults << when + ", drawing area: " + d.Said();
    const std::array<ui::Edit*, 3> fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::string shown = fields[i]->text().toStdString();
      bool recent = false;
      for (std::size_t j = notedPump; j < written.size() && !recent; ++j)
        recent = written[j][i] == shown;
      if (!recent)
        faults << QStringLiteral("%1, %2 shows \"%3\", older than the noted \"%4\"")
                      .arg(when, fields[i]->objectName(), QString::fromStdString(shown),
                           QString::fromStdString(written[notedPump][i]));
    }
    faults << FieldsOnScreen(when);
    notedAt = -1;
  });
  clock.start();
  QTest::mouseClick(w_->sbStart, Qt::LeftButton);
  ui::SetPumpHook({});
  QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join(QLatin1Char('\n'))));
  QCOMPARE(looks, 8);
  // Stopped: the run's last state is on the screen.
  QVERIFY(!KVUGraphiques::Running);
  const Difference last = AwaitDrawingArea(*screen_, *w_, w_->Image1->Surface().Image());
  QVERIFY2(last.count == 0, qPrintable(last.Said()));
  const QStringList after = FieldsOnScreen(QStringLiteral("after the run"));
  QVERIFY2(after.isEmpty(), qPrintable(after.join(QLatin1Char('\n'))));
}

void X11PaceTest::aPauseShowsTheTableAndThePausedStepAtOnce() {
  // Pause at the pump right after one that made a picture, so that no picture is due for a
  // while; the pause's first pump and sleep follow. At the second pump of the pause, before it
  // handles anything, the screen shows the table and everything of the paused step.
  QStringList faults;
  bool looked = false;
  QString duration;
  int paused = 0;
  Type("20200", "24850");
  OnPump([&](int pump) {
    const bool pictured = w_->eDuree->text() != duration;  // by the pump before this one
    duration = w_->eDuree->text();
    if (paused == 0 && pump >= 300 && pictured) {
      paused = pump;
      QTest::mouseClick(w_->sbPause, Qt::LeftButton);
    }
    if (paused == 0) return;
    if (pump == paused + 3) QTest::mouseClick(w_->sbStop, Qt::LeftButton);  // the run's next pump
    if (pump != paused + 2) return;
    looked = true;
    if (!KVUGraphiques::Paused || !w_->StringGrid1->isVisible())
      faults << QStringLiteral("not paused with the table shown");
    const Difference table =
        ControlAgainst(*screen_, *w_->StringGrid1, w_->StringGrid1->grab().toImage());
    if (table.count != 0) faults << "table: " + table.Said();
    const Texts written = Written();
    for (std::size_t i = 0; i < written.size(); ++i) {
      if (Fields()[i]->text().toStdString() != written[i])
        faults << QStringLiteral("%1 shows \"%2\", the run wrote \"%3\"")
                      .arg(Fields()[i]->objectName(), Fields()[i]->text(),
                           QString::fromStdString(written[i]));
    }
    faults << FieldsOnScreen(QStringLiteral("paused"));
    const Difference area = DrawingAreaAgainst(*screen_, *w_, DrawingAreaPicture(*w_));
    if (area.count != 0) faults << "drawing area: " + area.Said();
    QTest::mouseClick(w_->sbStart, Qt::LeftButton);  // the run goes on
  });
  QTest::mouseClick(w_->sbStart, Qt::LeftButton);
  ui::SetPumpHook({});
  QVERIFY(looked);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void X11PaceTest::fieldsKeepChangingUnderACompositor() {
  // Debian's compositing manager draws the screen from the windows' own pictures; what it shows
  // of the fields is read from the root window every 80 ms of a long run.
  QProcess compositor;
  compositor.start(QStringLiteral("picom"),
                   {QStringLiteral("--backend"), QStringLiteral("xrender"),
                    QStringLiteral("--config"), QStringLiteral("/dev/null")});
  QVERIFY2(compositor.waitForStarted(support::Scaled(5000)),
           "picom did not start (scripts/test installs it)");
  QTRY_VERIFY_WITH_TIMEOUT(screen_->CompositorRunning(), support::Scaled(5000));

  const auto onRoot = [this](const QWidget& field) {
    return screen_->Grab(screen_->Root(), QRect(field.mapToGlobal(QPoint(0, 0)), field.size()));
  };
  const auto ownPaint = [](QWidget& field) {
    return field.grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  // The compositor's first picture of the whole screen.
  QTRY_VERIFY_WITH_TIMEOUT(onRoot(*w_->eDuree) == ownPaint(*w_->eDuree), support::Scaled(5000));
  std::vector<QImage> durations, maxima;
  QElapsedTimer sinceLast;
  Type("20200", "24850");
  OnPump([&](int) {
    if (sinceLast.isValid() && sinceLast.elapsed() < 80) return;
    sinceLast.start();
    durations.push_back(onRoot(*w_->eDuree));
    maxima.push_back(onRoot(*w_->eMaxAlt));
    if (durations.size() == 12) QTest::mouseClick(w_->sbStop, Qt::LeftButton);
  });
  QTest::mouseClick(w_->sbStart, Qt::LeftButton);
  ui::SetPumpHook({});
  const auto changes = [](const std::vector<QImage>& seen) {
    int n = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) n += seen[i] != seen[i - 1] ? 1 : 0;
    return n;
  };
  const int durationChanges = changes(durations);
  const int maximumChanges = changes(maxima);
  // After the run the screen shows the fields as they paint themselves.
  const QDeadlineTimer settling(support::Scaled(3000));
  QStringList after;
  do {
    QTest::qWait(50);
    after.clear();
    for (ui::Edit* field : Fields())
      if (onRoot(*field) != ownPaint(*field)) after << field->objectName();
  } while (!after.isEmpty() && !settling.hasExpired());
  compositor.terminate();
  compositor.waitForFinished(support::Scaled(5000));
  QTRY_VERIFY_WITH_TIMEOUT(!screen_->CompositorRunning(), support::Scaled(5000));

  const int looks = static_cast<int>(durations.size());
  QVERIFY2(looks >= 8, qPrintable(QStringLiteral("%1 looks only").arg(looks)));
  // One picture late now and then is the compositor's own pace; a frozen field changes never.
  QVERIFY2(durationChanges >= looks - 3,
           qPrintable(QStringLiteral("the duration changed %1 times in %2 looks")
                          .arg(durationChanges)
                          .arg(looks)));
  QVERIFY2(maximumChanges >= looks - 3,
           qPrintable(QStringLiteral("the maximum changed %1 times in %2 looks")
                          .arg(maximumChanges)
                          .arg(looks)));
  QVERIFY2(after.isEmpty(),
           qPrintable("after the run the screen differs in " + after.join(QStringLiteral(", "))));
}

int main(int argc, char** argv) { return RunOnSuiteDisplay<X11PaceTest>(argc, argv); }

#include "tst_X11Pace.moc"
