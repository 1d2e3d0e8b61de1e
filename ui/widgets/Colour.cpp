// SPDX-License-Identifier: GPL-3.0-or-later
// Resolution of control colours: system names through the layout's palette, the rest through
// ToQColor; and that palette.
#include "ui/widgets/Colour.h"

#include "ui/canvas/DrawingSurface.h"

namespace ui {

QColor ResolveColour(Colour colour) {
  if (!IsSystemColour(colour)) return ToQColor(colour);
  const QPalette& palette = LayoutPalette();
  switch (colour) {
    case SysWindow: return palette.color(QPalette::Base);
    case SysWindowText: return palette.color(QPalette::WindowText);
    case SysButtonFace: return palette.color(QPalette::Button);
    default: return palette.color(QPalette::Window);
  }
}

const QPalette& LayoutPalette() {
  // The light palette that Qt's Fusion style shows on a desktop without a colour scheme, our
  // tests' and screenshots' look, written out: the style's own standard palette follows the
  // desktop's scheme, and under a dark one it is dark.
  struct RoleColours {
    QPalette::ColorRole role;
    QRgb normal;  // active and inactive
    QRgb disabled;
  };
  static constexpr RoleColours kLight[] = {
      {QPalette::WindowText, 0xFF000000, 0xFFBEBEBE},
      {QPalette::Button, 0xFFEFEFEF, 0xFFEFEFEF},
      {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},
      {QPalette::Midlight, 0xFFCACACA, 0xFFCACACA},
      {QPalette::Dark, 0xFF9F9F9F, 0xFFBEBEBE},
      {QPalette::Mid, 0xFFB8B8B8, 0xFFB8B8B8},
      {QPalette::Text, 0xFF000000, 0xFFBEBEBE},
      {QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
      {QPalette::ButtonText, 0xFF000000, 0xFFBEBEBE},
      {QPalette::Base, 0xFFFFFFFF, 0xFFEFEFEF},
      {QPalette::Window, 0xFFEFEFEF, 0xFFEFEFEF},
      {QPalette::Shadow, 0xFF767676, 0xFFB1B1B1},
      {QPalette::Highlight, 0xFF308CC6, 0xFF919191},
      {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
      {QPalette::Link, 0xFF0000FF, 0xFF0000FF},
      {QPalette::LinkVisited, 0xFFFF00FF, 0xFFFF00FF},
      {QPalette::AlternateBase, 0xFFF7F7F7, 0xFFF7F7F7},
      {QPalette::ToolTipBase, 0xFFFFFFDC, 0xFFFFFFDC},
      {QPalette::ToolTipText, 0xFF000000, 0xFF000000},
      {QPalette::PlaceholderText, 0x80000000, 0x80000000},
  };
  static const QPalette palette = [] {
    // Every role set explicitly, so that none is taken from a palette the desktop sets later;
    // a role Qt may add beyond these comes from the light palette Qt derives from the button
    // colour alone.
    const QPalette derived(QColor(0xEF, 0xEF, 0xEF));
    QPalette all;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
      for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto g = static_cast<QPalette::ColorGroup>(group);
        const auto r = static_cast<QPalette::ColorRole>(role);
        if (r != QPalette::NoRole) all.setBrush(g, r, derived.brush(g, r));
      }
    }
    for (const RoleColours& c : kLight) {
      const QColor normal = QColor::fromRgba(c.normal);
      all.setColor(QPalette::Active, c.role, normal);
      all.setColor(QPalette::Inactive, c.role, normal);
      all.setColor(QPalette::Disabled, c.role, QColor::fromRgba(c.disabled));
    }
    return all;
  }();
  return palette;
}

}  // namespace ui
