#include "AppVersion.h"

QString appVersionText() { return QStringLiteral(NARVEX_VERSION_TEXT); }
