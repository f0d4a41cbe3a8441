#include "support/ProcessState.h"

#include "core/app/Db.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestDb : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void linkedLibraryIsSqlCipher();
  void valuesRoundTrip();
  void failNthStatementHook();

private:
  std::optional<ProcessState> m_state;
};

void TestDb::init() { m_state.emplace(); }

void TestDb::cleanup() { m_state.reset(); }

void TestDb::linkedLibraryIsSqlCipher() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("keyed.db"));
  {
    Db db;
    QVERIFY(db.open(path, "s3cret-key"));
    Query version = db.query(QStringLiteral("PRAGMA cipher_version"));
    QVERIFY(version.next());
    QVERIFY(!version.value(0).toString().isEmpty());
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('hello');")));
  }
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(!file.read(16).startsWith("SQLite format 3"));
  file.close();

  Db wrong;
  QVERIFY(wrong.open(path, "another-key", true));  // keying does not read yet
  Query probe = wrong.query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  QVERIFY(!probe.next());
  QVERIFY(probe.hasError() || !probe.isValid());

  Db right;
  QVERIFY(right.open(path, "s3cret-key", true));
  Query read = right.query(QStringLiteral("SELECT a FROM t"));
  QVERIFY(read.next());
  QCOMPARE(read.value(QStringLiteral("A")).toString(), QStringLiteral("hello"));
}

void TestDb::valuesRoundTrip() {
  QTemporaryDir dir;
  Db db;
  QVERIFY(db.open(dir.filePath(QStringLiteral("plain.db"))));
  QVERIFY(db.exec(
      QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, i INTEGER, r, s TEXT, n TEXT)")));
  Query insert = db.query(QStringLiteral("INSERT INTO t (i, r, s, n) VALUES (?, ?, ?, ?)"),
                          {qint64(1) << 40, 2.5, QStringLiteral("ä'\"<b>"), QVariant()});
  QVERIFY(insert.exec());
  QCOMPARE(db.lastInsertId(), qint64(1));
  Query select = db.query(QStringLiteral("SELECT * FROM t WHERE id = ?"), {1});
  QVERIFY(select.next());
  QCOMPARE(select.value(QStringLiteral("i")).toLongLong(), qint64(1) << 40);
  QCOMPARE(select.value(QStringLiteral("r")).toDouble(), 2.5);
  QCOMPARE(select.value(QStringLiteral("s")).toString(), QStringLiteral("ä'\"<b>"));
  QVERIFY(select.isNull(select.columnIndex(QStringLiteral("n"))));
  QCOMPARE(select.valueType(0), QStringLiteral("integer"));
  QVERIFY(!select.next());
  QVERIFY(!select.hasError());

  Query bad = db.query(QStringLiteral("SELECT nope FROM t"));
  QVERIFY(!bad.isValid());
  QVERIFY(bad.error().contains(QStringLiteral("nope")));
  QVERIFY(!db.exec(QStringLiteral("INSERT INTO missing VALUES (1)")));
  QVERIFY(db.errorText().contains(QStringLiteral("missing")));
}

void TestDb::failNthStatementHook() {
  QTemporaryDir dir;
  Db db;
  QVERIFY(db.open(dir.filePath(QStringLiteral("hook.db"))));
  Db::failNthStatement(2);
  QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a)")));
  Query failing = db.query(QStringLiteral("INSERT INTO t VALUES (1)"));
  QVERIFY(!failing.exec());
  QCOMPARE(failing.error(), QStringLiteral("injected failure"));
  QVERIFY(db.query(QStringLiteral("INSERT INTO t VALUES (2)")).exec());
  Query count = db.query(QStringLiteral("SELECT count(*) FROM t"));
  QVERIFY(count.next());
  QCOMPARE(count.value(0).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestDb)
#include "tst_db.moc"
