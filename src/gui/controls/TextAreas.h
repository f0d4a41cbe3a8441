#pragma once

#include <QString>

class QWidget;

// Plain text of the text areas of the pages, whichever text widget they are
// (QTextEdit, QPlainTextEdit or QLineEdit).
//
// A text area given a text with a paragraph longer than Paragraphs::kMax holds it: it keeps
// the text exactly and shows it with line breaks added, takes no change (it is read-only
// and says why in its tool tip), and plainText() answers the text kept, so that what is
// stored goes back unchanged. Read a text area's text through plainText() and set it
// through setPlainText(), never through the widget's own functions.
namespace TextAreas {
QString plainText(const QWidget* area);
// Sets the text as an ordinary change of the area's text; a text area holds a text with a
// paragraph longer than it takes (see above) and lets go of one it held.
void setPlainText(QWidget* area, const QString& text);
// True while the area holds a text it shows with line breaks added.
bool isHeld(const QWidget* area);
// Makes the area read-only or editable; an area that holds a text stays read-only.
void setReadOnly(QWidget* area, bool readOnly);
// Asks the writer whether the held text may take the line breaks it is shown with; on
// yes the area takes them as an ordinary change (which its owner saves) and becomes
// editable. False when the area holds nothing or the writer said no.
bool offerLineBreaks(QWidget* area);
}  // namespace TextAreas
