#pragma once

class QWidget;

// Where the keyboard's focus goes when the button that has it is disabled (a button that works
// for a moment, Update! while it saves, or one whose work leaves nothing to do, Set!): not on to
// the next control, which may be one that destroys (Delete ...), where the next Space would
// press it, but to the button's window, where a key presses nothing. Once the button is enabled
// again, while the focus is still there, it comes back to the button; Tab meanwhile goes on
// from the button's place.
namespace ButtonFocus {
// Watches every button of the application from now on; once is enough, more does nothing.
void install();
// Gives the focus to the control that Tab (Shift+Tab when not forward) reaches from from's
// place in its window's order, from where the focus is not (a control Tab skips, a button
// that is disabled).
void moveOn(QWidget* from, bool forward);
}  // namespace ButtonFocus
