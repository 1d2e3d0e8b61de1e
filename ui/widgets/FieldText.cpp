// SPDX-License-Identifier: GPL-3.0-or-later
// The result field's text held for the next picture.
#include "ui/widgets/FieldText.h"

#include <QAccessible>

#include "ui/widgets/Edit.h"
#include "ui/widgets/TimeText.h"

namespace ui {

FieldText::FieldText(Edit& field)
    : field_(field), latin1_(field.Latin1Text()), colour_(field.Color()) {}

// Any text passed here replaces a held duration, so Duration() reports -1 from now on.
void FieldText::SetText(std::string_view latin1) {
  seconds_ = -1;
  // Returns early only when this same text is already held or shown; a held duration is still
  // replaced, because Text() may have left that duration's own text in latin1_.
  if (latin1 == latin1_ && text_ != Held::Duration) return;
  latin1_.assign(latin1.data(), latin1.size());
  text_ = Held::Latin1;
  Hold();
}

void FieldText::Clear() {
  seconds_ = -1;
  text_ = Held::Nothing;
  Take(QString());
}

void FieldText::SetDuration(int seconds) {
  if (seconds == seconds_) return;
  seconds_ = seconds;
  text_ = Held::Duration;
  Hold();
}

std::string_view FieldText::Text() const {
  // A held duration is formatted on every read and kept in latin1_, so the returned view lasts
  // until the next read or change.
  if (text_ == Held::Duration) return latin1_ = DurationText(seconds_).toLatin1().toStdString();
  return latin1_;
}

void FieldText::SetColor(Colour colour) {
  if (colour == colour_) return;
  colour_ = colour;
  colourHeld_ = true;
  Hold();
}

void FieldText::Take(const QString& text) {
  if (field_.text() != text) field_.setText(text);
  // Read back from the field, so that latin1_ matches what the field shows, with '?' for
  // characters beyond Latin-1.
  latin1_ = field_.Latin1Text();
}

void FieldText::SetQuiet(bool quiet) {
  quiet_ = quiet;
  if (!quiet_ && deferred_) Hold();
}

void FieldText::Present(Picture how) {
  deferred_ = false;
  // While quiet, with a screen reader listening and a handover less than 250 ms ago, the text
  // stays held; deferred_ lets SetQuiet(false) ask for another picture.
  if (quiet_ && QAccessible::isActive() && sinceTaken_.isValid() && !sinceTaken_.hasExpired(250)) {
    deferred_ = true;  // the next text, or the end of the quiet, hands it over
    return;
  }
  sinceTaken_.start();
  switch (text_) {
    case Held::Nothing: break;
    case Held::Latin1:
      Take(QString::fromLatin1(latin1_.data(), static_cast<qsizetype>(latin1_.size())));
      break;
    case Held::Duration: Take(DurationText(seconds_)); break;
  }
  // Cleared so that an unchanged SetText afterwards returns early instead of asking for another
  // picture.
  text_ = Held::Nothing;
  if (colourHeld_) {
    colourHeld_ = false;
    field_.SetColor(colour_);
  }
  if (how == Picture::Now) field_.repaint();
}

}  // namespace ui
