#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QScreen;
class QWidget;
class wStart;

// What the tests of popovers on screens of many sizes and scales share (each test lists its
// screens in a screens.json beside it): the window put on a screen, maximised or restored,
// and an opener pressed at each step of its page's scrolling, where what opens must lie on
// the screen, no smaller than Popover::kLeastShrunkSize, over none of what the writer uses
// meanwhile.
namespace PopoverFit {
// The screen of that name; nullptr when there is none.
QScreen* screenNamed(const QString& name);
// What the writer sees of a widget, in global coordinates; empty when nothing.
QRect seen(const QWidget* w);
// Shows the window restored on the screen, then maximised when asked, and activates it; true
// once the window stands on that screen.
bool putOn(wStart* window, QScreen* on, bool maximised);

// The window that a press opened, once shown; nullptr while none is.
using Shown = std::function<QWidget*()>;
// Scrolls the page of the opener (the scroll area around it that scrolls furthest) from top
// to bottom in the steps given; at each step where the opener shows whole, the writer presses
// it, and what opens must lie in the screen's room, be at least kLeastShrunkSize and cover
// none of clear, before it is closed again. The opener must show whole at one step at least.
// A failure fails the running test with the name, the step and where it opened; the caller
// returns once QTest::currentTestFailed(). With pictures wanted (Shots::folder()) and a shot
// named, the screen at the first press is saved as <folder>/<shot>.png.
void checkPresses(QWidget* opener, const QString& name, QScreen* on, const QList<QWidget*>& clear,
                  int steps, const Shown& shown, const QString& shot = {});
}  // namespace PopoverFit
