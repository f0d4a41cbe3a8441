/*
 * Tests a shortened text step by step, from its ellipsis back to the place of the cut, and reports
 * the first rule it breaks.
 */
#include "support/ShownStart.h"

#include "core/text/OneLine.h"

#include <QTextBoundaryFinder>

QString ShownStart::wrong(const QString& shown, const QString& value, qsizetype most) {
  if (shown == value) return value.size() <= most ? QString() : QStringLiteral("whole value");
  if (!shown.endsWith(OneLine::kEllipsis)) return QStringLiteral("no ellipsis: ") + shown.left(80);
  QString kept = shown.chopped(1);
  // A joining letter before the ellipsis keeps its joined form through a zero-width joiner.
  if (kept.endsWith(QChar(0x200D))) kept.chop(1);
  if (kept.isEmpty() || !value.startsWith(kept))
    return QStringLiteral("not a start: ") + kept.left(80);
  // Neither the ellipsis nor the joiner counts towards most.
  if (kept.size() > most) return QStringLiteral("%1 characters given").arg(kept.size());
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, value);
  // kept is a start of value here, so its length is also the position of the cut in value.
  graphemes.setPosition(kept.size());
  if (!graphemes.isAtBoundary()) return QStringLiteral("cut inside a character");
  return {};
}
