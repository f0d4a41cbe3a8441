#include "core/app/Log.h"

Q_LOGGING_CATEGORY(lcDb, "narvex.db")
