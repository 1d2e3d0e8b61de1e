// SPDX-License-Identifier: GPL-3.0-or-later
// A result field's text and background as the program writes and reads them, here only. A run
// writes its fields at every step and reads the maximum back from its field; the text is kept
// here, where that costs a few bytes' copy, and the field (a read-only line edit) takes it with
// the next picture.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <string>
#include <string_view>

#include "ui/widgets/Colour.h"
#include "ui/widgets/Pictures.h"

namespace ui {

class Edit;

class FieldText final : private Paced {
 public:
  // Takes the field's text as it stands; from then on the field is written through here.
  explicit FieldText(Edit& field);

  void SetText(std::string_view latin1);
  // Empties the field at once, dropping a text held for the next picture: a cleared scene shows
  // its emptied fields with it, also in the middle of a run.
  void Clear();
  // A flight duration of `seconds`, which the field shows as ui::DurationText writes it.
  void SetDuration(int seconds);
  // The duration the field holds or shows, in seconds; -1 when it holds another text.
  int Duration() const { return seconds_; }
  // The text as 8-bit characters, '?' for those beyond Latin-1. Valid until the text changes.
  std::string_view Text() const;

  void SetColor(Colour colour);
  Colour Color() const { return colour_; }

  // Quiet, while a run animates, the field takes a new text at most four times a second where
  // assistive technology listens: each new text is an event a screen reader must handle, and
  // sixty a second for each field flood it until it drops what the window says. Leaving quiet
  // hands the last text over with the next picture.
  void SetQuiet(bool quiet);

 private:
  enum class Held { Nothing, Latin1, Duration };
  void Present(Picture how) override;
  void Take(const QString& text);

  Edit& field_;
  mutable std::string latin1_;
  Held text_ = Held::Nothing;  // the field does not show the text yet
  int seconds_ = -1;           // the duration held or shown, as its value
  Colour colour_;
  bool colourHeld_ = false;
  bool quiet_ = false;
  bool deferred_ = false;  // a text or colour held back by the quiet
  QElapsedTimer sinceTaken_;
};

}  // namespace ui
