// SPDX-License-Identifier: GPL-3.0-or-later
// The page's fonts: the Liberation faces built into the program, standing in for the faces the
// layout names as they do on Linux (metric-compatible with Arial and Courier New).
#include "app/BrowserPage.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>

#include "ui/platform/BrowserTurn.h"

namespace browserpage {

void SetUp() {
  if (!ui::InBrowser) return;
  for (const char* face : {"LiberationSans-Regular", "LiberationSans-Bold",
                           "LiberationMono-Regular", "LiberationMono-Bold"})
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/%1.ttf").arg(QLatin1String(face)));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
  // The text of the controls hinted as a Linux desktop hints it by default (fontconfig's slight
  // hinting), which Qt's own font engine in a page does not do unasked.
  QFont font = QGuiApplication::font();
  font.setHintingPreference(QFont::PreferVerticalHinting);
  QGuiApplication::setFont(font);
  ui::HoldBrowserInput();
}

}  // namespace browserpage
