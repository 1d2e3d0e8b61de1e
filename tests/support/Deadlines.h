// SPDX-License-Identifier: GPL-3.0-or-later
// How long a test waits for a condition before it gives up: the time the condition takes on a
// quiet machine, times the load factor the test runner measured (ORBITSIM_TEST_LOAD_FACTOR, set
// by tests/support/contained.sh; 1 where it is not set). A loaded machine makes a test slower,
// never wrong.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include <cstdlib>
#include <functional>

namespace support {

inline double LoadFactor() {
  static const double factor = [] {
    const char* text = std::getenv("ORBITSIM_TEST_LOAD_FACTOR");
    const double value = text ? std::strtod(text, nullptr) : 1.0;
    return value > 1.0 ? value : 1.0;  // also when it does not read as a number
  }();
  return factor;
}

// `ms`, the wait on a quiet machine, in milliseconds for this machine.
inline int Scaled(int ms) { return static_cast<int>(ms * LoadFactor()); }

// Lets the event loop run until `condition` holds, for `timeoutMs` at the most (already
// scaled); whether it holds in the end.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return condition();
    QTest::qWait(20);
  }
  return true;
}

}  // namespace support
