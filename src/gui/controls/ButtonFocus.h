#pragma once

// Where the keyboard's focus goes when the button that has it is disabled (a button that works
// for a moment, Update! while it saves, or one whose work leaves nothing to do, Set!): not on to
// the next control, which may be one that destroys (Delete ...), where the next Space would
// press it, but to the button's window, where a key presses nothing. Once the button is enabled
// again, while the focus is still there, it comes back to the button.
namespace ButtonFocus {
// Watches every button of the application from now on; once is enough, more does nothing.
void install();
}  // namespace ButtonFocus
