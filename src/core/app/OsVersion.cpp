/*
 * Supplies the system's version text, or a process-wide override while one is set, and bases the
 * modal rule on that same text.
 */
#include "core/app/OsVersion.h"

#include <QSysInfo>

namespace {
QString g_override;
}

QString OsVersion::text() {
  return g_override.isEmpty() ? QSysInfo::prettyProductName() : g_override;
}

void OsVersion::setTextForTesting(const QString& value) { g_override = value; }

QString OsVersion::textForTesting() { return g_override; }

bool OsVersion::showEditorsModally() {
  return !text().contains(QLatin1String("Windows"), Qt::CaseInsensitive);
}
