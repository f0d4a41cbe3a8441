#pragma once

#include <QString>
#include <QStringView>

// The paragraphs of a text are its runs between line breaks. The toolkit lays a paragraph
// out whole before it can show any part of it, so one of a million characters takes
// seconds; a text area therefore takes at most kMax characters in one paragraph from
// typing, pasting and dropping, and shows a stored text with longer ones with line breaks
// added (without changing what is stored).
namespace Paragraphs {
inline constexpr qsizetype kMax = 10000;
// The longest piece a paragraph over kMax is broken into where line breaks are added.
inline constexpr qsizetype kBrokenWidth = 1000;

// True for the characters that end a paragraph in a text area.
inline bool isBreak(QChar c) {
  return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator;
}

// kMax as the messages write it ("10,000").
QString maxText();

// The length of the longest paragraph.
qsizetype longest(QStringView text);

// True when every paragraph that results from putting inserted between before and after
// is at most max characters long. before is the part of a paragraph ahead of the place,
// after the part of a paragraph behind it (where the place is a selection across
// paragraphs, the start of the first and the end of the last).
bool fits(QStringView before, QStringView inserted, QStringView after, qsizetype max = kMax);

// The text with line breaks added into every paragraph longer than max, so that its pieces
// are at most width characters long. A break never parts a character: it goes at the last
// place within width characters where the text's script lets a line break (after a blank,
// between two Chinese characters), else at the last boundary between two characters as
// the reader sees them (an emoji, a letter with its accents). A single such character
// longer than width stays whole as long as it is within max. Paragraphs within max are
// left as they are.
QString broken(QStringView text, qsizetype max = kMax, qsizetype width = kBrokenWidth);

// The length of the longest start of text that is at most max characters long and ends
// between two characters as the reader sees them (never inside an emoji, a surrogate pair
// or a letter with its accents); the whole text's length when it is within max.
qsizetype wholeCharacters(QStringView text, qsizetype max);
}  // namespace Paragraphs
