// SPDX-License-Identifier: GPL-3.0-or-later
// The memo over QPlainTextEdit: one text block per line.
#include "ui/widgets/Memo.h"

#include <QPainter>
#include <QPalette>
#include <QTextBlock>

namespace ui {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  SetColor(colour_);
}

void Memo::SetLines(const QStringList& lines) { setPlainText(lines.join(QLatin1Char('\n'))); }

QStringList Memo::Lines() const {
  QStringList lines;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    lines.append(block.text());
  }
  return lines;
}

void Memo::SetColor(Colour colour) {
  colour_ = colour;
  QPalette p = palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Base, ResolveColour(colour));
  }
  setPalette(p);
}

void Memo::SetVerticalScrollBar(bool shown) {
  setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void Memo::enterEvent(QEnterEvent* event) {
  QPlainTextEdit::enterEvent(event);
  emit MouseEnter(this);
}

void Memo::leaveEvent(QEvent* event) {
  QPlainTextEdit::leaveEvent(event);
  emit MouseLeave(this);
}

void Memo::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  if (!hasFocus()) return;
  // A frame in the selection colour just inside the border, opaque: the text repaints in parts
  // (the cursor's blink, a selection), and a mark that blended with what lies under it would
  // come out a shade different in each part.
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Highlight));
  painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
}

void Memo::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  viewport()->update();
}

void Memo::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  viewport()->update();
}

}  // namespace ui
