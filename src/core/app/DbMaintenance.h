#pragma once

#include "core/app/OpResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

class Db;

// The developer's maintenance tool for the local database file: backs the open database
// up and then encrypts it (testing build) or decrypts it (shipped build), and quits.
//
// SQLCipher cannot change the encryption of a file in place, and its backup API writes
// an unreadable file between a plain and a keyed database. Every copy is therefore made
// with sqlcipher_export into a new file beside the target, which replaces the target by
// an atomic rename only after it opened and read back correctly.
namespace DbMaintenance {
// The application version numbers that go into a backup's file name.
struct Version {
  int major = 0;
  int patch = 0;
};

// The proposed backup name: the part of dbName before its first ".", "_v", major and
// patch, "_", the year and the two-digit month, day, hour and minute of at, ".db".
QString backupFileName(const QString& dbName, const Version& version, const QDateTime& at);

// Copies the whole database open in db into a new file at target, keyed with targetKey
// (empty: a plain file), with db's user_version. An existing target is replaced only
// when the copy is complete; on failure it is left as it was and the result tells why.
OpResult exportDatabase(Db& db, const QString& target, const QByteArray& targetKey);

// Rewrites db's own file with newKey (empty: plain) and reopens db on it with that key.
// On failure the file is unchanged, db is open on it as before and the result tells why.
OpResult changeEncryption(Db& db, const QByteArray& newKey);

// Asks for a file and writes a backup of Globals::db there, keeping its encryption.
// False when the user cancelled or the backup failed (reported).
bool BackupSQLiteDB(const Version& version);

// Backs up, then encrypts (staging 0) or decrypts (staging 1) Globals::db's file in place
// and quits. A failure of the change itself throws std::runtime_error (the file stays as
// it was) for the unhandled-error handler.
void PerformEncDec(int staging, const Version& version);

// What quitting means (tests replace it); the default asks the application to quit.
void setQuitHandler(std::function<void()> handler);
// The handler set last; empty for the default.
std::function<void()> quitHandler();
}  // namespace DbMaintenance
