#pragma once

#include "core/app/OpResult.h"

#include <QString>
#include <QVariantList>

class Db;

// Runs one change statement with its values bound; a failure carries the database's
// message. A connection left inside a transaction that no Transaction began takes no
// change: that transaction is ended (see Transaction::begin) and the change refused.
OpResult runChange(Db& db, const QString& sql, const QVariantList& values);

// One transaction on the connection, as a savepoint so that it also nests inside another
// Transaction's. Rolled back when it ends without commit().
//
// The outermost one ends whole whatever happens: its commit needs the file's exclusive lock,
// which another program's reader keeps away, and a commit that fails so rolls the whole
// transaction back with a plain ROLLBACK (which needs no lock), so that the connection is
// never left inside it: every later write would nest in it and store nothing, and the lock
// it holds would keep every other program from the file. The caller keeps what it wrote
// waiting, as after any failed write.
class Transaction final {
public:
  explicit Transaction(Db& db) : m_db(db) {}
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // False when the transaction cannot begin, also when the connection was found inside a
  // transaction that no live Transaction began: that one is rolled back (whatever it holds
  // was never told as stored) and this write is refused, to be tried again.
  bool begin();
  // False when the changes did not reach the file; the transaction has then ended (the
  // outermost one rolled back, a nested one back to where it began).
  bool commit();
  void rollback();
  // Why begin() or commit() failed: the database's message, or the refusal's own.
  QString error() const { return m_error; }

  // The message of a write refused because the connection was left inside a transaction
  // that no Transaction began.
  static QString strayMessage();

private:
  void end();
  Db& m_db;
  QString m_error;
  bool m_active = false;
  bool m_outermost = false;
};
