#pragma once

#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"

#include <QTemporaryDir>
#include <QVariant>

#include <sqlite3.h>

// A plain copy of the fixture catalogue as Globals::db and a fresh model, for one test
// function (the panels do not depend on the encryption). Trait 8(a-1)+k+1 ("Element n")
// is the default on button k of archetype a. Projects 1 to 9 have their rows.
struct CharacterTestDb {
  QTemporaryDir dir;

  CharacterTestDb() {
    Globals::db = TestEnv::createFixtureDb(dir.filePath(QStringLiteral("chars.db")));
    Globals::nx = std::make_unique<Narvex>();
    if (Globals::db)
      Globals::db->exec(
          QStringLiteral("WITH RECURSIVE n(id) AS (SELECT 1 UNION ALL SELECT id + 1 "
                         "FROM n WHERE id < 9) INSERT INTO Narvex (id, SDTitle) "
                         "SELECT id, 'Story ' || id FROM n"));
  }
  ~CharacterTestDb() {
    Db::failNthStatement(0);
    Globals::db.reset();
    Globals::nx.reset();
  }
  CharacterTestDb(const CharacterTestDb&) = delete;
  CharacterTestDb& operator=(const CharacterTestDb&) = delete;

  // Rows inserted, updated or deleted since the file was opened.
  static int writes() { return sqlite3_total_changes(Globals::db->handle()); }
  static QVariant cell(const QString& sql, const QVariantList& values = {}) {
    Query q = Globals::db->query(sql, values);
    return q.next() ? q.value(0) : QVariant();
  }
  static QString traitIds(int slot, qint64 project) {
    return cell(QStringLiteral("SELECT CharacterTraidIDs FROM NXCharacters WHERE Characters_id=? "
                               "AND Narvex_id=?"),
                {slot + 1, project})
        .toString();
  }
  static void store(int slot, qint64 project, const QString& name, int sex, int team,
                    const QString& ids) {
    Query q = Globals::db->query(
        QStringLiteral("INSERT INTO NXCharacters (CharacterName, NotesMotivation, NotesPurpose, "
                       "NotesEvaluation, NotesMethodology, CharacterSex, CharacterTraidIDs, "
                       "CharacterTeamID, Characters_id, Narvex_id) VALUES (?, 'n0', 'n1', 'n2', "
                       "'n3', ?, ?, ?, ?, ?)"),
        {name, sex, ids, team, slot + 1, project});
    q.exec();
  }
};
