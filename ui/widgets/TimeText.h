// SPDX-License-Identifier: GPL-3.0-or-later
// The time of day as the user's locale writes it in its long format, without a time zone: the
// flight duration's text.
#pragma once

#include <QString>

namespace ui {

// `format` without the time-zone token 't' and the blanks before it (outside quoted text).
QString WithoutTimeZone(const QString& format);

// The time of day `seconds` after midnight (taken modulo a day) in the system locale's long time
// format, without a time-zone part.
QString LongTimeText(int seconds);

}  // namespace ui
