#pragma once

#include <QtGlobal>

// What the window manager and other programs do to a window on the X display that DISPLAY
// names, done from a connection of the test's own: the program learns of it only as the X
// server tells it, as it learns of a writer's drag on the window's frame. Windows are given
// by their X ids (QWidget::winId). The X headers stay inside XServerWindow.cpp.
namespace XServerWindow {
// Whether a window manager runs on the display.
bool managed();
// Moves the window by the offset as the writer does: under a window manager by a drag on
// its title bar (the X server's pointer, through its XTest extension), without one as
// another program moves it; false where the window has no title bar to drag.
bool moveBy(quintptr window, int dx, int dy);
// Resizes the window by the offset as the writer does: under a window manager by a drag on
// the bottom right corner of its frame, without one as another program resizes it; false
// where the window has no frame to drag.
bool resizeBy(quintptr window, int dw, int dh);
// Asks the window manager to maximise the window or to restore it from maximised, as its
// frame's button does.
void toggleMaximized(quintptr window);
// Asks the window manager to minimise the window, and to bring it back.
void minimize(quintptr window);
void restore(quintptr window);
// Changes a property of the window (a counter the tests keep) and answers the property's
// atom: the program is told of the change after all the server sent it before, the input
// that XServerInput sent among it.
quint32 mark(quintptr window);
// Shows a window of another program that takes the keyboard; it closes with closeOther.
// False when it did not get the keyboard.
bool showOther();
void closeOther();
}  // namespace XServerWindow
