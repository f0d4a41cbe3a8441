// The stored weaving: placements written as a pattern per project, the board rebuilt from it
// with only the project's own cards, removal cutting the tail, and nothing written for a
// project that is not saved or into another project's card rows.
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
  void placeThenReopenGivesTheSameBoard();
  void unsavedProjectWritesNothing();
  void removeCutsTheTail();
  void malformedStoredPattern();
  void failedReadLeavesAnEmptyBoard();
  void cardTextsOnlyOfTheOpenProject();
  void goneProjectGetsNothing();

private:
  QString storedPattern(qint64 narvexId);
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

QString TestWeavingStore::storedPattern(qint64 narvexId) {
  Query q =
      m_db->query(QStringLiteral("SELECT pattern FROM StoryWeaving WHERE Narvex_id=?"), {narvexId});
  return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

qint64 TestWeavingStore::weavingRows() {
  Query q = m_db->query(QStringLiteral("SELECT COUNT(*) FROM StoryWeaving"));
  return q.next() ? q.value(0).toLongLong() : -1;
}

void TestWeavingStore::placeThenReopenGivesTheSameBoard() {
  RecordingMessages messages;
  auto board = WeavingStore::loadBoard(*m_db, 7);
  QVERIFY(board && board->cards().isEmpty());

  qint64 rowId = 0;
  for (const Card& card : {Card{31, 1, 0}, Card{32, 2, 0}, Card{31, 1, 1}}) {
    QVERIFY(Weaving::CheckCardAllowed(board->positions(), card.throughline));
    QVERIFY(board->place(card));
    QVERIFY(WeavingStore::storePattern(*m_db, 7, rowId, *board).ok());
  }
  QVERIFY(rowId > 0);
  QCOMPARE(weavingRows(), 1);
  QCOMPARE(storedPattern(7), QStringLiteral("31:1:0-32:2:0-31:1:1"));

  for (int open = 0; open < 2; ++open) {
    const auto again = WeavingStore::loadBoard(*m_db, 7);
    QVERIFY(again);
    QCOMPARE(again->cards(), board->cards());
    QCOMPARE(again->position(1), 2);  // Main Character offers "Signpost 2"
    QCOMPARE(again->position(2), 1);  // Overall Story "Journey 1"
  }
  // A later placement finds the row again after the board was cleared.
  qint64 fresh = 0;
  QVERIFY(board->place(Card{33, 3, 0}));
  QVERIFY(WeavingStore::storePattern(*m_db, 7, fresh, *board).ok());
  QCOMPARE(fresh, rowId);
  QCOMPARE(weavingRows(), 1);
  QVERIFY(messages.messages().isEmpty());
}

void TestWeavingStore::unsavedProjectWritesNothing() {
  RecordingMessages messages;
  Weaving::Board board;
  QVERIFY(board.place(Card{31, 1, 0}));
  qint64 rowId = 0;
  QVERIFY(!WeavingStore::storePattern(*m_db, 0, rowId, board).ok());
  QCOMPARE(rowId, 0);
  QVERIFY(!WeavingStore::removeCard(*m_db, 0, 0));
  QCOMPARE(WeavingStore::findOrInsertRow(*m_db, -1), 0);
  QCOMPARE(weavingRows(), 0);
  const auto shown = WeavingStore::loadBoard(*m_db, 0);
  QVERIFY(shown && shown->cards().isEmpty());
  QVERIFY(messages.messages().isEmpty());
}

void TestWeavingStore::removeCutsTheTail() {
  RecordingMessages messages;
  QVERIFY(m_db->exec(QStringLiteral(
      "INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES (7, '31:1:0-32:2:0-31:1:1'),"
      " (8, '40:1:0');")));
  const auto kept = WeavingStore::removeCard(*m_db, 7, 1);
  QVERIFY(kept);
  QCOMPARE(storedPattern(7), QStringLiteral("31:1:0"));
  QCOMPARE(kept->position(1), 1);  // Main Character offers "Journey 1" again
  QCOMPARE(kept->position(2), 0);  // Overall Story "Signpost 1"
  QVERIFY(WeavingStore::removeCard(*m_db, 7, 0));
  QCOMPARE(storedPattern(7), QString());
  QCOMPARE(storedPattern(8), QStringLiteral("40:1:0"));
  QVERIFY(messages.messages().isEmpty());
}

// The board shows only the project's own well-formed cards, so cells count those: removing
// the second card shown keeps the first one shown, and the write leaves the rest out.
void TestWeavingStore::malformedStoredPattern() {
  RecordingMessages messages;
  QVERIFY(
      m_db->exec(QStringLiteral("INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES "
                                "(7, '31:1:0-x:y-40:1:0-32:2:9-33:3:0-99:4:0-32:2:0');")));
  const auto board = WeavingStore::loadBoard(*m_db, 7);
  QVERIFY(board);
  const QList<Card> shown{{31, 1, 0}, {33, 3, 0}, {32, 2, 0}};
  QCOMPARE(board->cards(), shown);
  QVERIFY(WeavingStore::removeCard(*m_db, 7, 2));
  QCOMPARE(storedPattern(7), QStringLiteral("31:1:0-33:3:0"));
  QVERIFY(messages.messages().isEmpty());
}

void TestWeavingStore::failedReadLeavesAnEmptyBoard() {
  RecordingMessages messages;
  QVERIFY(m_db->exec(QStringLiteral(
      "INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES (7, '31:1:0-32:2:0');")));
  Db::failNthStatement(1);
  QVERIFY(!WeavingStore::loadBoard(*m_db, 7));
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});

  messages.clear();
  Db::failNthStatement(1);
  QVERIFY(!WeavingStore::removeCard(*m_db, 7, 0));
  QCOMPARE(storedPattern(7), QStringLiteral("31:1:0-32:2:0"));
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
}

void TestWeavingStore::cardTextsOnlyOfTheOpenProject() {
  RecordingMessages messages;
  const auto texts = WeavingStore::readCardTexts(*m_db, 7, Card{31, 1, 1});
  QVERIFY(texts);
  QCOMPARE(texts->headline, QStringLiteral("Leaves home"));
  QCOMPARE(texts->notes, QStringLiteral("At night"));
  QVERIFY(WeavingStore::writeCardText(*m_db, 7, Card{31, 1, 1}, QStringLiteral("jo1Notes"),
                                      QStringLiteral("At dawn"))
              .ok());
  QCOMPARE(WeavingStore::readCardTexts(*m_db, 7, Card{31, 1, 1})->notes, QStringLiteral("At dawn"));

  // Another project's row, an unsaved project, a column of another card or off the list.
  QVERIFY(!WeavingStore::readCardTexts(*m_db, 7, Card{40, 1, 1}));
  QVERIFY(!WeavingStore::readCardTexts(*m_db, 0, Card{31, 1, 1}));
  QVERIFY(!WeavingStore::writeCardText(*m_db, 7, Card{40, 1, 1}, QStringLiteral("jo1Notes"),
                                       QStringLiteral("x"))
               .ok());
  QVERIFY(!WeavingStore::writeCardText(*m_db, 0, Card{31, 1, 1}, QStringLiteral("jo1Notes"),
                                       QStringLiteral("x"))
               .ok());
  QVERIFY(!WeavingStore::writeCardText(*m_db, 7, Card{31, 1, 1}, QStringLiteral("sp1Notes"),
                                       QStringLiteral("x"))
               .ok());
  QVERIFY(!WeavingStore::writeCardText(*m_db, 7, Card{31, 1, 1}, QStringLiteral("jo1Notes=1; --"),
                                       QStringLiteral("x"))
               .ok());
  Query q = m_db->query(QStringLiteral("SELECT jo1Notes FROM StoryDevelopment WHERE id=40"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString(), QStringLiteral("Keep"));
  QVERIFY(messages.messages().isEmpty());
}

// A project deleted elsewhere gets no weaving row, no pattern and no card text: each write
// says so instead.
void TestWeavingStore::goneProjectGetsNothing() {
  RecordingMessages messages;
  QVERIFY(m_db->exec(QStringLiteral("DELETE FROM Narvex WHERE id=7")));
  Weaving::Board board;
  QVERIFY(board.place(Card{31, 1, 0}));
  qint64 rowId = 0;
  QVERIFY(!WeavingStore::storePattern(*m_db, 7, rowId, board).ok());
  QVERIFY(!WeavingStore::writeCardText(*m_db, 7, Card{31, 1, 1}, QStringLiteral("jo1Notes"),
                                       QStringLiteral("x"))
               .ok());
  QCOMPARE(messages.messages(),
           QStringList(2, QStringLiteral("The project no longer exists: it was deleted "
                                         "elsewhere. Nothing was saved.")));
  QCOMPARE(weavingRows(), 0);
  Query q = m_db->query(QStringLiteral("SELECT jo1Notes FROM StoryDevelopment WHERE id=31"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString(), QStringLiteral("At night"));
}

QTEST_GUILESS_MAIN(TestWeavingStore)
#include "tst_weavingstore.moc"
