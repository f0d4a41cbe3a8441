/*
 * Wraps a name in double quotes, so a"b becomes "a""b".
 */
#include "core/app/SqlIdentifier.h"

QString quoteIdentifier(const QString& name) {
  return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
         QLatin1Char('"');
}
