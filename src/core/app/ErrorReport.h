#pragma once

#include <QStringList>

namespace ErrorReport {
// "An error occurred. Stack: " followed by the stack entries, the first on the
// message's line and each further entry on a line of its own.
QString message(const QStringList& stack);
// The explanation with the support address from the settings.
QString explanation();
// The current call stack as text lines (most recent first).
QStringList currentStack(int skip = 0);
}  // namespace ErrorReport
