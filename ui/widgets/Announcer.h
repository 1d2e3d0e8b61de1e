// SPDX-License-Identifier: GPL-3.0-or-later
// Sentences for a screen reader that leave the focus where it is and the screen as it is: empty,
// unpainted notifications that appear to assistive technology with each sentence.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

namespace ui {

// One notification: no size, no pixel, no focus.
class Notice : public QWidget {
  Q_OBJECT

 public:
  explicit Notice(QWidget* parent);
};

class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent);

  // A screen reader speaks `sentence` once, whatever has the focus.
  void Say(const QString& sentence);

 signals:
  // Each sentence, as it is said.
  void Said(const QString& sentence);

 private:
  // Screen readers let a newer event of one object stand for an older one still waiting in their
  // queue: sentences said close together go to notices of their own, in turn.
  std::array<Notice*, 4> notices_{};
  std::size_t next_ = 0;
};

}  // namespace ui
