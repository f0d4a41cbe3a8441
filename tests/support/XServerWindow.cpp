#include "support/XServerWindow.h"

#include <memory>

#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {
struct CloseDisplay {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

Display* display() {
  static const std::unique_ptr<Display, CloseDisplay> connection{XOpenDisplay(nullptr)};
  return connection.get();
}

Window root() { return DefaultRootWindow(display()); }

Atom atom(const char* name) { return XInternAtom(display(), name, 0); }

// The window of another program that showOther shows.
Window other = 0;

// The child of the root that holds the window: the window manager's frame around it, or the
// window itself.
Window outermost(Window window) {
  for (;;) {
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display(), window, &rootReturn, &parent, &children, &count)) return window;
    if (children) XFree(children);
    if (parent == rootReturn || parent == 0) return window;
    window = parent;
  }
}

// Sends the window manager a message about the window, as a pager or the writer's tool
// does (source 2).
void tellManager(Window window, const char* what, long first, long second = 0, long third = 0) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = atom(what);
  event.xclient.format = 32;
  event.xclient.data.l[0] = first;
  event.xclient.data.l[1] = second;
  event.xclient.data.l[2] = third;
  event.xclient.data.l[3] = 2;
  XSendEvent(display(), root(), 0, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display(), 0);
}

// Waits (5 s at most) for an event of the type on the window of the test's connection.
bool waitFor(Window window, int type) {
  XEvent event{};
  for (int turn = 0; turn < 500; ++turn) {
    if (XCheckTypedWindowEvent(display(), window, type, &event)) return true;
    pollfd connection{ConnectionNumber(display()), POLLIN, 0};
    poll(&connection, 1, 10);
  }
  return false;
}
}  // namespace

bool XServerWindow::managed() {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display(), root(), atom("_NET_SUPPORTING_WM_CHECK"), 0, 1,
                                        0, XA_WINDOW, &type, &format, &count, &after, &data);
  if (data) XFree(data);
  return status == Success && count == 1;
}

namespace {
// A drag with the left button from the point by the offset, in steps past the manager's
// threshold, let go once the manager has changed the frame (it may take the first motions
// for the start of the drag): the pointer stirs at the end until then, 5 s at most.
void drag(Window frame, int x, int y, int dx, int dy) {
  XWindowAttributes at{};
  XGetWindowAttributes(display(), frame, &at);
  XTestFakeMotionEvent(display(), -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display(), 1, 1, CurrentTime);
  XSync(display(), 0);
  const int steps = 10;
  for (int step = 1; step <= steps; ++step) {
    XTestFakeMotionEvent(display(), -1, x + dx * step / steps, y + dy * step / steps, CurrentTime);
    XSync(display(), 0);
  }
  XWindowAttributes now = at;
  for (int turn = 0; turn < 500 && now.x == at.x && now.y == at.y && now.width == at.width &&
                     now.height == at.height;
       ++turn) {
    XTestFakeMotionEvent(display(), -1, x + dx + turn % 2, y + dy, CurrentTime);
    XSync(display(), 0);
    pollfd connection{ConnectionNumber(display()), POLLIN, 0};
    poll(&connection, 1, 10);
    XGetWindowAttributes(display(), frame, &now);
  }
  XTestFakeMotionEvent(display(), -1, x + dx, y + dy, CurrentTime);
  XTestFakeButtonEvent(display(), 1, 0, CurrentTime);
  XSync(display(), 0);
}
}  // namespace

namespace {
// A window of the test and what holds it on the screen: the window manager's frame, or the
// window itself.
struct Framed {
  Window client = 0;
  Window frame = 0;
  XWindowAttributes at{};
  explicit Framed(quintptr window)
      : client(static_cast<Window>(window)), frame(outermost(client)) {}
  bool read() { return XGetWindowAttributes(display(), frame, &at) != 0; }
};
}  // namespace

bool XServerWindow::moveBy(quintptr window, int dx, int dy) {
  Framed w(window);
  if (!w.read()) return false;
  const auto& [client, frame, at] = w;
  if (!managed()) {
    XMoveWindow(display(), client, at.x + dx, at.y + dy);
    XSync(display(), 0);
    return true;
  }
  int clientX = 0;
  int clientY = 0;
  Window child = 0;
  XTranslateCoordinates(display(), client, root(), 0, 0, &clientX, &clientY, &child);
  if (frame == client || clientY - at.y < 6) return false;
  // A drag on the middle of the title bar.
  drag(frame, at.x + at.width / 2, at.y + (clientY - at.y) / 2, dx, dy);
  return true;
}

bool XServerWindow::resizeBy(quintptr window, int dw, int dh) {
  Framed w(window);
  if (!w.read()) return false;
  const auto& [client, frame, at] = w;
  if (!managed()) {
    XWindowAttributes own{};
    XGetWindowAttributes(display(), client, &own);
    XResizeWindow(display(), client, static_cast<unsigned>(own.width + dw),
                  static_cast<unsigned>(own.height + dh));
    XSync(display(), 0);
    return true;
  }
  if (frame == client) return false;
  // A drag on the frame's bottom right corner, just inside it.
  drag(frame, at.x + at.width - 2, at.y + at.height - 2, dw, dh);
  return true;
}

void XServerWindow::toggleMaximized(quintptr window) {
  tellManager(static_cast<Window>(window), "_NET_WM_STATE", 2,
              static_cast<long>(atom("_NET_WM_STATE_MAXIMIZED_VERT")),
              static_cast<long>(atom("_NET_WM_STATE_MAXIMIZED_HORZ")));
}

void XServerWindow::minimize(quintptr window) {
  XIconifyWindow(display(), static_cast<Window>(window), DefaultScreen(display()));
  XSync(display(), 0);
}

void XServerWindow::restore(quintptr window) {
  tellManager(static_cast<Window>(window), "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

quint32 XServerWindow::mark(quintptr window) {
  static long count = 0;
  ++count;
  const Atom property = atom("NARVEX_TEST_MARK");
  XChangeProperty(display(), static_cast<Window>(window), property, XA_INTEGER, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&count), 1);
  XSync(display(), 0);
  return static_cast<quint32>(property);
}

bool XServerWindow::showOther() {
  closeOther();
  other = XCreateSimpleWindow(display(), root(), 0, 0, 240, 120, 0, 0, 0xFFFFFF);
  XSelectInput(display(), other, StructureNotifyMask | FocusChangeMask);
  XMapRaised(display(), other);
  XSync(display(), 0);
  if (!waitFor(other, MapNotify)) return false;
  XSetInputFocus(display(), other, RevertToPointerRoot, CurrentTime);
  XSync(display(), 0);
  return waitFor(other, FocusIn);
}

void XServerWindow::closeOther() {
  if (!other) return;
  XDestroyWindow(display(), other);
  XSync(display(), 0);
  other = 0;
}
