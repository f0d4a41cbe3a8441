/*
 * Computes what the signpost board shows and where it leads, from plain values and without widgets
 * or database. The functions keep no changing state, so they can be called in any order. Segment
 * and page indexes count from 0 with -1 for none, whereas the order text counts from 1 with 0 for
 * none.
 */
#include "core/encoding/SignpostBoard.h"

#include "core/encoding/StoryDevelopment.h"

const QStringList& SignpostBoard::headers() {
  static const QStringList list{QStringLiteral("TL"),         QStringLiteral("Signpost #1"),
                                QStringLiteral("Journey #1"), QStringLiteral("Signpost #2"),
                                QStringLiteral("Journey #2"), QStringLiteral("Signpost #3"),
                                QStringLiteral("Journey #3"), QStringLiteral("Signpost #4")};
  return list;
}

QString SignpostBoard::longName(int row) {
  static const QStringList names{
      QStringLiteral("Main Character (MC)"), QStringLiteral("Overall Story (OS)"),
      QStringLiteral("Impact Character (IC)"), QStringLiteral("Relationship Story (RS)")};
  return names.value(row);
}

int SignpostBoard::actPageForColumn(int column) {
  if (column < 1 || column > cardCount) return 0;
  // Integer division pairs each signpost with the journey that follows it: columns 3 and 4 both
  // give 1, and column 7 gives 3.
  return (column - 1) / 2;
}

QString SignpostBoard::cellText(const QString& headline) {
  if (headline.isEmpty()) return noHeadline;
  // A cell shows a long headline's start, cut between whole characters: a value of a million
  // characters is not laid out for a list cell.
  qsizetype end = 0;
  // n counts characters and end counts UTF-16 units: a surrogate pair moves end by two, so 4096
  // such pairs end at unit 8192. An unpaired surrogate counts as one character.
  for (int n = 0; n < StoryDevelopment::listedHeadline && end < headline.size(); ++n)
    end += headline.at(end).isHighSurrogate() && end + 1 < headline.size() &&
                   headline.at(end + 1).isLowSurrogate()
               ? 2
               : 1;
  return end == headline.size() ? headline : headline.left(end);
}

QString SignpostBoard::signpostOrder(const std::array<int, throughlineCount>& selectedSegments) {
  QStringList parts;
  // The segments 1, -1, 3, 0 become "2-0-4-1".
  for (const int segment : selectedSegments)
    parts << QString::number(segment < 0 ? 0 : segment + 1);
  return parts.join(QLatin1Char('-'));
}

int SignpostBoard::returnPage(int shownPage,
                              const std::array<bool, throughlineCount>& unsetChoice) {
  // The shown page is tested first so that the writer is not sent from one unset act to another.
  // With acts 0 and 2 unset, page 2 gives -1 and page 1 gives 0.
  if (shownPage >= 0 && shownPage < throughlineCount &&
      unsetChoice.at(static_cast<size_t>(shownPage)))
    return -1;
  for (int page = 0; page < throughlineCount; ++page)
    if (unsetChoice.at(static_cast<size_t>(page))) return page;
  return -1;
}
