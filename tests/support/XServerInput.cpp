#include "support/XServerInput.h"

#include <memory>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
struct CloseDisplay {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

std::unique_ptr<Display, CloseDisplay>& connection() {
  static std::unique_ptr<Display, CloseDisplay> connection;
  return connection;
}

Display* display() {
  if (!connection()) connection().reset(XOpenDisplay(nullptr));
  return connection().get();
}

void key(KeyCode code, bool down) { XTestFakeKeyEvent(display(), code, down ? 1 : 0, CurrentTime); }
}  // namespace

bool XServerInput::open() {
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  return display() && XTestQueryExtension(display(), &event, &error, &major, &minor);
}

void XServerInput::movePointer(int x, int y) {
  XTestFakeMotionEvent(display(), -1, x, y, CurrentTime);
}

void XServerInput::button(int number, bool down) {
  XTestFakeButtonEvent(display(), static_cast<unsigned>(number), down ? 1 : 0, CurrentTime);
}

bool XServerInput::typeCharacter(char32_t character) {
  // Latin-1 characters are their own key symbols; a line end is the Return key, a tab the Tab
  // key, the escape character the Escape key.
  const KeySym symbol = character == U'\n'     ? XK_Return
                        : character == U'\t'   ? XK_Tab
                        : character == U'\x1b' ? XK_Escape
                                               : KeySym(character);
  const KeyCode code = XKeysymToKeycode(display(), symbol);
  if (code == 0) return false;
  const bool shifted = XkbKeycodeToKeysym(display(), code, 0, 0) != symbol;
  const KeyCode shift = XKeysymToKeycode(display(), XK_Shift_L);
  if (shifted) key(shift, true);
  key(code, true);
  key(code, false);
  if (shifted) key(shift, false);
  return true;
}

void XServerInput::send() { XSync(display(), 0); }

unsigned long XServerInput::focusWindow() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display(), &focus, &revert);
  // PointerRoot (1) hands the keys to whatever lies under the pointer: no window has them.
  return focus == PointerRoot ? 0 : focus;
}

bool XServerInput::toScreen(unsigned long window, int x, int y, int& screenX, int& screenY) {
  // A window gone makes the request fail: the failure is the answer, not an error to report.
  XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  Window child = 0;
  const Bool same = XTranslateCoordinates(display(), window, DefaultRootWindow(display()), x, y,
                                          &screenX, &screenY, &child);
  XSync(display(), 0);
  XSetErrorHandler(previous);
  return same != 0;
}

void XServerInput::close() { connection().reset(); }
