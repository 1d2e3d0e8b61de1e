// SPDX-License-Identifier: GPL-3.0-or-later
// What the window says to a screen reader without moving the focus: a run's end with its
// outcome, duration and maximum altitude, a pause, g=0, a zoom step, a preset's values and, on
// the results key, the result fields. The sentences are made from the fields' own texts.
#include <QLocale>

#include "app/KVUGraphiques.h"
#include "sim/UnitState.h"
#include "ui/widgets/Announcer.h"
#include "ui/widgets/Edit.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/SpeedButton.h"

namespace {

QString FieldString(const ui::FieldText& field) {
  const std::string_view text = field.Text();
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).trimmed();
}

// The outcome words the run writes into the altitude field instead of a number.
bool IsOutcome(const QString& altitude) {
  return altitude == QLatin1String("Crashed") || altitude == QLatin1String("Lost") ||
         altitude == QLatin1String("Out of view");
}

}  // namespace

QString TKVFGraphiques::ResultsSentence() const {
  const QString altitude = FieldString(*eAltitudeText);
  const QString maximum = FieldString(*eMaxAltText);
  const QString duration = FieldString(*eDureeText);
  QStringList parts;
  if (!altitude.isEmpty())
    parts << (IsOutcome(altitude) ? altitude : QStringLiteral("Altitude %1 km").arg(altitude));
  if (!maximum.isEmpty()) parts << QStringLiteral("maximum altitude %1 km").arg(maximum);
  if (!duration.isEmpty()) parts << QStringLiteral("flight duration %1").arg(duration);
  if (parts.isEmpty()) return QStringLiteral("No results yet");
  parts.front()[0] = parts.front().at(0).toUpper();
  return parts.join(QStringLiteral(", "));
}

void TKVFGraphiques::SayResults() { Voice->Say(ResultsSentence()); }

void TKVFGraphiques::SayRunEnd() {
  const QString altitude = FieldString(*eAltitudeText);
  const QString maximum = FieldString(*eMaxAltText);
  const QString duration = FieldString(*eDureeText);
  // A run stopped by the user keeps the altitude it reached instead of an outcome word.
  QString sentence = IsOutcome(altitude) ? altitude : QStringLiteral("Stopped");
  if (!duration.isEmpty()) sentence += QStringLiteral(" after %1").arg(duration);
  if (!maximum.isEmpty()) sentence += QStringLiteral(", maximum altitude %1 km").arg(maximum);
  Voice->Say(sentence);
}

void TKVFGraphiques::SayPause() {
  const QString duration = FieldString(*eDureeText);
  Voice->Say(duration.isEmpty() ? QStringLiteral("Paused")
                                : QStringLiteral("Paused at %1").arg(duration));
}

void TKVFGraphiques::SayZoom(double before) {
  if (!sbStart->isEnabled() || KVUGraphiques::Paused) {
    Voice->Say(QStringLiteral("Zoom refused during a run"));
  } else if (KVUGraphiques::ZoomFactor == before) {
    Voice->Say(QStringLiteral("Zoom at its limit"));
  } else {
    // The picture's size against the first one: the zoom factor divides the scale.
    Voice->Say(QStringLiteral("Zoom %1 percent")
                   .arg(QLocale().toString(100.0 / KVUGraphiques::ZoomFactor, 'f', 0)));
  }
}

void TKVFGraphiques::SayPreset() {
  Voice->Say(QStringLiteral("Altitude %1 km, speed %2 km/h").arg(eAlt->text(), eSpeed->text()));
}
