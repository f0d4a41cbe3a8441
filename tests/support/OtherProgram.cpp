/*
 * Takes a SQLite lock through the caller's connection by leaving a transaction open when hold()
 * returns, until release() rolls it back.
 */
#include "support/OtherProgram.h"

#include "core/app/Db.h"

namespace OtherProgram {

bool hold(Db& connection, const QString& path, Lock lock) {
  if (!connection.open(path, {}, true)) return false;
  switch (lock) {
    case Lock::Read: {
      if (!connection.exec(QStringLiteral("BEGIN"))) return false;
      // A plain BEGIN locks nothing yet; the shared lock comes with this first read.
      Query read = connection.query(QStringLiteral("SELECT count(*) FROM Narvex"));
      return read.next();
    }
    case Lock::Write:
      return connection.exec(QStringLiteral("BEGIN IMMEDIATE"));
    case Lock::Exclusive:
      return connection.exec(QStringLiteral("BEGIN EXCLUSIVE"));
  }
  return false;
}

void release(Db& connection) {
  if (!connection.isOpen()) return;
  connection.exec(QStringLiteral("ROLLBACK"));
  connection.close();
}

}  // namespace OtherProgram
