// SPDX-License-Identifier: GPL-3.0-or-later
// The long time format, read once per system locale, and the time of day written with it.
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

QString LongTimeText(int seconds) {
  // The format is read again only when the system locale changes.
  static QLocale locale = QLocale::c();
  static QString format;
  const QLocale system = QLocale::system();
  if (format.isEmpty() || !(system == locale)) {
    locale = system;
    format = WithoutTimeZone(locale.timeFormat(QLocale::LongFormat));
  }
  const int t = SecondsOfDay(seconds);
  return locale.toString(QTime(t / 3600, (t / 60) % 60, t % 60), format);
}

}  // namespace ui
