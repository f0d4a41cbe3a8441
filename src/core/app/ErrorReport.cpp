/*
 * Builds the texts of an error report from the call stack and the support address in the settings.
 */
#include "core/app/ErrorReport.h"

#include "core/app/AppConfig.h"

#include <execinfo.h>

#include <cstdlib>

QString ErrorReport::message(const QStringList& stack) {
  return QStringLiteral("An error occurred. Stack: ") + stack.join(QLatin1Char('\n'));
}

QString ErrorReport::explanation() {
  return QStringLiteral("Please send this report to ") +
         AppConfig::value(AppConfig::Key::SupportAddress) +
         QStringLiteral(" so that we can fix the error.");
}

QStringList ErrorReport::currentStack(int skip) {
  void* frames[64];
  const int count = backtrace(frames, 64);
  char** symbols = backtrace_symbols(frames, count);
  QStringList lines;
  if (!symbols) return lines;
  // Frame 0 is currentStack itself, so skip 0 starts at its caller.
  for (int i = skip + 1; i < count; ++i) lines << QString::fromLocal8Bit(symbols[i]);
  // backtrace_symbols allocates one block: the strings go with the array.
  std::free(symbols);
  return lines;
}
