#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Plain text of the text areas and one-line fields of the pages, whichever text widget
// they are (QTextEdit, QPlainTextEdit or QLineEdit). Read their text through plainText()
// and set it through setPlainText(), never through the widget's own functions.
//
// A text is kept as it was given until the writer changes it: a text area turns every
// line end (CR, CRLF, U+2028, U+2029) into its own, so while it shows the text it was
// given, plainText() answers that text, not the area's own form. Every other character
// stays as it is, also after a change (a no-break space, a tab, a joiner, a soft hyphen);
// a changed text has LF line ends.
//
// A text that a widget cannot take whole is held: a text area given a paragraph longer
// than Paragraphs::kMax shows it with line breaks added, a one-line field given a value
// longer than its maximum length shows its start; either keeps the text exactly, takes no
// change (it is read-only and says why in its tool tip), and plainText() answers the text
// kept, so that what is stored goes back unchanged.
//
// A text area (plain or rich) given a text longer than kFilledAtOnceUpTo characters shows its
// start at once and takes the rest in parts of about kFilledPerStep characters on the next turns
// of the event loop (a text of millions of characters shaped into the area in one call stood the
// window still for a second or more; a rich text area takes less at once and smaller parts, see
// gui/text/LongTextFill.h). Until the text is whole the area is filling: read-only,
// and plainText() answers the whole text given. A key that types into the part shown goes in
// there at once, where the writer pressed it, the rest still coming in after that part; from
// then on plainText() answers the area's own text with the rest. A text set anew, or the area's
// end, leaves the rest.
namespace TextAreas {
inline constexpr qsizetype kFilledAtOnceUpTo = 200000;
inline constexpr qsizetype kFilledPerStep = 100000;
// The start a held one-line value is cut to once the writer lets it change (at most the
// field's maximum length), between whole characters: a field takes keys into so short a
// value at once, also in scripts that are slow to lay out, and has room for more.
inline constexpr qsizetype kCutValue = 1000;

QString plainText(const QWidget* area);
// Sets the text as an ordinary change of the widget's text; a widget holds a text it
// cannot take whole (see above) and lets go of one it held.
void setPlainText(QWidget* area, const QString& text);
// True while the widget holds a text it cannot show whole.
bool isHeld(const QWidget* area);
// Makes the widget read-only or editable; one that holds a text stays read-only.
void setReadOnly(QWidget* area, bool readOnly);
// Asks the writer whether the held text may take the line breaks it is shown with; on
// yes the area takes them as an ordinary change (which its owner saves) and becomes
// editable. False when the area holds nothing or the writer said no.
bool offerLineBreaks(QWidget* area);

// The Edit items of a one-line field, by their keys, from the Edit menu and from the field's
// own menu: the field's own, but of a held value Copy and Cut take all that the selection
// stands for, the "…" that ends the start shown standing for the rest of the value; so a
// selection of all of it takes the whole value. A cut takes that part out of the value kept,
// as an ordinary change (which the field's owner saves); what is left stays held while it is
// still longer than the field takes. The held value's own menu has the toolkit's other items
// too, each on the whole value in the same way: Paste and Delete (also their keys, and the
// keys that delete a selection) replace the part. In a field given its values through
// setPlainText, a paste, a drop or a paste of the display's selection that would make any
// value longer than the field takes puts its text in whole, and the field holds the value;
// Undo and Redo (and their keys) take back and do again such changes to the whole of a value
// once the field's own typing is taken back, also where the field holds no value since: a
// value cut whole comes back whole. Given a value anew, the field has nothing to take back.
void copy(QLineEdit* field);
void cut(QLineEdit* field);
void paste(QLineEdit* field);
// Deletes the selection.
void del(QLineEdit* field);
void undo(QLineEdit* field);
// True when the field takes changes (a held value takes them when its field does of its
// own); cut() when there is a selection too; undo() when it has a change to take back.
bool takesChange(const QLineEdit* field);
bool takesCut(const QLineEdit* field);
bool takesUndo(const QLineEdit* field);
}  // namespace TextAreas
