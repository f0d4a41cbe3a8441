#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTextCursor>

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

// The long texts of a cut page put into the document that holds what the toolkit read of its
// html(): one after the other in the page's order, each where its marker stands and in the
// marker's format, the long paragraphs parted as they go in. Once all are in, the document
// holds what reading the page whole gives (see partLongParagraphs), in a moment where reading
// the texts as HTML took seconds. The shown page and its printed copy are filled this way, a
// few texts at a time between the turns of the event loop or the steps of the busy display.
// The markers are followed through other changes of the document, as cursors are.
class Filling {
public:
  // Parts the document's long paragraphs and takes the texts of cut to put in. False, with the
  // document as it was and nothing to put in, when the document's markers are not those of cut
  // (the toolkit drops a character that stands where no text may).
  bool start(QTextDocument& document, const PageCut& cut);
  bool isDone() const { return m_texts.isEmpty(); }
  // The next text to put in, and where its marker stands; isDone() must be false.
  const QString& next() const { return m_texts.first(); }
  int nextAt() const { return m_at.first().position(); }
  // Puts the next text in place of its marker (what is left of it, when a part of it went in
  // already). The positions from..to then take the paragraphs it went into. False, with
  // nothing left to put in, when its marker is no longer where it was: the document was given
  // other text.
  bool putNext(int& from, int& to);
  // Puts in about most characters of the next text at the most, before its marker, when more
  // of it is left (else all that is left, as putNext): a text of millions of characters goes
  // in over several turns. The document ends as it ends with the text put in whole, its long
  // paragraphs parted at the same places: a part ends where the parts before it are parted as
  // they will be once the text is whole. Returns as putNext.
  bool putNext(int& from, int& to, qsizetype most);
  // How many characters of the next text went in already.
  qsizetype nextPut() const { return m_put; }
  // Leaves the texts not put in yet.
  void clear();

private:
  QTextDocument* m_document = nullptr;
  QStringList m_texts;
  QList<QTextCursor> m_at;
  QChar m_marker;
  qsizetype m_put = 0;
};

// Puts all the texts of cut into the document at once (see Filling). False, with the document
// as it was, when its markers are not those of cut.
bool fill(QTextDocument& document, const PageCut& cut);
}  // namespace PageDocument
