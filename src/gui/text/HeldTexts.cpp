#include "gui/text/HeldTexts.h"

#include "core/app/Dialogs.h"
#include "core/text/Paragraphs.h"

#include <QLocale>
#include <QStringView>

namespace HeldTexts {
namespace {
QString number(qsizetype n) { return QLocale(QLocale::English).toString(n); }

// The characters of a text as a writer counts them: one beyond the first 65,536 of Unicode (an
// emoji, a rare Chinese character) takes two code units of the text, and counts once.
qsizetype characters(QStringView text) {
  qsizetype n = text.size();
  for (qsizetype i = 1; i < text.size(); ++i)
    if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) --n;
  return n;
}

// A held value's length and what a field takes, for its messages: "N characters, more than a
// one-line field takes (M)". A field counts in code units, so where the value has characters
// that take two, the limit says so.
QString heldLength(qsizetype fieldMax, const QString& text) {
  const qsizetype count = characters(text);
  QString limit = number(fieldMax);
  if (count != text.size()) limit += QStringLiteral(", where an emoji counts as two");
  return QStringLiteral("%1 characters, more than a one-line field takes (%2)")
      .arg(number(count), limit);
}

// Shows the question; true when the writer chose the action.
bool ask(MessageDialog& dialog, const QString& action) {
  dialog.icon = MessageDialog::Icon::Caution;
  dialog.ActionButton.Caption = action;
  dialog.CancelButton.Visible = true;
  return dialog.ShowModal() == &dialog.ActionButton;
}
}  // namespace

QString toolTip(bool textArea, qsizetype fieldMax, const QString& text) {
  if (textArea)
    return QStringLiteral(
               "This text has a paragraph of more than %1 characters. It is kept as "
               "it is and shown with line breaks added; type into it to change it.")
        .arg(Paragraphs::maxText());
  return QStringLiteral(
             "This value has %1. It is kept whole and only its start is shown; type into it "
             "to change it.")
      .arg(heldLength(fieldMax, text));
}

bool askLineBreaks() {
  MessageDialog dialog;
  dialog.Message = QStringLiteral(
                       "This text has a paragraph of more than %1 characters, more "
                       "than a text area takes.")
                       .arg(Paragraphs::maxText());
  dialog.Explanation = QStringLiteral(
      "It is kept as it is and shown with line breaks added, and it cannot be changed as it "
      "is. To change it, let Narvex add these line breaks to the text itself.");
  return ask(dialog, QStringLiteral("Add Line Breaks"));
}

bool askCut(qsizetype fieldMax, const QString& value, const QString& cut) {
  MessageDialog dialog;
  dialog.Message = QStringLiteral("This value has %1.").arg(heldLength(fieldMax, value));
  dialog.Explanation =
      QStringLiteral(
          "It is kept whole as long as you leave it as it is, and only its start is "
          "shown. To change it, let Narvex cut it to its first %1 characters; the "
          "rest of the value is then gone.")
          .arg(number(characters(cut)));
  dialog.ActionButton.Destroys = true;
  return ask(dialog, QStringLiteral("Cut the Value"));
}
}  // namespace HeldTexts
