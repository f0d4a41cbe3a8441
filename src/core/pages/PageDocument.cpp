#include "core/pages/PageDocument.h"

#include "core/pages/PageCut.h"
#include "core/text/Paragraphs.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

qsizetype PageDocument::pieceEnd(QStringView text, qsizetype from) {
  constexpr qsizetype most = kLongestParagraph;
  const QStringView piece = text.sliced(from, std::min(text.size() - from, most));
  qsizetype lines = 0;
  for (qsizetype i = 0; i < piece.size(); ++i) {
    if (piece[i] == QChar::LineSeparator && ++lines == kParagraphLines) return from + i;
  }
  if (text.size() - from <= most) return text.size();
  if (const qsizetype at = piece.lastIndexOf(QChar(QChar::LineSeparator)); at > 0) return from + at;
  if (const qsizetype at = piece.lastIndexOf(QLatin1Char(' ')); at >= 0) return from + at + 1;
  const qsizetype whole = Paragraphs::wholeCharacters(text.sliced(from), most);
  return from + (whole > 0 ? whole : most);
}

void PageDocument::partLongParagraphs(QTextDocument& document, int from, int to) {
  QTextCursor cursor(&document);
  // Follows the changes, so that it stays where to was.
  QTextCursor stop(&document);
  if (to >= 0) stop.setPosition(std::min(to, document.characterCount() - 1));
  cursor.beginEditBlock();
  for (QTextBlock block = document.findBlock(from);
       block.isValid() && (to < 0 || block.position() <= stop.position()); block = block.next()) {
    const QString text = block.text();
    if (block.textList() || pieceEnd(text, 0) == text.size()) continue;
    QList<qsizetype> ends;
    for (qsizetype piece = 0; piece < text.size();) {
      const qsizetype pieceStop = pieceEnd(text, piece);
      if (pieceStop == text.size()) break;
      ends << pieceStop;
      piece = text.at(pieceStop) == QChar::LineSeparator ? pieceStop + 1 : pieceStop;
    }
    // Parted from the last piece to the first, so that the places before stay where they are.
    // A line end goes as a selection of its own: deleting it as a character has the toolkit
    // look for the next place a cursor may stand, which analyses the whole paragraph, still
    // unparted, anew for every line end (a 2 MB note in lines took a quarter of a minute).
    const int first = block.blockNumber();
    const int position = block.position();
    for (auto end = ends.crbegin(); end != ends.crend(); ++end) {
      cursor.setPosition(position + int(*end));
      if (text.at(*end) == QChar::LineSeparator) {
        cursor.setPosition(position + int(*end) + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
      }
      cursor.insertBlock();
    }
    const int last = first + int(ends.size());
    for (int n = first; n <= last; ++n) {
      block = document.findBlockByNumber(n);
      QTextBlockFormat format = block.blockFormat();
      if (n > first) {
        format.setTopMargin(0);
        format.setTextIndent(0);
      }
      if (n < last) format.setBottomMargin(0);
      cursor.setPosition(block.position());
      cursor.setBlockFormat(format);
    }
  }
  cursor.endEditBlock();
}

bool PageDocument::fill(QTextDocument& document, const PageCut& cut) {
  const QStringList& texts = cut.texts();
  if (texts.isEmpty()) {
    partLongParagraphs(document);
    return true;
  }
  const QList<int> at = markers(document, cut);
  if (at.size() != texts.size()) return false;
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  // From the last to the first, so that the places before stay where they are; each in the
  // marker's format, the format of the character before the cursor.
  for (qsizetype n = texts.size() - 1; n >= 0; --n) {
    cursor.setPosition(at.at(n));
    cursor.setPosition(at.at(n) + 1, QTextCursor::KeepAnchor);
    cursor.insertText(texts.at(n), cursor.charFormat());
  }
  cursor.endEditBlock();
  partLongParagraphs(document);
  document.setUndoRedoEnabled(undo);
  return true;
}

QList<int> PageDocument::markers(const QTextDocument& document, const PageCut& cut) {
  QList<int> found;
  if (cut.texts().isEmpty()) return found;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    for (qsizetype at = text.indexOf(cut.marker()); at >= 0;
         at = text.indexOf(cut.marker(), at + 1))
      found << block.position() + int(at);
  }
  return found;
}

void PageDocument::fillAt(QTextDocument& document, int at, const QString& text) {
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  QTextCursor cursor(&document);
  // One edit block, so that the layout hears of the text once it is parted.
  cursor.beginEditBlock();
  cursor.setPosition(at);
  cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
  cursor.insertText(text, cursor.charFormat());
  partLongParagraphs(document, at, at + int(text.size()));
  cursor.endEditBlock();
  document.setUndoRedoEnabled(undo);
}
