#pragma once

#include <QString>

class QWidget;

// Pictures for a look by eye. They are taken only when NARVEX_SHOTS names a folder; a
// normal run writes no picture anywhere. NARVEX_SHOTS is read here only. Under CTest the
// tests run on an offscreen screen of 1920x1200 (tests/support/screen.json); the README's
// pictures are taken on the 1280x1024 screen of tests/e2e/shots-screen.json.
namespace Shots {
// The folder that NARVEX_SHOTS names; empty when no pictures are wanted.
QString folder();
// Saves a picture of the widget as <folder>/<name>.png when pictures are wanted. True when
// none is wanted or the picture was saved.
bool take(QWidget* widget, const QString& name);
}  // namespace Shots
