#pragma once

#include <QString>

class wStart;

namespace MainWindowFixture {
// Opens the main window, shown and exposed, over a new fixture catalogue at dbPath with an
// empty model and the helper operations (Globals::mf) made. Returns nullptr when the
// database or the window could not be made.
wStart* open(const QString& dbPath);
}  // namespace MainWindowFixture
