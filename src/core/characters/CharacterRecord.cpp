/*
 * Moves a panel's character between memory and the database: default traits come from the
 * catalogue tables, the project's own choices from NXCharacters. A stored row holds its traits
 * only as a text of joined ids, which DecodeTraitIds splits and LoadTrait can resolve one by one.
 * The loaders check for a query error after the last row, because a loop over next() also ends
 * when reading fails. Slots count from 0 and archetype ids from 1, so each query by slot binds
 * slot + 1.
 */
#include "core/characters/CharacterRecord.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/ProjectRows.h"

#include <QStringList>

namespace {
const QString kNotOpen = QStringLiteral("the database is not open");

// The archetype's traits, two per dimension row; within a row the lower id (the action
// side) comes first, whatever plan the database chooses.
QString defaultsQuery() {
  // Characters is joined a second time as T to turn idCharacterDP into the partner's name. The
  // inner joins drop a trait whose partner or dimension row is missing.
  return QStringLiteral(
      "SELECT   CharacterTreats.*,\n"
      "         Characters.idCharacterDP,\n"
      "         Characters.CharacterQuad,\n"
      "         T.Character AS CharacterDP,\n"
      "         Characters.Character,\n"
      "         CharacterDimension.dimension\n"
      "FROM     Characters \n"
      "INNER JOIN CharacterTreats  ON Characters.id = CharacterTreats.Characters_id \n"
      "INNER JOIN Characters T ON T.id = Characters.idCharacterDP \n"
      "INNER JOIN CharacterDimension  ON CharacterDimension.id = "
      "CharacterTreats.CharacterDimension_id \n"
      "WHERE    ( CharacterTreats.Characters_id = ? )\n"
      "ORDER BY CharacterTreats.CharacterDimension_id, CharacterTreats.id\n");
}

// Selects one trait by its own id, with the same column names as defaultsQuery, so that traitFrom
// can read either result.
QString traitQuery() {
  return QStringLiteral(
      "SELECT CharacterTreats.id, CharacterTreats.caption, CharacterTreats.Characters_id, "
      "Characters.idCharacterDP, Characters.Character, T.Character AS CharacterDP, "
      "Characters.CharacterQuad, CharacterDimension.dimension, CharacterTreats.dictionary "
      "FROM Characters INNER JOIN CharacterTreats ON Characters.id = "
      "CharacterTreats.Characters_id "
      "INNER JOIN Characters T ON Characters.idCharacterDP = T.id "
      "INNER JOIN CharacterDimension ON CharacterDimension.id = "
      "CharacterTreats.CharacterDimension_id "
      "WHERE ( CharacterTreats.id = ? )");
}

// Shared by LoadRow and Save, so both look at the same set of rows for a slot and project.
const QString kRowQuery =
    QStringLiteral("SELECT * FROM NXCharacters WHERE Characters_id=? AND Narvex_id=?");

// Reads by column name, not position. A column renamed in only one of the two trait queries would
// break the traits loaded through it.
CharacterTrait traitFrom(const Query& q) {
  CharacterTrait t;
  t.caption = q.value(QStringLiteral("caption")).toString();
  t.treatId = q.value(QStringLiteral("id")).toLongLong();
  t.dictionary = q.value(QStringLiteral("dictionary")).toString();
  t.characterId = q.value(QStringLiteral("Characters_id")).toLongLong();
  t.characterIdDP = q.value(QStringLiteral("idCharacterDP")).toLongLong();
  t.archetypeName = q.value(QStringLiteral("Character")).toString();
  t.archetypeDPName = q.value(QStringLiteral("CharacterDP")).toString();
  t.quad = q.value(QStringLiteral("CharacterQuad")).toString();
  t.dimension = q.value(QStringLiteral("dimension")).toString();
  return t;
}

// An integer column; NULL or a value that is no number reads as fallback.
int intValue(const Query& q, const QString& column, int fallback) {
  const QVariant v = q.value(column);
  bool ok = false;
  const int n = v.toInt(&ok);
  // A null variant of an integer type converts to 0 with ok set, so the null test is needed beside
  // ok.
  return v.isNull() || !ok ? fallback : n;
}
}  // namespace

// Ids are written in button order and a 0 is written too, so the position in the text remains the
// button index.
QString CharacterRecord::EncodeTraitIds(const std::array<qint64, kCharacterTraitCount>& ids) {
  QStringList parts;
  for (const qint64 id : ids) parts << QString::number(id);
  return parts.join(QLatin1Char('-'));
}

// Splitting keeps empty parts, so a bad element does not shift the ones after it: "12--x7-30"
// gives 12, empty, empty, 30.
QList<std::optional<qint64>> CharacterRecord::DecodeTraitIds(const QString& text) {
  QList<std::optional<qint64>> ids;
  if (text.isEmpty()) return ids;
  const QStringList parts = text.split(QLatin1Char('-'));
  for (const QString& part : parts) {
    if (ids.size() == kCharacterTraitCount) break;
    // Eighteen digits always fit into a qint64, so toLongLong below cannot overflow. Longer
    // numbers count as unreadable.
    bool digits = !part.isEmpty() && part.size() <= 18;
    for (const QChar c : part) digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (digits)
      ids << part.toLongLong();
    else
      ids << std::nullopt;
  }
  return ids;
}

QString CharacterRecord::Header(const CharacterTrait& trait) {
  return trait.archetypeName + QStringLiteral(" (Dynamic Pair: ") + trait.archetypeDPName +
         QStringLiteral(")");
}

CharacterRecord::Defaults CharacterRecord::LoadDefaults(Db* db, int slot) {
  Defaults result;
  if (!db) {
    reportQueryError(kNotOpen);
    result.failed = true;
    return result;
  }
  Query q = db->query(defaultsQuery(), {slot + 1});
  while (q.next()) {
    // The panel has eight buttons: a further row has no place.
    if (result.traits.size() == kCharacterTraitCount) continue;
    result.traits << traitFrom(q);
    // Header never returns an empty text, so the first trait sets it and later rows leave it
    // alone.
    if (result.header.isEmpty()) result.header = Header(result.traits.constLast());
  }
  // Traits read before the error stay in the result; a caller has to look at failed before using
  // them.
  if (q.hasError()) {
    reportQueryError(q.error());
    result.failed = true;
  }
  return result;
}

// The caller's row is assigned only when Loaded is returned; with NoRow or Failed it keeps its
// former values.
CharacterRecord::LoadResult CharacterRecord::LoadRow(Db* db, int slot, qint64 projectId,
                                                     CharacterRow& row) {
  if (!db) {
    reportQueryError(kNotOpen);
    return LoadResult::Failed;
  }
  Query q = db->query(kRowQuery, {slot + 1, projectId});
  CharacterRow last;
  bool found = false;
  while (q.next()) {
    found = true;
    last.name = q.value(QStringLiteral("CharacterName")).toString();
    last.notes[0] = q.value(QStringLiteral("NotesMotivation")).toString();
    last.notes[1] = q.value(QStringLiteral("NotesPurpose")).toString();
    last.notes[2] = q.value(QStringLiteral("NotesEvaluation")).toString();
    last.notes[3] = q.value(QStringLiteral("NotesMethodology")).toString();
    // A NULL sex or team reads as -1, meaning none, and not as 0, which is a real choice in both
    // columns.
    last.sex = intValue(q, QStringLiteral("CharacterSex"), -1);
    last.team = intValue(q, QStringLiteral("CharacterTeamID"), -1);
    last.traitIds = q.value(QStringLiteral("CharacterTraidIDs")).toString();
  }
  if (q.hasError()) {
    // Nothing of a half-read result is applied.
    reportQueryError(q.error());
    return LoadResult::Failed;
  }
  if (!found) return LoadResult::NoRow;
  row = last;
  return LoadResult::Loaded;
}

// An empty result has two meanings: with failed false no trait has this id, with failed true the
// database could not be asked. The flag is reset first, so an old value cannot leak through.
std::optional<CharacterTrait> CharacterRecord::LoadTrait(Db* db, qint64 id, bool& failed) {
  failed = false;
  if (!db) {
    reportQueryError(kNotOpen);
    failed = true;
    return std::nullopt;
  }
  Query q = db->query(traitQuery(), {id});
  std::optional<CharacterTrait> trait;
  while (q.next()) trait = traitFrom(q);
  if (q.hasError()) {
    reportQueryError(q.error());
    failed = true;
    return std::nullopt;
  }
  return trait;
}

// Counts the stored rows first and picks the statement from that: none inserts, one updates, more
// stop the save, since the UPDATE would overwrite all of them alike.
CharacterRecord::SaveResult CharacterRecord::Save(Db* db, int slot, qint64 projectId,
                                                  const CharacterRow& row) {
  if (!db) {
    reportQueryError(kNotOpen);
    return SaveResult::Failed;
  }
  int rows = 0;
  {
    // The inner block ends the life of this query before the change is run.
    Query q = db->query(kRowQuery, {slot + 1, projectId});
    while (q.next()) ++rows;
    if (q.hasError()) {
      reportQueryError(q.error());
      return SaveResult::Failed;
    }
  }
  // Both statements take their ten values in the same order, with slot and project last, so a
  // single value list below serves either. A column added to one must be added to the other at the
  // same place.
  QString sql;
  if (rows == 0) {
    sql = QStringLiteral(
        "INSERT INTO NXCharacters (CharacterName, NotesMotivation, NotesPurpose, "
        "NotesEvaluation, NotesMethodology, CharacterSex, CharacterTraidIDs, CharacterTeamID, "
        "Characters_id, Narvex_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  } else if (rows == 1) {
    sql = QStringLiteral(
        "UPDATE NXCharacters SET CharacterName=?, NotesMotivation=?, NotesPurpose=?, "
        "NotesEvaluation=?, NotesMethodology=?, CharacterSex=?, CharacterTraidIDs=?, "
        "CharacterTeamID=? WHERE Characters_id=? AND Narvex_id=?");
  } else {
    Dialogs::plain(QStringLiteral("Ooops - don't know if UPDATE or INSERT (SaveArchetype)"));
    return SaveResult::Ambiguous;
  }
  // Written only while the project's row exists: a project deleted elsewhere gets no row
  // of a character.
  const ProjectRows::Change change =
      ProjectRows::change(*db, projectId, sql,
                          {row.name, row.notes[0], row.notes[1], row.notes[2], row.notes[3],
                           row.sex, row.traitIds, row.team, slot + 1, projectId});
  // Asked before the general failure test, so that the caller can tell a vanished project from a
  // database error.
  if (change.projectGone()) return SaveResult::ProjectGone;
  if (!change) {
    (void)change.reported();
    return SaveResult::Failed;
  }
  // The count was taken before the write, so it still tells which statement ran.
  return rows == 0 ? SaveResult::Inserted : SaveResult::Updated;
}
