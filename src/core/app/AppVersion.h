#pragma once

#include <QString>

// The application's version text: shown in the version label, stored in the statistics
// row and compared with the published version.
QString appVersionText();
