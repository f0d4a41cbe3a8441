// The Weaving page by the keys alone, each key sent as the display delivers it: Tab reaches the
// four decks and then the board, the arrows move among the decks and among the board's cells,
// Space or Return chooses the card as a click does and, pressed once more on it, does what
// "Add to Sceneboard!" or "Remove from Sceneboard!" does with it: placed, or taken back with
// every card after it, and stored. The deck and the cell that have the keyboard are framed;
// once the keyboard has left the board, it looks as it did before.
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/controls/nxGroupBox.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/WindowPlace.h"
#include "gui/weaving/WeavingPage.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {
QString focusName() {
  const QWidget* w = QApplication::focusWidget();
  return w ? w->objectName() : QStringLiteral("(nothing)");
}
}  // namespace

class TestWeavingKeys : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();
  void tabAndArrowsReachDecksAndBoard();
  void placeAndTakeBackByKeys_data();
  void placeAndTakeBackByKeys();
  void aRefusedCardIsChosenAgain();
  void theKeyboardsPlaceIsSeen();

private:
  bool press(std::initializer_list<const char*> keys) {
    return UserInput::chordOnDisplay(m_host.get(), keys);
  }
  // Tab (Shift+Tab with back) once per name, each landing on the control named.
  QString walk(const QStringList& names, bool back = false);
  static QString storedPattern();

  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
  std::unique_ptr<QWidget> m_host;
  QLineEdit* m_lead = nullptr;
  WeavingPage* m_page = nullptr;
};

void TestWeavingKeys::initTestCase() {
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("keys.db")));
  QVERIFY(Globals::db);
  Globals::dbversion = TestEnv::programDbVersionText();
}

// Story 7 has card rows for Main Character, Overall Story and Impact Character, none for the
// Relationship Story.
void TestWeavingKeys::init() {
  m_state.emplace();
  QVERIFY(Globals::db->exec(QStringLiteral(
      "DELETE FROM StoryDevelopment; DELETE FROM StoryWeaving;"
      "DELETE FROM Narvex; INSERT INTO Narvex (id) VALUES (7);"
      "INSERT INTO StoryDevelopment (id, Narvex_id, Throughline_id, sp1Headline, sp1Notes) VALUES"
      " (31, 7, 1, 'Leaves home', 'At night'), (32, 7, 2, 'War', NULL),"
      " (33, 7, 3, NULL, NULL);")));
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = 7;
  m_host = std::make_unique<QWidget>();
  m_host->resize(834, 840);
  // A field before the page, where the keyboard starts.
  m_lead = new QLineEdit(m_host.get());
  m_lead->setObjectName(QStringLiteral("lead"));
  m_lead->setGeometry(0, 0, 100, 20);
  WindowPlace::setOrigin(m_host.get(), {22, 110});
  m_page = new WeavingPage(m_host.get());
  m_page->ctWeaving1->DBShowCards();
  m_host->show();
  m_host->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
  m_lead->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(m_lead->hasFocus());
}

void TestWeavingKeys::cleanup() {
  m_host.reset();
  m_state.reset();
}

void TestWeavingKeys::cleanupTestCase() {
  if (wStart::exists()) delete wStart::instance();
  Globals::reset();
}

QString TestWeavingKeys::walk(const QStringList& names, bool back) {
  QStringList went;
  for (const QString& name : names) {
    if (!(back ? press({"Shift_L", "Tab"}) : press({"Tab"}))) {
      went << QStringLiteral("(key not taken)");
      break;
    }
    went << focusName();
    if (went.last() != name) break;
  }
  return went.join(QLatin1String(" > "));
}

QString TestWeavingKeys::storedPattern() {
  Query q =
      Globals::db->query(QStringLiteral("SELECT pattern FROM StoryWeaving WHERE Narvex_id=7"));
  return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

void TestWeavingKeys::tabAndArrowsReachDecksAndBoard() {
  const QStringList forward{QStringLiteral("ctCardDeck1"),  QStringLiteral("ctCardDeck2"),
                            QStringLiteral("ctCardDeck3"),  QStringLiteral("ctCardDeck4"),
                            QStringLiteral("lbSceneBoard"), QStringLiteral("whatHeadline")};
  QCOMPARE(walk(forward), forward.join(QLatin1String(" > ")));
  const QStringList back{QStringLiteral("lbSceneBoard"), QStringLiteral("ctCardDeck4")};
  QCOMPARE(walk(back, true), back.join(QLatin1String(" > ")));
  // The arrows go from deck to deck and stop at the last one.
  for (const char* key : {"Up", "Up", "Up", "Up"}) QVERIFY(press({key}));
  QCOMPARE(focusName(), QStringLiteral("ctCardDeck1"));
  QVERIFY(press({"Down"}));
  QCOMPARE(focusName(), QStringLiteral("ctCardDeck2"));
  // On the board they move the keyboard's cell, and Tab leaves it.
  QCOMPARE(walk({QStringLiteral("ctCardDeck3"), QStringLiteral("ctCardDeck4"),
                 QStringLiteral("lbSceneBoard")}),
           QStringLiteral("ctCardDeck3 > ctCardDeck4 > lbSceneBoard"));
  QTableWidget* board = m_page->ctWeaving1->lbSceneBoard();
  QCOMPARE(board->currentIndex(), board->model()->index(0, 0));
  QVERIFY(press({"Right"}));
  QVERIFY(press({"Down"}));
  QCOMPARE(board->currentIndex(), board->model()->index(1, 1));
  QCOMPARE(focusName(), QStringLiteral("lbSceneBoard"));
}

void TestWeavingKeys::placeAndTakeBackByKeys_data() {
  QTest::addColumn<QByteArray>("key");
  QTest::newRow("Space") << QByteArray("space");
  QTest::newRow("Return") << QByteArray("Return");
}

void TestWeavingKeys::placeAndTakeBackByKeys() {
  QFETCH(QByteArray, key);
  RecordingMessages messages;
  const auto hit = [&] { return press({key.constData()}); };
  ctWeaving* weaving = m_page->ctWeaving1;
  QCOMPARE(walk({QStringLiteral("ctCardDeck1")}), QStringLiteral("ctCardDeck1"));
  // The first press chooses the deck's card as a click does; nothing is placed yet.
  QVERIFY(hit());
  QCOMPARE(m_page->gbWeavingInfo->title(), QStringLiteral("MC: Signpost 1"));
  QCOMPARE(m_page->whatHeadline->text(), QStringLiteral("Leaves home"));
  QVERIFY(weaving->deck(1)->isFrameVisible());
  QCOMPARE(storedPattern(), QStringLiteral("<no row>"));
  // The second places it, stored, and the deck offers its next card.
  QVERIFY(hit());
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0"));
  QCOMPARE(weaving->deck(1)->labelText(), QStringLiteral("MC\nJourney 1"));
  QCOMPARE(m_page->gbWeavingInfo->title(), QStringLiteral("Information"));
  QCOMPARE(focusName(), QStringLiteral("ctCardDeck1"));
  // The next deck by the arrow, its card placed the same way; then the first deck's next card.
  QVERIFY(press({"Down"}));
  QVERIFY(hit());
  QVERIFY(hit());
  QVERIFY(press({"Up"}));
  QVERIFY(hit());
  QVERIFY(hit());
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0-32:2:0-31:1:1"));
  QCOMPARE(weaving->board().cards().size(), 3);

  // On the board: the second card chosen, then taken back with the card after it.
  QCOMPARE(walk({QStringLiteral("ctCardDeck2"), QStringLiteral("ctCardDeck3"),
                 QStringLiteral("ctCardDeck4"), QStringLiteral("lbSceneBoard")}),
           QStringLiteral("ctCardDeck2 > ctCardDeck3 > ctCardDeck4 > lbSceneBoard"));
  QVERIFY(press({"Right"}));
  QVERIFY(hit());
  QCOMPARE(m_page->gbWeavingInfo->title(), QStringLiteral("OS: Signpost 1"));
  QCOMPARE(m_page->btnAction->text(), QStringLiteral("Remove from Sceneboard!"));
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0-32:2:0-31:1:1"));
  QVERIFY(hit());
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0"));
  QCOMPARE(weaving->deck(2)->labelText(), QStringLiteral("OS\nSignpost 1"));
  QCOMPARE(weaving->deck(1)->labelText(), QStringLiteral("MC\nJourney 1"));
  QCOMPARE(focusName(), QStringLiteral("lbSceneBoard"));
  // An empty cell holds nothing to choose: the keys there change nothing.
  QVERIFY(hit());
  QVERIFY(hit());
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0"));
  QCOMPARE(messages.messages(), QStringList());
}

// A card the rule refuses is said so once; the next press chooses a card again instead of
// doing nothing. A card without a stored row is never placed.
void TestWeavingKeys::aRefusedCardIsChosenAgain() {
  RecordingMessages messages;
  QCOMPARE(walk({QStringLiteral("ctCardDeck1")}), QStringLiteral("ctCardDeck1"));
  for (int i = 0; i < 4; ++i) QVERIFY(press({"space"}));
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0-31:1:1"));
  // Signpost 2 waits for the other throughlines' Journey 1.
  QVERIFY(press({"space"}));
  QVERIFY(press({"space"}));
  QCOMPARE(messages.entries().size(), 1);
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0-31:1:1"));
  QCOMPARE(m_page->gbWeavingInfo->title(), QStringLiteral("Information"));
  QVERIFY(press({"space"}));
  QCOMPARE(m_page->gbWeavingInfo->title(), QStringLiteral("MC: Signpost 2"));

  // The Relationship Story has no row: chosen, its card takes no second press.
  for (const char* key : {"Down", "Down", "Down"}) QVERIFY(press({key}));
  QCOMPARE(focusName(), QStringLiteral("ctCardDeck4"));
  QVERIFY(press({"space"}));
  QCOMPARE(m_page->gbWeavingInfo->title(), QStringLiteral("RS: Signpost 1"));
  QVERIFY(press({"space"}));
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0-31:1:1"));
  QCOMPARE(messages.entries().size(), 1);
}

void TestWeavingKeys::theKeyboardsPlaceIsSeen() {
  ctWeaving* weaving = m_page->ctWeaving1;
  ctCardDeck* deck = weaving->deck(1);
  QTableWidget* board = weaving->lbSceneBoard();
  const QImage deckBefore = deck->grab().toImage();
  const QImage boardBefore = board->viewport()->grab().toImage();
  QCOMPARE(walk({QStringLiteral("ctCardDeck1")}), QStringLiteral("ctCardDeck1"));
  // A dashed white frame inside the deck's edge, on the deck's colour.
  const QImage deckFocused = deck->grab().toImage();
  const qreal ratio = deckFocused.devicePixelRatio();
  int white = 0;
  for (int y = 8; y < deck->height() - 8; ++y)
    if (deckFocused.pixelColor(int(5 * ratio), int(y * ratio)) == QColor(Qt::white)) ++white;
  QVERIFY2(white > 10, qPrintable(QString::number(white)));
  QVERIFY(deckFocused != deckBefore);
  QVERIFY(Shots::take(m_host.get(), QStringLiteral("weave-deck-focused")));

  // The board's cell that has the keyboard is framed in black; the others are as they were.
  QVERIFY(press({"space"}));
  QVERIFY(press({"space"}));
  QCOMPARE(walk({QStringLiteral("ctCardDeck2"), QStringLiteral("ctCardDeck3"),
                 QStringLiteral("ctCardDeck4"), QStringLiteral("lbSceneBoard")}),
           QStringLiteral("ctCardDeck2 > ctCardDeck3 > ctCardDeck4 > lbSceneBoard"));
  for (const QModelIndex& cell : {board->model()->index(0, 0), board->model()->index(0, 1)}) {
    board->setCurrentIndex(cell);
    const QImage shot = board->viewport()->grab().toImage();
    const QRect rect = board->visualRect(cell);
    int black = 0;
    for (int y = rect.top() + 6; y < rect.bottom() - 6; ++y)
      if (shot.pixelColor(int((rect.left() + 2) * ratio), int(y * ratio)) == QColor(Qt::black))
        ++black;
    QVERIFY2(black > rect.height() / 2, qPrintable(QString::number(black)));
  }
  QVERIFY(Shots::take(m_host.get(), QStringLiteral("weave-board-focused")));
  // Left, the board shows its design again (with the card placed).
  QVERIFY(press({"Tab"}));
  QCOMPARE(focusName(), QStringLiteral("whatHeadline"));
  const QImage boardAfter = board->viewport()->grab().toImage();
  const QRect first = board->visualRect(board->model()->index(0, 0));
  const QRect rest(first.right() + 1, 0, board->viewport()->width() - first.right() - 1,
                   board->viewport()->height());
  const QRect device(QPointF(rest.topLeft() * ratio).toPoint(),
                     QPointF(rest.bottomRight() * ratio).toPoint());
  QVERIFY(boardAfter.copy(device) == boardBefore.copy(device));
  const QImage deckAfter = deck->grab().toImage();
  QVERIFY(deckAfter.pixelColor(int(5 * ratio), int(35 * ratio)) != QColor(Qt::white));
}

QTEST_MAIN(TestWeavingKeys)
#include "tst_weavingkeys.moc"
