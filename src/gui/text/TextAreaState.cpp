#include "gui/text/TextAreaState.h"

#include "gui/text/HeldTexts.h"
#include "gui/text/TextAreas.h"

#include "core/text/OneLine.h"
#include "core/text/Paragraphs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

#include <algorithm>

namespace TextAreaState {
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
}  // namespace TextAreaState
