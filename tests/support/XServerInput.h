#pragma once

#include <initializer_list>

// The X server's own pointer and keyboard, driven through its XTest extension on the display
// that DISPLAY names. The server delivers what they send as it delivers a writer's mouse and
// keys: to the window under the pointer or with the keyboard, with every grab and the window
// manager in between. The X headers stay inside XServerInput.cpp, as their macros (None,
// FocusIn, KeyPress, ...) clash with Qt's names.
namespace XServerInput {
// Connects once; false without a display or without the extension.
bool open();
// Queues a move of the pointer to a point of the screen, in the server's pixels.
void movePointer(int x, int y);
// Queues a press (down) or release of a pointer button (1 the left one).
void button(int number, bool down);
// Queues a press and release of the keys that type the character (with Shift where the key
// needs it; Return for a line end, Tab for a tab, Escape for the escape character); false when
// the keyboard has no key for it.
bool typeCharacter(char32_t character);
// Queues a press of the keys named by their key symbols ("Alt_L", "F4"), one after another,
// then their release in the reverse order; false when the keyboard has no key for one.
bool pressChord(std::initializer_list<const char*> keys);
// Queues a press (down) or release of the key named by its key symbol ("Shift_L"), to hold it
// around what follows; false when the keyboard has no such key.
bool holdKey(const char* name, bool down);
// True when a window manager runs on the display (it names itself on the root window).
bool hasWindowManager();
// Queues the request that a window manager sends to a window when the writer closes it on its
// frame (WM_DELETE_WINDOW), for a display without one.
void askToClose(unsigned long window);
// Sends what was queued: the server has it when this returns.
void send();
// The window that has the display's keyboard (0 for none), as the server has it now.
unsigned long focusWindow();
// The point of the screen, in the server's pixels, where a point of the window lies now;
// false when the window is gone.
bool toScreen(unsigned long window, int x, int y, int& screenX, int& screenY);
// Closes the connection, before the display server ends (a later call opens it again).
void close();
}  // namespace XServerInput
