#pragma once

#include <QList>
#include <QString>
#include <QStringView>

class PageCut;
class QTextDocument;

// The document of a shown page. The toolkit lays a paragraph out whole, in a time that grows
// faster than its length: a note of a million characters froze the window for a second, and
// printing it took a quarter of a minute. A page is shown, and so printed, with every
// paragraph longer than kLongestParagraph characters, or holding kParagraphLines line ends,
// parted into paragraphs within both that follow one another without room between them: at
// a line end or a blank where there is one.
namespace PageDocument {
inline constexpr qsizetype kLongestParagraph = 10000;
inline constexpr qsizetype kParagraphLines = 200;

// Where the piece of a paragraph's text that starts at from ends: before its
// kParagraphLines-th line end, else within kLongestParagraph characters after a line end or a
// blank where there is one, else between two characters as the reader sees them; at the
// text's end when that is near.
qsizetype pieceEnd(QStringView text, qsizetype from);

// Parts every paragraph of the document that is longer than kLongestParagraph characters, or
// holds kParagraphLines line ends or more (see above). A line end where a paragraph is parted
// goes; list items are left whole. Only the paragraphs from the one at position from to the
// one at position to are looked at, when to is not -1.
void partLongParagraphs(QTextDocument& document, int from = 0, int to = -1);

// Puts the texts of cut into the document, which holds what the toolkit read of its html(),
// each where its marker stands and in the marker's format, and parts the long paragraphs:
// the document then holds what reading the page whole gives, in a moment where reading the
// texts as HTML took seconds. False, with the document as it was, when its markers are not
// those of cut.
bool fill(QTextDocument& document, const PageCut& cut);

// The positions of cut's markers in the document, in order; empty when cut has no texts, and
// of another count than its texts when the document's markers are not those of cut.
QList<int> markers(const QTextDocument& document, const PageCut& cut);

// Puts text in place of the marker at position at, in the marker's format, and parts the long
// paragraphs it made (fill does this for every text at once).
void fillAt(QTextDocument& document, int at, const QString& text);
}  // namespace PageDocument
