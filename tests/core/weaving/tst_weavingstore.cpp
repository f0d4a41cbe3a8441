// The stored weaving: the pattern of each project, the board rebuilt from it with only the
// project's own well-formed cards, one row a project, and nothing read or written for a
// project that is not saved or that was deleted elsewhere.
#include "core/app/Db.h"
#include "core/weaving/WeavingStore.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

using Weaving::Card;

class TestWeavingStore : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void boardShowsTheProjectsOwnCards();
  void oneRowAProject();
  void unsavedProjectReadsAndWritesNothing();
  void failedReadSaysSo();
  void goneProjectGetsNoRow();

private:
  // The board as the Weaving page shows it.
  std::optional<Weaving::Board> board(qint64 narvexId);
  qint64 weavingRows();
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<Db> m_db;
  std::optional<ProcessState> m_state;
};

void TestWeavingStore::initTestCase() {
  m_dir = std::make_unique<QTemporaryDir>();
  m_db = TestEnv::createSchemaDb(m_dir->filePath(QStringLiteral("p.db")), "key");
  QVERIFY(m_db);
}

// Project 7 has card rows 31 to 34 for its four throughlines, project 8 row 40 for its Main
// Character.
void TestWeavingStore::init() {
  m_state.emplace();
  QVERIFY(m_db->exec(QStringLiteral(
      "DELETE FROM StoryDevelopment; DELETE FROM StoryWeaving; DELETE FROM sqlite_sequence;"
      "DELETE FROM Narvex; INSERT INTO Narvex (id) VALUES (7), (8);"
      "INSERT INTO StoryDevelopment (id, Narvex_id, Throughline_id, jo1Headline, jo1Notes) VALUES"
      " (31, 7, 1, 'Leaves home', 'At night'), (32, 7, 2, NULL, NULL), (33, 7, 3, NULL, NULL),"
      " (34, 7, 4, NULL, NULL), (40, 8, 1, 'Other story', 'Keep');")));
}

void TestWeavingStore::cleanup() { m_state.reset(); }

std::optional<Weaving::Board> TestWeavingStore::board(qint64 narvexId) {
  const auto stored = WeavingStore::selectPattern(*m_db, narvexId);
  const auto rows = WeavingStore::projectRows(*m_db, narvexId);
  if (!stored || !rows) return std::nullopt;
  return Weaving::Board::fromPattern(stored->pattern, *rows);
}

qint64 TestWeavingStore::weavingRows() {
  Query q = m_db->query(QStringLiteral("SELECT COUNT(*) FROM StoryWeaving"));
  return q.next() ? q.value(0).toLongLong() : -1;
}

// Malformed tokens, another project's card (40) and a card index off the board (32:2:9) are
// left out; the rest keeps its order, and the next position of each throughline follows it.
void TestWeavingStore::boardShowsTheProjectsOwnCards() {
  RecordingMessages messages;
  QVERIFY(
      m_db->exec(QStringLiteral("INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES "
                                "(7, '31:1:0-x:y-40:1:0-32:2:9-33:3:0-99:4:0-32:2:0-31:1:1');")));
  const auto shown = board(7);
  QVERIFY(shown);
  const QList<Card> cards{{31, 1, 0}, {33, 3, 0}, {32, 2, 0}, {31, 1, 1}};
  QCOMPARE(shown->cards(), cards);
  QCOMPARE(shown->position(1), 2);  // Main Character offers "Signpost 2"
  QCOMPARE(shown->position(2), 1);  // Overall Story "Journey 1"
  QCOMPARE(shown->pattern(), QStringLiteral("31:1:0-33:3:0-32:2:0-31:1:1"));
  const auto other = board(8);
  QVERIFY(other && other->cards().isEmpty());
  QVERIFY(messages.messages().isEmpty());
}

void TestWeavingStore::oneRowAProject() {
  RecordingMessages messages;
  const qint64 row = WeavingStore::findOrInsertRow(*m_db, 7);
  QVERIFY(row > 0);
  QCOMPARE(WeavingStore::findOrInsertRow(*m_db, 7), row);
  QCOMPARE(WeavingStore::selectPattern(*m_db, 7)->id, row);
  QVERIFY(WeavingStore::selectPattern(*m_db, 7)->pattern.isEmpty());
  QCOMPARE(weavingRows(), 1);
  QVERIFY(messages.messages().isEmpty());
}

void TestWeavingStore::unsavedProjectReadsAndWritesNothing() {
  RecordingMessages messages;
  QCOMPARE(WeavingStore::findOrInsertRow(*m_db, 0), 0);
  QCOMPARE(WeavingStore::findOrInsertRow(*m_db, -1), 0);
  QCOMPARE(weavingRows(), 0);
  const auto shown = board(0);
  QVERIFY(shown && shown->cards().isEmpty());
  QVERIFY(messages.messages().isEmpty());
}

void TestWeavingStore::failedReadSaysSo() {
  RecordingMessages messages;
  QVERIFY(m_db->exec(QStringLiteral(
      "INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES (7, '31:1:0-32:2:0');")));
  Db::failNthStatement(1);
  QVERIFY(!WeavingStore::selectPattern(*m_db, 7));
  Db::failNthStatement(1);
  QVERIFY(!WeavingStore::projectRows(*m_db, 7));
  Db::failNthStatement(1);
  QCOMPARE(WeavingStore::findOrInsertRow(*m_db, 8), 0);
  QCOMPARE(weavingRows(), 1);
  QCOMPARE(messages.messages(), QStringList(3, QStringLiteral("Error: injected failure")));
}

// A project deleted elsewhere gets no weaving row: the write says so instead.
void TestWeavingStore::goneProjectGetsNoRow() {
  RecordingMessages messages;
  QVERIFY(m_db->exec(QStringLiteral("DELETE FROM Narvex WHERE id=7")));
  QCOMPARE(WeavingStore::findOrInsertRow(*m_db, 7), 0);
  QCOMPARE(messages.messages(),
           QStringList{QStringLiteral("The project no longer exists: it was deleted "
                                      "elsewhere. Nothing was saved.")});
  QCOMPARE(weavingRows(), 0);
}

QTEST_GUILESS_MAIN(TestWeavingStore)
#include "tst_weavingstore.moc"
