/*
 * Decides whether a key, an input method's text or a paste may change a text area, so that no
 * paragraph outgrows what Paragraphs::fits accepts. Each check first turns to a held text, for
 * which it offers the line breaks and drops the input. Otherwise it takes what stands around the
 * selection, puts the new text between, and tests the result before the area changes. Typing that
 * does not fit is refused with a message, while a paste may go in broken up if the writer agrees.
 */
#include "gui/text/LimitedTextEdit.h"

#include "gui/text/TextAreas.h"

#include "core/app/Dialogs.h"
#include "core/text/Paragraphs.h"

#include <QTextBlock>
#include <QTextCursor>

namespace {
void tellParagraphTooLong() {
  MessageDialog dialog;
  dialog.icon = MessageDialog::Icon::Caution;
  dialog.Message = QStringLiteral("A paragraph of a text area takes at most %1 characters.")
                       .arg(Paragraphs::maxText());
  dialog.Explanation =
      QStringLiteral("Nothing was changed. Start a new paragraph with the Return key to write on.");
  dialog.ShowModal();
}

// True when the writer lets the pasted text go in with line breaks added.
bool askPasteWithLineBreaks() {
  MessageDialog dialog;
  dialog.icon = MessageDialog::Icon::Caution;
  dialog.Message = QStringLiteral("The text to paste has a paragraph of more than %1 characters.")
                       .arg(Paragraphs::maxText());
  dialog.Explanation =
      QStringLiteral(
          "A paragraph of a text area takes at most %1 characters. Narvex can paste the text with "
          "line breaks added where a paragraph is longer.")
          .arg(Paragraphs::maxText());
  dialog.ActionButton.Caption = QStringLiteral("Paste with Line Breaks");
  dialog.CancelButton.Visible = true;
  // Closing the dialog in another way counts as a refusal, and the paste is then dropped whole.
  return dialog.ShowModal() == &dialog.ActionButton;
}

}  // namespace

bool TextLimit::changesText(const QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
      event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
      event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteStartOfWord) ||
      event->matches(QKeySequence::DeleteEndOfWord) ||
      event->matches(QKeySequence::DeleteEndOfLine) ||
      event->matches(QKeySequence::DeleteCompleteLine))
    return true;
  // Tested by key whatever modifiers are held, so Shift+Return counts as a change too.
  switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return true;
    default:
      break;
  }
  // Keys such as Escape may carry a control character as text, which is not printable and so
  // changes nothing here.
  const QString text = event->text();
  return !text.isEmpty() && text.at(0).isPrint() &&
         !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

namespace {

// The part of the cursor's first paragraph before the selection and the part of its last
// paragraph after it.
struct Around {
  QString before;
  QString after;
};

// The selection itself is left out, since whatever goes in replaces it. With a paragraph starting
// at position 10 and a selection from 14 to 17 in it, before is its first 4 characters and after
// starts at its index 7. Without a selection the two parts make up the whole paragraph.
Around around(const QTextCursor& cursor) {
  const QTextDocument* document = cursor.document();
  const QTextBlock first = document->findBlock(cursor.selectionStart());
  const QTextBlock last = document->findBlock(cursor.selectionEnd());
  return {first.text().left(cursor.selectionStart() - first.position()),
          last.text().mid(cursor.selectionEnd() - last.position())};
}

bool fitsAt(const QTextCursor& cursor, const QString& inserted) {
  const Around a = around(cursor);
  return Paragraphs::fits(a.before, inserted, a.after);
}

template <class Area>
bool allowKeyIn(Area* area, const QKeyEvent* event) {
  if (!TextLimit::changesText(event)) return true;
  // This must come before the read-only test, which lets the key through: a held area that is
  // read-only would otherwise never make the offer. The key is dropped whatever the writer
  // answers.
  if (TextAreas::isHeld(area)) {
    TextAreas::offerLineBreaks(area);
    return false;
  }
  if (area->isReadOnly()) return true;
  QTextCursor cursor = area->textCursor();
  QString inserted;
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || event->matches(QKeySequence::Paste) ||
      event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
    // A line break only shortens paragraphs; a paste is checked when it inserts.
    return true;
  }
  if (event->matches(QKeySequence::Cut)) {
    // Cutting a selection across a line break joins what stands around it.
    if (!cursor.hasSelection()) return true;
  } else if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
    // Only a deletion across a line break joins paragraphs.
    if (!cursor.hasSelection()) {
      const bool back = key == Qt::Key_Backspace;
      if (back ? !cursor.atBlockStart() : !cursor.atBlockEnd()) return true;
      // The cursor is a copy, so the area's own stays put. Selecting the line break makes around()
      // return the two paragraphs to be joined: Backspace before "de" with "abc" above tests "abc"
      // and "de" as one paragraph of 5.
      cursor.movePosition(back ? QTextCursor::PreviousCharacter : QTextCursor::NextCharacter,
                          QTextCursor::KeepAnchor);
    }
  } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
    inserted = event->text();
  } else {
    return true;
  }
  if (fitsAt(cursor, inserted)) return true;
  tellParagraphTooLong();
  return false;
}

template <class Area>
bool allowInputIn(Area* area, const QString& text) {
  // An input method still composing commits nothing yet, so its events pass even in a held area.
  if (text.isEmpty()) return true;
  if (TextAreas::isHeld(area)) {
    TextAreas::offerLineBreaks(area);
    return false;
  }
  if (area->isReadOnly() || fitsAt(area->textCursor(), text)) return true;
  tellParagraphTooLong();
  return false;
}

// Text that fits is returned unchanged, by which LimitedText::insertFromMimeData knows to hand on
// the original data, formats included.
template <class Area>
std::optional<QString> textToInsertIn(Area* area, const QMimeData* source) {
  if (TextAreas::isHeld(area)) {
    TextAreas::offerLineBreaks(area);
    return std::nullopt;
  }
  const QString text = source->text();
  const Around a = around(area->textCursor());
  if (Paragraphs::fits(a.before, text, a.after)) return text;
  if (!askPasteWithLineBreaks()) return std::nullopt;
  // Long paragraphs are broken; where the first or the last would grow too long with what
  // stands around the place, it starts or ends a paragraph of its own.
  QString broken = Paragraphs::broken(text);
  // Were the limit 10, 4 characters before the place and a first paragraph of 8 would make 12, so
  // a line break goes in front.
  if (!Paragraphs::fits(a.before, broken, {})) broken.prepend(QLatin1Char('\n'));
  if (!Paragraphs::fits({}, broken, a.after)) broken.append(QLatin1Char('\n'));
  return broken;
}
}  // namespace

// The overloads keep the templates' bodies out of the header; LimitedText passes itself, and its
// base class picks the overload.
bool TextLimit::allowKey(QPlainTextEdit* area, const QKeyEvent* event) {
  return allowKeyIn(area, event);
}

bool TextLimit::allowKey(QTextEdit* area, const QKeyEvent* event) {
  return allowKeyIn(area, event);
}

bool TextLimit::allowInput(QPlainTextEdit* area, const QString& text) {
  return allowInputIn(area, text);
}

bool TextLimit::allowInput(QTextEdit* area, const QString& text) {
  return allowInputIn(area, text);
}

std::optional<QString> TextLimit::textToInsert(QPlainTextEdit* area, const QMimeData* source) {
  return textToInsertIn(area, source);
}

std::optional<QString> TextLimit::textToInsert(QTextEdit* area, const QMimeData* source) {
  return textToInsertIn(area, source);
}
