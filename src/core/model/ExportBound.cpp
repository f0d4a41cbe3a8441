#include "core/model/ExportBound.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/SqlIdentifier.h"
#include "core/app/StoredBytes.h"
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
// The first characters (code points, as the database counts them) of a start of a stored
// UTF-8 text that holds at least them: a character cut off at the start's end lies beyond.
QString firstCharacters(const QByteArray& start, qsizetype characters) {
  const QString text = QString::fromUtf8(start);
  qsizetype end = 0;
  for (qsizetype n = 0; end < text.size() && n < characters; ++n)
    end +=
        text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate()
            ? 2
            : 1;
  return text.left(end);
}
}  // namespace

ExportBound ExportBound::of(qint64 id) {
  ExportBound bound;
  Db* db = Globals::db.get();
  if (!db || !db->isOpen()) return bound;
  // A character's name is its start: as many characters as this, of at most four bytes each.
  constexpr qsizetype kNameCharacters = 200;
  QList<ExportBound::Text> texts;
  // Once a lock has stopped a read, none of the rest waits for it again.
  const Db::LockStop stop(*db);
  for (const StoryTables::ProjectTable& part : StoryTables::projectTables()) {
    const QString table = QLatin1String(part.table);
    QStringList columns;
    Query info = db->query(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table)));
    while (info.isValid() && info.next()) columns << info.value(QStringLiteral("name")).toString();
    if (stop.stopped()) {
      bound.locked = true;
      return bound;
    }
    if (info.failed() || columns.isEmpty()) continue;
    // Each value's bytes as stored: a number's as its digits; a text or a blob (-1 here) is
    // measured from its row's record alone, so that no long text is read, nor decrypted.
    QStringList lengths;
    for (const QString& column : std::as_const(columns))
      lengths << QStringLiteral(
                     "CASE WHEN typeof(%1) IN ('text', 'blob') THEN -1 "
                     "ELSE length(CAST(%1 AS BLOB)) END")
                     .arg(quoteIdentifier(column));
    // What names a row for the writer: an act card's throughline; a character's name is
    // read below, its start only.
    const bool character = table == QLatin1String("NXCharacters");
    const QString row = table == QLatin1String("StoryDevelopment")
                            ? QStringLiteral(
                                  "(SELECT caption FROM Throughline WHERE Throughline.id = "
                                  "StoryDevelopment.Throughline_id)")
                            : QStringLiteral("NULL");
    const bool own = table == QLatin1String("Narvex");
    Query q = db->query(QStringLiteral("SELECT rowid, %1, %2 FROM %3 WHERE %4 = ?")
                            .arg(row, lengths.join(QStringLiteral(", ")), quoteIdentifier(table),
                                 own ? QStringLiteral("id") : QStringLiteral("Narvex_id")),
                        {id});
    while (q.isValid() && q.next()) {
      const qint64 rowid = q.value(0).toLongLong();
      QString name = q.value(1).toString();
      if (character) {
        QByteArray start;
        storedBytes(*db, table, QStringLiteral("CharacterName"), rowid, &start,
                    4 * kNameCharacters);
        name = firstCharacters(start, kNameCharacters);
      }
      for (qsizetype c = 0; c < columns.size(); ++c) {
        qint64 bytes = q.value(int(c) + 2).toLongLong();
        if (bytes < 0) bytes = std::max<qint64>(0, storedBytes(*db, table, columns.at(c), rowid));
        bound.bytes += bytes;
        if (bytes == 0) continue;
        texts.append({textName(table, columns.at(c), character ? QString() : name),
                      character ? name : QString(), bytes});
      }
    }
    if (stop.stopped()) {
      bound.locked = true;
      return bound;
    }
  }
  std::stable_sort(
      texts.begin(), texts.end(),
      [](const ExportBound::Text& a, const ExportBound::Text& b) { return a.bytes > b.bytes; });
  bound.longest = texts.mid(0, ExportBound::kNamed);
  return bound;
}
