#include "core/app/DbMaintenance.h"

#include "core/app/Clock.h"
#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/EncDecDB.h"
#include "core/app/FileDialogs.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/app/SqlIdentifier.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <stdexcept>

namespace {
std::function<void()> g_quit;

const QString kAttachName = QStringLiteral("nxexport");

// The first column of the statement's first row in value; value stays as it was on failure.
OpResult readInt(Db& db, const QString& sql, qint64& value) {
  Query q = db.query(sql);
  if (!q.next()) return OpResult::failure(q.hasError() ? q.error() : db.errorText());
  value = q.value(0).toLongLong();
  return OpResult::success();
}

// The tables of db with their row counts, added to counts.
OpResult tableCounts(Db& db, QList<QPair<QString, qint64>>& counts) {
  QStringList tables;
  {
    Query q = db.query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (q.next()) tables << q.value(0).toString();
    if (q.hasError() || !q.isValid()) return OpResult::failure(q.error());
  }
  for (const QString& table : tables) {
    qint64 n = 0;
    if (OpResult r =
            readInt(db, QStringLiteral("SELECT count(*) FROM ") + quoteIdentifier(table), n);
        !r)
      return r;
    counts.append({table, n});
  }
  return OpResult::success();
}

// Opens the new file on a connection of its own and compares it with the source.
OpResult verifyCopy(Db& source, const QString& path, const QByteArray& key, qint64 userVersion) {
  QList<QPair<QString, qint64>> expected;
  if (OpResult r = tableCounts(source, expected); !r) return r;
  Db copy;
  if (!copy.open(path, key, true)) return OpResult::failure(copy.errorText());
  QList<QPair<QString, qint64>> actual;
  qint64 version = -1;
  if (OpResult r = tableCounts(copy, actual); !r) return r;
  if (OpResult r = readInt(copy, QStringLiteral("PRAGMA user_version"), version); !r) return r;
  if (actual != expected || version != userVersion)
    return OpResult::failure(QStringLiteral("the copy does not match the database"));
  return OpResult::success();
}

// A failed DETACH leaves the copy attached, and every later ATTACH under the same name
// would fail: try once more, and clear a leftover before attaching.
OpResult detach(Db& db) {
  const QString sql = QStringLiteral("DETACH DATABASE ") + kAttachName;
  if (db.exec(sql) || db.exec(sql)) return OpResult::success();
  return OpResult::failure(db.errorText());
}

OpResult detachLeftover(Db& db) {
  Query q = db.query(QStringLiteral("PRAGMA database_list"));
  bool attached = false;
  while (q.next()) attached = attached || q.value(1).toString() == kAttachName;
  if (q.hasError() || !q.isValid()) return OpResult::failure(q.error());
  q = Query();
  return attached ? detach(db) : OpResult::success();
}

// Writes the copy into file, a new temporary file beside target, and checks it; the
// caller renames it over target or lets it be removed.
OpResult writeCopy(Db& db, const QString& target, const QByteArray& key, QTemporaryFile& file) {
  const QFileInfo info(target);
  file.setFileTemplate(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                       QStringLiteral(".XXXXXX.part"));
  if (!file.open()) return OpResult::failure(file.errorString());
  file.close();  // an empty file: SQLite takes it as a new database

  qint64 userVersion = 0;
  if (OpResult r = readInt(db, QStringLiteral("PRAGMA main.user_version"), userVersion); !r)
    return r;
  if (OpResult r = detachLeftover(db); !r) return r;

  // An empty key must be given as '' (a NULL key would take over the main file's key).
  {
    Query attach = db.query(
        QStringLiteral("ATTACH DATABASE ? AS ") + kAttachName +
            (key.isEmpty() ? QStringLiteral(" KEY ''") : QStringLiteral(" KEY ?")),
        key.isEmpty() ? QVariantList{file.fileName()} : QVariantList{file.fileName(), key});
    if (!attach.exec()) return OpResult::failure(attach.error());
  }
  OpResult copied = OpResult::success();
  {
    Query exportQuery =
        db.query(QStringLiteral("SELECT sqlcipher_export('") + kAttachName + QStringLiteral("')"));
    if (!exportQuery.exec()) copied = OpResult::failure(exportQuery.error());
  }
  if (copied &&
      !db.exec(QStringLiteral("PRAGMA %1.user_version = %2").arg(kAttachName).arg(userVersion)))
    copied = OpResult::failure(db.errorText());
  // The copy is detached whatever happened; the first failure is the one that tells why.
  if (OpResult detached = detach(db); !detached && copied) copied = detached;
  if (!copied) return copied;
  return verifyCopy(db, file.fileName(), key, userVersion);
}

OpResult renameOver(const QString& from, const QString& to) {
  if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
    return OpResult::failure(QStringLiteral("cannot replace %1").arg(to));
  return OpResult::success();
}

// The database key from the settings; the only key this program sets on a file.
QByteArray databaseKey() { return EncDecDB::GetEncryptionKey().toLatin1(); }

void quitApplication() {
  if (g_quit)
    g_quit();
  else
    QCoreApplication::quit();
}
}  // namespace

QString DbMaintenance::backupFileName(const QString& dbName, const Version& version,
                                      const QDateTime& at) {
  const QDate d = at.date();
  const QTime t = at.time();
  return dbName.section(QLatin1Char('.'), 0, 0) + QStringLiteral("_v") +
         QString::number(version.major) + QString::number(version.patch) + QLatin1Char('_') +
         QString::number(d.year()) + EncDecDB::AddNull(d.month(), 2) +
         EncDecDB::AddNull(d.day(), 2) + EncDecDB::AddNull(t.hour(), 2) +
         EncDecDB::AddNull(t.minute(), 2) + QStringLiteral(".db");
}

OpResult DbMaintenance::exportDatabase(Db& db, const QString& target, const QByteArray& targetKey) {
  QTemporaryFile file;
  if (OpResult r = writeCopy(db, target, targetKey, file); !r) return r;
  return renameOver(file.fileName(), target);
}

OpResult DbMaintenance::changeEncryption(Db& db, const QByteArray& newKey) {
  const QString path = db.databaseFile();
  QTemporaryFile file;
  if (OpResult r = writeCopy(db, path, newKey, file); !r) return r;
  db.close();
  const OpResult replaced = renameOver(file.fileName(), path);
  if (replaced) db.setEncryptionKey(newKey);
  if (!db.open(true)) return OpResult::failure(replaced ? db.errorText() : replaced.message());
  db.exec(QStringLiteral("PRAGMA FOREIGN_KEYS = OFF;"));
  return replaced;
}

bool DbMaintenance::BackupSQLiteDB(const Version& version) {
  const QDateTime now = Clock::now();
  const QString proposed = backupFileName(EncDecDB::dbName(), version, now);
  const QString path = FileDialogs::getSaveFileName(proposed);
  if (path.isEmpty()) return false;
  // The backup keeps the encryption of the open file.
  Db* db = Globals::openDb();
  const OpResult result =
      db ? exportDatabase(*db, path, db->hasEncryptionKey() ? databaseKey() : QByteArray())
         : OpResult::failure(QStringLiteral("database is not open"));
  if (!result) {
    Dialogs::plain(QStringLiteral("Failed to create backup database. Error: ") + result.message());
    return false;
  }
  return true;
}

void DbMaintenance::PerformEncDec(int staging, const Version& version) {
  QString message, explanation, action, closing;
  QByteArray key;
  if (staging == 0) {
    key = databaseKey();
    message = QStringLiteral("Encrypt database and quit");
    explanation = QStringLiteral(
        "After quitting the debug mode, set Staging to 1 (DEPLOYMENT) and move the encrypted db "
        "to the folder where it is linked via the build-copy-step.\n\nIf you press 'Encrypt', a "
        "dialog to backup your db as decrypted database will appear before encryption.");
    action = QStringLiteral("Encrypt and quit!");
    closing = QStringLiteral(
        "Database was encrypted. Please set constant Staging to 1. Quitting the app now...");
  } else if (staging == 1) {
    message = QStringLiteral("Decrypt database and quit");
    explanation = QStringLiteral(
        "After quitting the debug mode, set Staging to 0 (TESTING)\n\nIf you press 'Decrypt', a "
        "dialog to backup your db as encrypted database will appear before Decryption.");
    action = QStringLiteral("Decrypt and quit!");
    closing = QStringLiteral(
        "Database was decrypted. Please set constant Staging to 0. Quitting the app now...");
  } else {
    Dialogs::plain(QStringLiteral("Ooops - I don't know this: ") + QString::number(staging));
    return;
  }

  MyFunctions mf;
  if (!mf.Alert(message, explanation, action)) return;
  if (staging == 0 && key.isEmpty()) {
    // Without key material the "encrypted" file would be a plain one.
    Dialogs::plain(QStringLiteral("Ooops - the settings hold no database key."));
    return;
  }
  if (!BackupSQLiteDB(version)) return;

  const OpResult changed = Globals::db ? changeEncryption(*Globals::db, key)
                                       : OpResult::failure(QStringLiteral("database is not open"));
  if (!changed) {
    // Left to the unhandled-error handler, which reports it and quits.
    throw std::runtime_error(
        (QStringLiteral("Changing the encryption of the database failed: ") + changed.message())
            .toStdString());
  }
  Dialogs::plain(closing);
  quitApplication();
}

void DbMaintenance::setQuitHandler(std::function<void()> handler) { g_quit = std::move(handler); }

std::function<void()> DbMaintenance::quitHandler() { return g_quit; }
