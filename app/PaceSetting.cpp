// SPDX-License-Identifier: GPL-3.0-or-later
// The remembered pace over QSettings, which writes its file whole or not at all.
#include "app/PaceSetting.h"

#include <QSettings>

#include <cstdio>

#include "sim/RunPace.h"

namespace PaceSetting {

namespace {

const QString Key = QStringLiteral("run/pace");

QSettings Settings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("orbitsim"),
                   QStringLiteral("orbitsim"));
}

}  // namespace

std::optional<double> Remembered() {
  const QSettings settings = Settings();
  bool isNumber = false;
  const double pace = settings.value(Key).toDouble(&isNumber);
  if (!isNumber || !sim::PaceChoiceIndex(pace)) return std::nullopt;
  return pace;
}

void Remember(double pace) {
  QSettings settings = Settings();
  settings.setValue(Key, pace);
  settings.sync();
  if (settings.status() == QSettings::NoError) return;
  const char* reason = settings.status() == QSettings::AccessError ? "it cannot be written"
                                                                   : "it is not a settings file";
  std::fprintf(stderr, "orbitsim: the pace is not remembered in %s: %s\n",
               qPrintable(settings.fileName()), reason);
}

}  // namespace PaceSetting
