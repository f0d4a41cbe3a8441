#pragma once

#include <QLoggingCategory>

// The database opening writes its progress lines here.
Q_DECLARE_LOGGING_CATEGORY(lcDb)
