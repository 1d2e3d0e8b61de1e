// SPDX-License-Identifier: GPL-3.0-or-later
// The pace of pictures: what the held controls change reaches Qt once per refresh of the display
// at the pumps, at once when the thread sleeps, and in the event loop when no pump follows; a
// result field's text is the program's at once and the field's with the picture; the drawing
// area repaints the places drawn at, not the box around them.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include "ui/canvas/DrawingSurface.h"
#include "ui/widgets/BarGauge.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/Pictures.h"
#include "ui/widgets/Services.h"

namespace {

QString Shown(const ui::Edit& field) { return field.text(); }

// Pumps twice in a row, so fast that no refresh can pass between them, after a pump that made a
// picture; `change` runs before the second. Tries again where the machine paused between them.
template <class Change>
bool PumpTwiceWithinARefresh(Change change) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    QTest::qWait(40);
    ui::PumpEvents();  // a refresh has passed: this one makes a picture
    QElapsedTimer between;
    between.start();
    change();
    ui::PumpEvents();
    if (between.elapsed() < 5) return true;
  }
  return false;
}

}  // namespace

class TestPictures : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // No picture is due from an earlier test.
    ui::PresentHeld();
  }

  void fieldTextIsTheProgramsAtOnceAndTheFieldsWithThePicture() {
    ui::Edit edit;
    edit.setText(QStringLiteral("2\u20140"));
    ui::FieldText text(edit);
    // The field's text as it stood, beyond Latin-1 with a stand-in that is no number.
    QCOMPARE(text.Text(), std::string_view("2?0"));
    text.SetText("20200");
    text.SetText("20201");
    QCOMPARE(text.Text(), std::string_view("20201"));
    QCOMPARE(Shown(edit), QStringLiteral("2\u20140"));
    ui::PresentHeld();
    QCOMPARE(Shown(edit), QStringLiteral("20201"));

    // Emptied at once, and a held text dropped with it.
    text.SetText("Crashed");
    text.Clear();
    QVERIFY(text.Text().empty());
    QVERIFY(Shown(edit).isEmpty());
    ui::PresentHeld();
    QVERIFY(Shown(edit).isEmpty());

    // The background is held with the text.
    text.SetColor(0x00FF00);
    QCOMPARE(text.Color(), base::Colour{0x00FF00});
    QVERIFY(edit.Color() != 0x00FF00);
    ui::PresentHeld();
    QCOMPARE(edit.Color(), base::Colour{0x00FF00});
  }

  // The flight duration: a step count taken as seconds, shown as the time of day it reaches
  // below a day, and with the whole days from a day on.
  void durationOfAStepCount_data() {
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "00:00:00";
    QTest::newRow("907") << 907 << "00:15:07";
    QTest::newRow("GPS") << 12538 << "03:28:58";
    QTest::newRow("lost") << 74012 << "20:33:32";
    QTest::newRow("past a day") << 90000 << "1 d 01:00:00";
    QTest::newRow("last second of a day") << 86399 << "23:59:59";
  }
  void durationOfAStepCount() {
    QFETCH(int, steps);
    QFETCH(QString, text);
    ui::Edit edit;
    ui::FieldText duration(edit);
    duration.SetDuration(steps);
    QCOMPARE(QString::fromLatin1(duration.Text()), text);
    ui::PresentHeld();
    QCOMPARE(Shown(edit), text);
  }

  void pumpsWithinARefreshMakeOnePicture() {
    ui::Edit edit;
    ui::FieldText text(edit);
    ui::BarGauge gauge(Qt::Vertical);
    int step = 0;
    QVERIFY(PumpTwiceWithinARefresh([&] {
      text.SetText(std::to_string(++step));
      gauge.SetProgress(step);
    }));
    // The second pump came too soon: its change waits, though every event was handled.
    QCOMPARE(text.Text(), std::to_string(step));
    QCOMPARE(gauge.Progress(), step);
    QVERIFY(Shown(edit) != QString::number(step));
    QTest::qWait(40);
    ui::PumpEvents();  // a refresh later
    QCOMPARE(Shown(edit), QString::number(step));
  }

  void theThreadSleepsOnlyAfterAPicture() {
    ui::Edit edit;
    ui::FieldText text(edit);
    QVERIFY(PumpTwiceWithinARefresh([&] { text.SetText("paused"); }));
    QVERIFY(Shown(edit) != QStringLiteral("paused"));
    ui::SleepMs(1);
    QCOMPARE(Shown(edit), QStringLiteral("paused"));
  }

  void theEventLoopMakesAPictureWithoutAPump() {
    ui::Edit edit;
    ui::FieldText text(edit);
    QVERIFY(PumpTwiceWithinARefresh([&] { text.SetText("held"); }));
    QVERIFY(Shown(edit) != QStringLiteral("held"));
    // Back in an event loop with no pump to come: the held change is not left behind.
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(Shown(edit), QStringLiteral("held"));

    // Held outside any pump, a change is shown as soon as events are handled.
    text.SetText("later");
    QCoreApplication::processEvents();
    QCOMPARE(Shown(edit), QStringLiteral("later"));
  }

  void aControlGoneBeforeThePictureIsForgotten() {
    auto edit = std::make_unique<ui::Edit>();
    auto text = std::make_unique<ui::FieldText>(*edit);
    text->SetText("held");
    text.reset();
    edit.reset();
    ui::PresentHeld();  // nothing left to present, and nothing dangling
    QCoreApplication::processEvents();
  }

  void theDrawingAreaRepaintsThePlacesDrawnAt() {
    ui::DrawingSurface surface(1000, 800);
    surface.SetPixel(100, 400, 0xFFFFFF);
    surface.SetPixel(102, 398, 0xFFFFFF);  // the trail of a step later
    surface.SetPixel(899, 400, 0x00FFFF);  // the mirror across the Earth
    const QRegion region = surface.TakeDirtyRegion();
    int area = 0;
    for (const QRect& r : region) area += r.width() * r.height();
    QCOMPARE(area, 3 * 3 + 1);
    QCOMPARE(region.boundingRect(), QRect(QPoint(100, 398), QPoint(899, 400)));
    QVERIFY(region.contains(QRect(100, 398, 3, 3)));
    QVERIFY(region.contains(QPoint(899, 400)));
    QVERIFY(!region.contains(QPoint(500, 400)));
    QVERIFY(surface.TakeDirtyRegion().isEmpty());

    // Either way of taking clears both.
    surface.SetPixel(5, 5, 0xFFFFFF);
    surface.SetPixel(900, 5, 0xFFFFFF);
    QCOMPARE(surface.TakeDirtyRect(), QRect(QPoint(5, 5), QPoint(900, 5)));
    QVERIFY(surface.TakeDirtyRegion().isEmpty());

    // Many places far apart are one rectangle again.
    for (int i = 0; i < 40; ++i) surface.SetPixel(i * 20, i * 20, 0xFFFFFF);
    const QRegion many = surface.TakeDirtyRegion();
    QVERIFY(many.rectCount() <= 8);
    for (int i = 0; i < 40; ++i) QVERIFY(many.contains(QPoint(i * 20, i * 20)));
  }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
