// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's turn through emscripten's asynchronous sleep, and the input held meanwhile.
#include "ui/platform/BrowserTurn.h"

#if defined(__EMSCRIPTEN__)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>

#include <emscripten.h>

#include <memory>
#include <unordered_set>
#include <vector>

namespace ui {
namespace {

// Input that may start work of the program's, as the window system hands it to a window (a
// control gets it from there), and the shortcuts a key makes. Touches pass: the controls take
// no touches, and the clicks Qt makes of them are held.
bool IsHeldInput(const QObject* receiver, QEvent::Type type) {
  switch (type) {
    case QEvent::Shortcut: return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return receiver->isWindowType();
    default: return false;
  }
}

class InputHolder final : public QObject {
 public:
  bool turning = false;

  // Posts what a turn held, in the order it came, for the next pump.
  void Release() {
    std::vector<Held> events = std::move(held_);
    held_.clear();
    for (Held& h : events) {
      if (h.receiver != nullptr) Post(h.receiver, std::move(h.event));
    }
  }

 protected:
  // Outside a turn what comes from a browser callback is posted at once: the pump that handles
  // it runs from the event loop, not inside the browser's call. During a turn it waits for the
  // turn's end.
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!IsHeldInput(receiver, event->type())) return false;
    // An event posted here is handled when it comes back outside a turn; Qt's own callbacks
    // may deliver it during one, and then it is held again.
    const bool ours = posted_.erase(event) != 0;
    if (ours && !turning) return false;
    std::unique_ptr<QEvent> copy(event->clone());
    if (turning) {
      held_.push_back({receiver, std::move(copy)});
    } else {
      Post(receiver, std::move(copy));
    }
    return true;
  }

 private:
  void Post(QObject* receiver, std::unique_ptr<QEvent> event) {
    posted_.insert(event.get());
    QCoreApplication::postEvent(receiver, event.release());
  }

  struct Held {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };
  std::vector<Held> held_;
  // Addresses only, never dereferenced: Qt deletes a posted event once it is handled.
  std::unordered_set<const QEvent*> posted_;
};

InputHolder* Holder() {
  static QPointer<InputHolder> holder;
  if (holder == nullptr && QCoreApplication::instance() != nullptr) {
    holder = new InputHolder;
    holder->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(holder);
  }
  return holder;
}

QElapsedTimer& SinceTurn() {
  static QElapsedTimer since;
  return since;
}

}  // namespace

void HoldBrowserInput() { Holder(); }

void GiveBrowserTurn(int milliseconds) {
  InputHolder* holder = Holder();
  if (holder == nullptr || holder->turning) return;
  holder->turning = true;
  emscripten_sleep(static_cast<unsigned>(milliseconds > 0 ? milliseconds : 0));
  holder->turning = false;
  SinceTurn().start();
  holder->Release();
}

bool BrowserTurnDue() { return !SinceTurn().isValid() || SinceTurn().elapsed() >= BrowserFrameMs; }

}  // namespace ui

#else

namespace ui {

void HoldBrowserInput() {}
void GiveBrowserTurn(int) {}
bool BrowserTurnDue() { return false; }

}  // namespace ui

#endif
