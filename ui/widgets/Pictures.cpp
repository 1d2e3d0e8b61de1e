// SPDX-License-Identifier: GPL-3.0-or-later
// The held controls, the time of the last picture, and the picture made when control is back
// in an event loop without a pump.
#include "ui/widgets/Pictures.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// Keeps its room from one picture to the next: holding a change allocates nothing.
std::vector<Paced*>& Held() {
  static std::vector<Paced*> held;
  return held;
}

// Pictures keep to slots of one refresh interval, at most one picture a slot. The slots are laid
// with a picture in the middle of a slot, and laid again around a picture that comes in the
// later half of the slot after the last picture's, or later still. So a steady stream of pumps
// at the display's own rate (a run at its pace) falls in the middle of the slots and makes a
// picture each, whatever their small jitter, while pumps far denser than the display's rate
// make one picture at the start of each slot, at the display's rate.
class PictureSlots {
 public:
  bool Due() const { return !clock_.isValid() || Slot(clock_.nsecsElapsed()) > last_; }

  void Pictured(qint64 interval) {
    const qint64 now = clock_.isValid() ? clock_.nsecsElapsed() : 0;
    const qint64 slot = Slot(now);
    const bool early = now < slot * interval_;  // in the first half of its slot
    if (clock_.isValid() && interval == interval_ &&
        (slot == last_ || (slot == last_ + 1 && early))) {
      last_ = slot;
      return;
    }
    clock_.start();
    interval_ = interval;
    last_ = 0;
  }

 private:
  // Slot 0 runs from half an interval before the clock's start to half an interval after it.
  qint64 Slot(qint64 ns) const { return (ns + interval_ / 2) / interval_; }

  QElapsedTimer clock_;
  qint64 interval_ = 1;
  qint64 last_ = -1;
};

PictureSlots& Cadence() {
  static PictureSlots cadence;
  return cadence;
}

// The display's refresh interval in nanoseconds, 60 Hz where the screen does not tell its rate.
qint64 RefreshInterval() {
  constexpr qint64 DefaultInterval = 1'000'000'000 / 60;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal rate = screen != nullptr ? screen->refreshRate() : 0;
  return rate >= 1 ? static_cast<qint64>(1e9 / rate) : DefaultInterval;
}

int& Holds() {
  static int holds = 0;
  return holds;
}

// Makes a picture of what is held when control is back in an event loop without a pump to
// come: one posted event once changes are held after a picture (a pump that holds its picture
// meets that event and owes the picture instead), and whenever the event loop is about to wait.
class Picturer : public QObject {
 public:
  static Picturer* Instance() {
    static Picturer* picturer = nullptr;
    if (picturer == nullptr && qApp != nullptr) {
      picturer = new Picturer;
      // Deleted with the application; a later application gets a new one.
      picturer->setParent(qApp);
      QObject::connect(picturer, &QObject::destroyed, [] { picturer = nullptr; });
      if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
        QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, picturer, [] {
          if (!Held().empty() && Holds() == 0) PresentHeld();
        });
    }
    return picturer;
  }

  void Post() {
    if (posted_) return;
    posted_ = true;
    QCoreApplication::postEvent(this, new QEvent(Type()));
  }

  bool event(QEvent* event) override {
    if (event->type() != Type()) return QObject::event(event);
    posted_ = false;
    if (Holds() == 0) PresentHeld();
    return true;
  }

 private:
  static QEvent::Type Type() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  bool posted_ = false;
};

}  // namespace

Paced::~Paced() {
  auto& held = Held();
  if (held_) held.erase(std::remove(held.begin(), held.end(), this), held.end());
}

void Paced::Hold() {
  if (held_) return;
  held_ = true;
  auto& held = Held();
  held.push_back(this);
  // The first change after a picture; the pumps to come, or the event loop, make the next one.
  if (held.size() == 1)
    if (Picturer* picturer = Picturer::Instance()) picturer->Post();
}

void PresentHeld(Picture how) {
  // A control that presents may make another one hold: it is presented in the same picture.
  auto& held = Held();
  for (std::size_t i = 0; i < held.size(); ++i) {
    Paced* paced = held[i];
    paced->held_ = false;
    paced->Present(how);
  }
  held.clear();
  Cadence().Pictured(RefreshInterval());
}

bool PictureDue() { return Cadence().Due(); }

HoldingPictures::HoldingPictures() { ++Holds(); }

HoldingPictures::~HoldingPictures() { --Holds(); }

}  // namespace ui
