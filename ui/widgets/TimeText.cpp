// SPDX-License-Identifier: GPL-3.0-or-later
// The long time format, read once per system locale, and the time of day and the duration
// written with it.
#include "ui/widgets/TimeText.h"

#include <QLocale>
#include <QTime>

namespace ui {

QString WithoutTimeZone(const QString& format) {
  QString out;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format.at(i);
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (!quoted && c == QLatin1Char('t')) {
      while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
      continue;
    }
    out.append(c);
  }
  return out.trimmed();
}

namespace {

// The system locale and its long time format, read again only when the system locale changes.
struct TimeFormat {
  QLocale locale = QLocale::c();
  QString format;
};

const TimeFormat& SystemTimeFormat() {
  static TimeFormat current;
  const QLocale system = QLocale::system();
  if (current.format.isEmpty() || !(system == current.locale)) {
    current.locale = system;
    current.format = WithoutTimeZone(system.timeFormat(QLocale::LongFormat));
  }
  return current;
}

constexpr int SecondsPerDay = 86400;

// The time of day `seconds` after midnight, taken modulo a day.
QTime TimeOfDay(int seconds) {
  const int t = (seconds % SecondsPerDay + SecondsPerDay) % SecondsPerDay;
  return QTime(t / 3600, (t / 60) % 60, t % 60);
}

}  // namespace

QString LongTimeText(int seconds) {
  const TimeFormat& time = SystemTimeFormat();
  return time.locale.toString(TimeOfDay(seconds), time.format);
}

QChar TimeSeparator(const QString& format) {
  bool quoted = false;
  bool afterHours = false;
  for (const QChar c : format) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (quoted) continue;
    if (c == QLatin1Char('h') || c == QLatin1Char('H')) {
      afterHours = true;
    } else if (afterHours && !c.isLetter() && !c.isSpace() && c != QLatin1Char('\'')) {
      return c;
    } else if (afterHours) {
      break;
    }
  }
  return QLatin1Char(':');
}

QString DurationText(int seconds) {
  if (seconds < SecondsPerDay) return LongTimeText(seconds);
  // The separator is never a letter or a quote, so it stands in the format as itself.
  const QString separator(TimeSeparator(SystemTimeFormat().format));
  return QStringLiteral("%1 d ").arg(seconds / SecondsPerDay) +
         TimeOfDay(seconds).toString(QStringLiteral("HH%1mm%1ss").arg(separator));
}

}  // namespace ui
