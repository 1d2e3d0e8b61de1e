// SPDX-License-Identifier: GPL-3.0-or-later
// The edit: palette in all colour groups, the key-press signal, its text kept as 8-bit
// characters for the run to read, and the opaque background inside a container.
#include "ui/widgets/Edit.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "ui/widgets/Accessible.h"
#include "ui/widgets/Container.h"

namespace ui {

namespace {

// The field's background and text colour in every colour group: the disabled one too, or Qt
// would grey out a disabled field.
void SetFieldColours(QWidget& field, Colour base, Colour text) {
  QPalette p = field.palette();
  const QColor baseColour = ResolveColour(base);
  const QColor textColour = ResolveColour(text);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Base, baseColour);
    p.setColor(group, QPalette::Text, textColour);
  }
  field.setPalette(p);
}

// Inside a container the field paints its corners in the container's colour itself, so that a
// new text repaints the field alone and not the group boxes and panels behind it. Set again
// whenever the field's parent changes.
void FollowContainer(QWidget& field) {
  field.setAttribute(Qt::WA_OpaquePaintEvent,
                     qobject_cast<const Container*>(field.parentWidget()) != nullptr);
}

// The container whose colour the field paints under itself, or null where it paints none.
const Container* ContainerBehind(const QWidget& field) {
  if (!field.testAttribute(Qt::WA_OpaquePaintEvent)) return nullptr;
  return qobject_cast<const Container*>(field.parentWidget());
}

// `text` as 8-bit characters, '?' for those beyond Latin-1.
void CopyLatin1(const QString& text, std::string& out) {
  out.resize(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    out[static_cast<std::size_t>(i)] = c < 0x100 ? static_cast<char>(c) : '?';
  }
}

}  // namespace

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
  InstallAccessibleFactory();
  SetFieldColours(*this, colour_, textColour_);
  FollowContainer(*this);
  // Typing, undo and every write pass here.
  connect(this, &QLineEdit::textChanged, this,
          [this](const QString& text) { CopyLatin1(text, latin1_); });
}

void Edit::SetColor(Colour colour) {
  colour_ = colour;
  SetFieldColours(*this, colour_, textColour_);
}

void Edit::SetTextColor(Colour colour) {
  textColour_ = colour;
  SetFieldColours(*this, colour_, textColour_);
}

bool Edit::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) FollowContainer(*this);
  return QLineEdit::event(event);
}

void Edit::paintEvent(QPaintEvent* event) {
  if (const Container* container = ContainerBehind(*this)) {
    QPainter painter(this);
    painter.fillRect(event->rect(), ResolveColour(container->Color()));
  }
  QLineEdit::paintEvent(event);
}

void Edit::keyPressEvent(QKeyEvent* event) {
  static const QMetaMethod keyPress = QMetaMethod::fromSignal(&Edit::KeyPress);
  char16_t key = 0;
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    key = 13;
  } else if (event->key() == Qt::Key_Backspace) {
    key = 8;
  } else if (!event->text().isEmpty()) {
    key = event->text().at(0).unicode();
  }
  if (key == 0 || !isSignalConnected(keyPress)) {  // not a character, or nobody listens
    QLineEdit::keyPressEvent(event);
    return;
  }
  const char16_t original = key;
  emit KeyPress(this, key);
  if (key == 0) {
    event->accept();
  } else if (key != original && key >= 0x20) {
    insert(QString(QChar(key)));
    event->accept();
  } else {
    QLineEdit::keyPressEvent(event);
  }
}

}  // namespace ui
