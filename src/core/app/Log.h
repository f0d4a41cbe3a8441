#pragma once

#include <QLoggingCategory>

// The database opening writes its progress lines here. They are debug lines and off unless
// a logging rule asks for them (QT_LOGGING_RULES="narvex.db.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcDb)
