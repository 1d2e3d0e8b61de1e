// SPDX-License-Identifier: GPL-3.0-or-later
// The time of day as the user's locale writes it in its long format, without a time zone: the
// flight duration's text.
#pragma once

#include <QString>

namespace ui {

// `format` without the time-zone token 't' and the blanks before it (outside quoted text).
QString WithoutTimeZone(const QString& format);

// `seconds` taken modulo a day: the time of day that many seconds after midnight, 0 to 86399.
constexpr int SecondsOfDay(int seconds) {
  constexpr int SecondsPerDay = 86400;
  return (seconds % SecondsPerDay + SecondsPerDay) % SecondsPerDay;
}

// The time of day `seconds` after midnight (taken modulo a day) in the system locale's long time
// format, without a time-zone part.
QString LongTimeText(int seconds);

}  // namespace ui
