/*
 * Builds the starting texts of two narrative text areas from lists of headings, which one helper
 * joins into a single string.
 */
#include "core/controls/StandardTexts.h"

#include <QStringList>

namespace {
// The separator stands only between headings: three headings give two pairs of carriage returns,
// and the text ends right after the last heading, without a break.
QString headings(const QStringList& lines) { return lines.join(QStringLiteral("\r\r")); }
}  // namespace

QString StandardTexts::AlternateWorld() {
  // The blanks after "Place:", "Time:" and "Growth hierarchies:" belong to the text.
  return headings(
      {QStringLiteral("Place: "), QStringLiteral("Time: "), QStringLiteral("Power hierarchies:"),
       QStringLiteral("Growth hierarchies: "), QStringLiteral("Big social problem:"),
       QStringLiteral("Physical Environment:"), QStringLiteral("Cultural & Social Norms:"),
       QStringLiteral("Technology & Resources:"), QStringLiteral("Politics & Economics:"),
       QStringLiteral("Historical Background:"), QStringLiteral("Ethics, Morality, and Law:"),
       QStringLiteral("Natural Laws & Mystical Elements:"),
       QStringLiteral("Emotional and Psychological Landscape:")});
}

QString StandardTexts::Antagonism() {
  return headings(
      {QStringLiteral("Describe, who or what the (internal or external) antagonist is:"),
       QStringLiteral("Levels (hierarchy) of antagonism:"),
       QStringLiteral("Tactics of the antagonist:")});
}
