#pragma once

#include <initializer_list>

class QAbstractButton;
class QWidget;

// Where the keyboard's focus goes when the button that has it is disabled (a button that works
// for a moment, Update! while it saves, or one whose work leaves nothing to do, Set!): not on to
// the next control, which may be one that destroys (Delete ...), where the next Space would
// press it, but to the button's window, where a key presses nothing. Once the button is enabled
// again, while the focus is still there, it comes back to the button; Tab meanwhile goes on
// from the button's place. A button that stays disabled once its work is done names where the
// keyboard goes on instead (passOn), so that it never waits on the window unseen.
namespace ButtonFocus {
// Watches every button of the application from now on; once is enough, more does nothing.
void install();
// Gives the focus to the control that Tab (Shift+Tab when not forward) reaches from from's
// place in its window's order, from where the focus is not (a control Tab skips, a button
// that is disabled).
void moveOn(QWidget* from, bool forward);
// The button stays disabled once it has done its work: disabled while it has the keyboard, it
// hands the keyboard to the first of next that can take it then (shown, enabled, in the same
// window), none of which may be a control that destroys. With none that can, the keyboard
// waits on the window as for any other button. Named again, the list replaces the one before.
void passOn(QAbstractButton* button, std::initializer_list<QWidget*> next);
}  // namespace ButtonFocus
