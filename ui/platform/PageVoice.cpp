// SPDX-License-Identifier: GPL-3.0-or-later
// The page's live region, written through emscripten's bridge to the page's script.
#include "ui/platform/PageVoice.h"

#if defined(__EMSCRIPTEN__)

#include <emscripten/val.h>

#include <string>

namespace ui {

void SayOnPage(const QString& sentence) {
  emscripten::val region =
      emscripten::val::global("document")
          .call<emscripten::val>("getElementById", std::string("announcements"));
  // As the element's text: nothing of the sentence is read as markup.
  if (region.isNull() || region.isUndefined()) return;
  region.set("textContent", emscripten::val(sentence.toStdString()));
}

}  // namespace ui

#else

namespace ui {

void SayOnPage(const QString&) {}

}  // namespace ui

#endif
