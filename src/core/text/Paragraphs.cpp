#include "core/text/Paragraphs.h"

#include <QLocale>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {
// Where the paragraph that starts at from ends: the next break, or the end of the text.
// Texts run to megabytes, so each kind of break is looked for with the library's fast
// search, the rarer ones only up to the next line feed.
qsizetype paragraphEnd(QStringView text, qsizetype from) {
  qsizetype end = text.indexOf(QLatin1Char('\n'), from);
  if (end < 0) end = text.size();
  const QStringView span = text.sliced(from, end - from);
  for (const QChar other : {QChar(QLatin1Char('\r')), QChar(QChar::ParagraphSeparator)}) {
    const qsizetype at = span.indexOf(other);
    if (at >= 0) end = std::min(end, from + at);
  }
  return end;
}

// The last boundary of finder after from and at most at, or from when there is none.
qsizetype lastBoundary(QTextBoundaryFinder& finder, qsizetype from, qsizetype at) {
  finder.setPosition(at + 1);
  const qsizetype boundary = finder.toPreviousBoundary();
  return boundary > from ? boundary : from;
}

// Never between the two halves of a surrogate pair: one position back, or on where that
// is from itself.
qsizetype notInsidePair(QStringView text, qsizetype from, qsizetype at) {
  if (at <= 0 || at >= text.size() || !text[at - 1].isHighSurrogate() || !text[at].isLowSurrogate())
    return at;
  return at - 1 > from ? at - 1 : at + 1;
}

// Where the pieces of a paragraph longer than max end.
class PieceEnds {
public:
  PieceEnds(QStringView paragraph, qsizetype max, qsizetype width)
      : m_paragraph(paragraph), m_max(max), m_width(width),
        m_lines(QTextBoundaryFinder::Line, paragraph),
        m_graphemes(QTextBoundaryFinder::Grapheme, paragraph) {}

  // The end of the piece that starts at from, where the paragraph is longer than width
  // from there on.
  qsizetype after(qsizetype from) {
    const qsizetype at = from + m_width;
    // A place to break a line is taken only where it parts two whole characters.
    qsizetype end = lastBoundary(m_lines, from, at);
    while (end > from && !partsCharacters(end)) end = lastBoundary(m_lines, from, end - 1);
    if (end > from) return end;
    end = lastBoundary(m_graphemes, from, at);
    if (end > from) return end;
    // One character as the reader sees it, longer than width.
    m_graphemes.setPosition(at);
    end = m_graphemes.toNextBoundary();
    if (end > from && end - from <= m_max) return end;
    return notInsidePair(m_paragraph, from, at);
  }

private:
  bool partsCharacters(qsizetype at) {
    m_graphemes.setPosition(at);
    return m_graphemes.isAtBoundary();
  }

  QStringView m_paragraph;
  qsizetype m_max;
  qsizetype m_width;
  QTextBoundaryFinder m_lines;
  QTextBoundaryFinder m_graphemes;
};
}  // namespace

QString Paragraphs::maxText() { return QLocale(QLocale::English).toString(kMax); }

qsizetype Paragraphs::longest(QStringView text) {
  qsizetype best = 0;
  for (qsizetype start = 0; start <= text.size();) {
    const qsizetype end = paragraphEnd(text, start);
    best = std::max(best, end - start);
    start = end + 1;
  }
  return best;
}

bool Paragraphs::fits(QStringView before, QStringView inserted, QStringView after, qsizetype max) {
  qsizetype first = inserted.size();
  while (first > 0 && !isBreak(inserted[first - 1])) --first;
  // first: where the inserted text's last paragraph begins (0 when it has one only).
  qsizetype head = 0;
  while (head < inserted.size() && !isBreak(inserted[head])) ++head;
  if (head == inserted.size()) return before.size() + inserted.size() + after.size() <= max;
  return before.size() + head <= max && longest(inserted.sliced(head, first - head)) <= max &&
         inserted.size() - first + after.size() <= max;
}

QString Paragraphs::broken(QStringView text, qsizetype max, qsizetype width) {
  width = qBound(qsizetype(1), width, qMax(qsizetype(1), max));
  if (longest(text) <= max) return text.toString();
  QString out;
  out.reserve(text.size() + text.size() / width + 1);
  qsizetype start = 0;
  while (start <= text.size()) {
    const qsizetype end = paragraphEnd(text, start);
    const QStringView paragraph = text.sliced(start, end - start);
    qsizetype from = 0;
    if (paragraph.size() > max) {
      PieceEnds pieces(paragraph, max, width);
      while (paragraph.size() - from > width) {
        const qsizetype cut = pieces.after(from);
        if (cut >= paragraph.size()) break;
        out += paragraph.sliced(from, cut - from);
        out += QLatin1Char('\n');
        from = cut;
      }
    }
    out += paragraph.sliced(from);
    if (end < text.size()) out += text[end];
    start = end + 1;
  }
  return out;
}

qsizetype Paragraphs::wholeCharacters(QStringView text, qsizetype max) {
  if (text.size() <= max) return text.size();
  if (max <= 0) return 0;
  // Whether a place parts two characters depends on what stands before it and on the
  // code point after it only (two code units at most).
  const QStringView start = text.first(std::min(text.size(), max + 2));
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, start);
  graphemes.setPosition(max);
  if (graphemes.isAtBoundary()) return max;
  return std::max(graphemes.toPreviousBoundary(), qsizetype(0));
}
