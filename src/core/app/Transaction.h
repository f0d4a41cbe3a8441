#pragma once

#include "core/app/OpResult.h"

#include <QString>
#include <QVariantList>

class Db;

// Runs one change statement with its values bound; a failure carries the database's
// message.
OpResult runChange(Db& db, const QString& sql, const QVariantList& values);

// One transaction on the connection, as a savepoint so that it also nests inside an
// open one. Rolled back when it ends without commit().
class Transaction final {
public:
  explicit Transaction(Db& db) : m_db(db) {}
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  bool begin();
  bool commit();
  void rollback();

private:
  Db& m_db;
  bool m_active = false;
};
