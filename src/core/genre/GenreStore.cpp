/*
 * Reads, stores and deletes the rows of StorySGGenres and converts the picker positions to and
 * from their stored text. Loading joins the catalogue tables to show captions, while saving writes
 * ids and looks up the Domain in SQL. Saving can touch several rows of a story and therefore runs
 * in a transaction; removing is a single statement. All three database functions report a database
 * that is not open instead of using it.
 */
#include "core/genre/GenreStore.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/ProjectRows.h"
#include "core/app/Transaction.h"

#include <QRegularExpression>
#include <QStringList>

// The positions 1, 0, 3, 2, 0, 5 become "1-0-3-2-0-5". They must not be negative: -1 would put two
// hyphens in a row, and ParsePattern refuses such a text.
QString GenreStore::ConstructIdxPattern(const Pattern& positions) {
  QStringList parts;
  for (const int p : positions) parts << QString::number(p);
  return parts.join(QLatin1Char('-'));
}

std::optional<GenreStore::Pattern> GenreStore::ParsePattern(const QString& text) {
  // One number plus five more with a hyphen make six, so the split below gives an entry for every
  // position. Nine digits reach at most 999999999, which still fits an int, so the conversion
  // cannot overflow.
  static const QRegularExpression form(QStringLiteral("^[0-9]{1,9}(-[0-9]{1,9}){5}$"));
  if (!form.match(text).hasMatch()) return std::nullopt;
  const QStringList parts = text.split(QLatin1Char('-'));
  Pattern positions{};
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = parts.at(qsizetype(i)).toInt();
  return positions;
}

// The left joins keep a stored genre whose catalogue match is missing. The question comes from a
// subquery limited to one result, so a genre with two questions for the throughline is still
// listed once.
QList<GenreStore::ListedGenre> GenreStore::DBLoadGenres(qint64 storyId) {
  QList<ListedGenre> rows;
  if (!Globals::db) {
    reportQueryError(QStringLiteral("database is not open"));
    return rows;
  }
  // Every stored genre is listed, also one whose catalogue rows are gone, so that each
  // can be selected, changed and removed.
  Query q = Globals::db->query(
      QStringLiteral(
          "SELECT SGGenre.caption AS Genre, Throughline.tlshort, StoryProblemClass.caption AS "
          "Domain, (SELECT SGGenreTLQuestion.tlquestion FROM SGGenreTLQuestion WHERE "
          "SGGenreTLQuestion.SGGenre_id = StorySGGenres.SGGenre_id AND "
          "SGGenreTLQuestion.Throughline_id = StorySGGenres.Throughline_id LIMIT 1) AS tlquestion, "
          "StorySGGenres.id, StorySGGenres.maingenre, StorySGGenres.pattern, "
          "StorySGGenres.SGGenre_id, StorySGGenres.SGGenreSub_id "
          "FROM StorySGGenres "
          "LEFT JOIN SGGenre ON SGGenre.id = StorySGGenres.SGGenre_id "
          "LEFT JOIN Throughline ON Throughline.id = StorySGGenres.Throughline_id "
          "LEFT JOIN StoryProblemClass ON StoryProblemClass.id = "
          "StorySGGenres.StoryProblemClass_id "
          "WHERE StorySGGenres.Narvex_id = ? ORDER BY StorySGGenres.id"),
      {storyId});
  while (q.isValid() && !q.hasError() && q.next()) {
    // The columns are read by number in the order of the SELECT list; a column inserted there
    // shifts all the numbers after it.
    ListedGenre row;
    row.genre = q.value(0).toString();
    row.tlshort = q.value(1).toString();
    row.domain = q.value(2).toString();
    row.question = q.value(3).toString();
    row.id = q.value(4).toLongLong();
    row.mainGenre = q.value(5).toLongLong() == 1;
    row.pattern = q.value(6).toString();
    row.genreId = q.value(7).toLongLong();
    // NULL is kept apart from a number here, since converting it would give 0 and make "no
    // sub-genre" look like an id.
    row.subGenreId = q.isNull(8) ? QVariant() : QVariant(q.value(8).toLongLong());
    rows.append(row);
  }
  if (q.failed()) reportQueryError(q.error());
  return rows;
}

bool GenreStore::DBSaveGenre(const GenreChoice& choice, qint64 rowId) {
  if (!Globals::db) {
    reportChangeError(QStringLiteral("database is not open"));
    return false;
  }
  Db& db = *Globals::db;
  // The Domain is read from the genre in the same statement, so it always belongs to it.
  const QString domain = QStringLiteral("(SELECT StoryProblemClass_id FROM SGGenre WHERE id=?)");
  // One list serves both statements because they name their columns in the same order. The genre
  // id comes twice: once for its own column and once for the Domain subquery at the end. The
  // update then adds the row id for its WHERE.
  const QVariantList values = {
      choice.mainGenre ? 1 : 0, choice.pattern,       choice.genreId, choice.subGenreId,
      choice.storyId,           choice.throughlineId, choice.genreId};
  // The pickers keep what was chosen after any failure, to be tried again.
  const LockedChange locked(
      QStringLiteral("The genre could not be saved"),
      QStringLiteral("Nothing you chose is lost: it is still chosen, to be tried again."));
  // The flag reset and the row itself have to stand or fall together. If the insert failed after
  // the reset without a rollback, the story would be left with no main genre.
  Transaction transaction(db);
  if (!transaction.begin()) {
    reportChangeError(transaction.error());
    return false;
  }
  // Each statement writes only while the story's row exists.
  const auto write = [&](const QString& sql, const QVariantList& bound) {
    return ProjectRows::change(db, choice.storyId, sql, bound);
  };
  // Starts as a success, so a choice that is not the main genre goes straight on to the insert or
  // update.
  ProjectRows::Change written = ProjectRows::Change::written();
  // The reset clears the flag on all genres of the story, so it has to come before the row is
  // written. Afterwards it would also clear the flag just stored.
  if (choice.mainGenre)
    written = write(QStringLiteral("UPDATE StorySGGenres SET maingenre=0 WHERE Narvex_id=?"),
                    {choice.storyId});
  if (written && rowId == 0) {
    written = write(QStringLiteral("INSERT INTO StorySGGenres (maingenre, pattern, SGGenre_id, "
                                   "SGGenreSub_id, Narvex_id, Throughline_id, "
                                   "StoryProblemClass_id) VALUES (?, ?, ?, ?, ?, ?, ") +
                        domain + QStringLiteral(")"),
                    values);
  } else if (written) {
    written = write(QStringLiteral("UPDATE StorySGGenres SET maingenre=?, pattern=?, "
                                   "SGGenre_id=?, SGGenreSub_id=?, Narvex_id=?, "
                                   "Throughline_id=?, StoryProblemClass_id=") +
                        domain + QStringLiteral(" WHERE id=?"),
                    values + QVariantList{rowId});
  }
  // A failed commit is turned into a failed change, so it takes the same way out as a failed
  // statement: rollback, message, false.
  if (written && !transaction.commit()) written = ProjectRows::Change::failed(transaction.error());
  if (written) return true;
  transaction.rollback();
  // A project gone has been said; a failure is told here.
  if (!written.projectGone()) reportChangeError(written.message());
  return false;
}

bool GenreStore::DBRemoveGenre(qint64 rowId) {
  const OpResult removed =
      Globals::db
          ? runChange(*Globals::db, QStringLiteral("DELETE FROM StorySGGenres WHERE id=?"), {rowId})
          : OpResult::failure(QStringLiteral("database is not open"));
  if (removed) return true;
  // Set up only once the delete has failed, so it has no part in a successful removal.
  const LockedChange locked(QStringLiteral("The genre could not be removed"),
                            QStringLiteral("It is still there, as it was."));
  reportChangeError(removed.message());
  return false;
}
