/*
 * Gives a test a small database of example stories through the program's globals. Construction
 * creates the database, sets the other globals and inserts three rows into NXAnalyses; destruction
 * clears the globals again. The static helpers work on Globals::db, so they need a living object,
 * and two objects at once would replace each other's globals.
 */
#pragma once

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/model/Narvex.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>
#include <QVariantMap>

// A keyed database file with the full schema and a few example stories of our own as
// Globals::db, with Globals::mf and a fresh Globals::nx.
struct ExamplesTestDb {
  // Members are destroyed after the destructor's body, so Globals::db is released before the
  // folder holding its file is removed.
  QTemporaryDir dir;

  ExamplesTestDb() {
    Globals::db =
        TestEnv::createSchemaDb(dir.filePath(QStringLiteral("narvex.db")), "examples-key");
    Globals::mf = std::make_unique<MyFunctions>();
    Globals::nx = std::make_shared<Narvex>();
    // The rows overlap on purpose-built values: 11 and 12 share Q1MC and Q3TLMC, 11 and 13 share
    // Q2Story. Order by id (Zeta, Alpha, Mu) differs from order by caption.
    addExample(11, "Zeta", "2-1-1-2", "1-1-1-1", "1-2-3-4", "2-1-1-1", "3-3-3-3", "4-4-4-4",
               "1-2-3-4", "2-3-4-1", "3-4-1-2", "4-1-2-3");
    addExample(12, "Alpha", "2-1-1-2", "2-2-2-2", "1-2-3-4", "4-1-1-1", "3-1-1-1", "2-2-2-1",
               "4-3-2-1", "1-3-2-4", "2-4-1-3", "3-1-4-2");
    addExample(13, "Mu", "1-2-2-1", "1-1-1-1", "2-1-1-1", "1-2-3-4", "1-1-1-1", "4-4-4-4", "", "",
               "", "");
  }
  ~ExamplesTestDb() {
    Db::failNthStatement(0);
    Globals::db.reset();
    Globals::nx.reset();
    Globals::mf.reset();
  }
  ExamplesTestDb(const ExamplesTestDb&) = delete;
  ExamplesTestDb& operator=(const ExamplesTestDb&) = delete;

  static Db& db() { return *Globals::db; }

  static void addExample(qint64 id, const char* caption, const char* q1, const char* q2,
                         const char* mc, const char* os, const char* ic, const char* rs,
                         const char* spMC, const char* spOS, const char* spIC, const char* spRS) {
    // Values are bound by position, so columns, placeholders and list must keep the same order.
    // "Zeta" gets the synopsis "Synopsis of Zeta" and the path "/analyses/zeta".
    Query q = db().query(
        QStringLiteral("INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, "
                       "Q2Story, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, "
                       "SPPatternIC, SPPatternRS) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {id, QString::fromUtf8(caption),
         QStringLiteral("Synopsis of ") + QString::fromUtf8(caption),
         QStringLiteral("/analyses/") + QString::fromUtf8(caption).toLower(), QString::fromUtf8(q1),
         QString::fromUtf8(q2), QString::fromUtf8(mc), QString::fromUtf8(os), QString::fromUtf8(ic),
         QString::fromUtf8(rs), QString::fromUtf8(spMC), QString::fromUtf8(spOS),
         QString::fromUtf8(spIC), QString::fromUtf8(spRS)});
    q.exec();
  }

  // Every row of a query, each as column name -> value (invalid for NULL).
  static QList<QVariantMap> rows(const QString& sql, const QVariantList& values = {}) {
    QList<QVariantMap> list;
    Query q = db().query(sql, values);
    while (q.next()) {
      QVariantMap row;
      // The map is keyed by column name: of two columns with one name the later value stays, so a
      // join needs aliases.
      for (int i = 0; i < q.columnCount(); ++i) row.insert(q.columnName(i), q.value(i));
      list << row;
    }
    return list;
  }
};
