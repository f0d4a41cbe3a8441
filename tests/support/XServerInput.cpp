/*
 * Drives pointer and keyboard through one shared Xlib connection, which display() opens on first
 * use and close() drops. A caller starts with open(), since the other functions pass display() on
 * without checking it for null. Input calls place fake events in Xlib's buffer, and send() then
 * flushes them and waits for the server. The queries make a round trip of their own and answer at
 * once.
 */
#include "support/XServerInput.h"

#include <memory>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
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

// A failed connection leaves the holder empty, so the next call tries again.
Display* display() {
  if (!connection()) connection().reset(XOpenDisplay(nullptr));
  return connection().get();
}

// CurrentTime is 0, which XTest reads here as a delay: the event is due at once.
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
  // Screen -1 means the one the pointer is on.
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
  // Shift is needed when the key's unshifted symbol differs from the wanted one: for 'A' the key
  // gives 'a', so Shift goes down around it; for 'a' they match.
  const bool shifted = XkbKeycodeToKeysym(display(), code, 0, 0) != symbol;
  const KeyCode shift = XKeysymToKeycode(display(), XK_Shift_L);
  if (shifted) key(shift, true);
  key(code, true);
  key(code, false);
  if (shifted) key(shift, false);
  return true;
}

bool XServerInput::pressChord(std::initializer_list<const char*> keys) {
  // All codes are looked up before any key goes down, so an unknown name returns false with
  // nothing queued and no key left held.
  std::vector<KeyCode> codes;
  for (const char* name : keys) {
    const KeySym symbol = XStringToKeysym(name);
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display(), symbol);
    if (code == 0) return false;
    codes.push_back(code);
  }
  for (const KeyCode code : codes) key(code, true);
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) key(*it, false);
  return true;
}

// The caller must pair each press with a release, as nothing here lets the key go.
bool XServerInput::holdKey(const char* name, bool down) {
  const KeySym symbol = XStringToKeysym(name);
  const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display(), symbol);
  if (code == 0) return false;
  key(code, down);
  return true;
}

bool XServerInput::hasWindowManager() {
  // The 1 asks only for an existing atom: 0 means that nothing on this server has named the
  // property yet.
  const Atom check = XInternAtom(display(), "_NET_SUPPORTING_WM_CHECK", 1);
  if (check == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int read = XGetWindowProperty(display(), DefaultRootWindow(display()), check, 0, 1, 0,
                                      XA_WINDOW, &type, &format, &items, &after, &data);
  // Success alone is not enough: a property that is absent also reads as Success, with type 0 and
  // no items.
  const bool found = read == Success && type == XA_WINDOW && items == 1;
  if (data) XFree(data);
  return found;
}

void XServerInput::askToClose(unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display(), "WM_PROTOCOLS", 0);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(display(), "WM_DELETE_WINDOW", 0));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the message to the client that created the
  // window. It stays queued until send() or another round trip.
  XSendEvent(display(), window, 0, NoEventMask, &event);
}

void XServerInput::send() { XSync(display(), 0); }

unsigned long XServerInput::focusWindow() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display(), &focus, &revert);
  // PointerRoot (1) hands the keys to whatever lies under the pointer: no window has them.
  return focus == PointerRoot ? 0 : focus;
}

// The error handler is process-wide, so it is replaced only for this request and then put back. A
// failed request returns 0, hence false.
bool XServerInput::toScreen(unsigned long window, int x, int y, int& screenX, int& screenY) {
  // A window gone makes the request fail: the failure is the answer, not an error to report.
  XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  Window child = 0;
  const Bool same = XTranslateCoordinates(display(), window, DefaultRootWindow(display()), x, y,
                                          &screenX, &screenY, &child);
  // Makes any error arrive while the quiet handler is still in place.
  XSync(display(), 0);
  XSetErrorHandler(previous);
  return same != 0;
}

void XServerInput::close() { connection().reset(); }
