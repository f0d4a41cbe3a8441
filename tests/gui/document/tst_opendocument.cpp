// The window's side of the open project's document: the write that runs aside stores the
// document as it stood when the write's values were taken on the window's thread, never as
// it stands once the write is under way; what the writer typed meanwhile waits for the next
// write. Leaving a text area just typed in starts the write at once, aside: the window goes on
// while it runs, what is typed meanwhile is stored after it, every step that needs the project
// stored waits for it, and a lock of another program's is told and outlasted as after a pause.
#include "support/OtherProgram.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/document/ProjectDocument.h"
#include "core/model/Narvex.h"
#include "gui/document/OpenDocument.h"
#include "gui/document/PendingSave.h"
#include "gui/document/SaveQuestion.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <thread>
#include <utility>

#include <sqlite3.h>

namespace {
// Holds SQLite's own lock of a connection on a thread of its own, from its making until
// release() or for the limit at most (a minute): every call into the connection waits
// meanwhile, so a write that runs aside stops at its first one.
class ConnectionHold final {
public:
  explicit ConnectionHold(sqlite3_mutex* mutex,
                          std::chrono::milliseconds limit = std::chrono::minutes(1)) {
    std::promise<void> held;
    std::future<void> holding = held.get_future();
    m_thread = std::thread(
        [mutex, limit, held = std::move(held), released = m_release.get_future()]() mutable {
          sqlite3_mutex_enter(mutex);
          held.set_value();
          released.wait_for(limit);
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

// Counts the statements a connection runs on the window's thread and on any other, while one
// lives.
class StatementThreads final {
public:
  explicit StatementThreads(sqlite3* handle) : m_handle(handle) {
    sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementThreads::onStatement, this);
  }
  ~StatementThreads() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
  StatementThreads(const StatementThreads&) = delete;
  StatementThreads& operator=(const StatementThreads&) = delete;

  int onWindow() const { return m_onWindow; }
  int aside() const { return m_aside; }

private:
  static int onStatement(unsigned /*type*/, void* self, void* /*statement*/, void* /*sql*/) {
    auto* counts = static_cast<StatementThreads*>(self);
    ++(QThread::currentThread() == qApp->thread() ? counts->m_onWindow : counts->m_aside);
    return 0;
  }

  sqlite3* m_handle = nullptr;
  std::atomic<int> m_onWindow = 0;
  std::atomic<int> m_aside = 0;
};

// A window with the notes of the first act as a panel has them (what is typed goes into the
// document once typing pauses or the notes are left, and what waits is stored on leaving them),
// and another field to go to.
class NotesWindow final : public QWidget {
public:
  explicit NotesWindow(ProjectDocument* document) {
    auto* layout = new QVBoxLayout(this);
    notes = new QPlainTextEdit(this);
    notes->setObjectName(QStringLiteral("notes"));
    notes->setTabChangesFocus(true);
    notes->setPlainText(document->value(1, QStringLiteral("sp1Notes")).toString());
    other = new QLineEdit(this);
    other->setObjectName(QStringLiteral("other"));
    layout->addWidget(notes);
    layout->addWidget(other);
    OpenDocument::storeOnLeaving(notes);
    connect(notes, &QPlainTextEdit::textChanged, this, [this, owner = QPointer(document)] {
      OpenDocument::typed(notes, [this, owner] {
        if (owner) owner->setValue(1, QStringLiteral("sp1Notes"), notes->toPlainText(), notes);
      });
    });
  }
  // Shows the window with the keyboard; false when it does not get it.
  bool showActive() {
    show();
    activateWindow();
    return QTest::qWaitForWindowActive(this);
  }
  // Types the text at the end of the notes; false when they do not take the keys.
  bool typeAtEnd(const QString& text) {
    notes->setFocus();
    if (!QTest::qWaitFor([this] { return notes->hasFocus(); })) return false;
    notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes, text);
    return notes->toPlainText().endsWith(text);
  }
  // Leaves the notes by Tab or by a press into the other field; false when they keep the focus.
  bool leave(bool press) {
    if (press)
      UserInput::click(other);
    else
      QTest::keyClick(notes, Qt::Key_Tab);
    return !notes->hasFocus();
  }

  QPlainTextEdit* notes = nullptr;
  QLineEdit* other = nullptr;
};
}  // namespace

class TestOpenDocument : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void writeAsideStoresWhatWasTaken();
  void leavingWritesAside_data();
  void leavingWritesAside();
  void newestStoredAfterLeaving_data();
  void newestStoredAfterLeaving();
  void leavingUnderAnotherProgramsLock();

private:
  QString stored(const QString& column) const;
  // The same, as another connection reads it: without waiting for the program's connection.
  QString storedElsewhere(const QString& column) const;
  QTemporaryDir m_dir;
  QString m_path;
  std::optional<ProcessState> m_state;
};

// Project 7 has a Main Character row with notes.
void TestOpenDocument::init() {
  m_state.emplace();
  static int files = 0;
  m_path = m_dir.filePath(QStringLiteral("p%1.db").arg(++files));
  Globals::db = TestEnv::createSchemaDb(m_path);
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

QString TestOpenDocument::storedElsewhere(const QString& column) const {
  Db other;
  if (!other.open(m_path, {}, true)) return QStringLiteral("<not opened>");
  Query q = other.query(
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

void TestOpenDocument::leavingWritesAside_data() {
  QTest::addColumn<bool>("press");
  QTest::addColumn<QString>("notes");
  QTest::newRow("Tab") << false << QStringLiteral("Notes");
  QTest::newRow("a press into another field") << true << QStringLiteral("Notes");
  QTest::newRow("mixed scripts, Tab")
      << false << QStringLiteral("Notes\nملاحظات الكاتب\n作者的笔记 \U0001F642\n");
}

// The writer types into the notes and leaves them at once, before typing pauses: the write
// starts then, and runs aside; the window's thread makes no statement meanwhile.
void TestOpenDocument::leavingWritesAside() {
  QFETCH(bool, press);
  QFETCH(QString, notes);
  RecordingMessages messages;
  QVERIFY(Globals::db
              ->query(QStringLiteral("UPDATE StoryDevelopment SET sp1Notes=? WHERE "
                                     "Narvex_id=7 AND Throughline_id=1"),
                      {notes})
              .exec());
  ProjectDocument* document = OpenDocument::document();
  QVERIFY(document);
  NotesWindow window(document);
  QVERIFY(window.showActive());
  QVERIFY(window.typeAtEnd(QStringLiteral(" typed")));
  std::optional<StatementThreads> statements(std::in_place, Globals::db->handle());
  QVERIFY(window.leave(press));
  const int onWindow = statements->onWindow();
  QVERIFY(OpenDocument::writer()->isPending());
  PendingSave::waitAside();
  QCOMPARE(onWindow, 0);
  QVERIFY(statements->aside() > 0);
  statements.reset();
  QCOMPARE(stored(QStringLiteral("sp1Notes")), notes + QStringLiteral(" typed"));
  QVERIFY(Shots::take(&window, QStringLiteral("opendocument-left-%1")
                                   .arg(QTest::currentDataTag())
                                   .replace(QLatin1Char(' '), QLatin1Char('-'))
                                   .remove(QLatin1Char(','))));
  // Taken back on the window's thread once its events are seen to.
  QTRY_VERIFY(!document->waits());
  QCOMPARE(messages.messages(), QStringList());
}

namespace {
// What follows the leaving while its write runs aside.
enum class After { TypedOn, LeftAgain, Settled, BeforeStep, PageChanged };
}  // namespace
Q_DECLARE_METATYPE(After)

void TestOpenDocument::newestStoredAfterLeaving_data() {
  QTest::addColumn<After>("after");
  QTest::newRow("typed on, stored once typing pauses") << After::TypedOn;
  QTest::newRow("typed on and left again") << After::LeftAgain;
  QTest::newRow("the program quits or the project closes") << After::Settled;
  QTest::newRow("a save, an export, the report") << After::BeforeStep;
  QTest::newRow("the page changes") << After::PageChanged;
}

// The notes are left and their write goes aside, where it is held up before its first
// statement; the writer comes back and types on. Whatever follows, the notes as last typed
// are what is stored in the end: the write aside never stores its older notes over them, and
// each step that needs the project stored waits for it and stores the rest.
void TestOpenDocument::newestStoredAfterLeaving() {
  QFETCH(After, after);
  RecordingMessages messages;
  ProjectDocument* document = OpenDocument::document();
  QVERIFY(document);
  const QString column = QStringLiteral("sp1Notes");
  NotesWindow window(document);
  QVERIFY(window.showActive());
  QVERIFY(window.typeAtEnd(QStringLiteral(" left")));
  sqlite3_mutex* mutex = sqlite3_db_mutex(Globals::db->handle());
  QVERIFY2(mutex, "the connection has no lock of its own: SQLite runs single-threaded");
  // A leaving that waited for the write would wait for the hold to end.
  ConnectionHold hold(mutex, std::chrono::seconds(3));
  QVERIFY(window.leave(false));
  QCOMPARE(storedElsewhere(column), QStringLiteral("Notes"));
  QVERIFY(window.typeAtEnd(QStringLiteral(" and typed on")));
  const QString newest = QStringLiteral("Notes left and typed on");
  if (after == After::LeftAgain) QVERIFY(window.leave(true));
  hold.release();
  switch (after) {
    case After::TypedOn:
    case After::LeftAgain:
      break;
    case After::Settled:
      SaveQuestion::settle();
      QCOMPARE(stored(column), newest);
      break;
    case After::BeforeStep:
      QCOMPARE(PendingSave::flushBeforeStep(), QString());
      QCOMPARE(stored(column), newest);
      break;
    case After::PageChanged:
      QVERIFY(PendingSave::flushAll());
      QCOMPARE(stored(column), newest);
      break;
  }
  QTRY_COMPARE_WITH_TIMEOUT(stored(column), newest, 30000);
  QTRY_VERIFY(!document->waits());
  QTRY_VERIFY(!PendingSave::anyPending());
  QCOMPARE(stored(column), newest);
  QCOMPARE(window.notes->toPlainText(), newest);
  QCOMPARE(messages.messages(), QStringList());
}

// Another program holds a writer's lock on the file: the write the leaving started fails
// aside, the notes keep what was typed and the notice says so; once the lock ends, the write
// tried again after the pause stores it and the notice goes.
void TestOpenDocument::leavingUnderAnotherProgramsLock() {
  RecordingMessages messages;
  ProjectDocument* document = OpenDocument::document();
  QVERIFY(document);
  const QString column = QStringLiteral("sp1Notes");
  NotesWindow window(document);
  QVERIFY(window.showActive());
  QVERIFY(window.typeAtEnd(QStringLiteral(" kept")));
  Db otherProgram;
  QVERIFY(OtherProgram::hold(otherProgram, m_path, OtherProgram::Lock::Write));
  std::optional<StatementThreads> statements(std::in_place, Globals::db->handle());
  QVERIFY(window.leave(true));
  const int onWindow = statements->onWindow();
  QTRY_VERIFY(PendingSave::notice().contains(
      QStringLiteral("What you typed is kept, and saved as soon as the database is free.")));
  QCOMPARE(onWindow, 0);
  statements.reset();
  QCOMPARE(window.notes->toPlainText(), QStringLiteral("Notes kept"));
  QVERIFY(document->waits(1, column));
  QCOMPARE(stored(column), QStringLiteral("Notes"));
  QVERIFY(!window.notes->isReadOnly());
  OtherProgram::release(otherProgram);
  QTRY_COMPARE_WITH_TIMEOUT(stored(column), QStringLiteral("Notes kept"), 30000);
  QTRY_COMPARE(PendingSave::notice(), QString());
  QVERIFY(!document->waits());
  QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestOpenDocument)
#include "tst_opendocument.moc"
