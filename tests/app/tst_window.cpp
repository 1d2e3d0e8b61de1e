// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as built and as started: every control of the layout at the design client
// size, the regions that stretch, the focus order, the fixed texts, the explanation panel's
// hover and the state after FormCreate.
#include <QEnterEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/KVUGraphiques.h"
#include "app/StepTable.h"
#include "app/Texts.h"
#include "base/Colours.h"
#include "sim/Presets.h"
#include "sim/UnitState.h"
#include "ui/widgets/Align.h"
#include "ui/widgets/BarGauge.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/Memo.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/RadioGroup.h"
#include "ui/widgets/Services.h"
#include "ui/widgets/SpeedButton.h"
#include "ui/widgets/StringGrid.h"

namespace colours = base::colours;

namespace {

// The colour column's value for a control that ColourOf cannot read a colour from; the image, the
// speed buttons and Button1 expect it.
constexpr qint64 kNoColour = -1;

// The caption or text a control shows.
QString TextOf(const QWidget* w) {
  // The kinds are tried in this order and the first match wins, so a group box gives its Caption
  // rather than any other text; every other kind reads as empty, which is why panels, memos, grids
  // and gauges expect "".
  if (auto* box = qobject_cast<const ui::GroupBox*>(w)) return box->Caption();
  if (auto* edit = qobject_cast<const ui::Edit*>(w)) return edit->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  return {};
}

// The first matching kind decides which colour is read. A gauge reports its fill colour, not a
// background, so its rows expect its bar's colour (Aqua, Red or Blue); any other kind gives
// kNoColour.
qint64 ColourOf(const QWidget* w) {
  if (auto* container = qobject_cast<const ui::Container*>(w)) return container->Color();
  if (auto* edit = qobject_cast<const ui::Edit*>(w)) return edit->Color();
  if (auto* memo = qobject_cast<const ui::Memo*>(w)) return memo->Color();
  if (auto* grid = qobject_cast<const ui::StringGrid*>(w)) return grid->Color();
  if (auto* gauge = qobject_cast<const ui::BarGauge*>(w)) return gauge->FillColor();
  return kNoColour;
}

// Family, pixel size, then " bold" only for a bold font, e.g. "Arial 13 bold" or "Tahoma 11". A
// font whose size is set in points has a pixelSize of -1, so the rows' sizes only match
// pixel-sized fonts.
QString FontOf(const QWidget* w) {
  const QFont f = w->font();
  return QStringLiteral("%1 %2%3")
      .arg(f.family())
      .arg(f.pixelSize())
      .arg(f.bold() ? QStringLiteral(" bold") : QString());
}

// sendEvent delivers at once, so the window's enter handler has finished before the caller checks
// the layout. The local and scene points are (5, 5) and the global point is mapped from them, so
// the event lies inside the widget.
void SendEnter(QWidget* w) {
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
  QCoreApplication::sendEvent(w, &enter);
}

// A plain Leave event, delivered at once like SendEnter's, so the memo's return has happened
// before the next line checks it.
void SendLeave(QWidget* w) {
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(w, &leave);
}

}  // namespace

class TestWindow : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void controlTree_data();
  void controlTree();
  void drawingAreaAligned();
  void stretchedWindow_data();
  void stretchedWindow();
  void focusOrder();
  void presetsByArrowKeys_data();
  void presetsByArrowKeys();
  void buttonsAndHints();
  void vectorLegendText();
  void explanationText_data();
  void explanationText();
  void hoverEnlargesAndReturns();
  void hoverIgnoredWhileBusy();
  void tableRowStaysInViewAfterHover();
  void flashAndRunButtons();
  void closeClearsRunFlags();
  void afterFormCreate();

 private:
  std::unique_ptr<TKVFGraphiques> window_;
};

// The unit-level flags and MemoBusy are globals that outlive a window. closeClearsRunFlags and
// hoverIgnoredWhileBusy set them, so each test starts from the values of program start.
void TestWindow::init() {
  KVUGraphiques::ResetUnitState();
  KVUGraphiques::MemoBusy = false;
  window_ = std::make_unique<TKVFGraphiques>();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  // 1279 by 548 is the design client size. Every bounds value in controlTree_data and the
  // design-size case of stretchedWindow_data assumes it.
  QCOMPARE(window_->size(), QSize(1279, 548));
}

void TestWindow::cleanup() {
  // Cleared before the window goes: a hook set by a test captures that test's locals and must not
  // run during the next test.
  ui::SetPumpHook({});
  window_.reset();
}

// One row per control, tagged with its object name, which controlTree looks up. Colours are qint64
// so that kNoColour can stand beside them.
void TestWindow::controlTree_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QRect>("bounds");
  QTest::addColumn<QString>("text");
  QTest::addColumn<qint64>("colour");
  QTest::addColumn<QString>("font");
  QTest::addColumn<bool>("enabled");
  const QString arial = QStringLiteral("Arial 13");
  const QString bold = QStringLiteral("Arial 13 bold");
  const QString tahoma = QStringLiteral("Tahoma 11");
  const qint64 face = ui::SysButtonFace;
  const QString box = QStringLiteral("ui::GroupBox");
  const QString edit = QStringLiteral("ui::Edit");
  const QString speed = QStringLiteral("ui::SpeedButton");
  // Returns the new row so that the columns can be streamed onto it in the order addColumn
  // declared them.
  auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
  const QString win = QStringLiteral("KVFGraphiques");

  // The image's place as built, before AlignDrawingArea; drawingAreaAligned checks the place it
  // takes after alignment.
  row("Image1") << "ui::ImageControl" << win << QRect(384, 288, 105, 105) << "" << kNoColour
                << tahoma << true;
  row("Panel1") << "ui::Panel" << win << QRect(0, 0, 1279, 100) << "" << face << arial << true;
  // Inset 4 pixels on every side of Panel1: 1279 - 8 = 1271 wide and 100 - 8 = 92 tall.
  row("GroupBox1") << box << "Panel1" << QRect(4, 4, 1271, 92) << "" << qint64(colours::PaleYellow)
                   << arial << true;
  row("GroupBox9") << box << "GroupBox1" << QRect(2, 18, 742, 72)
                   << "Parametres (Initial values: GPS Satellite)" << qint64(colours::PaleYellow)
                   << arial << true;
  row("GroupBox3") << box << "GroupBox9" << QRect(5, 21, 119, 46) << "Initial altitude (km)"
                   << qint64(colours::PaleGreen) << arial << true;
  row("eAlt") << edit << "GroupBox3" << QRect(2, 18, 115, 26) << "22000" << qint64(colours::White)
              << bold << true;
  row("GroupBox2") << box << "GroupBox9" << QRect(130, 21, 120, 46) << "Initial speed (km/h)"
                   << qint64(colours::PaleGreen) << arial << true;
  row("eSpeed") << edit << "GroupBox2" << QRect(2, 18, 116, 26) << "14000" << qint64(colours::White)
                << bold << true;
  row("RadioGroup1") << "ui::RadioGroup"
                     << "GroupBox9" << QRect(256, 21, 412, 46) << "Ready available values"
                     << qint64(colours::Silver) << arial << true;
  row("GroupBox5") << box << "GroupBox9" << QRect(672, 21, 65, 46) << "G"
                   << qint64(colours::PaleYellow) << arial << true;
  // Expected disabled because the field is read-only: focusOrder shows that Tab reaches it but
  // typing changes nothing.
  row("eGravConst") << edit << "GroupBox5" << QRect(2, 18, 61, 26) << "9,81"
                    << qint64(colours::PaleYellow) << arial << false;
  // Starts where GroupBox9 ends (2 + 742 = 744), and 744 + 525 = 1269 stays inside GroupBox1's
  // 1271.
  row("GroupBox8") << box << "GroupBox1" << QRect(744, 18, 525, 72)
                   << " P R O G R A M  E X E C U T I O N  " << qint64(colours::Yellow) << arial
                   << true;
  row("GroupBox10") << box << "GroupBox8" << QRect(5, 21, 63, 46) << "Zoom"
                    << qint64(colours::Yellow) << arial << true;
  row("sbZoomIn") << speed << "GroupBox10" << QRect(5, 21, 23, 20) << "" << kNoColour << arial
                  << true;
  row("sbZoomOut") << speed << "GroupBox10" << QRect(34, 21, 23, 20) << "" << kNoColour << arial
                   << true;
  row("gbStart") << box << "GroupBox8" << QRect(74, 21, 127, 46) << "Simulation"
                 << qint64(colours::Yellow) << arial << true;
  row("sbStart") << speed << "gbStart" << QRect(5, 21, 23, 20) << "" << kNoColour << arial << true;
  row("sbPause") << speed << "gbStart" << QRect(34, 21, 23, 20) << "" << kNoColour << arial
                 << false;
  row("sbStop") << speed << "gbStart" << QRect(63, 21, 23, 20) << "" << kNoColour << arial << false;
  row("Button1") << "QPushButton"
                 << "gbStart" << QRect(97, 18, 28, 26) << "g=0" << kNoColour << arial << true;
  row("GroupBox7") << box << "GroupBox8" << QRect(207, 21, 83, 46) << "Altitude (km)"
                   << qint64(colours::Yellow) << arial << true;
  row("eAltitude") << edit << "GroupBox7" << QRect(2, 18, 79, 26) << "22000"
                   << qint64(colours::White) << bold << false;
  row("GroupBox6") << box << "GroupBox8" << QRect(296, 21, 87, 46) << "Alt max (km)"
                   << qint64(colours::Yellow) << arial << true;
  row("eMaxAlt") << edit << "GroupBox6" << QRect(2, 18, 83, 26) << "22000" << qint64(colours::White)
                 << bold << false;
  row("GroupBox4") << box << "GroupBox8" << QRect(389, 21, 131, 46) << "Flight duration"
                   << qint64(colours::Yellow) << arial << true;
  row("eDuree") << edit << "GroupBox4" << QRect(2, 18, 127, 26) << "" << qint64(colours::White)
                << bold << false;
  // The right-hand column below Panel1: 1051 + 228 = 1279 wide in total, and 548 - 100 = 448 tall.
  row("Panel2") << "ui::Panel" << win << QRect(1051, 100, 228, 448) << ""
                << qint64(colours::PaleYellow) << arial << true;
  row("mmExplications") << "ui::Memo"
                        << "Panel2" << QRect(2, 2, 220, 127) << "" << qint64(colours::PaleYellow)
                        << arial << true;
  // Directly below the explanation memo (2 + 127 = 129), ending at 129 + 313 = 442 in Panel2's
  // 448.
  row("StringGrid1") << "ui::StringGrid"
                     << "Panel2" << QRect(2, 129, 220, 313) << "" << qint64(colours::Yellow)
                     << "Courier New 9" << true;
  row("gbVectors") << box << win << QRect(827, 111, 220, 399) << "Inertia and gravitation vectors"
                   << qint64(colours::White) << tahoma << true;
  row("gInert") << "ui::BarGauge"
                << "gbVectors" << QRect(3, 17, 17, 100) << "" << qint64(colours::Aqua) << tahoma
                << true;
  row("gHGrav") << "ui::BarGauge"
                << "gbVectors" << QRect(20, 119, 125, 16) << "" << qint64(colours::Red) << tahoma
                << true;
  row("gVGrav") << "ui::BarGauge"
                << "gbVectors" << QRect(3, 137, 17, 100) << "" << qint64(colours::Blue) << tahoma
                << true;
  row("Memo1") << "ui::Memo"
               << "gbVectors" << QRect(2, 245, 216, 152) << "" << qint64(ui::SysWindow) << tahoma
               << true;
}

void TestWindow::controlTree() {
  QFETCH(QString, kind);
  QFETCH(QString, parent);
  QFETCH(QRect, bounds);
  QFETCH(QString, text);
  QFETCH(qint64, colour);
  QFETCH(QString, font);
  QFETCH(bool, enabled);
  // The data tag is the control's object name, so each row checks the control named in it.
  const QString name = QString::fromLatin1(QTest::currentDataTag());
  auto* control = window_->findChild<QWidget*>(name);
  QVERIFY2(control != nullptr, qPrintable(name));
  // The class the meta-object names, so a control of a derived kind with its own meta-object does
  // not match its base's row.
  QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
  // Top-level controls name the window itself, "KVFGraphiques", as their parent.
  QCOMPARE(control->parentWidget()->objectName(), parent);
  QCOMPARE(ui::ClientGeometry(control), bounds);
  QCOMPARE(TextOf(control), text);
  QCOMPARE(ColourOf(control), colour);
  QCOMPARE(FontOf(control), font);
  // Enabled as the user sees it: a read-only field, which Tab reaches, takes no typing either.
  const auto* edit = qobject_cast<const QLineEdit*>(control);
  QCOMPARE(control->isEnabled() && (edit == nullptr || !edit->isReadOnly()), enabled);
  // Every listed control, including the disabled ones, is visible at the design size.
  QVERIFY(control->isVisible());
}

void TestWindow::drawingAreaAligned() {
  window_->AlignDrawingArea();
  // The image fills what the panels leave: below Panel1's 100 pixels, left of Panel2's 228 (1279 -
  // 228 = 1051), and 548 - 100 = 448 tall.
  QCOMPARE(window_->Image1->geometry(), QRect(0, 100, 1051, 448));
  // Stacking order, bottom to top.
  QStringList order;
  // Only widgets are kept in the order, so non-widget children of the window are left out.
  for (QObject* child : window_->children()) {
    if (child->isWidgetType()) order << child->objectName();
  }
  // The announcer, last, has no pixel of its own.
  QCOMPARE(order, (QStringList{"Image1", "Panel1", "Panel2", "gbVectors", "Voice"}));
  // The radio group's items and the selection of the layout.
  QCOMPARE(window_->RadioGroup1->Items(),
           (QStringList{"IS Station", "GPS satellite", "GEO-S satellite"}));
  // Index 1 is "GPS satellite", the preset named in GroupBox9's caption.
  QCOMPARE(window_->RadioGroup1->ItemIndex(), 1);
  QCOMPARE(window_->RadioGroup1->Columns(), 3);
  // Five rows counting the header row; afterFormCreate shows that FormCreate leaves two.
  QCOMPARE(window_->StringGrid1->RowCount(), 5);
  QCOMPARE(window_->StringGrid1->ColCount(), 4);
  // Masked to the horizontal bits, so that the vertical alignment plays no part.
  QCOMPARE(window_->eAlt->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  QCOMPARE(window_->eDuree->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  QCOMPARE(window_->eGravConst->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  // The gauges start empty until a run moves them.
  for (ui::BarGauge* gauge : {window_->gInert, window_->gHGrav, window_->gVGrav})
    QCOMPARE(gauge->Progress(), 0);
  QCOMPARE(window_->gHGrav->Orientation(), Qt::Horizontal);
  QCOMPARE(window_->gVGrav->Orientation(), Qt::Vertical);
}

// Wide adds 321 pixels of width and tall adds 252 of height. Only some controls follow each
// change, so each row names one control and the bounds it must reach.
void TestWindow::stretchedWindow_data() {
  QTest::addColumn<QSize>("client");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("bounds");
  const QSize wide(1600, 548);
  const QSize tall(1279, 800);
  QTest::newRow("wide Panel1") << wide << "Panel1" << QRect(0, 0, 1600, 100);
  QTest::newRow("wide GroupBox1") << wide << "GroupBox1" << QRect(4, 4, 1592, 92);
  // GroupBox9 takes all 321 extra pixels (742 + 321 = 1063), GroupBox8 moves right by the same
  // amount (744 to 1065), and GroupBox5 does too (672 to 993). The presets and GroupBox3 keep
  // their places.
  QTest::newRow("wide GroupBox9") << wide << "GroupBox9" << QRect(2, 18, 1063, 72);
  QTest::newRow("wide GroupBox8") << wide << "GroupBox8" << QRect(1065, 18, 525, 72);
  QTest::newRow("wide GroupBox3") << wide << "GroupBox3" << QRect(5, 21, 119, 46);
  QTest::newRow("wide RadioGroup1") << wide << "RadioGroup1" << QRect(256, 21, 412, 46);
  QTest::newRow("wide GroupBox5") << wide << "GroupBox5" << QRect(993, 21, 65, 46);
  QTest::newRow("wide GroupBox4") << wide << "GroupBox4" << QRect(389, 21, 131, 46);
  // The right column moves right by 321 (1051 to 1372), and the image widens into the gap (1051 to
  // 1372).
  QTest::newRow("wide Panel2") << wide << "Panel2" << QRect(1372, 100, 228, 448);
  QTest::newRow("wide Image1") << wide << "Image1" << QRect(0, 100, 1372, 448);
  QTest::newRow("tall Panel1") << tall << "Panel1" << QRect(0, 0, 1279, 100);
  // Extra height goes to the grid (313 + 252 = 565) and the image (448 + 252 = 700). The memo,
  // gbVectors and Memo1 keep their size.
  QTest::newRow("tall mmExplications") << tall << "mmExplications" << QRect(2, 2, 220, 127);
  QTest::newRow("tall StringGrid1") << tall << "StringGrid1" << QRect(2, 129, 220, 565);
  QTest::newRow("tall Image1") << tall << "Image1" << QRect(0, 100, 1051, 700);
  QTest::newRow("tall gbVectors") << tall << "gbVectors" << QRect(827, 111, 220, 399);
  QTest::newRow("tall Memo1") << tall << "Memo1" << QRect(2, 245, 216, 152);
}

void TestWindow::stretchedWindow() {
  QFETCH(QSize, client);
  QFETCH(QString, name);
  QFETCH(QRect, bounds);
  // Aligned first, so that the resize starts from the aligned layout rather than from the image's
  // place as built.
  window_->AlignDrawingArea();
  window_->resize(client);
  // The window system may apply the new size later than resize returns, so the size is polled
  // until it matches.
  QTRY_COMPARE(window_->size(), client);
  auto* control = window_->findChild<QWidget*>(name);
  QVERIFY(control != nullptr);
  QCOMPARE(ui::ClientGeometry(control), bounds);
}

void TestWindow::focusOrder() {
  window_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  // Button1 holds the focus when the window is first activated; the loop below starts from it.
  QCOMPARE(QApplication::focusWidget(), window_->Button1);
  // The results after g=0, left to right, then G; the pace box is hidden at this width.
  const QList<QWidget*> expected{window_->eAltitude,  window_->eMaxAlt,     window_->eDuree,
                                 window_->eGravConst, window_->RadioGroup1, window_->eSpeed,
                                 window_->eAlt,       window_->StringGrid1, window_->mmExplications,
                                 window_->Memo1,      window_->Button1};
  // Each Tab starts from wherever the focus now is. A control counts as reached when the focus is
  // on it or on a child of it, as with the radio group's buttons.
  for (QWidget* next : expected) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY2(
        focus == next || next->isAncestorOf(focus),
        qPrintable(
            QStringLiteral("expected %1, got %2").arg(next->objectName(), focus->objectName())));
  }
  // Inside the radio group the focus rests on the selected preset.
  for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // From Button1, five Tabs pass eAltitude, eMaxAlt, eDuree and eGravConst and land in the radio
  // group, on button 1, the one checked.
  QCOMPARE(QApplication::focusWidget(), window_->RadioGroup1->Button(1));
  // The results and G are read-only: Tab reaches them, typing changes nothing.
  window_->eMaxAlt->setFocus(Qt::TabFocusReason);
  const QString before = window_->eMaxAlt->text();
  QTest::keyClicks(window_->eMaxAlt, QStringLiteral("12"));
  // The keys reached the field, yet its text is unchanged.
  QCOMPARE(window_->eMaxAlt->text(), before);
}

void TestWindow::presetsByArrowKeys_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("to");
  // Up and Left go back, Down and Right on, round the ends, as radio buttons do; with none
  // selected, the focused first one is where the move starts.
  QTest::newRow("Down") << 1 << int(Qt::Key_Down) << 2;
  QTest::newRow("Right") << 1 << int(Qt::Key_Right) << 2;
  QTest::newRow("Up") << 1 << int(Qt::Key_Up) << 0;
  QTest::newRow("Left") << 1 << int(Qt::Key_Left) << 0;
  QTest::newRow("Down round the end") << 2 << int(Qt::Key_Down) << 0;
  QTest::newRow("Up round the start") << 0 << int(Qt::Key_Up) << 2;
  // -1 means no preset is selected. presetsByArrowKeys then focuses button 0, and Right moves from
  // it to 1.
  QTest::newRow("Right with none selected") << -1 << int(Qt::Key_Right) << 1;
}

void TestWindow::presetsByArrowKeys() {
  QFETCH(int, from);
  QFETCH(int, key);
  QFETCH(int, to);
  window_->RadioGroup1->SetItemIndex(from);
  // With nothing selected there is no checked button to start from, so the first one takes the
  // focus.
  QRadioButton* start = window_->RadioGroup1->Button(std::max(from, 0));
  start->setFocus(Qt::TabFocusReason);
  QTest::keyClick(start, Qt::Key(key));
  // Selected as by a click: the fields hold the preset's values, and it has the focus.
  QCOMPARE(window_->RadioGroup1->ItemIndex(), to);
  QVERIFY(window_->RadioGroup1->Button(to)->isChecked());
  QCOMPARE(QApplication::focusWidget(), window_->RadioGroup1->Button(to));
  // The altitude field shows the preset's AltitudeKm as QString::number formats it, so a whole
  // value such as 20200 shows no decimals.
  QCOMPARE(window_->eAlt->text(),
           QString::number(sim::Presets[static_cast<std::size_t>(to)].AltitudeKm));
}

void TestWindow::buttonsAndHints() {
  const QList<QPair<QAbstractButton*, QString>> hints{{window_->sbStart, "Start"},
                                                      {window_->sbPause, "Pause"},
                                                      {window_->sbStop, "Stop"},
                                                      {window_->Button1, "Zero gravity"}};
  // Each hint begins with its own text; the key that clicks the button follows in parentheses.
  for (const auto& [button, hint] : hints)
    QVERIFY2(button->toolTip().startsWith(hint + " ("), qPrintable(button->toolTip()));
  // Speed buttons take no focus, do not latch, and have an icon whose disabled image differs from
  // its normal one, so a greyed button looks different.
  for (ui::SpeedButton* button : {window_->sbZoomIn, window_->sbZoomOut, window_->sbStart,
                                  window_->sbPause, window_->sbStop}) {
    QVERIFY(!button->toolTip().isEmpty());
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(!button->isCheckable());
    QVERIFY(!button->icon().pixmap(16, 16, QIcon::Normal).isNull());
    QVERIFY(button->icon().pixmap(16, 16, QIcon::Normal).toImage() !=
            button->icon().pixmap(16, 16, QIcon::Disabled).toImage());
  }
  // The disabled output fields stay readable: their own background, black text.
  for (ui::Edit* field : {window_->eAltitude, window_->eMaxAlt, window_->eDuree}) {
    // Checked on the disabled palette, because these fields are disabled while they show results.
    QCOMPARE(field->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
    QCOMPARE(field->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
  }
}

void TestWindow::vectorLegendText() {
  const QStringList expected{
      "Inertia vector : Aqua ",
      " |=> Eaten away by vert. grav. comp.",
      " |=> moved right by horiz. grav. comp.",
      "Gravitation vector : Lime",
      " |=> Vert. grav. component : Blue",
      " |=> Horiz. grav. component : Red",
      "Remark : Vertical and horizontal in this ",
      "context meaning relative to the screen.",
      "Vertical=y-axis, horizontal=x-axis  ",
      "For clarity, the inertia vector is shown",
      "as the result of vInertia-vVertGrav",
  };
  // Compared line by line as an exact list, so the trailing blanks of the first line and of
  // "Vertical=y-axis..." must stay as they are.
  QCOMPARE(window_->Memo1->Lines(), expected);
  // The legend memo accepts typing and never shows a vertical scroll bar; all eleven lines have to
  // fit in its 152 pixels.
  QVERIFY(!window_->Memo1->isReadOnly());
  QCOMPARE(window_->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void TestWindow::explanationText_data() {
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("text");
  const QList<QPair<int, const char*>> fixed{{1, "SATELLITE ORBITS IN A"},
                                             {2, "NEWTONIAN WORLD"},
                                             {3, ""},
                                             {4, "Some notes on the program"},
                                             {5, "VELMIR. We consider the"},
                                             {6, "white, initially on screen"},
                                             {7, "vertically upward, trajectory."},
                                             {8, ""},
                                             {13, ""},
                                             {19, ""},
                                             {29, ""},
                                             {42, ""},
                                             {43, "The core of the program is"},
                                             {44, "composed of the next lines of"},
                                             {45, "code:"},
                                             {46, ""},
                                             {47, "fV = fV + gR; // The fall velocity"},
                                             {48, "increases with gR"},
                                             {49, ""},
                                             {50, "gR: gravitational accelaration."},
                                             {51, "9,81 m/s2 at the surface of the"},
                                             {52, "Earth. //g0"},
                                             {53, "Remark : Formula used for"},
                                             {54, "calculation at altitude h : gR ="},
                                             {55, "g0 (( rE / (rE + h)) // rE: radius of"},
                                             {56, "the Earth. H : Altitude of the"},
                                             {57, "flying object"},
                                             {58, ""},
                                             {59, "sine = opposite_side /"},
                                             {60, "hypotenuse"},
                                             {61, "cosine = adjacent_side /"},
                                             {62, "hypotenuse"},
                                             {63, ""},
                                             {64, "xSat = xSat + fV * cosine //"},
                                             {65, "horizontal component of the"},
                                             {66, "objects velocity"},
                                             {67, "ySat = ySat \u2013 iV + fV * sine //"},
                                             {68, "vertical component of the objects"},
                                             {69, "velocity"},
                                             {70, ""},
                                             {71, "Remark: Increase of xSat : The"},
                                             {72, "object moves to the right."},
                                             {73, "Decrease of ySat : The object"},
                                             {74, "moves upwards."}};
  // Each row is tagged "line N", so a failure names the line.
  for (const auto& [line, text] : fixed)
    QTest::addRow("line %d", line) << line << QString::fromUtf8(text);
}

void TestWindow::explanationText() {
  QFETCH(int, line);
  QFETCH(QString, text);
  // Each row also checks that the memo holds exactly 74 lines.
  const QStringList lines = window_->mmExplications->Lines();
  QCOMPARE(lines.size(), 74);
  // Minus one, because the data counts lines from 1 and the list from 0.
  const QString actual = lines.at(line - 1);
  // Lines with text carry one trailing blank, the sine and cosine lines two; empty lines none.
  const QString blanks = text.isEmpty()               ? QString()
                         : (line == 59 || line == 61) ? QStringLiteral("  ")
                                                      : QStringLiteral(" ");
  QCOMPARE(actual, text + blanks);
  // Only the listed lines are empty; the paragraphs of lines 9 to 41 have text.
  if (line == 74) {
    const QList<int> empty{3, 8, 13, 19, 29, 42, 46, 49, 58, 63, 70};
    for (int i = 1; i <= 74; ++i) QCOMPARE(lines.at(i - 1).isEmpty(), empty.contains(i));
    QVERIFY(lines.at(13).startsWith(QStringLiteral("1)")));
    QVERIFY(lines.at(19).startsWith(QStringLiteral("2)")));
    const QString paragraphs = lines.mid(8, 34).join(QLatin1Char(' '));
    for (const char* word : {"iV", "fV", "fVv", "fVh"})
      QVERIFY(paragraphs.contains(QString::fromLatin1(word)));
    // Forty characters is the limit every line keeps.
    for (const QString& l : lines) QVERIFY2(l.size() <= 40, qPrintable(l));  // the narrow width
  }
}

void TestWindow::hoverEnlargesAndReturns() {
  window_->AlignDrawingArea();
  ui::Memo* memo = window_->mmExplications;
  // 127 pixels only before the first hover; after each return the memo is 100 tall, so the second
  // round starts from the returned layout.
  QCOMPARE(memo->height(), 127);
  for (int round = 0; round < 2; ++round) {
    SendEnter(memo);
    QCOMPARE(memo->parentWidget(), window_.get());
    // While hovered the memo lies on the window itself and covers exactly the drawing area.
    QCOMPARE(memo->geometry(), window_->Image1->geometry());
    QCOMPARE(memo->font().pixelSize(), 11);  // the window's font once it lies on the window
    QVERIFY(!KVUGraphiques::MemoBusy);
    // Last among the window's children, so it is drawn above everything, like the announcer in
    // drawingAreaAligned.
    QCOMPARE(window_->children().last(), memo);  // above everything else

    SendLeave(memo);
    QCOMPARE(memo->parentWidget(), window_->Panel2);
    // Back in Panel2 it is 27 pixels shorter, and the grid takes that space: 102 + 340 = 442, the
    // same bottom as 129 + 313.
    QCOMPARE(ui::ClientGeometry(memo), QRect(2, 2, 220, 100));
    QCOMPARE(ui::ClientGeometry(window_->StringGrid1), QRect(2, 102, 220, 340));
    QCOMPARE(memo->font().pixelSize(), 13);
    QVERIFY(!KVUGraphiques::MemoBusy);
  }
}

// After a run the table shows its last row; the text's round trip over the drawing area lets
// the table grow while it is away and shrink when it returns, and the row must still show.
void TestWindow::tableRowStaysInViewAfterHover() {
  window_->AlignDrawingArea();
  ui::StringGrid* grid = window_->StringGrid1;
  // 3000 rows, far more than the grid can show, so the last row is only visible when the grid is
  // scrolled to it.
  window_->StepTable->SetRowCount(3000);
  // Row counts the header row; the model's rows do not (tst_steptable: RowCount 2, rowCount 1).
  // Grid row r is therefore view row r - 1, as measured below.
  grid->SetRow(grid->RowCount() - 1);
  for (int round = 0; round < 2; ++round) {
    SendEnter(window_->mmExplications);
    SendLeave(window_->mmExplications);
    // Pending layout and scrolling are processed before the row's position is read.
    QCoreApplication::processEvents();
    const int y = grid->rowViewportPosition(grid->Row() - 1);
    // The whole row must lie in the viewport: its top at or below 0 and its bottom within the
    // viewport's height.
    QVERIFY2(y >= 0 && y + grid->DefaultRowHeight() <= grid->viewport()->height(),
             qPrintable(QStringLiteral("row %1 at %2, top row %3")
                            .arg(grid->Row())
                            .arg(y)
                            .arg(grid->TopRow())));
  }
}

void TestWindow::hoverIgnoredWhileBusy() {
  window_->AlignDrawingArea();
  ui::Memo* memo = window_->mmExplications;
  // During the enter handler's pump: the guard holds, and a leave and a second enter are dropped.
  bool busyInside = false;
  // The hook runs inside the enter handler's pump, while the memo is on its way over the drawing
  // area.
  ui::SetPumpHook([&] {
    // Removed first, so that the leave and enter sent below do not run this hook again if their
    // handlers pump too.
    ui::SetPumpHook({});
    busyInside = KVUGraphiques::MemoBusy;
    SendLeave(memo);
    SendEnter(memo);
  });
  SendEnter(memo);
  QVERIFY(busyInside);
  // The dropped leave left the memo on the window, and the dropped enter did not move it again.
  QCOMPARE(memo->parentWidget(), window_.get());
  QCOMPARE(memo->geometry(), window_->Image1->geometry());

  // The guard alone drops events: with it set nothing moves.
  KVUGraphiques::MemoBusy = true;
  // With MemoBusy set by hand the leave is dropped too, so the flag alone decides and no other
  // state of the handler does.
  SendLeave(memo);
  QCOMPARE(memo->parentWidget(), window_.get());
  KVUGraphiques::MemoBusy = false;
  // With the flag clear, the same leave returns the memo to Panel2.
  SendLeave(memo);
  QCOMPARE(memo->parentWidget(), window_->Panel2);
}

void TestWindow::flashAndRunButtons() {
  window_->eAltitude->setText(QStringLiteral("1"));
  window_->FlashStartGroup(-5);
  for (ui::Edit* field : {window_->eAltitude, window_->eMaxAlt, window_->eDuree})
    QVERIFY(field->text().isEmpty());
  QCOMPARE(window_->gbStart->Color(), colours::Yellow);
  window_->FlashStartGroup(1);
  QCOMPARE(window_->gbStart->Color(), colours::Yellow);

  // true is the running state: Start disabled, Stop and Pause enabled. TelemetryRunEnd passes
  // false to return to idle.
  window_->EnableRunButtons(true);
  QVERIFY(!window_->sbStart->isEnabled());
  QVERIFY(window_->sbStop->isEnabled());
  QVERIFY(window_->sbPause->isEnabled());
  window_->EnableRunButtons(false);
  QVERIFY(window_->sbStart->isEnabled());
  QVERIFY(!window_->sbStop->isEnabled());
  QVERIFY(!window_->sbPause->isEnabled());
}

void TestWindow::closeClearsRunFlags() {
  // Both flags are set as if a run were paused. The step loop goes on while Running is set, so
  // close must clear it for the loop to end.
  KVUGraphiques::Running = true;
  KVUGraphiques::Paused = true;
  // close returns true: the window accepts being closed during a run.
  QVERIFY(window_->close());
  QVERIFY(!KVUGraphiques::Running);
  QVERIFY(!KVUGraphiques::Paused);
}

void TestWindow::afterFormCreate() {
  // Hidden first, so that FormCreate's maximising is seen on a window that starts unshown, as at
  // program start.
  window_->hide();
  // Turned off here, as the pace tests do before calling FormCreate a second time.
  window_->Start.CheckSingleInstance = false;
  window_->FormCreate(window_.get());
  QVERIFY(window_->isMaximized());
  QCOMPARE(window_->windowTitle(), KVUGraphiques::InstanceKey);
  // FormCreate selects preset 1 and fills the fields from it, replacing the layout's 22000 that
  // controlTree sees.
  QCOMPARE(window_->RadioGroup1->ItemIndex(), 1);
  QVERIFY(window_->RadioGroup1->Button(1)->isChecked());
  QCOMPARE(window_->eSpeed->text(), QStringLiteral("14000"));
  QCOMPARE(window_->eAlt->text(), QStringLiteral("20200"));
  for (ui::Edit* field : {window_->eAltitude, window_->eMaxAlt, window_->eDuree})
    QVERIFY(field->text().isEmpty());
  QVERIFY(window_->sbStart->isEnabled());
  QVERIFY(!window_->sbStop->isEnabled());
  QVERIFY(!window_->sbPause->isEnabled());
  QCOMPARE(window_->gbStart->Color(), colours::Yellow);
  // gbVectors stays 450 pixels from the right edge of the maximised window, at the same height as
  // in the layout.
  QCOMPARE(window_->gbVectors->x(), window_->width() - 450);
  QCOMPARE(window_->gbVectors->y(), 111);
  // The image fills the maximised client area below Panel1 and left of Panel2's 228 pixels.
  QCOMPARE(window_->Image1->geometry(),
           QRect(0, 100, window_->width() - 228, window_->height() - 100));

  ui::StringGrid* grid = window_->StringGrid1;
  // The header row plus one empty row.
  QCOMPARE(grid->RowCount(), 2);
  const QStringList header{"Time (s)", "Alt (km)", "Galt", "fV (km/s)"};
  const QList<int> widths{40, 45, 45, 55};
  for (int c = 0; c < 4; ++c) {
    // Row 0 is the header row, whose cells hold the column titles.
    QCOMPARE(grid->Cells(c, 0), header.at(c));
    QCOMPARE(grid->ColWidth(c), widths.at(c));
  }
}

// QTEST_MAIN gives the test a GUI application, which windows that are shown and activated need.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
