// SPDX-License-Identifier: GPL-3.0-or-later
// The remembered pace over QSettings, which writes its file whole or not at all.
#include "app/PaceSetting.h"

#include <QSettings>

#include <cstdio>

#include "sim/RunPace.h"
#include "ui/platform/BrowserTurn.h"

namespace settings {

namespace {

const QString Key = QStringLiteral("run/pace");

// A file on a desktop; in a page the browser's own storage for the page's origin, which outlives
// a reload where a file in the page's memory would not.
QSettings Store() {
  return QSettings(ui::InBrowser ? QSettings::NativeFormat : QSettings::IniFormat,
                   QSettings::UserScope, QStringLiteral("orbitsim"), QStringLiteral("orbitsim"));
}

}  // namespace

std::optional<double> RememberedPace() {
  const QSettings store = Store();
  bool isNumber = false;
  const double pace = store.value(Key).toDouble(&isNumber);
  if (!isNumber || !sim::PaceChoiceIndex(pace)) return std::nullopt;
  return pace;
}

void RememberPace(double pace) {
  QSettings store = Store();
  store.setValue(Key, pace);
  store.sync();
  if (store.status() == QSettings::NoError) return;
  const char* reason = store.status() == QSettings::AccessError ? "it cannot be written"
                                                                : "it is not a settings file";
  std::fprintf(stderr, "orbitsim: the pace is not remembered in %s: %s\n",
               qPrintable(store.fileName()), reason);
}

}  // namespace settings
