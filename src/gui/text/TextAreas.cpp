#include "gui/text/TextAreas.h"

#include "gui/text/HeldTexts.h"
#include "gui/text/LimitedTextEdit.h"

#include "core/text/OneLine.h"
#include "core/text/Paragraphs.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVariant>

#include <algorithm>

namespace {
// The text a widget was given, kept while the widget shows it in a form of its own.
constexpr char kKept[] = "narvexKeptText";
// The widget's own text right after it was given the kept one: while the widget's text
// is still this, the writer has not changed it.
constexpr char kShown[] = "narvexShownText";
// True while the widget is being given a text: whoever hears of the change reads the
// text given.
constexpr char kSetting[] = "narvexSettingText";
// True while the widget holds a text it cannot show whole.
constexpr char kHeld[] = "narvexHeldText";
// True while a text area is being given a long text in parts (see Filler): it is read-only
// until the text is whole, and whoever reads its text reads the text given.
constexpr char kFilling[] = "narvexFillingText";
// The read-only state and tool tip the widget has of its own while it holds a text or is
// being given one in parts.
constexpr char kOwnReadOnly[] = "narvexOwnReadOnly";
constexpr char kOwnToolTip[] = "narvexOwnToolTip";
// Set once the field's keys, menu, drops and pastes of the selection are watched (FieldGuard).
constexpr char kWatched[] = "narvexWatchedField";
// The width a one-line field had when it was given the start of the value it holds.
constexpr char kShownWidth[] = "narvexShownWidth";
// The values a field had before the changes made to the whole of a value (Cut, Paste and
// Delete of a held value, a paste longer than the field takes), the last one last, and those
// that Undo took back; until the field is given a value anew.
constexpr char kUndone[] = "narvexHeldUndo";
constexpr char kRedone[] = "narvexHeldRedo";

bool isTextArea(const QWidget* area) {
  return qobject_cast<const QPlainTextEdit*>(area) || qobject_cast<const QTextEdit*>(area);
}

bool readOnlyOf(const QWidget* area) {
  if (auto* te = qobject_cast<const QTextEdit*>(area)) return te->isReadOnly();
  if (auto* pe = qobject_cast<const QPlainTextEdit*>(area)) return pe->isReadOnly();
  if (auto* le = qobject_cast<const QLineEdit*>(area)) return le->isReadOnly();
  return false;
}

void applyReadOnly(QWidget* area, bool readOnly) {
  if (auto* te = qobject_cast<QTextEdit*>(area))
    te->setReadOnly(readOnly);
  else if (auto* pe = qobject_cast<QPlainTextEdit*>(area))
    pe->setReadOnly(readOnly);
  else if (auto* le = qobject_cast<QLineEdit*>(area))
    le->setReadOnly(readOnly);
}

void show(QWidget* area, const QString& text) {
  if (auto* te = qobject_cast<QTextEdit*>(area))
    te->setPlainText(text);
  else if (auto* pe = qobject_cast<QPlainTextEdit*>(area))
    pe->setPlainText(text);
  else if (auto* le = qobject_cast<QLineEdit*>(area))
    le->setText(text);
}

// A text area's text, every character as it stands but its line ends: the breaks between
// paragraphs and within them are LF. (The document's plain text would also turn each
// no-break space into a blank.)
QString documentText(const QTextDocument* document) {
  QString text = document->toRawText();
  for (QChar& c : text) {
    switch (c.unicode()) {
      case QChar::ParagraphSeparator:
      case QChar::LineSeparator:
      case 0xFDD0:  // where a frame begins
      case 0xFDD1:  // where a frame ends
        c = QLatin1Char('\n');
        break;
      default:
        break;
    }
  }
  return text;
}

// The widget's text as the widget itself gives it.
QString ownText(const QWidget* area) {
  if (auto* te = qobject_cast<const QTextEdit*>(area)) return documentText(te->document());
  if (auto* pe = qobject_cast<const QPlainTextEdit*>(area)) return documentText(pe->document());
  if (auto* le = qobject_cast<const QLineEdit*>(area)) return le->text();
  return {};
}

// The longest value a one-line field takes.
qsizetype fieldMax(const QWidget* area) {
  auto* le = qobject_cast<const QLineEdit*>(area);
  return le ? le->maxLength() : 0;
}

// True when the widget cannot take the text whole.
bool cannotTake(const QWidget* area, const QString& text) {
  if (isTextArea(area)) return Paragraphs::longest(text) > Paragraphs::kMax;
  if (qobject_cast<const QLineEdit*>(area)) return text.size() > fieldMax(area);
  return false;
}

// What the text the widget holds becomes when the writer lets it change: a text area's
// text with line breaks added, a field's value cut to its start of TextAreas::kCutValue
// characters. A field lays out its whole value at every key, and tens of thousands of
// characters in Arabic, Chinese or emoji take it a good part of a second: so short a start
// takes keys at once, and leaves room to type.
QString takenForm(const QWidget* area, const QString& text) {
  if (isTextArea(area)) return Paragraphs::broken(text);
  return text.left(
      Paragraphs::wholeCharacters(text, std::min(TextAreas::kCutValue, fieldMax(area))));
}

// What the widget shows of a text it holds. A field lays out the whole of what it is given,
// and tens of thousands of characters in Arabic, Chinese or emoji take it a second: it is
// given only the start that its width can show.
QString heldForm(const QWidget* area, const QString& text) {
  if (isTextArea(area)) return takenForm(area, text);
  return OneLine::start(text, area->width());
}

// The text the widget was given, while it shows it in a form of its own: own is the
// widget's own text.
bool showsKept(const QWidget* area, const QString& own) {
  if (!area->property(kKept).isValid()) return false;
  return area->property(kSetting).toBool() || area->property(kFilling).toBool() ||
         own == area->property(kShown).toString();
}

// True while the widget is being given the text it keeps, which it does not show whole yet:
// its own text need not be read to know that it stands for that one.
bool takingKept(const QWidget* area) {
  return area->property(kKept).isValid() &&
         (area->property(kSetting).toBool() || area->property(kFilling).toBool());
}

// Back to the widget's own state; the text it shows stays until the next one is set.
void release(QWidget* area) {
  const bool held = area->property(kHeld).toBool();
  area->setProperty(kKept, QVariant());
  area->setProperty(kShown, QVariant());
  area->setProperty(kHeld, QVariant());
  area->setProperty(kShownWidth, QVariant());
  if (!held) return;
  applyReadOnly(area, area->property(kOwnReadOnly).toBool());
  area->setToolTip(area->property(kOwnToolTip).toString());
  area->setProperty(kOwnReadOnly, QVariant());
  area->setProperty(kOwnToolTip, QVariant());
}

// Where the part of the text from from that an area takes in one step ends: after the last
// line end within kFilledPerStep characters, else between two whole characters (never between
// a CR and its LF, which the area takes as one line end).
qsizetype partEnd(const QString& text, qsizetype from) {
  qsizetype end = from + TextAreas::kFilledPerStep;
  if (end >= text.size()) return text.size();
  const qsizetype line = text.lastIndexOf(QLatin1Char('\n'), end - 1);
  if (line >= from) return line + 1;
  if (text.at(end).isLowSurrogate()) --end;
  if (text.at(end) == QLatin1Char('\n') && text.at(end - 1) == QLatin1Char('\r')) --end;
  return end;
}

// A text area takes a text into its document in one call, which for a text of millions of
// characters stood the window still for a second or more. Given a long text, the area shows
// its start at once and takes the rest in parts on the next turns of the event loop, for about
// kFillTurnMs a turn, read-only until the text is whole: no key lands in a half-filled text.
// A key pressed meanwhile has the rest put in at once and then goes in, as into the whole text.
// Whoever reads its text meanwhile reads the text given (see kFilling); the parts are no
// change anyone hears of. A text given anew, or the area's end, ends it.
class Filler final : public QObject {
public:
  static constexpr int kFillTurnMs = 20;

  Filler(QPlainTextEdit* area, QString text, qsizetype from)
      : QObject(area), m_area(area), m_text(std::move(text)), m_from(from),
        m_asGiven(readsAsGiven(QStringView(m_text).first(from))) {
    connect(&m_turns, &QTimer::timeout, this, &Filler::fillMore);
    m_turns.start(0);
    area->installEventFilter(this);
  }

  // The filler at work on the area; null when none is.
  static Filler* of(const QWidget* area) {
    for (QObject* child : area->children())
      if (auto* filler = dynamic_cast<Filler*>(child); filler && !filler->m_done) return filler;
    return nullptr;
  }
  // Leaves the rest of the text: the area is given another.
  void stop() {
    m_done = true;
    m_turns.stop();
    end(m_area);
    deleteLater();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != m_area || m_done) return false;
    switch (event->type()) {
      case QEvent::KeyPress: {
        // Tab and Shift+Tab move on (the areas take no tab).
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
        break;
      }
      case QEvent::InputMethod:
        if (static_cast<const QInputMethodEvent*>(event)->commitString().isEmpty()) return false;
        break;
      default:
        return false;
    }
    while (m_from < m_text.size()) putPart();
    finish();
    return false;
  }

private:
  void fillMore() {
    QElapsedTimer turn;
    turn.start();
    while (m_from < m_text.size() && turn.elapsed() < kFillTurnMs) putPart();
    if (m_from < m_text.size()) return;
    finish();
  }

  // The text whole: the area as it was before, and its text kept as for a text given at once.
  void finish() {
    stop();
    // A text without a line end the area turns into its own is its own text as it went in (its
    // length tells): the area's text of millions of characters is not read back for that.
    const QString own = m_asGiven && m_area->document()->characterCount() == m_text.size() + 1
                            ? m_text
                            : ownText(m_area);
    if (!m_area->property(kHeld).toBool() && own == m_area->property(kKept).toString())
      m_area->setProperty(kKept, QVariant());
    else
      m_area->setProperty(kShown, own);
  }

  // Whether the area's own text of the part reads as the part: it holds no line end but LF,
  // nor a character the area takes for one.
  static bool readsAsGiven(QStringView part) {
    return std::none_of(part.begin(), part.end(), [](QChar c) {
      switch (c.unicode()) {
        case u'\r':
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
        case 0xFDD0:
        case 0xFDD1:
          return true;
        default:
          return false;
      }
    });
  }

  void putPart() {
    const qsizetype end = partEnd(m_text, m_from);
    QTextDocument* document = m_area->document();
    const bool undo = document->isUndoRedoEnabled();
    const QSignalBlocker quiet(m_area);
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    const QString part = m_text.sliced(m_from, end - m_from);
    m_asGiven = m_asGiven && readsAsGiven(part);
    cursor.insertText(part);
    document->setUndoRedoEnabled(undo);
    document->setModified(false);
    m_from = end;
  }

  // The area as it was before: editable again unless it holds the text or is read-only of its
  // own.
  static void end(QWidget* area) {
    area->setProperty(kFilling, QVariant());
    if (area->property(kHeld).toBool()) return;
    applyReadOnly(area, area->property(kOwnReadOnly).toBool());
    area->setProperty(kOwnReadOnly, QVariant());
  }

  QPlainTextEdit* m_area;
  QString m_text;
  qsizetype m_from;
  // Whether the parts put in so far read in the area as they were given (readsAsGiven).
  bool m_asGiven;
  QTimer m_turns;
  bool m_done = false;
};

// Gives the widget the text as the writer's change, which its owner hears of and saves as
// after typing, also where the widget shows what it showed before (a field that holds a
// value still and shows the same start of it).
void changeTo(QWidget* area, const QString& text) {
  const QString shown = ownText(area);
  TextAreas::setPlainText(area, text);
  if (auto* field = qobject_cast<QLineEdit*>(area); field && field->text() == shown)
    emit field->textChanged(field->text());
}

// Asks the writer whether the held text may take the form it can be changed in (takenForm):
// a text area's text with the line breaks it is shown with, a field's value cut. On yes the
// widget takes that as an ordinary change (which its owner saves) and becomes editable.
bool offerShownForm(QWidget* area) {
  if (!TextAreas::isHeld(area) || area->property(kOwnReadOnly).toBool()) return false;
  const QString kept = TextAreas::plainText(area);
  const bool agreed = isTextArea(area)
                          ? HeldTexts::askLineBreaks()
                          : HeldTexts::askCut(fieldMax(area), kept, takenForm(area, kept));
  if (!agreed) return false;
  // The text takes the added breaks or the cut and nothing else: its own line ends stay as
  // they are.
  changeTo(area, takenForm(area, kept));
  return true;
}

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

void watchField(QWidget* area) {
  if (!qobject_cast<QLineEdit*>(area) || area->property(kWatched).toBool()) return;
  area->setProperty(kWatched, true);
  area->installEventFilter(new FieldGuard(area));
}
}  // namespace

QString TextAreas::plainText(const QWidget* area) {
  if (!area) return {};
  if (takingKept(area)) return area->property(kKept).toString();
  QString own = ownText(area);
  return showsKept(area, own) ? area->property(kKept).toString() : own;
}

void TextAreas::setPlainText(QWidget* area, const QString& text) {
  if (!isTextArea(area) && !qobject_cast<QLineEdit*>(area)) return;
  if (Filler* filler = Filler::of(area)) filler->stop();
  const bool hold = cannotTake(area, text);
  // A value given anew has no changes to take back.
  area->setProperty(kUndone, QVariant());
  area->setProperty(kRedone, QVariant());
  if (!hold) {
    release(area);
  } else if (!area->property(kHeld).toBool()) {
    area->setProperty(kOwnReadOnly, readOnlyOf(area));
    area->setProperty(kOwnToolTip, area->toolTip());
  }
  const QString shown = hold ? heldForm(area, text) : text;
  // Kept before the widget shows anything, so that whoever hears of the change reads it.
  area->setProperty(kKept, text);
  area->setProperty(kShown, QVariant());
  area->setProperty(kHeld, hold ? QVariant(true) : QVariant());
  if (hold) {
    applyReadOnly(area, true);
    area->setToolTip(HeldTexts::toolTip(isTextArea(area), fieldMax(area), text));
  }
  watchField(area);
  // A long text goes into a plain text area in parts (Filler), the area read-only meanwhile.
  auto* plain = qobject_cast<QPlainTextEdit*>(area);
  const qsizetype first = plain && shown.size() > kFilledAtOnceUpTo ? partEnd(shown, 0) : -1;
  if (first >= 0) {
    if (!hold) area->setProperty(kOwnReadOnly, readOnlyOf(area));
    area->setProperty(kFilling, true);
    applyReadOnly(area, true);
  }
  area->setProperty(kSetting, true);
  show(area, first < 0 ? shown : shown.first(first));
  area->setProperty(kSetting, QVariant());
  if (first >= 0) {
    new Filler(plain, shown, first);
    return;
  }
  // A one-line field shows the end of its text after it was set; of a held value, the start
  // is what it shows.
  if (auto* le = qobject_cast<QLineEdit*>(area); le && hold) {
    le->setCursorPosition(0);
    le->setProperty(kShownWidth, le->width());
  }
  QString own = ownText(area);
  if (!hold && own == text) {
    area->setProperty(kKept, QVariant());
    return;
  }
  area->setProperty(kShown, std::move(own));
}

bool TextAreas::isHeld(const QWidget* area) {
  return area && area->property(kHeld).toBool() &&
         (takingKept(area) || showsKept(area, ownText(area)));
}

void TextAreas::setReadOnly(QWidget* area, bool readOnly) {
  if (!area) return;
  const bool filling = area->property(kFilling).toBool();
  if (area->property(kHeld).toBool() || filling) area->setProperty(kOwnReadOnly, readOnly);
  if (!filling && !isHeld(area)) applyReadOnly(area, readOnly);
}

bool TextAreas::offerLineBreaks(QWidget* area) { return isTextArea(area) && offerShownForm(area); }

void TextAreas::copy(QLineEdit* field) {
  if (!field) return;
  if (!isHeld(field)) {
    field->copy();
    return;
  }
  const QString kept = plainText(field);
  const Selected part = selectedOf(field, kept);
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
  const Selected part = selectedOf(field, kept);
  QGuiApplication::clipboard()->setText(kept.sliced(part.from, part.to - part.from));
  kept.remove(part.from, part.to - part.from);
  changeWhole(field, kept);
}

bool TextAreas::takesCut(const QLineEdit* field) {
  return field && field->hasSelectedText() && field->echoMode() == QLineEdit::Normal &&
         takesChange(field);
}

bool TextAreas::takesChange(const QLineEdit* field) { return field && ::takesChange(field); }

void TextAreas::paste(QLineEdit* field) {
  if (!takesChange(field)) return;
  const QString clip = clipboardText();
  if (!insertsWhole(field, clip)) {
    field->paste();
    return;
  }
  if (!clip.isEmpty() || field->hasSelectedText()) replaceSelected(field, clip);
}

void TextAreas::del(QLineEdit* field) {
  if (!takesChange(field) || !field->hasSelectedText()) return;
  if (isHeld(field))
    replaceSelected(field, QString());
  else
    field->del();
}

bool TextAreas::takesUndo(const QLineEdit* field) { return field && ::takesUndo(field, kUndone); }

void TextAreas::undo(QLineEdit* field) {
  if (field) ::undo(field, kUndone);
}
