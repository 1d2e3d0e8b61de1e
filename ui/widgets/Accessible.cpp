// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible interfaces of our own controls, handed to Qt's accessibility through a factory
// that it asks for every class of a widget, from the most derived one up.
#include "ui/widgets/Accessible.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "ui/widgets/BarGauge.h"
#include "ui/widgets/Container.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/GridAccessible.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/ImageControl.h"
#include "ui/widgets/StringGrid.h"

namespace ui {

namespace {

// A group box: its caption names it unless an accessible name is set.
class GroupBoxAccessible : public QAccessibleWidget {
 public:
  explicit GroupBoxAccessible(GroupBox* box) : QAccessibleWidget(box, QAccessible::Grouping) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<const GroupBox*>(widget())->Caption().simplified();
    return QAccessibleWidget::text(t);
  }
};

// A gauge: a progress bar whose value assistive technology reads in km/s, as the bar shows
// tenths of a km/s.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit GaugeAccessible(BarGauge* gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return QStringLiteral("%1 km/s").arg(QLocale().toString(KmPerS(Gauge()->Progress()), 'f', 1));
    return QAccessibleWidget::text(t);
  }
  QVariant currentValue() const override { return KmPerS(Gauge()->Progress()); }
  void setCurrentValue(const QVariant&) override {}  // only the run sets it
  QVariant maximumValue() const override { return KmPerS(BarGauge::MaxValue); }
  QVariant minimumValue() const override { return KmPerS(BarGauge::MinValue); }
  QVariant minimumStepSize() const override { return KmPerS(1); }

 private:
  static double KmPerS(int tenths) { return tenths / 10.0; }
  const BarGauge* Gauge() const { return static_cast<const BarGauge*>(widget()); }
};

// An edit's text, read whole: Qt 6.4's own interface of a line edit reports text attributes in
// runs of no length, from which screen readers build lines one character short. Numbers read in
// the user's locale; a read-only edit says so.
class EditAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit EditAccessible(Edit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = Field()->isReadOnly() || !Field()->isEnabled();
    s.editable = !s.readOnly;
    s.selectableText = true;
    return s;
  }

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Field()->hasSelectedText()) return;
    *startOffset = Field()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(Field()->selectedText().size());
  }
  int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int) override { Field()->deselect(); }
  void setSelection(int, int startOffset, int endOffset) override {
    Field()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return Field()->cursorPosition(); }
  void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    const QString all = Text();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = endOffset < 0 ? static_cast<int>(all.size())
                              : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Text().size()); }
  QRect characterRect(int offset) const override {
    const QString all = Field()->displayText();
    if (offset < 0 || offset >= all.size()) return {};
    const QFontMetrics metrics(Field()->font());
    const int x = TextLeft() + metrics.horizontalAdvance(all.left(offset));
    const QRect local(x, 0, metrics.horizontalAdvance(all.at(offset)), Field()->height());
    return QRect(Field()->mapToGlobal(local.topLeft()), local.size());
  }
  int offsetAtPoint(const QPoint& point) const override {
    return Field()->cursorPositionAt(Field()->mapFromGlobal(point));
  }
  void scrollToSubstring(int, int) override {}  // the fields show their whole text
  QString attributes(int, int* startOffset, int* endOffset) const override {
    // One run over the whole text: the field has no text attributes.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
  QString Text() const {
    if (Field()->echoMode() != QLineEdit::Normal) return Field()->displayText();
    return AccessibleNumbers(Field()->text());
  }
  // Where the text begins in the field, as the line edit places it.
  int TextLeft() const {
    QStyleOptionFrame option;
    option.initFrom(Field());
    const QRect contents =
        Field()->style()->subElementRect(QStyle::SE_LineEditContents, &option, Field());
    const int width = QFontMetrics(Field()->font()).horizontalAdvance(Field()->displayText());
    const Qt::Alignment align =
        QStyle::visualAlignment(Field()->layoutDirection(), Field()->alignment());
    if (align & Qt::AlignHCenter) return contents.left() + (contents.width() - width) / 2;
    if (align & Qt::AlignRight) return contents.right() - width;
    return contents.left() + 2;
  }
};

// The announcer: a notification, whose appearance a screen reader speaks, and nothing else.
class NotificationAccessible : public QAccessibleWidget {
 public:
  explicit NotificationAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Notification) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = false;
    return s;
  }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("ui::GroupBox"))
    return new GroupBoxAccessible(static_cast<GroupBox*>(widget));
  if (className == QLatin1String("ui::BarGauge"))
    return new GaugeAccessible(static_cast<BarGauge*>(widget));
  if (className == QLatin1String("ui::Edit")) return new EditAccessible(static_cast<Edit*>(widget));
  if (className == QLatin1String("ui::StringGrid"))
    return MakeGridAccessible(static_cast<StringGrid*>(widget));
  if (className == QLatin1String("ui::Notice")) return new NotificationAccessible(widget);
  if (className == QLatin1String("ui::ImageControl"))
    return new QAccessibleWidget(widget, QAccessible::Canvas);
  // The window's caption names the frame.
  if (className == QLatin1String("ui::Container") && widget->isWindow())
    return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

QString AccessibleNumbers(const QString& text) {
  const QString point = QLocale().decimalPoint();
  if (point == QLatin1String(",") || !text.contains(QLatin1Char(','))) return text;
  QString out = text;
  for (qsizetype i = 1; i + 1 < out.size(); ++i) {
    if (out.at(i) == QLatin1Char(',') && out.at(i - 1).isDigit() && out.at(i + 1).isDigit())
      out.replace(i, 1, point);
  }
  return out;
}

}  // namespace ui
