#include "support/ProcessState.h"

#include "core/app/Db.h"
#include "core/app/DbReads.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// What waits for a read that another program's lock stopped runs once reads get through again,
// and only then.
class TestDbReads : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void waitsUntilTheLockEnds();
  void readStoppedAgainWaitsAgain();
  void goneContextRunsNothing();
  void lockedQueryErrorStartsTheProbe();

private:
  // A database at the program's place (Globals::db) and another program's connection to it.
  void openBoth();
  std::optional<ProcessState> m_state;
  std::optional<QTemporaryDir> m_dir;
  std::unique_ptr<Db> m_other;
};

void TestDbReads::init() {
  m_state.emplace();
  m_dir.emplace();
  openBoth();
}

void TestDbReads::cleanup() {
  m_other.reset();
  m_state.reset();
  m_dir.reset();
}

void TestDbReads::openBoth() {
  const QString path = m_dir->filePath(QStringLiteral("t.db"));
  Globals::db = std::make_unique<Db>();
  QVERIFY(Globals::db->open(path, "key"));
  Globals::db->setBusyTimeout(Db::ShortBusyTimeoutMs);
  QVERIFY(
      Globals::db->exec(QStringLiteral("CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1)")));
  m_other = std::make_unique<Db>();
  QVERIFY(m_other->open(path, "key", true));
  m_other->setBusyTimeout(0);
}

void TestDbReads::waitsUntilTheLockEnds() {
  DbReads& reads = DbReads::instance();
  QSignalSpy changed(&reads, &DbReads::lockedChanged);
  QVERIFY(m_other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
  QObject context;
  int runs = 0;
  reads.whenReadable(&context, [&runs] { ++runs; });
  QVERIFY(reads.locked());
  QCOMPARE(changed.count(), 1);
  QCOMPARE(changed.at(0).at(0).toBool(), true);
  // Several probes meanwhile: none gets through.
  QTest::qWait(3 * DbReads::probeIntervalMs);
  QVERIFY(!reads.probe());
  QCOMPARE(runs, 0);
  QVERIFY(m_other->exec(QStringLiteral("COMMIT")));
  QTRY_COMPARE_WITH_TIMEOUT(runs, 1, 10 * DbReads::probeIntervalMs);
  QVERIFY(!reads.locked());
  QCOMPARE(changed.count(), 2);
  QCOMPARE(changed.at(1).at(0).toBool(), false);
  // Once run, an action is gone.
  QTest::qWait(2 * DbReads::probeIntervalMs);
  QCOMPARE(runs, 1);
}

void TestDbReads::readStoppedAgainWaitsAgain() {
  DbReads& reads = DbReads::instance();
  QObject context;
  int tries = 0;
  bool read = false;
  // A reader that reads anew each time it is run, as the panels do.
  std::function<void()> readAgain;
  readAgain = [&] {
    ++tries;
    Query q = Globals::db->query(QStringLiteral("SELECT a FROM t"));
    if (q.next()) {
      read = true;
      return;
    }
    QVERIFY(DbReads::isLocked(q.error()));
    reads.whenReadable(&context, readAgain);
  };
  QVERIFY(m_other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
  readAgain();
  QCOMPARE(tries, 1);
  QVERIFY(!read);
  // The probe gets through, yet the other program locks again before the reader reads: the
  // reader waits again, and the probe goes on.
  QVERIFY(m_other->exec(QStringLiteral("COMMIT")));
  QVERIFY(Globals::db->exec(QStringLiteral("SELECT 1")));
  QVERIFY(m_other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
  QVERIFY(!reads.probe());
  QVERIFY(reads.locked());
  QVERIFY(m_other->exec(QStringLiteral("COMMIT")));
  QTRY_VERIFY_WITH_TIMEOUT(read, 10 * DbReads::probeIntervalMs);
  QVERIFY(!reads.locked());
}

void TestDbReads::goneContextRunsNothing() {
  DbReads& reads = DbReads::instance();
  QVERIFY(m_other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
  int runs = 0;
  auto context = std::make_unique<QObject>();
  reads.whenReadable(context.get(), [&runs] { ++runs; });
  context.reset();
  QVERIFY(m_other->exec(QStringLiteral("COMMIT")));
  QTRY_VERIFY_WITH_TIMEOUT(!reads.locked(), 10 * DbReads::probeIntervalMs);
  QCOMPARE(runs, 0);
}

void TestDbReads::lockedQueryErrorStartsTheProbe() {
  // A read's failure told through the database error convention starts the probe on its own;
  // the window's handler shows the words.
  int told = 0;
  Dialogs::setReadLockedHandler([&told] { ++told; });
  QVERIFY(m_other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
  Query q = Globals::db->query(QStringLiteral("SELECT a FROM t"));
  QVERIFY(!q.next());
  reportQueryError(q.error());
  QCOMPARE(told, 1);
  QVERIFY(DbReads::instance().locked());
  QVERIFY(m_other->exec(QStringLiteral("COMMIT")));
  QTRY_VERIFY_WITH_TIMEOUT(!DbReads::instance().locked(), 10 * DbReads::probeIntervalMs);
}

QTEST_GUILESS_MAIN(TestDbReads)
#include "tst_dbreads.moc"
