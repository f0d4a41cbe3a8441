#include "core/app/DbUpgrade.h"

#include "core/app/Clock.h"
#include "core/app/Db.h"
#include "core/app/EncDecDB.h"
#include "core/app/SqlIdentifier.h"
#include "core/app/StoryTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

namespace {
// A name beside base that no other instance uses at the same time.
QString uniqueName(const QString& base) {
  return base + QLatin1Char('-') +
         QString::number(QRandomGenerator::global()->generate64(), 36).rightJustified(13, '0');
}

// Every temporary an upgrade of path may leave behind: the new file with its journal,
// WAL and shared-memory files and the partial copy, of this naming and of the fixed
// names older releases used. Only called while the upgrade lock is held, so none of
// them belongs to a running upgrade.
void removeTemporaries(const QString& path) {
  const QFileInfo info(path);
  const QString prefix = info.fileName() + QStringLiteral(".upgrade");
  const QString lock = prefix + QStringLiteral(".lock");
  const QDir dir = info.dir();
  const QStringList names = dir.entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
  for (const QString& name : names) {
    if (name != lock) QFile::remove(dir.filePath(name));
  }
}

OpResult run(Db& db, const QString& sql, const QVariantList& values = {}) {
  Query q = db.query(sql, values);
  if (!q.exec()) return OpResult::failure(q.error());
  return OpResult::success();
}

// The column names of table in schema (empty when the table does not exist there).
OpResult columns(Db& db, const QString& schema, const QString& table, QStringList& names) {
  Query q =
      db.query(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, quoteIdentifier(table)));
  names.clear();
  while (q.next()) names << q.value(QStringLiteral("name")).toString();
  if (q.hasError()) return OpResult::failure(q.error());
  return OpResult::success();
}

OpResult hasTable(Db& db, const QString& schema, const QString& table, bool& found) {
  Query q =
      db.query(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ? "
                              "COLLATE NOCASE")
                   .arg(schema),
               {table});
  found = q.next();
  if (q.hasError()) return OpResult::failure(q.error());
  return OpResult::success();
}

bool containsAll(const QStringList& have, const QStringList& wanted) {
  for (const QString& w : wanted) {
    if (!have.contains(w, Qt::CaseInsensitive)) return false;
  }
  return true;
}

OpResult copyProjectRows(Db& db) {
  bool oldHasSequence = false;
  if (OpResult r =
          hasTable(db, QStringLiteral("old"), QStringLiteral("sqlite_sequence"), oldHasSequence);
      !r)
    return r;
  for (const QString& table : StoryTables::projectTableNames()) {
    QStringList newColumns;
    QStringList oldColumns;
    if (OpResult r = columns(db, QStringLiteral("main"), table, newColumns); !r) return r;
    if (OpResult r = columns(db, QStringLiteral("old"), table, oldColumns); !r) return r;
    if (newColumns.isEmpty())
      return OpResult::failure(QStringLiteral("the new file has no table ") + table);
    if (oldColumns.isEmpty()) continue;
    QStringList shared;
    for (const QString& c : newColumns) {
      if (oldColumns.contains(c, Qt::CaseInsensitive)) shared << quoteIdentifier(c);
    }
    const QString list = shared.join(QStringLiteral(", "));
    if (OpResult r = run(db, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM old.%1 "
                                            "ORDER BY rowid")
                                 .arg(quoteIdentifier(table), list));
        !r)
      return r;
    if (!oldHasSequence) continue;
    // Ids given out before must never come again, also those of rows deleted since.
    Query seq =
        db.query(QStringLiteral("SELECT seq FROM old.sqlite_sequence WHERE name = ?"), {table});
    if (!seq.next()) {
      if (seq.hasError()) return OpResult::failure(seq.error());
      continue;
    }
    const qint64 oldSeq = seq.value(0).toLongLong();
    Query have =
        db.query(QStringLiteral("SELECT 1 FROM main.sqlite_sequence WHERE name = ?"), {table});
    const bool present = have.next();
    if (have.hasError()) return OpResult::failure(have.error());
    const OpResult carried =
        present
            ? run(db,
                  QStringLiteral(
                      "UPDATE main.sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"),
                  {oldSeq, table})
            : run(db, QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"),
                  {table, oldSeq});
    if (!carried) return carried;
  }
  return OpResult::success();
}

// Carries the catalogue texts the user edited into the new file, whose own texts are
// those of the new release. A file that notes its edited rows (EditedTexts) gives only
// those rows, and the notes move along with them; an older file gives every text.
OpResult copyEditableTexts(Db& db) {
  const QString edited = QLatin1String(StoryTables::EditedTexts);
  bool onlyEdited = false;
  if (OpResult r = hasTable(db, QStringLiteral("old"), edited, onlyEdited); !r) return r;
  if (onlyEdited) {
    bool newHasEdited = false;
    if (OpResult r = hasTable(db, QStringLiteral("main"), edited, newHasEdited); !r) return r;
    if (!newHasEdited)
      return OpResult::failure(QStringLiteral("the new file has no table ") + edited);
  }
  for (const StoryTables::EditableText& t : StoryTables::editableTexts()) {
    const QString table = QString::fromLatin1(t.table);
    QStringList oldColumns;
    if (OpResult r = columns(db, QStringLiteral("old"), table, oldColumns); !r) return r;
    if (!containsAll(oldColumns, t.match + t.texts)) continue;
    QStringList conditions;
    for (const QString& m : t.match) {
      conditions << QStringLiteral("o.%1 = %2.%1").arg(quoteIdentifier(m), quoteIdentifier(table));
    }
    if (onlyEdited) {
      conditions << QStringLiteral(
                        "o.rowid IN (SELECT RowId FROM old.%1 WHERE TableName = ? "
                        "COLLATE NOCASE)")
                        .arg(quoteIdentifier(edited));
    }
    const QString where = conditions.join(QStringLiteral(" AND "));
    QStringList sets;
    QVariantList values;
    for (const QString& c : t.texts) {
      sets << QStringLiteral("%1 = (SELECT o.%1 FROM old.%2 o WHERE %3 ORDER BY o.rowid LIMIT 1)")
                  .arg(quoteIdentifier(c), quoteIdentifier(table), where);
      if (onlyEdited) values << table;
    }
    if (onlyEdited) {
      // The new file's rows that take an edited text are noted as edited in their turn.
      if (OpResult r = run(db,
                           QStringLiteral("INSERT OR IGNORE INTO main.%1 (TableName, RowId) SELECT "
                                          "?, rowid FROM main.%2 WHERE EXISTS (SELECT 1 FROM "
                                          "old.%2 o WHERE %3)")
                               .arg(quoteIdentifier(edited), quoteIdentifier(table), where),
                           {table, table});
          !r)
        return r;
      values << table;
    }
    if (OpResult r = run(db,
                         QStringLiteral("UPDATE main.%1 SET %2 WHERE EXISTS (SELECT 1 FROM old.%1 "
                                        "o WHERE %3)")
                             .arg(quoteIdentifier(table), sets.join(QStringLiteral(", ")), where),
                         values);
        !r)
      return r;
  }
  return OpResult::success();
}

// Everything written between BEGIN and COMMIT; rolled back by the caller on failure.
OpResult copyInTransaction(Db& db) {
  if (OpResult r = copyProjectRows(db); !r) return r;
  if (OpResult r = copyEditableTexts(db); !r) return r;
  if (OpResult r = run(
          db, QStringLiteral("PRAGMA main.user_version = %1").arg(EncDecDB::ProgramUserVersion));
      !r)
    return r;
  return run(db, QStringLiteral("COMMIT"));
}

OpResult buildNewFile(const QString& newPath, const QString& oldPath, const QByteArray& key) {
  Db db;
  if (!db.open(newPath, key, true)) return OpResult::failure(db.errorText());
  {
    Query probe = db.query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (!probe.next())
      return OpResult::failure(QStringLiteral("the shipped file cannot be read: ") + probe.error());
  }
  if (OpResult r = run(db, QStringLiteral("ATTACH DATABASE ? AS old KEY ?"),
                       {oldPath, QString::fromLatin1(key)});
      !r)
    return r;
  if (OpResult r = run(db, QStringLiteral("BEGIN")); !r) return r;
  if (OpResult r = copyInTransaction(db); !r) {
    db.exec(QStringLiteral("ROLLBACK"));
    return r;
  }
  db.close();
  return OpResult::success();
}

// The steps of an upgrade between taking the lock and clearing the temporaries.
OpResult replaceFile(const QString& path, const QString& shippedFile, const QByteArray& key) {
  const QString newPath = uniqueName(path + QStringLiteral(".upgrade"));
  if (!QFileInfo(shippedFile).isFile()) return OpResult::failure(QStringLiteral("no shipped file"));
  if (OpResult copied = DbUpgrade::copyInto(shippedFile, newPath); !copied)
    return OpResult::failure(QStringLiteral("cannot copy the shipped file: ") + copied.message());
  if (OpResult r = buildNewFile(newPath, path, key); !r) return r;
  const QString backup = DbUpgrade::backupPath(path, Clock::now());
  if (!QFile::copy(path, backup)) return OpResult::failure(QStringLiteral("cannot keep a backup"));
  if (std::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(path).constData()) != 0)
    return OpResult::failure(QStringLiteral("cannot move the new file into place"));
  return OpResult::success();
}
}  // namespace

QString DbUpgrade::backupPath(const QString& path, const QDateTime& when) {
  const QFileInfo info(path);
  const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName() +
                       QStringLiteral("_backup_") +
                       when.toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
  const QString suffix = QLatin1Char('.') + info.suffix();
  QString candidate = stem + suffix;
  for (int n = 2; QFileInfo::exists(candidate); ++n) {
    candidate = stem + QLatin1Char('_') + QString::number(n) + suffix;
  }
  return candidate;
}

OpResult DbUpgrade::copyInto(const QString& source, const QString& target) {
  const QString part = uniqueName(target + QStringLiteral(".part"));
  if (QFile file(source); !file.copy(part)) return OpResult::failure(file.errorString());
  // The shipped file may be installed read-only; the user's copy must be writable.
  QFile::setPermissions(part,
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
  if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) !=
      0) {
    const QString reason = qt_error_string(errno);
    QFile::remove(part);
    return OpResult::failure(reason);
  }
  return OpResult::success();
}

OpResult DbUpgrade::upgrade(const QString& path, const QString& shippedFile,
                            const QByteArray& key) {
  // One upgrade of a file at a time; a lock left by a process that died is taken over.
  QLockFile lock(path + QStringLiteral(".upgrade.lock"));
  if (!lock.tryLock(60000))
    return OpResult::failure(QStringLiteral("another upgrade of this file is running"));
  removeTemporaries(path);
  const OpResult result = replaceFile(path, shippedFile, key);
  removeTemporaries(path);
  return result;
}
