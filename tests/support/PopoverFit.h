#pragma once

#include "support/MainWindowTest.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QScreen;
class QWidget;
class wStart;

// What the tests of popovers on screens of many sizes and scales share (each test lists its
// screens in a screens.json beside it, see PopoverScreenTest): the window put on a screen,
// maximised or restored, and an opener pressed at each step of its page's scrolling, where
// what opens must lie on the screen, no smaller than Popover::kLeastShrunkSize, over none of
// what the writer uses meanwhile and never over the tabs of the window's pages.
namespace PopoverFit {
// Before the application is made: the test runs on the screens of the screens.json in the
// folder of the source tree (offscreen platform), or, run with QT_QPA_PLATFORM=xcb, on the X
// display's screen.
void useScreens(const char* folder);
// Whether the test runs on an X display.
bool onX();
// The screen of that name; nullptr when there is none.
QScreen* screenNamed(const QString& name);
// What the writer sees of a widget, in global coordinates; empty when nothing.
QRect seen(const QWidget* w);
// Shows the window restored on the screen, then maximised when asked, and activates it; true
// once the window stands on that screen.
bool putOn(wStart* window, QScreen* on, bool maximised);

// The window that a press opened, once shown; nullptr while none is.
using Shown = std::function<QWidget*()>;
// How the writer presses an opener: by the mouse, or by the mouse and then by the keys (Space
// on the opener that has the focus).
enum class By { Mouse, MouseAndKeys };
// Scrolls the page of the opener (the scroll area around it that scrolls furthest) from top
// to bottom in the steps given; at each step where the opener shows whole, the writer presses
// it (as by says), and what opens must lie in the screen's room, be at least kLeastShrunkSize
// and cover none of clear nor the tabs of the window's pages, nor any of rather where the
// screen has room of kLeastShrunkSize beside all of them, the menu bar and the window's
// commands (Popover::kWindowCommands), before it is closed again. The opener must show whole
// at one step at least. A failure fails the running test with the name, the step and where it
// opened; the caller returns once QTest::currentTestFailed(). With pictures wanted
// (Shots::folder()) and a shot named, the screen at the first press is saved as
// <folder>/<shot>.png.
void checkPresses(QWidget* opener, const QString& name, QScreen* on, const QList<QWidget*>& clear,
                  int steps, const Shown& shown, const QString& shot = {},
                  const QList<QWidget*>& rather = {}, By by = By::Mouse);
}  // namespace PopoverFit

// The base of a test of popovers on screens of many sizes (PopoverFit): the main window over
// a fixture catalogue, one row of a test function for each of the screens, maximised and
// restored, and what shows over the window closed after each test function, no dialog having
// shown meanwhile. A test opens the window in its initTestCase() with openOnScreens().
class PopoverScreenTest : public MainWindowTest {
  Q_OBJECT
protected:
  // The names of the screens of the test's screens.json, in its order.
  explicit PopoverScreenTest(QStringList screens) : m_screens(std::move(screens)) {}

  // Opens the window with its pages built, on the screens named (on X, the display's); false
  // when they are not the platform's screens or the window did not open.
  bool openOnScreens();
  // What shows over the main window: the visible popover, or what else the test counts.
  virtual QWidget* shownOver() const;
  // The rows of a test function: "<screen>, maximised" and "<screen>, restored", with the
  // columns screen (QString) and maximised (bool).
  void addScreenRows() const;
  // Puts the window on the screen of the running row, maximised or restored as it says;
  // the screen, nullptr when the window did not get there.
  QScreen* putOnRowScreen();

protected slots:
  void cleanup();

private:
  QStringList m_screens;
};
