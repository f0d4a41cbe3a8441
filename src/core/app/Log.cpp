#include "core/app/Log.h"

// Debug lines are off by default: a normal start prints nothing.
Q_LOGGING_CATEGORY(lcDb, "narvex.db", QtInfoMsg)
