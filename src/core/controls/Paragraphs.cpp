#include "core/controls/Paragraphs.h"

#include <QLocale>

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
    QStringView paragraph = text.sliced(start, end - start);
    if (paragraph.size() > max) {
      while (paragraph.size() > width) {
        // After the last blank within width characters, else after width characters.
        qsizetype cut = width;
        for (qsizetype j = width; j > 0; --j) {
          if (paragraph[j - 1] == QLatin1Char(' ')) {
            cut = j;
            break;
          }
        }
        out += paragraph.first(cut);
        out += QLatin1Char('\n');
        paragraph = paragraph.sliced(cut);
      }
    }
    out += paragraph;
    if (end < text.size()) out += text[end];
    start = end + 1;
  }
  return out;
}
