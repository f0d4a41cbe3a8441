// The writer of a change: a write that runs aside, on a thread of its own, has the program's
// connection from its first statement to its last. A statement of the window's thread made
// while it runs waits until the write has ended: it never comes between the write's
// statements, inside its transaction.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/Transaction.h"
#include "gui/document/PendingSave.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <optional>

namespace {
// How long the write aside leaves room between its statements for one of the window's
// thread, were that let in.
constexpr int kRoomMs = 1000;

// Notes one step in the log, on the thread that makes it.
bool note(Db& db, const char* step) {
  return db.query(QStringLiteral("INSERT INTO steps (step) VALUES (?)"), {QLatin1String(step)})
      .exec();
}
}  // namespace

class TestPendingSave : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void windowWaitsForTheWriteAside();

private:
  QStringList steps() const;
  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
};

void TestPendingSave::init() {
  m_state.emplace();
  Globals::db = std::make_unique<Db>();
  QVERIFY(Globals::db->open(m_dir.filePath(QStringLiteral("steps.db"))));
  QVERIFY(Globals::db->exec(QStringLiteral(
      "CREATE TABLE IF NOT EXISTS steps (n INTEGER PRIMARY KEY, step TEXT); DELETE FROM steps;")));
}

void TestPendingSave::cleanup() { m_state.reset(); }

QStringList TestPendingSave::steps() const {
  QStringList steps;
  Query q = Globals::db->query(QStringLiteral("SELECT step FROM steps ORDER BY n"));
  while (q.next()) steps << q.value(0).toString();
  return steps;
}

// The write aside begins its transaction and leaves room before its last statement; the
// window's thread makes a statement meanwhile, which runs only once the write has ended.
void TestPendingSave::windowWaitsForTheWriteAside() {
  RecordingMessages messages;
  std::atomic<bool> begun = false;
  std::atomic<bool> windowWrote = false;
  QObject owner;
  auto* save = new PendingSave(&owner, [] {});
  save->changed([&]() -> PendingSave::Write {
    return {[&](Db& db) {
              Transaction transaction(db);
              if (!transaction.begin() || !note(db, "write begins")) return false;
              begun = true;
              QDeadlineTimer room(kRoomMs);
              while (!windowWrote && !room.hasExpired()) QThread::msleep(5);
              return note(db, "write ends") && transaction.commit();
            },
            true};
  });
  // The write goes aside once typing pauses.
  QVERIFY(QTest::qWaitFor([&] { return begun.load(); }, 30000));
  QVERIFY(note(*Globals::db, "window"));
  windowWrote = true;
  PendingSave::waitAside();
  QVERIFY(!save->isPending());
  QCOMPARE(steps(), (QStringList{"write begins", "write ends", "window"}));
  QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestPendingSave)
#include "tst_pendingsave.moc"
