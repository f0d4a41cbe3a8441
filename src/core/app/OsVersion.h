#pragma once

#include <QString>

// The operating system's version text, and the rule that follows from it for editors of
// help texts: they are shown modally unless the text names Windows.
namespace OsVersion {
// QSysInfo's product name and version, or the text a test set.
QString text();
// Replaces the text (tests); an empty text returns to the system's.
void setTextForTesting(const QString& text);
// The text a test set; empty when the system's is used.
QString textForTesting();
// False when the version text contains "Windows" (letter case ignored).
bool showEditorsModally();
}  // namespace OsVersion
