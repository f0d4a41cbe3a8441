#pragma once

#include <QString>

class QWidget;

// Plain text of the text areas of the pages, whichever text widget they are
// (QTextEdit, QPlainTextEdit or QLineEdit).
namespace TextAreas {
QString plainText(const QWidget* area);
// Sets the text as an ordinary change of the area's text.
void setPlainText(QWidget* area, const QString& text);
}  // namespace TextAreas
