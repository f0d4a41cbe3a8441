/*
 * Reads and sets plain text for three kinds of text widget, and steps in when a paragraph is
 * longer than the limit. What it remembers lives in dynamic properties on the widget itself, so it
 * goes when the widget does. setPlainText() picks the path: a text within the limit goes straight
 * to the widget, a longer one is stored whole while a broken copy is shown. The other functions
 * ask isHeld() whether the stored text or the widget's own is the one that counts.
 */
#include "gui/controls/TextAreas.h"

#include "core/app/Dialogs.h"
#include "core/controls/Paragraphs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

namespace {
// The text an area holds, the read-only state and tool tip the area has of its own.
constexpr char kHeld[] = "narvexHeldText";
constexpr char kOwnReadOnly[] = "narvexOwnReadOnly";
constexpr char kOwnToolTip[] = "narvexOwnToolTip";
// The length of the document that shows the text held: a text set in any other way
// (which should not happen) is taken as it is shown, never the one held before.
constexpr char kShownLength[] = "narvexShownLength";

// A QLineEdit is left out, so it shows a text of any length directly and never holds one.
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

const QTextDocument* documentOf(const QWidget* area) {
  if (auto* te = qobject_cast<const QTextEdit*>(area)) return te->document();
  if (auto* pe = qobject_cast<const QPlainTextEdit*>(area)) return pe->document();
  return nullptr;
}

// Back to the area's own state; the text it shows stays until the next one is set.
void release(QWidget* area) {
  // Without this test an area that holds nothing would become editable and lose its tool tip,
  // since unset properties read as false and as an empty string.
  if (!area->property(kHeld).isValid()) return;
  // Setting an invalid QVariant removes the property, which the isValid() tests rely on.
  area->setProperty(kHeld, QVariant());
  area->setProperty(kShownLength, QVariant());
  applyReadOnly(area, area->property(kOwnReadOnly).toBool());
  area->setToolTip(area->property(kOwnToolTip).toString());
  area->setProperty(kOwnReadOnly, QVariant());
  area->setProperty(kOwnToolTip, QVariant());
}
}  // namespace

QString TextAreas::plainText(const QWidget* area) {
  if (isHeld(area)) return area->property(kHeld).toString();
  if (auto* te = qobject_cast<const QTextEdit*>(area)) return te->toPlainText();
  if (auto* pe = qobject_cast<const QPlainTextEdit*>(area)) return pe->toPlainText();
  if (auto* le = qobject_cast<const QLineEdit*>(area)) return le->text();
  return {};
}

void TextAreas::setPlainText(QWidget* area, const QString& text) {
  if (!area) return;
  if (!isTextArea(area) || Paragraphs::longest(text) <= Paragraphs::kMax) {
    // Let go first, so that a listener to the change made by show() reads the new text, even if it
    // is as long as the one shown before.
    release(area);
    show(area, text);
    return;
  }
  // Recorded only on the way into the held state: with a second long text in a row, these would
  // pick up the read-only state and tool tip set below.
  if (!area->property(kHeld).isValid()) {
    area->setProperty(kOwnReadOnly, readOnlyOf(area));
    area->setProperty(kOwnToolTip, area->toolTip());
  }
  // Kept before the area shows anything, so that whoever hears of the change reads it.
  const QString shown = Paragraphs::broken(text);
  area->setProperty(kHeld, text);
  // A document counts one paragraph separator past its last character: 30 characters shown give a
  // characterCount() of 31.
  area->setProperty(kShownLength, shown.size() + 1);
  applyReadOnly(area, true);
  area->setToolTip(QStringLiteral("This text has a paragraph of more than %1 characters. It is "
                                  "kept as it is and shown with line breaks added; type into it "
                                  "to change it.")
                       .arg(Paragraphs::maxText()));
  show(area, shown);
}

bool TextAreas::isHeld(const QWidget* area) {
  if (!area || !area->property(kHeld).isValid()) return false;
  const QTextDocument* document = documentOf(area);
  return document && document->characterCount() == area->property(kShownLength).toInt();
}

void TextAreas::setReadOnly(QWidget* area, bool readOnly) {
  if (!area) return;
  // Noted for release() to apply once the held text is gone; it also decides whether
  // offerLineBreaks() may ask.
  if (area->property(kHeld).isValid()) area->setProperty(kOwnReadOnly, readOnly);
  if (!isHeld(area)) applyReadOnly(area, readOnly);
}

bool TextAreas::offerLineBreaks(QWidget* area) {
  if (!isHeld(area) || area->property(kOwnReadOnly).toBool()) return false;
  MessageDialog dialog;
  dialog.icon = MessageDialog::Icon::Caution;
  dialog.Message = QStringLiteral(
                       "This text has a paragraph of more than %1 characters, more "
                       "than a text area takes.")
                       .arg(Paragraphs::maxText());
  dialog.Explanation = QStringLiteral(
      "It is kept as it is and shown with line breaks added, and it cannot be changed as it "
      "is. To change it, let Narvex add these line breaks to the text itself.");
  dialog.ActionButton.Caption = QStringLiteral("Add Line Breaks");
  dialog.CancelButton.Visible = true;
  if (dialog.ShowModal() != &dialog.ActionButton) return false;
  // Read before release(), after which plainText() would answer what the widget shows.
  const QString text = Paragraphs::broken(plainText(area));
  release(area);
  show(area, text);
  return true;
}
