#include "core/app/Transaction.h"

#include "core/app/Db.h"
#include "core/app/Log.h"

#include <QHash>

#include <mutex>

namespace {
// How many Transactions stand begun on each connection. A connection may be used from
// another thread for a write aside, one use at a time: the count is shared.
std::mutex g_transactionCountMutex;
QHash<const Db*, int> g_transactionCount;

int liveTransactions(const Db& db) {
  const std::lock_guard lock(g_transactionCountMutex);
  return g_transactionCount.value(&db);
}

void countTransaction(const Db& db, int step) {
  const std::lock_guard lock(g_transactionCountMutex);
  const int now = g_transactionCount.value(&db) + step;
  if (now > 0)
    g_transactionCount.insert(&db, now);
  else
    g_transactionCount.remove(&db);
}

// True when the connection stands inside a transaction that no live Transaction began. That
// one is rolled back: nothing it holds was told as stored, and a change made in it would be
// stored by no one while its lock kept other programs from the file.
bool endedStrayTransaction(Db& db) {
  if (!db.inTransaction() || liveTransactions(db) > 0) return false;
  qCWarning(lcDb) << "a transaction no write began stood open; it is rolled back";
  if (!db.exec(QStringLiteral("ROLLBACK")))
    qCWarning(lcDb) << "the rollback failed:" << db.errorText();
  return true;
}
}  // namespace

OpResult runChange(Db& db, const QString& sql, const QVariantList& values) {
  const Db::Use use(db);
  if (endedStrayTransaction(db)) return OpResult::failure(Transaction::strayMessage());
  Query q = db.query(sql, values);
  if (q.isValid() && !q.hasError() && q.exec()) return OpResult::success();
  return OpResult::failure(q.error());
}

QString Transaction::strayMessage() {
  return QStringLiteral(
      "the connection was left inside an unfinished transaction, which has now been ended; "
      "nothing was written, try again");
}

Transaction::~Transaction() { rollback(); }

bool Transaction::begin() {
  if (m_active) return true;
  const Db::Use use(m_db);
  m_error.clear();
  if (endedStrayTransaction(m_db)) {
    m_error = strayMessage();
    return false;
  }
  m_outermost = !m_db.inTransaction();
  if (!m_db.exec(QStringLiteral("SAVEPOINT narvex_model"))) {
    m_error = m_db.errorText();
    return false;
  }
  m_active = true;
  countTransaction(m_db, 1);
  return true;
}

bool Transaction::commit() {
  if (!m_active) return false;
  const Db::Use use(m_db);
  if (m_db.exec(QStringLiteral("RELEASE narvex_model"))) {
    m_active = false;
    countTransaction(m_db, -1);
    return true;
  }
  // Another program's reader keeps the lock the commit needs away (or the disk took no
  // more): nothing reached the file, and the transaction ends here, whole.
  m_error = m_db.errorText();
  end();
  return false;
}

void Transaction::rollback() {
  if (!m_active) return;
  const Db::Use use(m_db);
  end();
}

void Transaction::end() {
  m_active = false;
  countTransaction(m_db, -1);
  // Callers take the failure's error text before they roll back: a failed rollback replaces
  // the connection's (error() keeps it). The outermost one rolls back with a plain ROLLBACK,
  // which needs no lock; a RELEASE after ROLLBACK TO would commit, and another program's
  // reader would stop that as it stops any commit.
  if (m_outermost && !m_db.inTransaction()) return;
  const bool ended = m_outermost ? m_db.exec(QStringLiteral("ROLLBACK"))
                                 : m_db.exec(QStringLiteral("ROLLBACK TO narvex_model; "
                                                            "RELEASE narvex_model"));
  if (!ended) qCWarning(lcDb) << "the rollback failed:" << m_db.errorText();
}
