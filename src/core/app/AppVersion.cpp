/*
 * Makes the version text from NARVEX_VERSION_TEXT, which must be a string literal.
 */
#include "core/app/AppVersion.h"

QString appVersionText() { return QStringLiteral(NARVEX_VERSION_TEXT); }
