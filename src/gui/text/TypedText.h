#pragma once

#include <functional>

class QPlainTextEdit;
class QWidget;

// Hands a text area's text to whoever keeps it (the open model, the open project's document)
// after its changes, without copying a long text at every key. A change made while the area
// (a QPlainTextEdit or a QTextEdit) has the keyboard focus, as the writer's typing is, waits:
// it is handed over once the area loses the focus (the writer moves on, the page changes, the
// window is left) or takeAll() runs. Any other change (code setting the text: loading a
// project, clearing it, the large editor), and any change of another control (a one-line
// field), is handed over at once.
namespace TypedText {
// The area's text changed: put reads it and puts it where it belongs, now or, for typing, once
// the change is handed over as above (a later change's put replaces one that waits, as it
// reads the same text). True when the change waits.
bool changed(QWidget* area, std::function<void()> put);
// The same for every change of the area's text, with the one take, for as long as the area
// lives.
void follow(QPlainTextEdit* area, std::function<void()> take);
// Hands over every change that waits, in the order the areas were typed in: before what reads
// what the areas hand over while one of them may still have the focus (a save, a write of the
// document, the question before an import).
void takeAll();
}  // namespace TypedText
