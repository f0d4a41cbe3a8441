#include "core/model/ExportBound.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/SqlIdentifier.h"
#include "core/app/StoryTables.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace {
// A column's name as words: "AlternateWorld" as "Alternate World", "POVNotes" as "POV Notes".
QString columnWords(const QString& column) {
  QString words;
  for (qsizetype i = 0; i < column.size(); ++i) {
    const QChar c = column.at(i);
    const bool startsWord =
        i > 0 && c.isUpper() &&
        (column.at(i - 1).isLower() || (i + 1 < column.size() && column.at(i + 1).isLower()));
    if (startsWord) words += QLatin1Char(' ');
    words += c;
  }
  return words;
}

// What a stored text of the project is, as the writer knows it. row: the throughline of an
// act card's row.
QString textName(const QString& table, const QString& column, const QString& row) {
  static const QHash<QString, QString> project{
      {QStringLiteral("SDTitle"), QStringLiteral("the title")},
      {QStringLiteral("SDIdea"), QStringLiteral("the story idea")},
      {QStringLiteral("SDMainCharacter"), QStringLiteral("the Main Character of the story data")},
      {QStringLiteral("SDImpactCharacter"),
       QStringLiteral("the Impact Character of the story data")},
      {QStringLiteral("SDAIUrl"), QStringLiteral("the link")},
      {QStringLiteral("Premise"), QStringLiteral("the premise")},
      {QStringLiteral("Q1Note"), QStringLiteral("the notes on the Main Character")},
      {QStringLiteral("Q2Note"), QStringLiteral("the notes on the Story")},
      {QStringLiteral("Q3Note"), QStringLiteral("the notes on the Theme")},
      {QStringLiteral("GenreNotes"), QStringLiteral("the genre notes")}};
  if (table == QLatin1String("Narvex"))
    return project.value(column, QStringLiteral("the project's ") + columnWords(column));
  if (table == QLatin1String("NXCharacters")) {
    if (column == QLatin1String("CharacterName"))
      return QStringLiteral("the name of the character");
    if (column.startsWith(QLatin1String("Notes")))
      return QStringLiteral("the %1 notes of the character").arg(column.mid(5));
    return columnWords(column) + QStringLiteral(" of the character");
  }
  if (table == QLatin1String("StoryDevelopment") && column.size() >= 3 &&
      (column.startsWith(QLatin1String("sp")) || column.startsWith(QLatin1String("jo"))) &&
      column.at(2).isDigit()) {
    const QString card = (column.startsWith(QLatin1String("sp")) ? QStringLiteral("Signpost ")
                                                                 : QStringLiteral("Journey ")) +
                         column.at(2);
    const QString part = column.endsWith(QLatin1String("Headline")) ? QStringLiteral("headline")
                                                                    : QStringLiteral("notes");
    return QStringLiteral("the %1 of %2").arg(part, card) +
           (row.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(row));
  }
  if (table == QLatin1String("StorySGNarrative"))
    return QStringLiteral("the narrative's ") + columnWords(column);
  return QStringLiteral("the ") + columnWords(column) + QStringLiteral(" of ") + table;
}
}  // namespace

ExportBound ExportBound::of(qint64 id) {
  ExportBound bound;
  Db* db = Globals::db.get();
  if (!db || !db->isOpen()) return bound;
  QList<ExportBound::Text> texts;
  for (const StoryTables::ProjectTable& part : StoryTables::projectTables()) {
    const QString table = QLatin1String(part.table);
    QStringList columns;
    Query info = db->query(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    while (info.isValid() && info.next()) columns << info.value(QStringLiteral("name")).toString();
    if (!info.isValid() || info.hasError() || columns.isEmpty()) continue;
    // Each value's bytes as stored (a number's as its digits): only the lengths come back.
    QStringList lengths;
    for (const QString& column : std::as_const(columns))
      lengths << QStringLiteral("length(CAST(%1 AS BLOB))").arg(quoteIdentifier(column));
    // What names a row for the writer: a character's name (its start), an act card's
    // throughline.
    QString row = QStringLiteral("NULL");
    if (table == QLatin1String("NXCharacters"))
      row = QStringLiteral("substr(CharacterName, 1, 200)");
    else if (table == QLatin1String("StoryDevelopment"))
      row = QStringLiteral(
          "(SELECT caption FROM Throughline WHERE Throughline.id = "
          "StoryDevelopment.Throughline_id)");
    const bool own = table == QLatin1String("Narvex");
    Query q = db->query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                            .arg(row, lengths.join(QStringLiteral(", ")), quoteIdentifier(table),
                                 own ? QStringLiteral("id") : QStringLiteral("Narvex_id")),
                        {id});
    while (q.isValid() && q.next()) {
      const QString name = q.value(0).toString();
      for (qsizetype c = 0; c < columns.size(); ++c) {
        const qint64 bytes = q.value(int(c) + 1).toLongLong();
        bound.bytes += bytes;
        if (bytes == 0) continue;
        const bool character = table == QLatin1String("NXCharacters");
        texts.append({textName(table, columns.at(c), character ? QString() : name),
                      character ? name : QString(), bytes});
      }
    }
  }
  std::stable_sort(
      texts.begin(), texts.end(),
      [](const ExportBound::Text& a, const ExportBound::Text& b) { return a.bytes > b.bytes; });
  bound.longest = texts.mid(0, ExportBound::kNamed);
  return bound;
}
