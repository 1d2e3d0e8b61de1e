// SPDX-License-Identifier: GPL-3.0-or-later
// The announcer: notifications of no size, each shown anew for a sentence, which screen readers
// speak when a notification appears.
#include "ui/widgets/Announcer.h"

#include "ui/platform/BrowserTurn.h"
#include "ui/platform/PageVoice.h"
#include "ui/widgets/Accessible.h"

namespace ui {

namespace {

// No pixel of the window is the widget's: no size, no background, no focus, no pointer events.
void MakeUnseen(QWidget& widget) {
  widget.setFixedSize(0, 0);
  widget.setFocusPolicy(Qt::NoFocus);
  widget.setAttribute(Qt::WA_TransparentForMouseEvents);
  widget.setAttribute(Qt::WA_NoSystemBackground);
}

}  // namespace

Notice::Notice(QWidget* parent) : QWidget(parent) {
  MakeUnseen(*this);
  hide();
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  InstallAccessibleFactory();
  MakeUnseen(*this);
  for (Notice*& notice : notices_) notice = new Notice(this);
}

void Announcer::Say(const QString& sentence) {
  Notice* notice = notices_[next_];
  next_ = (next_ + 1) % notices_.size();
  notice->setAccessibleName(sentence);
  // Screen readers speak a notification when it is shown, so each sentence shows it again.
  notice->hide();
  notice->show();
  if (InBrowser) SayOnPage(sentence);
  emit Said(sentence);
}

}  // namespace ui
