/*
 * Answers from one shared fixed time while that is valid, otherwise from the system clock.
 */
#include "core/app/Clock.h"

namespace {
QDateTime g_fixed;
}

QDateTime Clock::now() { return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime(); }

void Clock::setNow(const QDateTime& fixed) { g_fixed = fixed; }

void Clock::advance(qint64 seconds) {
  // Does nothing while the system clock runs.
  if (g_fixed.isValid()) g_fixed = g_fixed.addSecs(seconds);
}

QDateTime Clock::fixedNow() { return g_fixed; }
