/*
 * Converts a throughline between its four stored positions and their dash-separated text, with the
 * positions as the authority.
 */
#include "core/model/Throughline.h"

#include "core/app/Dialogs.h"
#include "core/model/PatternPart.h"

#include <QStringList>

QString Throughline::Pattern() {
  // Built anew from the positions on each call, so a text that setPattern refused but left in
  // mPattern is overwritten here.
  mPattern = QStringLiteral("%1-%2-%3-%4").arg(Domain).arg(Concern).arg(Issue).arg(Problem);
  return mPattern;
}

void Throughline::setPattern(const QString& text) {
  mPattern = text.isEmpty() ? QStringLiteral("0-0-0-0") : text;
  const QStringList parts = mPattern.split(QLatin1Char('-'));
  if (parts.size() != 4) {
    Dialogs::plain(QStringLiteral("Ooops - pattern of throughline is wrong!"));
    return;
  }
  Domain = PatternPart::position(parts.at(0));
  Concern = PatternPart::position(parts.at(1));
  Issue = PatternPart::position(parts.at(2));
  Problem = PatternPart::position(parts.at(3));
}

bool Throughline::CheckTL() const { return Domain > 0 && Concern > 0 && Issue > 0 && Problem > 0; }
