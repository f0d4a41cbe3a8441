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
  return (column - 1) / 2;
}

QString SignpostBoard::cellText(const QString& headline) {
  return headline.isEmpty() ? noHeadline : headline;
}

QList<SignpostBoard::Row> SignpostBoard::listRows(Db* db, qint64 narvexId, int count) {
  if (count <= 0 || count > throughlineCount) count = throughlineCount;
  QList<Row> rows;
  for (int throughline = 1; throughline <= count; ++throughline) {
    Row row;
    row.throughline = throughline;
    row.cells.fill(noHeadline);
    if (db && narvexId >= 1) {
      const auto found =
          StoryDevelopment::selectByProjectAndThroughline(*db, narvexId, throughline);
      if (!found) {
        row.failed = true;
      } else {
        row.id = found->id;
        for (int card = 0; card < cardCount; ++card)
          row.cells.at(static_cast<size_t>(card)) =
              cellText(found->headline.at(static_cast<size_t>(card)));
      }
    }
    rows.append(row);
  }
  return rows;
}

QString SignpostBoard::signpostOrder(const std::array<int, throughlineCount>& selectedSegments) {
  QStringList parts;
  for (const int segment : selectedSegments)
    parts << QString::number(segment < 0 ? 0 : segment + 1);
  return parts.join(QLatin1Char('-'));
}

int SignpostBoard::returnPage(int shownPage,
                              const std::array<bool, throughlineCount>& unsetChoice) {
  if (shownPage >= 0 && shownPage < throughlineCount &&
      unsetChoice.at(static_cast<size_t>(shownPage)))
    return -1;
  for (int page = 0; page < throughlineCount; ++page)
    if (unsetChoice.at(static_cast<size_t>(page))) return page;
  return -1;
}
