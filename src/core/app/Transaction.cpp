#include "core/model/Transaction.h"

#include "core/app/Db.h"

OpResult runChange(Db& db, const QString& sql, const QVariantList& values) {
  Query q = db.query(sql, values);
  if (q.isValid() && !q.hasError() && q.exec()) return OpResult::success();
  return OpResult::failure(q.error());
}

Transaction::~Transaction() { rollback(); }

bool Transaction::begin() {
  m_active = m_db.exec(QStringLiteral("SAVEPOINT narvex_model"));
  return m_active;
}

bool Transaction::commit() {
  if (!m_active) return false;
  if (!m_db.exec(QStringLiteral("RELEASE narvex_model"))) return false;
  m_active = false;
  return true;
}

void Transaction::rollback() {
  if (!m_active) return;
  m_active = false;
  // Callers take the failure's error text before they roll back: this replaces it.
  m_db.exec(QStringLiteral("ROLLBACK TO narvex_model; RELEASE narvex_model"));
}
