#include "gui/text/TextAreas.h"

#include "gui/text/LimitedTextEdit.h"
#include "gui/text/TextAreaState.h"

#include "core/text/OneLine.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVariant>

#include <algorithm>

// The one-line fields' edits: Copy, Cut, Paste, Delete, Undo and Redo of a value, held or not,
// from their keys, their own menu and the Edit menu.
namespace TextAreaFields {
using namespace TextAreaState;

// Where a place in the start a held field shows lies in the value it keeps: the "…" that
// ends the start stands for the rest of the value.
qsizetype keptPlace(const QLineEdit* field, const QString& kept, qsizetype place) {
  const QString shown = field->text();
  const bool cut = shown.size() < kept.size() && shown.endsWith(OneLine::kEllipsis);
  return cut && place >= shown.size() ? kept.size() : std::min(place, kept.size());
}

// The part of the value a field holds that its selection stands for, from and to.
struct Selected {
  qsizetype from = 0;
  qsizetype to = 0;
};
Selected selectedOf(const QLineEdit* field, const QString& value) {
  const qsizetype start = field->selectionStart();
  if (start < 0) return {};
  return {keptPlace(field, value, start),
          keptPlace(field, value, start + field->selectedText().size())};
}

// Whether the field takes changes: one that holds a value when its field does of its own.
bool takesChange(const QLineEdit* field) {
  return TextAreas::isHeld(field) ? !field->property(kOwnReadOnly).toBool() : !field->isReadOnly();
}

// Sets or drops one of the lists of values taken back.
void keepValues(QLineEdit* field, const char* name, const QStringList& values) {
  field->setProperty(name, values.isEmpty() ? QVariant() : QVariant(values));
}

// Gives a field the value as a change to the whole of it (Cut, Paste, Delete of a held value,
// a paste longer than the field takes): an ordinary change, which the field's owner saves.
// Undo takes it back, as the field's own undo does with its typing; also where the field holds
// no value since, so that a value cut whole comes back whole.
void changeWhole(QLineEdit* field, const QString& value) {
  QStringList undone = field->property(kUndone).toStringList();
  undone << TextAreas::plainText(field);
  changeTo(field, value);
  keepValues(field, kUndone, undone);
}

// Undo (from kUndone) or Redo (from kRedone) of the changes to the whole of a value.
bool takesBack(const QLineEdit* field, const char* from) {
  return takesChange(field) && !field->property(from).toStringList().isEmpty();
}
void takeBack(QLineEdit* field, const char* from) {
  if (!takesBack(field, from)) return;
  QStringList values = field->property(from).toStringList();
  const QString value = values.takeLast();
  // What Undo takes back, Redo does again, and the other way round.
  QStringList undone = from == kUndone ? values : field->property(kUndone).toStringList();
  QStringList redone = from == kRedone ? values : field->property(kRedone).toStringList();
  (from == kUndone ? redone : undone) << TextAreas::plainText(field);
  changeTo(field, value);
  keepValues(field, kUndone, undone);
  keepValues(field, kRedone, redone);
}

// Undo and Redo of a field: the field's own, of its typing, while it has such to take back or
// do again; then those of the changes to the whole of a value.
bool ownUndo(const QLineEdit* field, const char* from) {
  return !TextAreas::isHeld(field) && !field->isReadOnly() &&
         (from == kUndone ? field->isUndoAvailable() : field->isRedoAvailable());
}
bool takesUndo(const QLineEdit* field, const char* from) {
  return ownUndo(field, from) || takesBack(field, from);
}
void undo(QLineEdit* field, const char* from) {
  if (!ownUndo(field, from)) {
    takeBack(field, from);
    return;
  }
  from == kUndone ? field->undo() : field->redo();
}

// The whole value with the part the selection stands for replaced (Paste, Delete); with no
// selection, the text goes in where the cursor stands for.
void replaceSelected(QLineEdit* field, const QString& text) {
  QString kept = TextAreas::plainText(field);
  Selected part = selectedOf(field, kept);
  if (!field->hasSelectedText()) {
    const qsizetype at = keptPlace(field, kept, field->cursorPosition());
    part = {at, at};
  }
  kept.replace(part.from, part.to - part.from, text);
  changeWhole(field, kept);
}

QString clipboardText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->text() : QString();
}

// Whether a text put in for the selection, or where the cursor stands, goes in as a change
// to the whole of the value (replaceSelected): in a held value, and where the field's own
// insert would make the value longer than it takes, which it would cut.
bool insertsWhole(const QLineEdit* field, const QString& text) {
  return TextAreas::isHeld(field) ||
         field->text().size() - field->selectedText().size() + text.size() > fieldMax(field);
}

// A field's menu of its own (right button, the menu key), with the toolkit's items: of a
// field that takes changes Undo, Redo, Cut, Copy, Paste, Delete and Select All, of a read-only
// one Copy and Select All. Each works as its key does (TextAreas::copy and the rest): of a
// held value on the whole of it, the selection standing for all that the "…" ending the start
// shown stands for; Undo and Redo also on the changes made to the whole of a value.
void showMenu(QLineEdit* field, const QContextMenuEvent* event) {
  QMenu menu;
  const auto item = [&menu, field](const char* name, const QString& text,
                                   QKeySequence::StandardKey key, bool enabled,
                                   void (*run)(QLineEdit*)) {
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    QAction* action =
        menu.addAction(shortcut.isEmpty() ? text : text + QLatin1Char('\t') + shortcut);
    action->setObjectName(QLatin1String(name));
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, field, [field, run] { run(field); });
  };
  const bool changes = takesChange(field);
  const bool selected = field->hasSelectedText();
  if (changes) {
    item("edit-undo", QStringLiteral("&Undo"), QKeySequence::Undo, takesUndo(field, kUndone),
         [](QLineEdit* f) { undo(f, kUndone); });
    item("edit-redo", QStringLiteral("&Redo"), QKeySequence::Redo, takesUndo(field, kRedone),
         [](QLineEdit* f) { undo(f, kRedone); });
    menu.addSeparator();
    item("edit-cut", QStringLiteral("Cu&t"), QKeySequence::Cut, TextAreas::takesCut(field),
         &TextAreas::cut);
  }
  item("edit-copy", QStringLiteral("&Copy"), QKeySequence::Copy,
       selected && field->echoMode() == QLineEdit::Normal, &TextAreas::copy);
  if (changes) {
    item("edit-paste", QStringLiteral("&Paste"), QKeySequence::Paste, !clipboardText().isEmpty(),
         &TextAreas::paste);
    item("edit-delete", QStringLiteral("Delete"), QKeySequence::UnknownKey, selected,
         &TextAreas::del);
  }
  menu.addSeparator();
  item("select-all", QStringLiteral("Select All"), QKeySequence::SelectAll,
       !field->text().isEmpty(), [](QLineEdit* f) { f->selectAll(); });
  menu.exec(event->globalPos());
}

// What a field given its values through TextAreas::setPlainText does with the writer's keys,
// menu, drops and pastes of the display's selection. Its menu is its own (showMenu). A held
// value takes Copy, Cut, Paste, Delete (also the keys that delete a selection), Undo and Redo
// on the whole of it (TextAreas::copy and the rest), and any other change asks first whether
// the value may be cut. Into any other value, a paste, a drop or a paste of the selection that
// would make it longer than the field takes goes in whole, and the field holds the value; Undo
// goes on from the field's own typing to the changes made to the whole of a value, so that a
// value cut whole comes back whole.
class FieldGuard final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field) return false;
    const bool held = TextAreas::isHeld(field);
    switch (event->type()) {
      case QEvent::Resize:
        if (held) showWiderStart(field);
        return false;
      case QEvent::ContextMenu:
        showMenu(field, static_cast<const QContextMenuEvent*>(event));
        return true;
      case QEvent::KeyPress:
        return keyPressed(field, static_cast<const QKeyEvent*>(event), held);
      case QEvent::InputMethod:
        if (!held || static_cast<const QInputMethodEvent*>(event)->commitString().isEmpty())
          return false;
        offerShownForm(field);
        return true;
      case QEvent::Drop:
        return !held && dropped(field, static_cast<QDropEvent*>(event));
      case QEvent::MouseButtonRelease:
        return !held && pastedSelection(field, static_cast<const QMouseEvent*>(event));
      default:
        return false;
    }
  }

private:
  static bool keyPressed(QLineEdit* field, const QKeyEvent* key, bool held) {
    // Paste, Undo and Redo as the menu's items, of whatever value.
    if (key->matches(QKeySequence::Paste)) {
      TextAreas::paste(field);
      return true;
    }
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
      undo(field, key->matches(QKeySequence::Undo) ? kUndone : kRedone);
      return true;
    }
    if (!held) return false;
    // Copy and Cut take the whole of what the selection stands for.
    if (key->matches(QKeySequence::Copy)) {
      TextAreas::copy(field);
      return true;
    }
    if (key->matches(QKeySequence::Cut)) {
      TextAreas::cut(field);
      return true;
    }
    // The keys that delete a selection do what the menu's Delete does.
    if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && field->hasSelectedText()) {
      TextAreas::del(field);
      return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || !TextLimit::changesText(key))
      return false;
    offerShownForm(field);
    return true;
  }

  // A drop from elsewhere goes in where it is dropped, as the field's own drop does.
  static bool dropped(QLineEdit* field, QDropEvent* drop) {
    const QMimeData* data = drop->mimeData();
    if (field->isReadOnly() || drop->source() == field || !data || !data->hasText()) return false;
    const QString text = data->text();
    const int at = field->cursorPositionAt(drop->position().toPoint());
    field->deselect();
    if (!insertsWhole(field, text)) return false;
    field->setCursorPosition(at);
    replaceSelected(field, text);
    drop->acceptProposedAction();
    return true;
  }

  // The middle button pastes the selection of the display where it has one (X), at the
  // cursor, as the field's own does.
  static bool pastedSelection(QLineEdit* field, const QMouseEvent* release) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (release->button() != Qt::MiddleButton || field->isReadOnly() || !clipboard ||
        !clipboard->supportsSelection() || !field->rect().contains(release->position().toPoint()))
      return false;
    const QString text = clipboard->text(QClipboard::Selection);
    if (text.size() <= fieldMax(field) - field->text().size()) return false;
    field->deselect();
    replaceSelected(field, text);
    return true;
  }

  // A field grown wider than the start it holds can show is given a longer one; that is no
  // change of its value, and no one hears of it.
  static void showWiderStart(QLineEdit* field) {
    if (field->width() <= field->property(kShownWidth).toInt()) return;
    const QString start = heldForm(field, field->property(kKept).toString());
    field->setProperty(kShownWidth, field->width());
    if (start == field->text()) return;
    const QSignalBlocker quiet(field);
    field->setProperty(kSetting, true);
    field->setText(start);
    field->setProperty(kSetting, QVariant());
    field->setCursorPosition(0);
    field->setProperty(kShown, start);
  }
};

}  // namespace TextAreaFields

void TextAreaState::watchField(QWidget* area) {
  if (!qobject_cast<QLineEdit*>(area) || area->property(TextAreaState::kWatched).toBool()) return;
  area->setProperty(TextAreaState::kWatched, true);
  area->installEventFilter(new TextAreaFields::FieldGuard(area));
}

void TextAreas::copy(QLineEdit* field) {
  if (!field) return;
  if (!isHeld(field)) {
    field->copy();
    return;
  }
  const QString kept = plainText(field);
  const TextAreaFields::Selected part = TextAreaFields::selectedOf(field, kept);
  if (part.to > part.from)
    QGuiApplication::clipboard()->setText(kept.sliced(part.from, part.to - part.from));
}

void TextAreas::cut(QLineEdit* field) {
  if (!field || !takesCut(field)) return;
  if (!isHeld(field)) {
    field->cut();
    return;
  }
  // The part goes to the clipboard whole, and out of the value; what is left is held
  // again when it is still longer than the field takes.
  QString kept = plainText(field);
  const TextAreaFields::Selected part = TextAreaFields::selectedOf(field, kept);
  QGuiApplication::clipboard()->setText(kept.sliced(part.from, part.to - part.from));
  kept.remove(part.from, part.to - part.from);
  TextAreaFields::changeWhole(field, kept);
}

bool TextAreas::takesCut(const QLineEdit* field) {
  return field && field->hasSelectedText() && field->echoMode() == QLineEdit::Normal &&
         takesChange(field);
}

bool TextAreas::takesChange(const QLineEdit* field) {
  return field && TextAreaFields::takesChange(field);
}

void TextAreas::paste(QLineEdit* field) {
  if (!takesChange(field)) return;
  const QString clip = TextAreaFields::clipboardText();
  if (!TextAreaFields::insertsWhole(field, clip)) {
    field->paste();
    return;
  }
  if (!clip.isEmpty() || field->hasSelectedText()) TextAreaFields::replaceSelected(field, clip);
}

void TextAreas::del(QLineEdit* field) {
  if (!takesChange(field) || !field->hasSelectedText()) return;
  if (isHeld(field))
    TextAreaFields::replaceSelected(field, QString());
  else
    field->del();
}

bool TextAreas::takesUndo(const QLineEdit* field) {
  return field && TextAreaFields::takesUndo(field, TextAreaState::kUndone);
}

void TextAreas::undo(QLineEdit* field) {
  if (field) TextAreaFields::undo(field, TextAreaState::kUndone);
}
