#pragma once

#include <QString>

class QWidget;

// Pictures for a look by eye. They are taken only when NARVEX_SHOTS names a folder; a
// normal run writes no picture anywhere. NARVEX_SHOTS is read here only. The offscreen
// screen is small; for pictures of the main window at its full size give it the screen of
// tests/e2e/shots-screen.json: QT_QPA_PLATFORM=offscreen:configfile=tests/e2e/shots-screen.json.
namespace Shots {
// The folder that NARVEX_SHOTS names; empty when no pictures are wanted.
QString folder();
// Saves a picture of the widget as <folder>/<name>.png when pictures are wanted. True when
// none is wanted or the picture was saved.
bool take(QWidget* widget, const QString& name);
}  // namespace Shots
