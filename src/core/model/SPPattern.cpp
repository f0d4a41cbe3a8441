/*
 * Splits a signpost pattern into at most four act positions, so "3-x-2" leaves three entries: 3, 0
 * and 2.
 */
#include "core/model/SPPattern.h"

#include "core/model/PatternPart.h"

void SPPattern::setPattern(const QString& text) {
  mpattern = text;
  if (text.isEmpty()) return;
  const QStringList parts = text.split(QLatin1Char('-'));
  QStringList acts;
  for (const QString& part : parts) {
    if (acts.size() == PatternPart::maxPosition) break;
    acts << QString::number(PatternPart::position(part));
  }
  spAct = acts;
}
