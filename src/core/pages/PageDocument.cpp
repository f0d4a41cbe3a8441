#include "core/pages/PageDocument.h"

#include "core/pages/PageCut.h"
#include "core/text/Paragraphs.h"

#include <QList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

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

namespace {
// The positions of cut's markers in the document, in order.
QList<int> markers(const QTextDocument& document, const PageCut& cut) {
  QList<int> found;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    for (qsizetype at = text.indexOf(cut.marker()); at >= 0;
         at = text.indexOf(cut.marker(), at + 1))
      found << block.position() + int(at);
  }
  return found;
}
}  // namespace

bool PageDocument::Filling::start(QTextDocument& document, const PageCut& cut) {
  clear();
  if (!cut.texts().isEmpty()) {
    const QList<int> at = markers(document, cut);
    if (at.size() != cut.texts().size()) return false;
    // Made before the paragraphs are parted, which moves them along.
    for (const int position : at) {
      m_at << QTextCursor(&document);
      m_at.last().setPosition(position);
    }
  }
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  partLongParagraphs(document);
  document.setUndoRedoEnabled(undo);
  m_document = &document;
  m_texts = cut.texts();
  m_marker = cut.marker();
  return true;
}

bool PageDocument::Filling::putNext(int& from, int& to) {
  const int at = m_at.takeFirst().position();
  const QString text = m_texts.takeFirst().sliced(std::exchange(m_put, 0));
  QTextDocument& document = *m_document;
  if (document.characterAt(at) != m_marker) {
    clear();
    return false;
  }
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  QTextCursor cursor(&document);
  // One edit block, so that the layout hears of the text once it is parted.
  cursor.beginEditBlock();
  const int before = document.characterCount();
  // In the marker's format, the format of the character before the cursor.
  cursor.setPosition(at);
  cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
  cursor.insertText(text, cursor.charFormat());
  partLongParagraphs(document, at, at + int(text.size()));
  cursor.endEditBlock();
  document.setUndoRedoEnabled(undo);
  from = at;
  to = at + 1 + document.characterCount() - before;
  return true;
}

bool PageDocument::Filling::putNext(int& from, int& to, qsizetype most) {
  const QString& text = m_texts.first();
  const qsizetype left = text.size() - m_put;
  QTextDocument& document = *m_document;
  const int at = m_at.first().position();
  if (left <= most || document.characterAt(at) != m_marker) return putNext(from, to);
  // The marker's paragraph as it reads once the text is whole, as far as it decides where the
  // next parts are parted; its paragraphs before are parted for good already.
  const QTextBlock block = document.findBlock(at);
  const QString paragraph = block.text();
  const qsizetype offset = at - block.position();
  const qsizetype after = paragraph.size() - offset - 1;
  QString whole = paragraph.left(offset);
  whole += QStringView(text).sliced(m_put, std::min(left, most + 3 * kLongestParagraph));
  // The pieces partLongParagraphs makes of it start at f. A part that ends at end leaves the
  // pieces whose ends it decides within the part as they will be, and the rest, from the start
  // of the next piece to the marker and what follows it, short enough to stay whole until the
  // next part goes in.
  qsizetype end = -1;
  for (qsizetype f = 0; f + kLongestParagraph < whole.size();) {
    const qsizetype cut = pieceEnd(whole, f);
    const qsizetype next = whole.at(cut) == QChar::LineSeparator ? cut + 1 : cut;
    qsizetype last = std::min(next + kLongestParagraph - 1 - after, offset + most);
    // Between two characters as the reader sees them: an emoji put in half would be pictured
    // as another.
    if (last > offset)
      last = offset + Paragraphs::wholeCharacters(QStringView(whole).sliced(offset), last - offset);
    if (last >= f + kLongestParagraph && last > offset) end = last;
    if (next + kLongestParagraph >= offset + most || next <= f) break;
    f = next;
  }
  if (end < 0) return putNext(from, to);
  const QString part = whole.sliced(offset, end - offset);
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  const int before = document.characterCount();
  // In the marker's format, before the marker, which moves along.
  cursor.setPosition(at);
  cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
  const QTextCharFormat format = cursor.charFormat();
  cursor.setPosition(at);
  cursor.insertText(part, format);
  partLongParagraphs(document, at, at + int(part.size()));
  cursor.endEditBlock();
  document.setUndoRedoEnabled(undo);
  m_put += part.size();
  from = at;
  to = at + document.characterCount() - before;
  return true;
}

void PageDocument::Filling::clear() {
  m_texts.clear();
  m_at.clear();
  m_put = 0;
}

bool PageDocument::fill(QTextDocument& document, const PageCut& cut) {
  Filling filling;
  if (!filling.start(document, cut)) return false;
  int from = 0;
  int to = 0;
  while (!filling.isDone()) filling.putNext(from, to);
  return true;
}
