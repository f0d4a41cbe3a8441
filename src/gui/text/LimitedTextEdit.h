#pragma once

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <optional>

// What keeps the paragraphs of a text area within Paragraphs::kMax characters: typing,
// pasting and dropping that would make a longer paragraph are refused and the writer is
// told why (a paste may go in with line breaks added, when the writer says so). In an area
// that holds a longer stored text (TextAreas::setPlainText), an attempt to change it asks
// whether the text may take the line breaks it is shown with.
namespace TextLimit {
// True when the key would change the text of a text area, whatever the area's state.
bool changesText(const QKeyEvent* event);
// False when the key must not reach the area (the writer has been told).
bool allowKey(QPlainTextEdit* area, const QKeyEvent* event);
bool allowKey(QTextEdit* area, const QKeyEvent* event);
// False when the input method's text must not reach the area.
bool allowInput(QPlainTextEdit* area, const QString& text);
bool allowInput(QTextEdit* area, const QString& text);
// The text to insert for a paste or a drop (source's text, or with line breaks added);
// nothing when it must not be inserted.
std::optional<QString> textToInsert(QPlainTextEdit* area, const QMimeData* source);
std::optional<QString> textToInsert(QTextEdit* area, const QMimeData* source);
}  // namespace TextLimit

// A text area (QPlainTextEdit or QTextEdit) kept within the limit.
template <class Edit>
class LimitedText : public Edit {
public:
  using Edit::Edit;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (TextLimit::allowKey(this, event))
      Edit::keyPressEvent(event);
    else
      event->accept();
  }
  void inputMethodEvent(QInputMethodEvent* event) override {
    if (TextLimit::allowInput(this, event->commitString()))
      Edit::inputMethodEvent(event);
    else
      event->accept();
  }
  void insertFromMimeData(const QMimeData* source) override {
    if (!source || !source->hasText()) {
      Edit::insertFromMimeData(source);
      return;
    }
    const std::optional<QString> text = TextLimit::textToInsert(this, source);
    if (!text) return;
    if (*text == source->text()) {
      Edit::insertFromMimeData(source);
      return;
    }
    QMimeData plain;
    plain.setText(*text);
    Edit::insertFromMimeData(&plain);
  }
};

using LimitedPlainTextEdit = LimitedText<QPlainTextEdit>;
using LimitedTextEdit = LimitedText<QTextEdit>;
