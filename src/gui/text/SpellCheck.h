#pragma once

#include <QPoint>

class QMenu;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

// Spell checking for the text areas whose design asks for it, over the shared checker
// (SpellChecker::shared()): misspelt words are underlined while typing and in loaded text,
// and the context menu offers corrections, "Add to Dictionary" and "Ignore" above the
// usual edit entries. Only an editable area is checked: a read-only one (the program's
// own hints and generated texts) has no marks until it becomes editable. Without a
// dictionary the areas behave as if nothing were attached.
namespace SpellCheck {
// What an area holds: text, or the source of an HTML text whose markup (tags, comments
// with their include keys, character references) is no word to judge.
enum class Content { Text, Markup };
void attach(QPlainTextEdit* area);
void attach(QTextEdit* area, Content content = Content::Text);
// The context menu that area shows for a click at pos (viewport coordinates): for a
// misspelt word there its corrections (choosing one replaces the word as one undo step),
// "Add to Dictionary" and "Ignore", then the area's standard entries. The caller owns it.
QMenu* contextMenu(QWidget* area, QPoint pos);
}  // namespace SpellCheck
