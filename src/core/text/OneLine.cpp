#include "core/text/OneLine.h"

#include "core/text/Paragraphs.h"

#include <QFontMetrics>
#include <QTextOption>

#include <algorithm>

namespace {
constexpr qsizetype kUnitsPerPixel = 4;
}  // namespace

Qt::LayoutDirection OneLine::direction(QStringView text) {
  return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

QString OneLine::cut(const QString& value, qsizetype most) {
  if (value.size() <= most) return value;
  return value.left(Paragraphs::wholeCharacters(value, most)) + kEllipsis;
}

QString OneLine::isolated(const QString& value) {
  if (direction(value) == Qt::LeftToRight) return value;
  return kRightToLeftIsolate + value + kIsolateEnd;
}

QString OneLine::start(const QString& value, int width) {
  return cut(value, kUnitsPerPixel * std::max(width, 1));
}

QString OneLine::fitted(const QString& value, const QFontMetrics& metrics, int width) {
  const QString shown = start(value, width);
  QTextOption option;
  option.setTextDirection(direction(shown));
  // The toolkit measures the start it keeps as a part of the whole text. Ended where it is
  // cut (a letter in its final form, without the kerning to the next), the start can come
  // out a few pixels wider, and the ellipsis would stand outside the room: it is then cut
  // again for as much less room. A start that ends with "…" and still does not fit is cut
  // further in the same way, the toolkit putting its own ellipsis where it cuts.
  int room = width;
  QString fitting = metrics.elidedText(shown, Qt::ElideRight, room);
  for (int over = metrics.horizontalAdvance(fitting, option) - width; over > 0 && room > 0;
       over = metrics.horizontalAdvance(fitting, option) - width) {
    room -= over;
    fitting = metrics.elidedText(shown, Qt::ElideRight, room);
  }
  return fitting;
}
