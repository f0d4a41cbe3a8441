#pragma once

#include <QString>

class QWidget;

// A control whose value could not be read yet (another program's lock stopped the read). Its
// value is unknown, not empty: the control says so in words where the value would stand and
// takes no change until its owner has read the value and shown it.
//
// set() marks a control: a text field or area is emptied, shows the words as its placeholder
// (a one-line field as much of their start as it has room for) and is read-only; a combo box
// shows nothing chosen with the start of the words and is disabled; any
// other control (a radio group, a list, a button) is disabled. Each takes the words as its
// tool tip. What the mark changes (read-only or enabled, placeholder, tool tip) is remembered
// and clear() puts it back; the owner then shows the value read. Emptying a text or a combo
// box raises their change signals: mark under the owner's guard that keeps code's changes
// from being written.
namespace UnreadMark {
// Where the value would stand, while it is not read.
QString words();
// The short form, for a control too narrow for the words (a combo box).
QString shortWords();
void set(QWidget* control);
void clear(QWidget* control);
bool isSet(const QWidget* control);
}  // namespace UnreadMark
