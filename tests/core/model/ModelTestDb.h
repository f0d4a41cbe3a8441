#pragma once

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>
#include <QVariantMap>

// A keyed SQLCipher file with the full schema as Globals::db and a fresh Globals::nx,
// for one test function.
struct ModelTestDb {
  QTemporaryDir dir;

  ModelTestDb() {
    Globals::db = TestEnv::createSchemaDb(dir.filePath(QStringLiteral("narvex.db")), "model-key");
    Globals::nx = std::make_unique<Narvex>();
  }
  ~ModelTestDb() {
    Db::failNthStatement(0);
    Globals::db.reset();
    Globals::nx.reset();
  }
  ModelTestDb(const ModelTestDb&) = delete;
  ModelTestDb& operator=(const ModelTestDb&) = delete;

  static Db& db() { return *Globals::db; }

  // Every row of a query, each as column name -> value (invalid for NULL).
  static QList<QVariantMap> rows(const QString& sql, const QVariantList& values = {}) {
    QList<QVariantMap> list;
    Query q = db().query(sql, values);
    while (q.next()) {
      QVariantMap row;
      for (int i = 0; i < q.columnCount(); ++i) row.insert(q.columnName(i), q.value(i));
      list << row;
    }
    return list;
  }
  static QVariantMap row(const QString& sql, const QVariantList& values = {}) {
    const auto list = rows(sql, values);
    return list.isEmpty() ? QVariantMap() : list.first();
  }
  static qint64 count(const QString& table) {
    return row(QStringLiteral("SELECT count(*) AS n FROM ") + table)
        .value(QStringLiteral("n"))
        .toLongLong();
  }
};
