// SPDX-License-Identifier: GPL-3.0-or-later
// The time of day as the user's locale writes it in its long format, without a time zone, and the
// flight duration's text made of it.
#pragma once

#include <QString>

namespace ui {

// `format` without the time-zone token 't' and the blanks before it (outside quoted text).
QString WithoutTimeZone(const QString& format);

// The time of day `seconds` after midnight (taken modulo a day) in the system locale's long time
// format, without a time-zone part.
QString LongTimeText(int seconds);

// A flight duration of `seconds`: below a day the time of day in the long time format; from a
// day on the whole days before the rest on a 24-hour clock with two-digit hours, "88 d 00:02:42"
// (with the locale's time separator), since a time of day would hide the days.
QString DurationText(int seconds);

// The separator between hours and minutes in `format`, a colon where it has none.
QChar TimeSeparator(const QString& format);

}  // namespace ui
