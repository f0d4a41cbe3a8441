// The scene board with its decks: a deck reports its next card of the open story, the board
// places cards through the rule, stores them and shows the same board when reopened, and a
// removal takes the cards after it along.
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"

#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using Weaving::Card;

// Runs the scene board widget against a real database, checking what it emits, draws and stores.
// Each test gets its own database file and sets the open story through openStory, which the board
// and its decks read from Globals. Cards then go in through addCard and come out through
// DBRemoveCard, and the tests compare deck labels, board cells and ParentInfo arguments with the
// outcome.
class TestCtWeaving : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void deckReportsTheOpenStorysCard();
  void placeReopenAndRemove();
  void nothingStoredForAnUnsavedStory();

private:
  void openStory(qint64 id);
  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
};

void TestCtWeaving::init() {
  m_state.emplace();
  // The test object and its m_dir live through all tests, so the counter keeps the files apart:
  // w1.db, w2.db, w3.db.
  static int run = 0;
  Globals::db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("w%1.db").arg(++run)), "key");
  QVERIFY(Globals::db);
  // Throughline 2 has row 32 in story 7 and row 40 in story 8, so a deck press shows which story
  // was looked up.
  QVERIFY(Globals::db->exec(
      QStringLiteral("DELETE FROM StoryDevelopment; DELETE FROM StoryWeaving;"
                     "DELETE FROM Narvex; INSERT INTO Narvex (id) VALUES (7), (8);"
                     "INSERT INTO StoryDevelopment (id, Narvex_id, Throughline_id) VALUES"
                     " (31, 7, 1), (32, 7, 2), (33, 7, 3), (34, 7, 4), (40, 8, 2);")));
}

void TestCtWeaving::cleanup() { m_state.reset(); }

// Only swaps the global story; a board that already exists is not told.
void TestCtWeaving::openStory(qint64 id) {
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = id;
}

void TestCtWeaving::deckReportsTheOpenStorysCard() {
  RecordingMessages messages;
  ctWeaving board;
  QSignalSpy info(&board, &ctWeaving::ParentInfo);
  openStory(7);
  ctCardDeck* os = board.deck(2);
  QCOMPARE(os->labelText(), QStringLiteral("OS\nSignpost 1"));
  os->press();
  QCOMPARE(info.size(), 1);
  // After the title and the two column names come row id, throughline, step and board position; -1
  // marks a card still on its deck.
  QCOMPARE(info.at(0), (QVariantList{QStringLiteral("OS: Signpost 1"),
                                     QStringLiteral("sp1Headline"), QStringLiteral("sp1Notes"),
                                     qint64(32), qint64(2), qint64(0), qint64(-1)}));
  QVERIFY(os->isFrameVisible() && !board.deck(1)->isFrameVisible());
  // Another story: the next press names that story's row.
  openStory(8);
  os->press();
  QCOMPARE(info.at(1).at(3).toLongLong(), 40);
  openStory(0);
  os->press();
  // Without a saved story the press still emits, with row id 0.
  QCOMPARE(info.at(2).at(3).toLongLong(), 0);
  QVERIFY(messages.messages().isEmpty());
}

void TestCtWeaving::placeReopenAndRemove() {
  RecordingMessages messages;
  openStory(7);
  ctWeaving board;
  board.DBShowCards();
  QVERIFY(board.addCard(Card{31, 1, 0}));
  QVERIFY(board.addCard(Card{32, 2, 0}));
  QVERIFY(board.addCard(Card{31, 1, 1}));
  QVERIFY(!board.CheckCardAllowed(1));  // Signpost 2 waits for the others' Journey 1
  QVERIFY(!board.addCard(Card{31, 1, 2}));

  // The second board shares no cards with the first, so a match can only come from the database.
  ctWeaving reopened;
  reopened.DBShowCards();
  QCOMPARE(reopened.board().cards(), board.board().cards());
  QCOMPARE(reopened.deck(1)->labelText(), QStringLiteral("MC\nSignpost 2"));
  QCOMPARE(reopened.deck(2)->labelText(), QStringLiteral("OS\nJourney 1"));
  QCOMPARE(reopened.lbSceneBoard()->item(0, 2)->text(), QStringLiteral("MC\nJourney 1"));

  QSignalSpy info(&reopened, &ctWeaving::ParentInfo);
  reopened.lbSceneBoard()->cellPressed(0, 1);
  QCOMPARE(info.size(), 1);
  QCOMPARE(info.at(0).at(0).toString(), QStringLiteral("OS: Signpost 1"));
  QCOMPARE(info.at(0).at(6).toLongLong(), 1);
  reopened.lbSceneBoard()->cellPressed(1, 0);  // empty cell
  QCOMPARE(info.size(), 1);

  // Position 1 of three cards goes and takes position 2 along, leaving Card{31, 1, 0}; both decks
  // step back by one card.
  reopened.DBRemoveCard(1);
  QCOMPARE(reopened.board().cards().size(), 1);
  QCOMPARE(reopened.deck(1)->labelText(), QStringLiteral("MC\nJourney 1"));
  QCOMPARE(reopened.deck(2)->labelText(), QStringLiteral("OS\nSignpost 1"));
  QVERIFY(reopened.lbSceneBoard()->item(0, 1)->text().isEmpty());
  QVERIFY(messages.messages().isEmpty());
  QVERIFY(Shots::take(&reopened, QStringLiteral("weave-board")));
}

void TestCtWeaving::nothingStoredForAnUnsavedStory() {
  RecordingMessages messages;
  openStory(0);
  ctWeaving board;
  board.DBShowCards();
  // Row 31 exists, so only the story id 0 can be the reason for the refusal.
  QVERIFY(!board.addCard(Card{31, 1, 0}));
  QVERIFY(board.board().cards().isEmpty());
  openStory(7);
  QVERIFY(!board.addCard(Card{0, 1, 0}));  // a throughline without a card row
  // Counts rows of every story; init emptied the table, so 0 covers both refusals.
  Query q = Globals::db->query(QStringLiteral("SELECT COUNT(*) FROM StoryWeaving"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toLongLong(), 0);
  QVERIFY(messages.messages().isEmpty());
}

QTEST_MAIN(TestCtWeaving)
#include "tst_ctweaving.moc"
