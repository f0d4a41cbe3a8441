#pragma once

#include <functional>

class QPlainTextEdit;

// Hands a text area's text to whoever keeps it (the open model) after its changes, without
// copying a long text at every key. A change made while the area has the keyboard focus, as
// the writer's typing is, is handed over once the area loses the focus (the writer moves on,
// the page changes, the window is left) or takeAll() runs; any other change (code setting the
// text: loading a project, clearing it, the large editor) at once.
namespace TypedText {
// take reads the area's text and puts it where it belongs; it runs as above, for as long as
// the area lives.
void follow(QPlainTextEdit* area, std::function<void()> take);
// Hands over every change not yet handed over: before what reads what the areas hand over
// while one of them may still have the focus (a save, the question before an import).
void takeAll();
}  // namespace TypedText
