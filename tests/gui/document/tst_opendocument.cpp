// The window's side of the open project's document: the write that runs aside stores the
// document as it stood when the write's values were taken on the window's thread, never as
// it stands once the write is under way; what the writer typed meanwhile waits for the next
// write.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/document/ProjectDocument.h"
#include "core/model/Narvex.h"
#include "gui/document/OpenDocument.h"
#include "gui/document/PendingSave.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <future>
#include <optional>
#include <thread>
#include <utility>

#include <sqlite3.h>

namespace {
// Holds SQLite's own lock of a connection on a thread of its own, from its making until
// release() or for a minute at most: every call into the connection waits meanwhile, so a
// write that runs aside stops at its first one.
class ConnectionHold final {
public:
  explicit ConnectionHold(sqlite3_mutex* mutex) {
    std::promise<void> held;
    std::future<void> holding = held.get_future();
    m_thread =
        std::thread([mutex, held = std::move(held), released = m_release.get_future()]() mutable {
          sqlite3_mutex_enter(mutex);
          held.set_value();
          released.wait_for(std::chrono::minutes(1));
          sqlite3_mutex_leave(mutex);
        });
    holding.wait();
  }
  ~ConnectionHold() {
    release();
    m_thread.join();
  }
  ConnectionHold(const ConnectionHold&) = delete;
  ConnectionHold& operator=(const ConnectionHold&) = delete;

  void release() {
    if (m_released) return;
    m_released = true;
    m_release.set_value();
  }

private:
  std::promise<void> m_release;
  bool m_released = false;
  std::thread m_thread;
};
}  // namespace

class TestOpenDocument : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void writeAsideStoresWhatWasTaken();

private:
  QString stored(const QString& column) const;
  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
};

// Project 7 has a Main Character row with notes.
void TestOpenDocument::init() {
  m_state.emplace();
  static int files = 0;
  Globals::db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("p%1.db").arg(++files)));
  QVERIFY(Globals::db);
  QVERIFY(Globals::db->exec(
      QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (7, 'Seven');"
                     "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Notes) "
                     "VALUES (7, 1, 'Notes');")));
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = 7;
}

void TestOpenDocument::cleanup() { m_state.reset(); }

QString TestOpenDocument::stored(const QString& column) const {
  Query q = Globals::db->query(
      QStringLiteral("SELECT %1 FROM StoryDevelopment WHERE Narvex_id=7 AND Throughline_id=1")
          .arg(column));
  return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

// Typing pauses and the write goes aside with the notes as typed; the writer types on before
// the write has made its first call into the connection (held up here). The write stores the
// notes as they were when it went, and the typing that followed waits, to be stored by the
// next write.
void TestOpenDocument::writeAsideStoresWhatWasTaken() {
  RecordingMessages messages;
  ProjectDocument* document = OpenDocument::document();
  QVERIFY(document);
  const QString column = QStringLiteral("sp1Notes");
  // The row is read now: nothing of the window's thread calls into the connection below
  // until the write has gone aside.
  QCOMPARE(document->value(1, column).toString(), QStringLiteral("Notes"));
  auto* pause = OpenDocument::writer()->findChild<QTimer*>(QStringLiteral("typingPause"));
  QVERIFY(pause);
  sqlite3_mutex* mutex = sqlite3_db_mutex(Globals::db->handle());
  QVERIFY2(mutex, "the connection has no lock of its own: SQLite runs single-threaded");
  ConnectionHold hold(mutex);
  bool typedOn = false;
  QString storedFirst;
  QObject watch;
  // Right after the writer's own handler of the pause has set the write on its way.
  connect(pause, &QTimer::timeout, &watch, [&] {
    if (std::exchange(typedOn, true)) return;
    document->setValue(1, column, QStringLiteral("Notes taken, then typed on"));
    hold.release();
    PendingSave::waitAside();
    storedFirst = stored(column);
  });
  document->setValue(1, column, QStringLiteral("Notes taken"));
  QTRY_VERIFY_WITH_TIMEOUT(typedOn, 30000);
  QCOMPARE(storedFirst, QStringLiteral("Notes taken"));
  QCOMPARE(document->value(1, column).toString(), QStringLiteral("Notes taken, then typed on"));
  QVERIFY(document->waits(1, column));
  QTRY_COMPARE_WITH_TIMEOUT(stored(column), QStringLiteral("Notes taken, then typed on"), 30000);
  QTRY_VERIFY(!document->waits());
  QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestOpenDocument)
#include "tst_opendocument.moc"
