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

class Failure {
public:
  explicit Failure(QString text) : m_text(std::move(text)) {}
  const QString& text() const { return m_text; }

private:
  QString m_text;
};

void run(Db& db, const QString& sql, const QVariantList& values = {}) {
  Query q = db.query(sql, values);
  if (!q.exec()) throw Failure(q.error());
}

// The column names of table in schema (empty when the table does not exist there).
QStringList columns(Db& db, const QString& schema, const QString& table) {
  Query q =
      db.query(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, quoteIdentifier(table)));
  QStringList names;
  while (q.next()) names << q.value(QStringLiteral("name")).toString();
  if (q.hasError()) throw Failure(q.error());
  return names;
}

bool hasTable(Db& db, const QString& schema, const QString& table) {
  Query q =
      db.query(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ? "
                              "COLLATE NOCASE")
                   .arg(schema),
               {table});
  const bool found = q.next();
  if (q.hasError()) throw Failure(q.error());
  return found;
}

bool containsAll(const QStringList& have, const QStringList& wanted) {
  for (const QString& w : wanted) {
    if (!have.contains(w, Qt::CaseInsensitive)) return false;
  }
  return true;
}

void copyProjectRows(Db& db) {
  const bool oldHasSequence =
      hasTable(db, QStringLiteral("old"), QStringLiteral("sqlite_sequence"));
  for (const QString& table : StoryTables::projectTableNames()) {
    const QStringList newColumns = columns(db, QStringLiteral("main"), table);
    const QStringList oldColumns = columns(db, QStringLiteral("old"), table);
    if (newColumns.isEmpty()) throw Failure(QStringLiteral("the new file has no table ") + table);
    if (oldColumns.isEmpty()) continue;
    QStringList shared;
    for (const QString& c : newColumns) {
      if (oldColumns.contains(c, Qt::CaseInsensitive)) shared << quoteIdentifier(c);
    }
    const QString list = shared.join(QStringLiteral(", "));
    run(db, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM old.%1 ORDER BY rowid")
                .arg(quoteIdentifier(table), list));
    if (!oldHasSequence) continue;
    // Ids given out before must never come again, also those of rows deleted since.
    Query seq =
        db.query(QStringLiteral("SELECT seq FROM old.sqlite_sequence WHERE name = ?"), {table});
    if (!seq.next()) {
      if (seq.hasError()) throw Failure(seq.error());
      continue;
    }
    const qint64 oldSeq = seq.value(0).toLongLong();
    Query have =
        db.query(QStringLiteral("SELECT 1 FROM main.sqlite_sequence WHERE name = ?"), {table});
    const bool present = have.next();
    if (have.hasError()) throw Failure(have.error());
    if (present) {
      run(db, QStringLiteral("UPDATE main.sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"),
          {oldSeq, table});
    } else {
      run(db, QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"),
          {table, oldSeq});
    }
  }
}

// Carries the catalogue texts the user edited into the new file, whose own texts are
// those of the new release. A file that notes its edited rows (EditedTexts) gives only
// those rows, and the notes move along with them; an older file gives every text.
void copyEditableTexts(Db& db) {
  const QString edited = QLatin1String(StoryTables::EditedTexts);
  const bool onlyEdited = hasTable(db, QStringLiteral("old"), edited);
  if (onlyEdited && !hasTable(db, QStringLiteral("main"), edited))
    throw Failure(QStringLiteral("the new file has no table ") + edited);
  for (const StoryTables::EditableText& t : StoryTables::editableTexts()) {
    const QString table = QString::fromLatin1(t.table);
    const QStringList oldColumns = columns(db, QStringLiteral("old"), table);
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
      run(db,
          QStringLiteral("INSERT OR IGNORE INTO main.%1 (TableName, RowId) SELECT ?, rowid FROM "
                         "main.%2 WHERE EXISTS (SELECT 1 FROM old.%2 o WHERE %3)")
              .arg(quoteIdentifier(edited), quoteIdentifier(table), where),
          {table, table});
      values << table;
    }
    run(db,
        QStringLiteral("UPDATE main.%1 SET %2 WHERE EXISTS (SELECT 1 FROM old.%1 o WHERE %3)")
            .arg(quoteIdentifier(table), sets.join(QStringLiteral(", ")), where),
        values);
  }
}

void buildNewFile(const QString& newPath, const QString& oldPath, const QByteArray& key) {
  Db db;
  if (!db.open(newPath, key, true)) throw Failure(db.errorText());
  {
    Query probe = db.query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if (!probe.next()) {
      throw Failure(QStringLiteral("the shipped file cannot be read: ") + probe.error());
    }
  }
  run(db, QStringLiteral("ATTACH DATABASE ? AS old KEY ?"), {oldPath, QString::fromLatin1(key)});
  run(db, QStringLiteral("BEGIN"));
  try {
    copyProjectRows(db);
    copyEditableTexts(db);
    run(db, QStringLiteral("PRAGMA main.user_version = %1").arg(EncDecDB::ProgramUserVersion));
    run(db, QStringLiteral("COMMIT"));
  } catch (const Failure&) {
    db.exec(QStringLiteral("ROLLBACK"));
    throw;
  }
  db.close();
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

bool DbUpgrade::copyInto(const QString& source, const QString& target) {
  const QString part = uniqueName(target + QStringLiteral(".part"));
  if (!QFile::copy(source, part)) return false;
  // The shipped file may be installed read-only; the user's copy must be writable.
  QFile::setPermissions(part,
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
  if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) !=
      0) {
    QFile::remove(part);
    return false;
  }
  return true;
}

bool DbUpgrade::upgrade(const QString& path, const QString& shippedFile, const QByteArray& key,
                        QString* error) {
  // One upgrade of a file at a time; a lock left by a process that died is taken over.
  QLockFile lock(path + QStringLiteral(".upgrade.lock"));
  if (!lock.tryLock(60000)) {
    if (error) *error = QStringLiteral("another upgrade of this file is running");
    return false;
  }
  removeTemporaries(path);
  const QString newPath = uniqueName(path + QStringLiteral(".upgrade"));
  try {
    if (!QFileInfo(shippedFile).isFile()) throw Failure(QStringLiteral("no shipped file"));
    if (!copyInto(shippedFile, newPath))
      throw Failure(QStringLiteral("cannot copy the shipped file"));
    buildNewFile(newPath, path, key);
    const QString backup = backupPath(path, Clock::now());
    if (!QFile::copy(path, backup)) throw Failure(QStringLiteral("cannot keep a backup"));
    if (std::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(path).constData()) !=
        0) {
      throw Failure(QStringLiteral("cannot move the new file into place"));
    }
  } catch (const Failure& f) {
    removeTemporaries(path);
    if (error) *error = f.text();
    return false;
  }
  removeTemporaries(path);
  return true;
}
