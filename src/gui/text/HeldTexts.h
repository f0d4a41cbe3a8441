#pragma once

#include <QString>

// What the writer is told of a text that a widget holds because it cannot take it whole (see
// TextAreas.h): the widget's tool tip, and the question whether the text may take the form it
// can be changed in.
namespace HeldTexts {
// The tool tip of a text area (textArea) or of a one-line field that takes at most fieldMax
// characters, while it holds the text.
QString toolTip(bool textArea, qsizetype fieldMax, const QString& text);
// Asks whether a text area's held text may take the line breaks it is shown with.
bool askLineBreaks();
// Asks whether a one-line field's held value may be cut to cut, its start.
bool askCut(qsizetype fieldMax, const QString& value, const QString& cut);
}  // namespace HeldTexts
