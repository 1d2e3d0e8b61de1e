// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a dark desktop colour scheme, read back from the X server: with a dark
// palette set on the application, before the window is built or while it is shown, under
// either of Qt's own styles, and under GTK's dark theme through Qt's GTK platform theme, every
// pixel of the window is the one a light desktop shows, so no text on the layout's fixed light
// backgrounds turns light.
#include "X11TestMain.h"
#include "app/KVUGraphiques.h"
#include "tests/support/Deadlines.h"
#include "tests/support/StartedWindow.h"
#include "ui/widgets/ImageControl.h"

#include <QApplication>
#include <QCursor>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

namespace {

// A dark scheme as desktops hand it over: light texts on dark surfaces in every role.
QPalette DarkPalette() {
  const QColor window(0x2D, 0x2D, 0x2D), base(0x1E, 0x1E, 0x1E), text(0xF0, 0xF0, 0xF0);
  QPalette p(text, window, window.lighter(150), window.darker(150), window.darker(120), text, text,
             base, window);
  p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::ToolTipBase, base);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
  p.setColor(QPalette::HighlightedText, Qt::black);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  }
  return p;
}

enum class DarkFrom { Start, WhileShown };

}  // namespace

Q_DECLARE_METATYPE(DarkFrom)

class X11DarkPaletteTest : public QObject {
  Q_OBJECT

 private slots:
  void windowLooksAsOnALightDesktop_data();
  void windowLooksAsOnALightDesktop();
  void windowLooksTheSameUnderGtksDarkTheme();
};

namespace {

// Starts the window, optionally turns the desktop dark while it is shown, and reads the
// window's pixels from the X server. Null when the window did not become active.
QImage ShowAndGrab(TKVFGraphiques& window, bool darkenWhileShown) {
  support::StartWindow(window, 1);
  if (!QTest::qWaitForWindowActive(&window, support::Scaled(5000))) return {};
  // The pointer rests on the drawing area, where nothing reacts to it or shows a hint.
  QCursor::setPos(window.mapToGlobal(window.Image1->geometry().center()));
  if (darkenWhileShown) QApplication::setPalette(DarkPalette());
  // The window has settled on the screen once two reads a while apart agree.
  QImage shown, before;
  const QDeadlineTimer deadline(support::Scaled(5000));
  do {
    before = shown;
    QTest::qWait(100);
    window.repaint();
    QCoreApplication::processEvents();
    shown =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  } while (shown != before && !deadline.hasExpired());
  return shown;
}

}  // namespace

void X11DarkPaletteTest::windowLooksAsOnALightDesktop_data() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<DarkFrom>("darkFrom");
  QTest::newRow("Fusion, dark from the start") << "Fusion" << DarkFrom::Start;
  QTest::newRow("Fusion, turned dark while shown") << "Fusion" << DarkFrom::WhileShown;
  QTest::newRow("Windows, dark from the start") << "Windows" << DarkFrom::Start;
}

void X11DarkPaletteTest::windowLooksAsOnALightDesktop() {
  QFETCH(QString, style);
  QFETCH(DarkFrom, darkFrom);
  QStyle* qtStyle = QStyleFactory::create(style);
  QVERIFY2(qtStyle != nullptr, qPrintable(style));
  QApplication::setStyle(qtStyle);
  QApplication::setPalette(qtStyle->standardPalette());
  QImage light;
  {
    TKVFGraphiques window;
    light = ShowAndGrab(window, false);
    window.close();
  }
  QVERIFY2(!light.isNull(), "the window did not become active");

  if (darkFrom == DarkFrom::Start) QApplication::setPalette(DarkPalette());
  TKVFGraphiques window;
  const QImage dark = ShowAndGrab(window, darkFrom == DarkFrom::WhileShown);
  QVERIFY2(!dark.isNull(), "the window did not become active");
  QVERIFY(QApplication::palette().color(QPalette::WindowText).lightness() > 200);

  // Every control that shows a difference, with its first differing pixel.
  QCOMPARE(dark.size(), light.size());
  QStringList differences;
  QSet<const QWidget*> reported;
  for (int y = 0; y < light.height(); ++y) {
    for (int x = 0; x < light.width(); ++x) {
      if (dark.pixel(x, y) == light.pixel(x, y)) continue;
      const QWidget* child = window.childAt(x, y);
      if (reported.contains(child)) continue;
      reported.insert(child);
      differences << QStringLiteral("%1 at (%2, %3): %4 instead of %5")
                         .arg(child != nullptr ? child->objectName() + " (" +
                                                     child->metaObject()->className() + ")"
                                               : QStringLiteral("the window"))
                         .arg(x)
                         .arg(y)
                         .arg(QColor(dark.pixel(x, y)).name(), QColor(light.pixel(x, y)).name());
    }
  }
  window.close();
  QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
}

namespace {

// A GTK theme is read once, when the toolkit starts: each look is shown by a process of its own,
// this program started again with ORBITSIM_GRAB_WINDOW_TO naming the picture it writes. It
// prints the lightness of the desktop's window text, which shows that the theme took effect.
constexpr char kGrabTo[] = "ORBITSIM_GRAB_WINDOW_TO";

int GrabUnderTheme() {
  qputenv("DISPLAY", qgetenv("ORBITSIM_X11_DISPLAY"));
  qputenv("QT_QPA_PLATFORM", "xcb");
  int argc = 1;
  char name[] = "tst_x11darkpalette";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  std::printf("%d\n", QApplication::palette().color(QPalette::WindowText).lightness());
  TKVFGraphiques window;
  const QImage image = ShowAndGrab(window, false);
  window.close();
  return !image.isNull() && image.save(qEnvironmentVariable(kGrabTo)) ? 0 : 1;
}

// The window's picture and the desktop's text lightness under the GTK theme `theme`.
QImage GrabUnderGtkTheme(const QString& theme, const QString& file, int* textLightness) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
  env.insert(QStringLiteral("GTK_THEME"), theme);
  env.insert(QString::fromLatin1(kGrabTo), file);
  env.remove(QStringLiteral("QT_STYLE_OVERRIDE"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {});
  if (!child.waitForFinished(support::Scaled(60000)) || child.exitCode() != 0) return {};
  *textLightness = child.readAllStandardOutput().trimmed().toInt();
  return QImage(file).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

void X11DarkPaletteTest::windowLooksTheSameUnderGtksDarkTheme() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  int lightText = -1, darkText = -1;
  const QImage light =
      GrabUnderGtkTheme(QStringLiteral("Adwaita"), dir.filePath("light.png"), &lightText);
  const QImage dark =
      GrabUnderGtkTheme(QStringLiteral("Adwaita:dark"), dir.filePath("dark.png"), &darkText);
  QVERIFY2(!light.isNull() && !dark.isNull(), "a window under the GTK theme did not show");
  QVERIFY2(lightText < 100 && darkText > 200,
           "Qt's GTK platform theme is not in effect (qt6-gtk-platformtheme installed?)");
  QCOMPARE(dark.size(), light.size());
  QStringList differences;
  for (int y = 0; y < light.height() && differences.size() < 10; ++y) {
    for (int x = 0; x < light.width() && differences.size() < 10; ++x) {
      if (dark.pixel(x, y) == light.pixel(x, y)) continue;
      differences << QStringLiteral("(%1, %2): %3 instead of %4")
                         .arg(x)
                         .arg(y)
                         .arg(QColor(dark.pixel(x, y)).name(), QColor(light.pixel(x, y)).name());
      x += 50;  // one pixel per stretch is enough to tell where
    }
  }
  QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
}

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsSet(kGrabTo)) return GrabUnderTheme();
  return RunOnSuiteDisplay<X11DarkPaletteTest>(argc, argv);
}

#include "tst_X11DarkPalette.moc"
