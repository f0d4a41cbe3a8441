#pragma once

#include <QDateTime>

// The program's clock. Tests set a fixed time; everything that stamps or measures
// time reads it from here.
namespace Clock {
QDateTime now();
void setNow(const QDateTime& fixed);  // an invalid time returns to the system clock
void advance(qint64 seconds);         // moves a fixed clock forward
QDateTime fixedNow();                 // the fixed time; invalid while the system clock runs
}  // namespace Clock
