// SPDX-License-Identifier: GPL-3.0-or-later
// The remembered pace over QSettings, which writes its file whole or not at all.
#include "app/PaceSetting.h"

#include <QSettings>

#include <cstdio>

#include "sim/RunPace.h"

namespace settings {

namespace {

const QString Key = QStringLiteral("run/pace");

QSettings Store() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("orbitsim"),
                   QStringLiteral("orbitsim"));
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
