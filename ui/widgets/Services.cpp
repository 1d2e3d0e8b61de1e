// SPDX-License-Identifier: GPL-3.0-or-later
// The services over Qt: the pump over processEvents and the dialog over QMessageBox.
#include "ui/widgets/Services.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <thread>

#include "ui/platform/BrowserTurn.h"
#include "ui/widgets/Pictures.h"

namespace ui {

namespace {

std::function<void()>& PumpHook() {
  static std::function<void()> hook;
  return hook;
}

std::function<void(const QString&, const QString&)>& MessageHook() {
  static std::function<void(const QString&, const QString&)> hook;
  return hook;
}

// Places a shown top-level window so that its frame stands in the middle of its screen.
void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  // The native window knows its frame as soon as the window manager has put it on; the
  // widget's own idea of it may still be the size without a frame.
  QWindow* native = window.windowHandle();
  const QSize frame = native != nullptr ? native->frameGeometry().size() : window.size();
  const QPoint place(area.x() + (area.width() - frame.width()) / 2,
                     area.y() + (area.height() - frame.height()) / 2);
  // Through the native window, which places the frame by the margins it knows.
  if (native != nullptr) {
    native->setFramePosition(place);
  } else {
    window.move(place);
  }
}

}  // namespace

void PumpEvents() {
  if (PumpHook()) {
    // A copy, so that a hook may replace or remove itself.
    const std::function<void()> hook = PumpHook();
    hook();
  }
  if (PictureDue()) {
    PresentHeld();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  } else {
    // Every handler due still runs; what the run changed waits for the next picture.
    const HoldingPictures holding;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  // In a page the picture reaches the screen, and the page's input the program, only during
  // the browser's turn: a run at any pace gives it one a frame.
  if (InBrowser && BrowserTurnDue()) GiveBrowserTurn(0);
}

void SetPumpHook(std::function<void()> hook) { PumpHook() = std::move(hook); }

void WaitForEventsUntil(std::chrono::steady_clock::time_point due,
                        const std::function<bool()>& keepWaiting) {
  using namespace std::chrono;
  // A timer that only wakes the event loop at the due time. Qt's timers count whole
  // milliseconds: the last part of the wait is slept.
  static QPointer<QTimer> wake;
  if (wake == nullptr) {
    wake = new QTimer(qApp);  // deleted with the application
    wake->setSingleShot(true);
    wake->setTimerType(Qt::PreciseTimer);
  }
  const HoldingPictures holding;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  while (keepWaiting()) {
    const nanoseconds left = due - steady_clock::now();
    if (left <= nanoseconds::zero()) break;
    if (InBrowser) {
      // The page's event loop is the browser's: it has the thread until the due time or the
      // next frame, and what it delivered meanwhile is handled here.
      GiveBrowserTurn(static_cast<int>(
          std::min<milliseconds::rep>(duration_cast<milliseconds>(left).count(), BrowserFrameMs)));
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      continue;
    }
    if (left < milliseconds(1)) {
      std::this_thread::sleep_until(due);
      break;
    }
    wake->start(duration_cast<milliseconds>(left));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  wake->stop();
}

void PumpEventsUntil(std::chrono::steady_clock::time_point due,
                     const std::function<bool()>& keepWaiting) {
  WaitForEventsUntil(due, keepWaiting);
  PumpEvents();
}

void ShowHeldAt(std::chrono::steady_clock::time_point due) {
  if (InBrowser) {
    // The page's one thread cannot block: the browser has it until the due time, and the input
    // it delivers meanwhile waits for the next pump.
    using namespace std::chrono;
    for (auto left = due - steady_clock::now(); left > milliseconds(0);
         left = due - steady_clock::now())
      GiveBrowserTurn(static_cast<int>(duration_cast<milliseconds>(left).count()));
  } else {
    std::this_thread::sleep_until(due);
  }
  PresentHeld(Picture::Now);
}

void RepaintNow(QWidget* control) {
  if (control == nullptr) {
    PresentHeld(Picture::Now);
    return;
  }
  // The control's repaint paints what the picture handed to Qt with it.
  PresentHeld();
  control->repaint();
}

void SleepMs(int milliseconds) {
  if (milliseconds <= 0) return;
  PresentHeld(Picture::Now);
  if (InBrowser) {
    GiveBrowserTurn(milliseconds);
    return;
  }
  QThread::msleep(static_cast<unsigned long>(milliseconds));
}

bool IsShiftDown() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); }

void SetCursorPos(int x, int y) { QCursor::setPos(x, y); }

QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().size() : QSize();
}

void ShowMessage(QWidget* parent, const QString& title, const QString& text) {
  // The run waits while the dialog is open: the window shows all that the run has done.
  PresentHeld();
  if (MessageHook()) {
    MessageHook()(title, text);
    return;
  }
  QString shown = text;
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QMessageBox box(QMessageBox::NoIcon, title, shown, QMessageBox::Ok, parent);
  box.setWindowModality(Qt::ApplicationModal);
  // Shown first where the dialog puts itself, over the middle of its parent. The window manager
  // frames the box only once it is shown, and it is the frame that stands in the middle of the
  // screen: where the main window wears a frame, the box's own is waited for (half a second at
  // the most) before the box is placed, from within the dialog's own event loop. Placing it
  // before its frame is settled would race the window manager.
  const QWindow* main = parent != nullptr ? parent->window()->windowHandle() : nullptr;
  const bool framed = main != nullptr && !main->frameMargins().isNull();
  QElapsedTimer waited;
  QTimer placer;
  placer.setInterval(10);
  QObject::connect(&placer, &QTimer::timeout, &box, [&] {
    const QWindow* own = box.windowHandle();
    if (framed && (own == nullptr || own->frameMargins().isNull()) && waited.elapsed() < 500)
      return;
    placer.stop();
    CentreOnScreen(box);
  });
  waited.start();
  placer.start();
  if (InBrowser) {
    // Qt's nested event loop in a page would keep the browser's thread while events are
    // pending: the box is opened and waited for with the browser's turns instead.
    box.open();
    while (box.isVisible()) {
      GiveBrowserTurn(BrowserFrameMs);
      QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return;
  }
  box.exec();
}

void SetMessageHook(std::function<void(const QString&, const QString&)> hook) {
  MessageHook() = std::move(hook);
}

}  // namespace ui
