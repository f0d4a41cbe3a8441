/*
 * Opens the local database and leaves the connection in Globals::db. openOnce finds the file,
 * connects with the key, proves the key by a first read and compares schema versions; a missing
 * file goes through installRoad and dbCopy, an older one through DbUpgrade, and after either
 * succeeds openOnce calls itself again. Attempts is passed along by reference and ends that
 * recursion. The file name, version and quit request are shared file-level state, and dbCopy needs
 * the name openOnce sets. startOpening may run beforehand to do the keyed open on a worker thread,
 * whose result openOnce collects.
 */
#include "core/app/EncDecDB.h"

#include "core/app/AppConfig.h"
#include "core/app/AppPaths.h"
#include "core/app/Db.h"
#include "core/app/DbUpgrade.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <future>
#include <memory>
#include <stdexcept>

namespace {
QString g_dbName;
qint64 g_currentUserVersion = 0;
bool g_quitRequested = false;

QString supportExplanation() {
  return QStringLiteral("Please contact ") + AppConfig::value(AppConfig::Key::SupportAddress);
}

// A fatal road: its log line, the message with the reason (when one is known) and the
// support address, the quit request.
void failRoad(const char* line, const QString& message, const QString& reason = {}) {
  qCDebug(lcDb, "%s", line);
  Globals::MsgBox(message, reason.isEmpty()
                               ? supportExplanation()
                               : reason + QStringLiteral("\n\n") + supportExplanation());
  // Set before quit(), which does nothing while no event loop runs: a caller that opens the
  // database before exec() has to check quitRequested().
  g_quitRequested = true;
  QCoreApplication::quit();
}

// A keyed connection opens without reading the file; only the first read tells whether
// the key fits. Read once right after opening so that a foreign or wrongly keyed file
// is never taken for an old one.
bool probe(Db& db) {
  // count(*) gives a row even for a database without tables, so no row means that the read itself
  // failed.
  Query q = db.query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  return q.next();
}

// An opening started ahead of dbConnect (startOpening): the connection, keyed and read
// once, or null when that failed.
struct EarlyOpening {
  QString path;
  QByteArray key;
  std::future<std::unique_ptr<Db>> db;
};
// Not locked: the worker works on its own copies and never touches this pointer, so startOpening
// and dbConnect belong on the same thread.
std::unique_ptr<EarlyOpening> g_early;

// The early connection for this file and key; null when there is none or it failed
// (the caller then opens as usual, and meets the failure on its own road).
std::unique_ptr<Db> takeEarlyOpening(const QString& path, const QByteArray& key) {
  if (!g_early) return nullptr;
  // Taken out before any check, so an early opening serves one attempt at most; a restarted
  // openOnce finds none and opens the file afresh.
  const std::unique_ptr<EarlyOpening> early = std::move(g_early);
  // Blocks until the worker has finished, even when the path or key turns out not to match below.
  std::unique_ptr<Db> db = early->db.get();
  if (!db || early->path != path || early->key != key) return nullptr;
  return db;
}
}  // namespace

// Each fatal road may restart the opening once; a second visit takes that road's
// failure, so the opening never loops.
struct EncDecDB::Attempts {
  bool nilInstall = false;
  bool freshInstall = false;
  bool upgrade = false;
};

QString EncDecDB::dbName() { return g_dbName; }

QString EncDecDB::dbNameFor(int staging) {
  return staging == 1 ? QStringLiteral("Narvex_ENC.db") : QStringLiteral("Narvex_DEC.db");
}

qint64 EncDecDB::CurrentUserVersion() { return g_currentUserVersion; }

bool EncDecDB::quitRequested() { return g_quitRequested; }

EncDecDB::OpeningState EncDecDB::openingState() {
  return {g_dbName, g_currentUserVersion, g_quitRequested};
}

void EncDecDB::restoreOpeningState(const OpeningState& state) {
  g_dbName = state.dbName;
  g_currentUserVersion = state.currentUserVersion;
  g_quitRequested = state.quitRequested;
}

QByteArray EncDecDB::connectionKey() {
  if (Staging != 1) return {};
  // The key text has to stay within Latin-1, since toLatin1 cannot carry other characters.
  return GetEncryptionKey().toLatin1();
}

void EncDecDB::dbConnect() {
  g_quitRequested = false;
  Attempts attempts;
  openOnce(attempts);
}

void EncDecDB::startOpening() {
  // A second call keeps the opening already waiting. With Staging 0 there is no key to derive, so
  // nothing is gained by starting early.
  if (g_early || Staging != 1) return;
  const QByteArray key = connectionKey();
  const QString folder = AppPaths::dataDir();
  if (key.isEmpty() || folder.isEmpty()) return;
  const QString path = folder + QLatin1Char('/') + dbNameFor(Staging);
  if (!QFileInfo::exists(path)) return;
  auto early = std::make_unique<EarlyOpening>();
  early->path = path;
  early->key = key;
  // The async policy forces a thread; the default one could put the work off until get(). Path and
  // key are captured by value because the worker outlives this call.
  early->db = std::async(std::launch::async, [path, key] {
    auto db = std::make_unique<Db>();
    db->setEncryptionKey(key);
    db->setDatabaseFile(path);
    if (!db->open(true) || !probe(*db)) db.reset();
    return db;
  });
  g_early = std::move(early);
}

void EncDecDB::openOnce(Attempts& attempts) {
  // Each pass starts with a new Db, which also drops the connection of the pass before.
  Globals::db = std::make_unique<Db>();
  qCDebug(lcDb, "Staging-Mode: %d", Staging);
  if (Staging == 1) Globals::db->setEncryptionKey(connectionKey());
  g_dbName = dbNameFor(Staging);
  qCDebug(lcDb, "Try to open db-file");

  const QString folder = AppPaths::dataDir();
  if (folder.isEmpty()) {
    qCDebug(lcDb, "db-file is NIL, so try to copy db as failsave");
    // dbCopy asks for the folder again and fails while it is still empty, so this road restarts
    // only if the folder has turned up in between.
    installRoad(attempts, attempts.nilInstall, "db was copied, trying to reconnect",
                "db couldn't be copied: QUIT", QStringLiteral("Couldn't find and copy db-file!"));
    return;
  }

  const QString path = folder + QLatin1Char('/') + g_dbName;
  if (!QFileInfo::exists(path)) {
    qCDebug(lcDb, "db-file doesn't exist, so fresh copy");
    installRoad(attempts, attempts.freshInstall,
                "Fresh install of db successful, trying to reconnect",
                "Fresh install: db couldn't be copied: QUIT",
                QStringLiteral("Fresh install: Couldn't copy db-file!"));
    return;
  }
  qCDebug(lcDb, "db-file exists");
  Globals::db->setDatabaseFile(path);

  qCDebug(lcDb, "Try to connect to db-file");
  bool connected = false;
  if (std::unique_ptr<Db> early = takeEarlyOpening(path, connectionKey())) {
    // Replaces the Db prepared above; the early one already has its own key and file set.
    Globals::db = std::move(early);
    connected = true;
  } else {
    connected = Globals::db->open(true) && probe(*Globals::db);
  }
  if (connected) {
    qCDebug(lcDb, "db is connected");
    if (dbUpdate()) {
      qCDebug(lcDb, "db must be updated");
      if (!attempts.upgrade) {
        attempts.upgrade = true;
        // Closed first, because the upgrade renames a new file into this path. The pass that
        // follows checks the version again, and if the file still counts as older,
        // attempts.upgrade leads to failRoad.
        Globals::db->close();
        const OpResult upgraded =
            DbUpgrade::upgrade(path, AppPaths::resourceFile(g_dbName), connectionKey());
        if (upgraded) {
          qCDebug(lcDb, "db was updated");
          openOnce(attempts);
          return;
        }
        qWarning("The database upgrade failed: %s", qPrintable(upgraded.message()));
      }
      failRoad("db couldn't be updated: QUIT", QStringLiteral("db-update: Couldn't copy db-file!"));
      return;
    }
  } else {
    qCDebug(lcDb, "Can't open db: Try to remove decrypted db");
    // Nothing may read or write a file that does not fit the key.
    Globals::db->close();
    // No quit is requested here: dbConnect returns with the connection closed and quitRequested()
    // false.
    Dialogs::plain(QStringLiteral("Can't open db!"));
  }
  // Deliberately unchecked: enforcement stays off whatever happened above.
  Globals::db->exec(QStringLiteral("PRAGMA FOREIGN_KEYS = OFF;"));
}

void EncDecDB::installRoad(Attempts& attempts, bool& taken, const char* restartLine,
                           const char* failLine, const QString& failMessage) {
  QString reason;
  if (!taken) {
    // taken refers to a field of attempts, so it must be set before openOnce runs again; set
    // later, a file that stays missing would recurse without end.
    taken = true;
    const OpResult copied = dbCopy();
    if (copied) {
      qCDebug(lcDb, "%s", restartLine);
      openOnce(attempts);
      return;
    }
    // Only a failed copy gives a reason; on a second visit it stays empty and the message shows
    // just the support address.
    reason = copied.message();
  }
  failRoad(failLine, failMessage, reason);
}

OpResult EncDecDB::dbCopy() {
  const QString shipped = AppPaths::resourceFile(g_dbName);
  const QString folder = AppPaths::dataDir();
  if (folder.isEmpty()) {
    qCDebug(lcDb, "Couldn't copy db-file");
    return OpResult::failure(QStringLiteral("The per-user data folder cannot be found."));
  }
  if (!QFileInfo(folder).isDir()) {
    qCDebug(lcDb, "Create folder in ApplicationData");
    if (!AppPaths::makePrivateDir(folder)) {
      // Thrown rather than returned: neither installRoad nor dbConnect catches it, so it reaches
      // their caller.
      throw std::runtime_error("Couldn't create the folder " + folder.toStdString());
    }
  }
  qCDebug(lcDb, "Try to remove db-file so that copy doesn't run into an error");
  if (Globals::db) Globals::db->close();
  const QString target = folder + QLatin1Char('/') + g_dbName;
  // A failed removal is only logged, as a fresh install has nothing to remove. Unlike
  // DbUpgrade::upgrade, this keeps no backup.
  if (!QFile::remove(target)) {
    qCDebug(lcDb, "While copying db-file, couldn't remove the db-file. Perhaps fresh install?");
  }
  qCDebug(lcDb, "Finally trying to copy the db-file");
  if (const OpResult copied = DbUpgrade::copyInto(shipped, target); !copied) {
    qCDebug(lcDb, "Couldn't copy db-file");
    return OpResult::failure(QStringLiteral("The database %1 could not be copied to %2: %3.")
                                 .arg(QDir::toNativeSeparators(shipped),
                                      QDir::toNativeSeparators(target), copied.message()));
  }
  return OpResult::success();
}

bool EncDecDB::normaliseVersion(qint64 version, qint64* normalised) {
  // For example 7 becomes 700, 45 becomes 450 and 123 stays; 1000 gives false and leaves
  // normalised untouched.
  switch (QString::number(version).size()) {
    case 1:
      *normalised = version * 100;
      return true;
    case 2:
      *normalised = version * 10;
      return true;
    case 3:
      *normalised = version;
      return true;
    default:
      return false;
  }
}

bool EncDecDB::dbUpdate() {
  Query q = Globals::db->query(QStringLiteral("PRAGMA user_Version"));
  if (!q.next()) {
    // An unreadable version counts as older.
    reportQueryError(q.hasError() ? q.error() : Globals::db->errorText());
    // True sends openOnce down the upgrade road.
    return true;
  }
  const qint64 version = q.value(QStringLiteral("user_version")).toLongLong();
  qint64 fileVersion = 0;
  if (!normaliseVersion(version, &fileVersion)) {
    // The raw number is kept, Globals::dbversion stays as it was, and false lets the file be used
    // without an upgrade.
    g_currentUserVersion = version;
    Dialogs::plain(
        QStringLiteral("Please check actual db version! Version should have 1-3 digits."));
    return false;
  }
  g_currentUserVersion = fileVersion;
  Globals::dbversion = QString::number(fileVersion);
  qint64 programVersion = 0;
  if (!normaliseVersion(ProgramUserVersion, &programVersion)) {
    Dialogs::plain(QStringLiteral("Please check app db version! Version should have 1-3 digits."));
    return false;
  }
  // Both sides are normalised: a file at 12 counts as 120 and is older than a program at 121. A
  // newer file is accepted as it is.
  return fileVersion < programVersion;
}

QString EncDecDB::AddNull(qint64 value, qint64 width) {
  QString text = QString::number(value);
  // With width 3, 7 becomes "007"; a longer number such as 1234 is not cut.
  if (text.size() < width) text.prepend(QString(width - text.size(), QLatin1Char('0')));
  return text;
}

QString EncDecDB::DecryptF(const QString& digits) {
  const QString cipher = AppConfig::value(AppConfig::Key::DbCipherKey);
  QString result;
  // Without a cipher key, at(pos) would be out of range and the modulo below would divide by zero.
  if (cipher.isEmpty()) return result;
  qsizetype pos = 0;
  for (qsizetype i = 0; i < digits.size(); i += 3) {
    // Each three digits hold one character plus a cipher character: "162" with "a" (97) gives 65,
    // "A".
    const int code = digits.mid(i, 3).toInt() - cipher.at(pos).unicode();
    result.append(QChar(code));
    // At most the first 16 cipher characters take part; a shorter cipher repeats from its start.
    // EncryptF must step the same way.
    pos = (pos + 1) % qMin<qsizetype>(cipher.size(), 16);
  }
  return result;
}

QString EncDecDB::EncryptF(const QString& text) {
  const QString cipher = AppConfig::value(AppConfig::Key::DbCipherKey);
  QString result;
  if (cipher.isEmpty()) return result;
  qsizetype pos = 0;
  for (const QChar c : text) {
    // The reverse of DecryptF: "A" (65) plus "a" (97) is stored as "162". A sum above 999 would
    // take four digits and shift every later group.
    result += AddNull(c.unicode() + cipher.at(pos).unicode(), 3);
    pos = (pos + 1) % qMin<qsizetype>(cipher.size(), 16);
  }
  return result;
}

QString EncDecDB::GetEncryptionKey() {
  return DecryptF(AppConfig::value(AppConfig::Key::DbKeyDigits));
}
