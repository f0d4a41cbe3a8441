#pragma once

// Alt with a letter is a key of a menu (Alt+F opens File) or of a label that gives the keyboard
// to its control (the answers' letters): one that nothing answers types nothing into a text
// field, a text area, a spin box or a pop-up menu of the program, where its letter would
// otherwise go in and be stored. AltGr types as ever, and so does Ctrl+Alt, which stands for
// AltGr on some keyboards.
namespace AltKeys {
// Watches every widget of the application from now on; once is enough, more does nothing.
void install();
}  // namespace AltKeys
