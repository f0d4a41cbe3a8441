// The information group of the Weaving page: the chosen card's headline and notes are shown
// and written at once into the open story's row, the button adds or removes a card exactly
// once per choice, and clearing the window lets go of the card so that typing afterwards
// writes into no story's row.
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/controls/nxGroupBox.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/placement/WindowPlace.h"
#include "gui/weaving/WeavingPage.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <optional>

class TestWeavingInfo : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();
  void showAndEditCard();
  void deckWithoutRowWritesNothing();
  void doublePressPlacesOnce();
  void boardCardIsRemovedWithItsTail();
  void refusedPlacementLeavesTheBoard();
  void clearingThenTypingWritesNothing();

private:
  std::optional<ProcessState> m_state;
  QString cell(qint64 rowId, const char* column);
  QString storedPattern();
  void chooseDeck(int throughline) { m_page->ctWeaving1->deck(throughline)->press(); }
  void placeFromDeck(int throughline);

  QTemporaryDir m_dir;
  std::unique_ptr<QWidget> m_host;
  WeavingPage* m_page = nullptr;
};

void TestWeavingInfo::initTestCase() {
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("info.db")));
  QVERIFY(Globals::db);
  Globals::dbversion = TestEnv::programDbVersionText();
}

// Story 7 has card rows for Main Character, Overall Story and Impact Character (none for
// Relationship Story); story 8 has one for its Main Character.
void TestWeavingInfo::init() {
  m_state.emplace();
  QVERIFY(Globals::db->exec(QStringLiteral(
      "DELETE FROM StoryDevelopment; DELETE FROM StoryWeaving;"
      "DELETE FROM Narvex; INSERT INTO Narvex (id) VALUES (7), (8);"
      "INSERT INTO StoryDevelopment (id, Narvex_id, Throughline_id, sp1Headline, sp1Notes) VALUES"
      " (31, 7, 1, 'Leaves home', 'At night'), (32, 7, 2, 'War', NULL), (33, 7, 3, NULL, NULL),"
      " (40, 8, 1, 'Other story', 'Keep');")));
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = 7;
  m_host = std::make_unique<QWidget>();
  m_host->resize(834, 840);
  WindowPlace::setOrigin(m_host.get(), {22, 110});
  m_page = new WeavingPage(m_host.get());
  m_page->ctWeaving1->DBShowCards();
}

void TestWeavingInfo::cleanup() {
  m_host.reset();
  m_state.reset();
}

void TestWeavingInfo::cleanupTestCase() {
  if (wStart::exists()) delete wStart::instance();
  Globals::reset();
}

QString TestWeavingInfo::cell(qint64 rowId, const char* column) {
  // The column comes from the test's own fixed names.
  Query q = Globals::db->query(
      QStringLiteral("SELECT %1 FROM StoryDevelopment WHERE id=?").arg(QLatin1String(column)),
      {rowId});
  return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

QString TestWeavingInfo::storedPattern() {
  Query q =
      Globals::db->query(QStringLiteral("SELECT pattern FROM StoryWeaving WHERE Narvex_id=7"));
  return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

void TestWeavingInfo::placeFromDeck(int throughline) {
  chooseDeck(throughline);
  QVERIFY(m_page->btnAction->isEnabled());
  m_page->btnAction->click();
}

void TestWeavingInfo::showAndEditCard() {
  RecordingMessages messages;
  chooseDeck(1);
  QCOMPARE(m_page->gbWeavingInfo->title(), QStringLiteral("MC: Signpost 1"));
  QCOMPARE(m_page->whatHeadline->text(), QStringLiteral("Leaves home"));
  QCOMPARE(m_page->whatNotes->toPlainText(), QStringLiteral("At night"));
  QCOMPARE(m_page->gbWeavingInfo->arrID,
           (QVariantList{qint64(31), QStringLiteral("MC\nSignpost 1"), qint64(1), qint64(0),
                         QStringLiteral("sp1Headline"), QStringLiteral("sp1Notes")}));
  QVERIFY(m_page->btnAction->isEnabled() && m_page->btnAction->isDefault());
  QVERIFY(m_page->writeGuard());
  // Showing wrote nothing: a NULL column stays NULL.
  chooseDeck(2);
  QCOMPARE(m_page->whatNotes->toPlainText(), QString());
  Query q = Globals::db->query(
      QStringLiteral("SELECT sp1Notes IS NULL FROM StoryDevelopment WHERE id=32"));
  QVERIFY(q.next() && q.value(0).toBool());

  // Typing is written into the card's own column of the open story's row once it pauses.
  chooseDeck(1);
  QTest::keyClicks(m_page->whatHeadline, QStringLiteral("!"));
  QTRY_COMPARE(cell(31, "sp1Headline"), QStringLiteral("Leaves home!"));
  m_page->whatNotes->moveCursor(QTextCursor::End);
  QTest::keyClicks(m_page->whatNotes, QStringLiteral(", alone"));
  QTRY_COMPARE(cell(31, "sp1Notes"), QStringLiteral("At night, alone"));
  QCOMPARE(cell(31, "jo1Notes"), QString());
  QCOMPARE(cell(40, "sp1Headline"), QStringLiteral("Other story"));

  // A card chosen on the board reads the same columns and offers its removal.
  placeFromDeck(1);
  m_page->ctWeaving1->lbSceneBoard()->cellPressed(0, 0);
  QCOMPARE(m_page->whatHeadline->text(), QStringLiteral("Leaves home!"));
  QCOMPARE(m_page->btnAction->text(), QStringLiteral("Remove from Sceneboard!"));
  QVERIFY(!m_page->btnAction->isDefault());
  QCOMPARE(m_page->gbWeavingInfo->arrID.value(6).toLongLong(), 0);
  chooseDeck(1);  // the deck's next card, Journey 1
  QCOMPARE(m_page->btnAction->text(), QStringLiteral("Add to Sceneboard!"));
  QVERIFY(m_page->btnAction->isDefault());
  QCOMPARE(m_page->gbWeavingInfo->arrID.value(4).toString(), QStringLiteral("jo1Headline"));
  QVERIFY(messages.messages().isEmpty());

  m_page->ctWeaving1->lbSceneBoard()->cellPressed(0, 0);
  m_host->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
  QVERIFY(Shots::take(m_host.get(), QStringLiteral("weave-info")));
}

// In the window: a deck card whose throughline has no card row (and any card while no story
// is saved) shows empty fields that take no typing, and one line says where the card is
// written. A press on the encoding board's list leaves the card held here as it is.
void TestWeavingInfo::deckWithoutRowWritesNothing() {
  RecordingMessages messages;
  wStart* window = wStart::instance();
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));
  WeavingPage* page = window->weavingPage;
  auto* hint = page->findChild<QLabel*>(QStringLiteral("lblCardHint"));
  Globals::nx->id = 7;
  window->tpMain->setCurrentIndex(8);
  QTest::mouseClick(page->ctWeaving1->deck(1), Qt::LeftButton);
  QCOMPARE(page->whatHeadline->text(), QStringLiteral("Leaves home"));
  QVERIFY(!page->whatHeadline->isReadOnly() && !page->whatNotes->isReadOnly());

  QTest::mouseClick(page->ctWeaving1->deck(4), Qt::LeftButton);  // no card row for RS
  QCOMPARE(page->gbWeavingInfo->title(), QStringLiteral("RS: Signpost 1"));
  QVERIFY(!page->btnAction->isEnabled());
  QVERIFY(page->whatHeadline->text().isEmpty() && page->whatNotes->toPlainText().isEmpty());
  QVERIFY(page->whatHeadline->isReadOnly() && page->whatNotes->isReadOnly());
  QVERIFY(hint && hint->isVisible());
  QCOMPARE(
      hint->text(),
      QStringLiteral("Nothing is stored for this card yet - write it on the Encoding page first."));
  QTest::keyClicks(page->whatHeadline, QStringLiteral("x"));
  QTest::keyClicks(page->whatNotes, QStringLiteral("y"));
  QVERIFY(page->whatHeadline->text().isEmpty() && page->whatNotes->toPlainText().isEmpty());
  QCOMPARE(cell(31, "sp1Headline"), QStringLiteral("Leaves home"));
  QCOMPARE(cell(31, "sp1Notes"), QStringLiteral("At night"));

  // With no saved story nothing is held, nothing can be placed and nothing typed.
  Globals::nx->id = 0;
  QTest::mouseClick(page->ctWeaving1->deck(1), Qt::LeftButton);
  QVERIFY(page->gbWeavingInfo->arrID.isEmpty());
  QVERIFY(!page->btnAction->isEnabled());
  QVERIFY(page->whatHeadline->isReadOnly() && hint->isVisible());
  QTest::keyClicks(page->whatHeadline, QStringLiteral("z"));
  QVERIFY(page->whatHeadline->text().isEmpty());
  QCOMPARE(cell(31, "sp1Headline"), QStringLiteral("Leaves home"));
  Query q = Globals::db->query(QStringLiteral("SELECT COUNT(*) FROM StoryWeaving"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toLongLong(), 0);

  // A press on the encoding board's list leaves the card held here: it stays where it is.
  Globals::nx->id = 7;
  QTest::mouseClick(page->ctWeaving1->deck(1), Qt::LeftButton);
  QVERIFY(!page->whatHeadline->isReadOnly() && !hint->isVisible());
  const QString title = page->gbWeavingInfo->title();
  window->tpMain->setCurrentIndex(7);
  QTableWidget* list = window->ctCardboard1->lbSPJ();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(0, 1)).center());
  window->tpMain->setCurrentIndex(8);
  QCOMPARE(page->gbWeavingInfo->title(), title);
  QVERIFY(!page->gbWeavingInfo->arrID.isEmpty());
  QCOMPARE(page->whatHeadline->text(), QStringLiteral("Leaves home"));
  QVERIFY(!page->whatHeadline->isReadOnly() && !page->whatNotes->isReadOnly());
  QVERIFY(messages.messages().isEmpty());
}

// A second press, by click or by the handler itself, never places the held card again.
void TestWeavingInfo::doublePressPlacesOnce() {
  RecordingMessages messages;
  chooseDeck(1);
  m_page->btnAction->click();
  m_page->btnAction->click();
  QCOMPARE(m_page->ctWeaving1->board().cards().size(), 1);
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0"));
  QCOMPARE(m_page->ctWeaving1->deck(1)->labelText(), QStringLiteral("MC\nJourney 1"));
  QCOMPARE(m_page->gbWeavingInfo->title(), QStringLiteral("Information"));
  QVERIFY(m_page->whatHeadline->text().isEmpty() && m_page->whatNotes->toPlainText().isEmpty());
  QVERIFY(m_page->gbWeavingInfo->arrID.isEmpty());
  QCOMPARE(m_page->btnAction->text(), QStringLiteral("Add to Sceneboard!"));
  QVERIFY(!m_page->btnAction->isEnabled());
  QVERIFY(!m_page->ctWeaving1->deck(1)->isFrameVisible());
  QCOMPARE(cell(31, "sp1Headline"), QStringLiteral("Leaves home"));  // emptying is not written
  QVERIFY(messages.messages().isEmpty());

  m_page->btnAction_Pressed();
  QCOMPARE(m_page->ctWeaving1->board().cards().size(), 1);
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0"));
  QVERIFY(messages.messages().isEmpty());
}

void TestWeavingInfo::boardCardIsRemovedWithItsTail() {
  RecordingMessages messages;
  placeFromDeck(1);
  placeFromDeck(2);
  placeFromDeck(1);
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0-32:2:0-31:1:1"));
  m_page->ctWeaving1->lbSceneBoard()->cellPressed(0, 1);
  QCOMPARE(m_page->gbWeavingInfo->title(), QStringLiteral("OS: Signpost 1"));
  m_page->btnAction->click();
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0"));
  QCOMPARE(m_page->ctWeaving1->board().cards().size(), 1);
  QCOMPARE(m_page->ctWeaving1->deck(2)->labelText(), QStringLiteral("OS\nSignpost 1"));
  QCOMPARE(m_page->gbWeavingInfo->title(), QStringLiteral("Information"));
  QVERIFY(!m_page->btnAction->isEnabled());
  m_page->btnAction_Pressed();  // nothing held: the removal is not repeated
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0"));
  QVERIFY(messages.messages().isEmpty());
}

void TestWeavingInfo::refusedPlacementLeavesTheBoard() {
  RecordingMessages messages;
  placeFromDeck(1);
  placeFromDeck(1);
  chooseDeck(1);  // Signpost 2 waits for the other throughlines' Journey 1
  m_page->btnAction->click();
  QCOMPARE(messages.entries().size(), 1);
  // The Relationship Story was never encoded: its deck is named.
  QCOMPARE(messages.entries().at(0).message,
           QStringLiteral("Please encode the Relationship Story throughline first: the RS deck "
                          "has no cards yet."));
  QCOMPARE(storedPattern(), QStringLiteral("31:1:0-31:1:1"));
  QCOMPARE(m_page->ctWeaving1->deck(1)->labelText(), QStringLiteral("MC\nSignpost 2"));
  QCOMPARE(m_page->gbWeavingInfo->title(), QStringLiteral("Information"));
  QVERIFY(!m_page->btnAction->isEnabled());
}

// The window's reset lets go of the card: neither typing nor the button reaches the row of
// the story shown before, also when that story is opened again.
void TestWeavingInfo::clearingThenTypingWritesNothing() {
  RecordingMessages messages;
  wStart* window = wStart::instance();
  WeavingPage* page = window->weavingPage;
  Globals::nx->id = 7;  // the window starts with its project list, which opens none
  page->ctWeaving1->DBShowCards();
  page->ctWeaving1->deck(1)->press();
  QVERIFY(window->UpdateFld);
  QCOMPARE(window->whatHeadline->text(), QStringLiteral("Leaves home"));

  window->ClearFields();
  QVERIFY(!window->UpdateFld);
  QVERIFY(window->whatHeadline->text().isEmpty() && window->whatNotes->toPlainText().isEmpty());
  QVERIFY(window->gbWeavingInfo->arrID.isEmpty());
  QVERIFY(!window->btnAction->isEnabled());
  for (const qint64 story : {qint64(8), qint64(7)}) {
    Globals::nx->id = story;
    QTest::keyClicks(window->whatHeadline, QStringLiteral("typed"));
    QTest::keyClicks(window->whatNotes, QStringLiteral("typed"));
    window->btnAction->click();
  }
  QCOMPARE(cell(31, "sp1Headline"), QStringLiteral("Leaves home"));
  QCOMPARE(cell(31, "sp1Notes"), QStringLiteral("At night"));
  QCOMPARE(cell(40, "sp1Headline"), QStringLiteral("Other story"));
  QCOMPARE(storedPattern(), QStringLiteral("<no row>"));
  QVERIFY(messages.messages().isEmpty());

  // The encoding board turns the window's guard off; the page obeys that same flag.
  page->ctWeaving1->deck(1)->press();
  window->UpdateFld = false;
  QTest::keyClicks(window->whatHeadline, QStringLiteral("x"));
  QCOMPARE(cell(31, "sp1Headline"), QStringLiteral("Leaves home"));
}

QTEST_MAIN(TestWeavingInfo)
#include "tst_weavinginfo.moc"
