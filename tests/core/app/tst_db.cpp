/*
 * Exercises Db and Query against real database files in temporary folders: encryption, value
 * binding, injected failures, statement lifetime and locking. A Db hands out Query objects that
 * depend on its open connection, and errors can be read from the statement or from the connection.
 * The locking tests set a second connection or a second thread against the first and check who
 * waits, how often, and what is seen afterwards. Where a thread is involved, it is joined before
 * the checks that could leave the test early.
 */
#include "support/ProcessState.h"

#include "core/app/Db.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cstring>
#include <future>
#include <new>
#include <optional>
#include <thread>

class TestDb : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void linkedLibraryIsSqlCipher();
  void valuesRoundTrip();
  void failNthStatementHook();
  void statementOutlivesItsConnection_data();
  void statementOutlivesItsConnection();
  void failedBindFailsTheStatement_data();
  void failedBindFailsTheStatement();
  void lockedFileWaitsForTheLock();
  void lockStopWaitsOnce();
  void useHoldsTheConnection_data();
  void useHoldsTheConnection();

private:
  std::optional<ProcessState> m_state;
};

void TestDb::init() { m_state.emplace(); }

void TestDb::cleanup() { m_state.reset(); }

void TestDb::linkedLibraryIsSqlCipher() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("keyed.db"));
  {
    // The inner scope closes the connection before the raw bytes of the file are read below.
    Db db;
    QVERIFY(db.open(path, "s3cret-key"));
    Query version = db.query(QStringLiteral("PRAGMA cipher_version"));
    QVERIFY(version.next());
    QVERIFY(!version.value(0).toString().isEmpty());
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('hello');")));
  }
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  // An unencrypted SQLite file begins with this text; SQLCipher keeps a random salt there instead.
  QVERIFY(!file.read(16).startsWith("SQLite format 3"));
  file.close();

  Db wrong;
  QVERIFY(wrong.open(path, "another-key", true));  // keying does not read yet
  Query probe = wrong.query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  QVERIFY(!probe.next());
  // The wrong key may surface while the statement is prepared or when it is first stepped, so
  // either form of failure is accepted.
  QVERIFY(probe.hasError() || !probe.isValid());

  Db right;
  QVERIFY(right.open(path, "s3cret-key", true));
  Query read = right.query(QStringLiteral("SELECT a FROM t"));
  QVERIFY(read.next());
  // The column was created as "a"; looking it up as "A" shows that names match without regard to
  // case.
  QCOMPARE(read.value(QStringLiteral("A")).toString(), QStringLiteral("hello"));
}

void TestDb::valuesRoundTrip() {
  QTemporaryDir dir;
  Db db;
  QVERIFY(db.open(dir.filePath(QStringLiteral("plain.db"))));
  QVERIFY(db.exec(
      QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, i INTEGER, r, s TEXT, n TEXT)")));
  // The values are picked to break weak conversions: 1 << 40 does not fit in 32 bits, the quotes
  // would end a spliced SQL literal, and the empty QVariant must arrive as NULL.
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
  // The count starts here: CREATE TABLE is statement 1 and passes, the first INSERT is statement 2
  // and fails. The hook fires once, so the next INSERT succeeds and the table ends with one row.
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

void TestDb::statementOutlivesItsConnection_data() {
  QTest::addColumn<bool>("destroy");
  QTest::newRow("connection closed") << false;
  QTest::newRow("Db destroyed, its memory reused") << true;
}

void TestDb::statementOutlivesItsConnection() {
  QFETCH(bool, destroy);
  QTemporaryDir dir;
  // Raw storage lets the test end the Db's life by hand and overwrite its bytes while the
  // statements still exist. A statement that went on reading the dead object would meet the 0xA5
  // filling.
  alignas(Db) unsigned char storage[sizeof(Db)];
  Db* db = new (storage) Db;
  QVERIFY(db->open(dir.filePath(QStringLiteral("t.db"))));
  QVERIFY(
      db->exec(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY); INSERT INTO t VALUES (1)")));
  Query insert = db->query(QStringLiteral("INSERT INTO t VALUES (1)"));  // would fail: duplicate
  Query select = db->query(QStringLiteral("SELECT a FROM t"));
  QVERIFY(insert.isValid() && select.isValid());
  if (destroy) {
    db->~Db();
    std::memset(storage, 0xA5, sizeof storage);
  } else {
    db->close();
  }
  QVERIFY(!insert.exec());
  // The exact text matters: had the INSERT reached the database, it would have failed too, but
  // with a constraint error for the duplicate key.
  QCOMPARE(insert.error(), QStringLiteral("database is not open"));
  QVERIFY(!select.next());
  QVERIFY(select.hasError());
  QVERIFY(!select.reset());
  if (!destroy) {
    QVERIFY(db->open());
    QVERIFY(!select.next());  // a new connection does not revive the old statement
    // An object made by placement new is not destroyed automatically; the other branch has already
    // run the destructor.
    db->~Db();
  }
}

void TestDb::failedBindFailsTheStatement_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<QVariantList>("values");
  QTest::newRow("more values than parameters")
      << QStringLiteral("INSERT INTO t VALUES (?)") << QVariantList{1, 2};
  QTest::newRow("a value for a statement without parameters")
      << QStringLiteral("INSERT INTO t VALUES (1)") << QVariantList{5};
}

void TestDb::failedBindFailsTheStatement() {
  QFETCH(QString, sql);
  QFETCH(QVariantList, values);
  QTemporaryDir dir;
  Db db;
  QVERIFY(db.open(dir.filePath(QStringLiteral("t.db"))));
  QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a INTEGER)")));
  Query q = db.query(sql, values);
  // A failed bind makes the whole statement unusable. Otherwise the first row could still insert 1
  // and silently drop the 2; the count at the end shows that nothing was written.
  QVERIFY(!q.isValid());
  QVERIFY(q.hasError());
  QVERIFY(!q.exec());
  QCOMPARE(db.errorText(), q.error());
  Query count = db.query(QStringLiteral("SELECT count(*) FROM t"));
  QVERIFY(count.next());
  QCOMPARE(count.value(0).toInt(), 0);
}

// Another connection holds the write lock for a moment: a reader waits for it instead of
// failing at once.
void TestDb::lockedFileWaitsForTheLock() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.db"));
  Db writer;
  QVERIFY(writer.open(path, "key"));
  QVERIFY(
      writer.exec(QStringLiteral("CREATE TABLE t (a INTEGER); BEGIN EXCLUSIVE; "
                                 "INSERT INTO t VALUES (7)")));
  // Releases the lock after about 300 ms, while the main thread is meant to be waiting in its
  // read.
  std::thread release([&writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    writer.exec(QStringLiteral("COMMIT"));
  });
  Db reader;
  QVERIFY(reader.open(path, "key", true));
  Query q = reader.query(QStringLiteral("SELECT a FROM t"));
  // The result is kept and checked only after the join: QVERIFY returns on failure, and destroying
  // a thread that is still joinable ends the process.
  const bool read = q.next();
  release.join();
  QVERIFY2(read, qPrintable(q.error()));
  QCOMPARE(q.value(0).toInt(), 7);
}

// Within a LockStop, the first read another connection's exclusive lock stops waits the
// connection's wait; the rest fail at once. Once the LockStop ends, reads wait again.
void TestDb::lockStopWaitsOnce() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.db"));
  Db other;
  QVERIFY(other.open(path, "key"));
  QVERIFY(other.exec(QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (7)")));
  Db db;
  QVERIFY(db.open(path, "key", true));
  db.setBusyTimeout(Db::ShortBusyTimeoutMs);
  {
    // With no lock in the way, a LockStop changes nothing: the read succeeds and no stop is
    // recorded.
    const Db::LockStop stop(db);
    QVERIFY(db.query(QStringLiteral("SELECT a FROM t")).next());
    QVERIFY(!stop.stopped());
  }
  QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
  constexpr int kReads = 8;
  // The counter runs on over the life of the connection, so the checks below compare differences
  // with this value.
  const int waitsBefore = db.lockWaits();
  {
    const Db::LockStop stop(db);
    // The first of the eight reads uses up the wait and the other seven fail at once, yet they
    // report the same "database is locked" error.
    for (int i = 0; i < kReads; ++i) {
      Query q = db.query(QStringLiteral("SELECT a FROM t"));
      QVERIFY(!q.next());
      QVERIFY2(q.error().startsWith(QLatin1String("database is locked")), qPrintable(q.error()));
    }
    QVERIFY(stop.stopped());
  }
  // One wait, not one for each read.
  QCOMPARE(db.lockWaits() - waitsBefore, 1);
  QElapsedTimer after;
  after.start();
  QVERIFY(!db.query(QStringLiteral("SELECT a FROM t")).next());
  // Half the timeout is enough to tell a real wait from an immediate failure, and leaves room for
  // imprecise timing.
  QVERIFY2(after.elapsed() >= Db::ShortBusyTimeoutMs / 2,
           qPrintable(QString::number(after.elapsed())));
  // One wait inside the LockStop plus the one just made outside it.
  QCOMPARE(db.lockWaits() - waitsBefore, 2);
  QCOMPARE(db.busyTimeout(), Db::ShortBusyTimeoutMs);
  QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
  QVERIFY(db.query(QStringLiteral("SELECT a FROM t")).next());
}

// A write on another thread holds the connection from its first statement to its last: what
// the window's thread runs on the same connection meanwhile waits until the write has ended,
// and sees the value it left, never one of its transaction's steps.
void TestDb::useHoldsTheConnection_data() {
  QTest::addColumn<QString>("end");
  QTest::addColumn<QString>("seen");
  QTest::newRow("committed") << QStringLiteral("COMMIT") << QStringLiteral("new");
  // This row is the telling one: statements on one connection see its own uncommitted changes, so
  // a read that did not wait would return "new" instead of "old".
  QTest::newRow("rolled back") << QStringLiteral("ROLLBACK") << QStringLiteral("old");
}

void TestDb::useHoldsTheConnection() {
  QFETCH(QString, end);
  QFETCH(QString, seen);
  QTemporaryDir dir;
  Db db;
  QVERIFY(db.open(dir.filePath(QStringLiteral("t.db")), "key"));
  QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('old')")));
  // The promise holds the reader back until the UPDATE has run, so the read begins while the
  // transaction is open.
  std::promise<void> inside;
  std::future<void> started = inside.get_future();
  std::thread write([&db, &inside, end] {
    // Held until the lambda returns, and so beyond the COMMIT or ROLLBACK; giving it up earlier
    // would let the reader in halfway.
    const Db::Use use(db);
    db.exec(QStringLiteral("BEGIN; UPDATE t SET a='new'"));
    inside.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    db.exec(end);
  });
  started.wait();
  Query q = db.query(QStringLiteral("SELECT a FROM t"));
  const bool read = q.next();
  // Asked before the join, so a false answer shows that the read itself waited for the transaction
  // to end.
  const bool open = db.inTransaction();
  write.join();
  QVERIFY2(read, qPrintable(q.error()));
  QCOMPARE(q.value(0).toString(), seen);
  QVERIFY(!open);
}
