/*
 * Drives ctNarrativeDevice through its widgets and checks what lands in StorySGNarrative, what the
 * panel shows and what its prompt buttons open. A typical test opens a story by replacing
 * Globals::nx, brings the panel up with setIsStartup(true), edits controls and reads the row back
 * by SQL. Typed text waits in PendingSave, so it has to be flushed, or carried along by a stored
 * choice, before the database shows it. The database is shared by the whole run, and init()
 * empties the story tables before each test.
 */
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/controls/dbDesktopPopupMenu.h"
#include "gui/controls/dbDesktopRadioGroup.h"
#include "gui/document/PendingSave.h"
#include "gui/genre/ctNarrativeDevice.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/text/dbDesktopTextArea.h"
#include "gui/text/dbDesktopTextField.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// One narrative row column of a story; "none" without a row, "NULL" for NULL.
QString stored(qint64 story, const QString& column) {
  // The column is spliced into the text because SQL placeholders bind values, not identifiers; the
  // story id is bound as usual.
  Query q = Globals::db->query(
      QStringLiteral("SELECT %1 FROM StorySGNarrative WHERE Narvex_id = ?").arg(column), {story});
  if (!q.next()) return QStringLiteral("none");
  // The NULL test has to come before toString(), which turns a null value into an empty string and
  // would make NULL look like stored empty text.
  return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString();
}

int rowCount() {
  Query q = Globals::db->query(QStringLiteral("SELECT count(*) FROM StorySGNarrative"));
  // -1 keeps a query without a result from passing as an empty table where a test expects 0.
  return q.next() ? q.value(0).toInt() : -1;
}

// Swaps in a fresh document that carries nothing but the id. It adds no database row; init() has
// already inserted the Narvex ids 4 to 9 that the tests open. To have a panel load the story, call
// this before setIsStartup(true).
void openStory(qint64 id) {
  Globals::nx = std::make_unique<Narvex>();
  Globals::nx->id = id;
}

QList<wSPJInfo*> popovers(QWidget* panel) { return panel->findChildren<wSPJInfo*>(); }
}  // namespace

// Qt Test runs the private slots as tests in the order declared, apart from four special names:
// initTestCase and cleanupTestCase frame the whole run, init and cleanup frame each test.
class TestCtNarrativeDevice : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void guardedWithoutProject();
  void liveSavesInsertThenUpdate();
  void loadReadsNullsAsFirstItem();
  void resetWritesNothing();
  void failedExistenceTestWritesNothing();
  void fieldsFollowTheDocument();
  void samAndAuthorPromptsUseScreenValues();
  void dfpPromptChecks();
  void screenshot();

private:
  // Holds the database file and deletes it on destruction. As a member it outlives
  // cleanupTestCase(), so the globals are reset while the directory still exists.
  QTemporaryDir m_dir;
  // Optional so that the object can be built in init() and destroyed in cleanup(), giving it the
  // lifetime of a single test.
  std::optional<ProcessState> m_state;
  // The FieldVal of each help request, filled by the sinks that tests install and emptied in
  // init().
  QStringList m_help;
};

void TestCtNarrativeDevice::initTestCase() {
  Globals::db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("device.db")));
  QVERIFY(Globals::db);
}

void TestCtNarrativeDevice::init() {
  m_state.emplace();
  // Rows that refer to a Narvex go before the Narvex rows themselves. SGGenre is not emptied here,
  // so its rows survive from test to test.
  QVERIFY(
      Globals::db->exec(QStringLiteral("DELETE FROM StorySGNarrative; DELETE FROM StorySGGenres;"
                                       "DELETE FROM Narvex; INSERT INTO Narvex (id) VALUES "
                                       "(4), (5), (6), (7), (8), (9)")));
  Globals::nx = std::make_unique<Narvex>();
  m_help.clear();
}

void TestCtNarrativeDevice::cleanupTestCase() { Globals::reset(); }

void TestCtNarrativeDevice::cleanup() { m_state.reset(); }

// init() leaves a document with id 0, so setIsStartup(true) finds no story to load and the flag
// stays true. While it is true, edits reach the screen but not the table.
void TestCtNarrativeDevice::guardedWithoutProject() {
  ctNarrativeDevice panel;
  panel.setHelpSink(
      [this](const HelpRequestPtr& r) { m_help << r->text(QStringLiteral("FieldVal")); });
  QVERIFY(!panel.isStartup());
  panel.setIsStartup(true);
  QCOMPARE(m_help, QStringList{QStringLiteral("SGNarrativeDevice")});
  QVERIFY(panel.isStartup());                           // no saved project: stays guarded
  QCOMPARE(panel.txtAge->text(), QStringLiteral("0"));  // the layout's value stays
  // A project opened meanwhile: edits on a guarded panel are still not saved.
  openStory(4);
  panel.cbSex->setCurrentIndex(1);
  panel.taDFP->setPlainText(QStringLiteral("typed"));
  QCOMPARE(rowCount(), 0);
  // Lowering the flag by hand makes the panel live without a load. The next edit picks index 2,
  // not 1 again, so that the selection really changes.
  panel.setIsStartup(false);
  panel.cbSex->setCurrentIndex(2);
  QCOMPARE(stored(4, QStringLiteral("SAMSexID")), QStringLiteral("2"));
}

void TestCtNarrativeDevice::liveSavesInsertThenUpdate() {
  openStory(5);
  ctNarrativeDevice panel;
  panel.setIsStartup(true);  // loads (no row) and goes live
  QVERIFY(!panel.isStartup());
  QCOMPARE(rowCount(), 0);
  // The first edit creates the row and later ones must update it, which is why the count is still
  // 1 after five controls have changed.
  panel.cbSex->setCurrentIndex(1);
  QCOMPARE(rowCount(), 1);
  QCOMPARE(stored(5, QStringLiteral("SAMSexID")), QStringLiteral("1"));
  QCOMPARE(stored(5, QStringLiteral("SAMAgeID")), QStringLiteral("NULL"));  // only that column
  // A menu without a selected row stores -1.
  panel.cbAge->setCurrentIndex(-1);
  QCOMPARE(stored(5, QStringLiteral("SAMAgeID")), QStringLiteral("-1"));
  panel.txtAge->setText(QStringLiteral("12"));
  panel.rgAuthor->setSelectedIndex(2);
  panel.taAuthor->setPlainText(QStringLiteral("warm <b>&\""));
  // Typed texts go in once typing pauses, or when the window moves on.
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(rowCount(), 1);
  QCOMPARE(stored(5, QStringLiteral("SAMAge")), QStringLiteral("12"));
  QCOMPARE(stored(5, QStringLiteral("AuthorRoleID")), QStringLiteral("2"));
  QCOMPARE(stored(5, QStringLiteral("AuthorRole")), QStringLiteral("warm <b>&\""));
  // With id 0 (a fresh model) a live panel writes nothing.
  openStory(0);
  // Checked against story 5, whose row still exists: a panel that remembered the earlier id would
  // have put 3 there.
  panel.cbWhat->setCurrentIndex(3);
  QCOMPARE(stored(5, QStringLiteral("SAMKindID")), QStringLiteral("NULL"));
}

void TestCtNarrativeDevice::loadReadsNullsAsFirstItem() {
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO StorySGNarrative (Narvex_id, SAMSexID, SAMAge, DFP, AuthorRoleID, SAMWaterID) "
      "VALUES (6, 1, '40', NULL, 7, 1)")));
  RecordingMessages messages;
  ctNarrativeDevice panel;
  // Prepares a panel with visible text while no story is open, so the load below has to replace
  // old contents, even where the column is NULL.
  panel.setReset(true);
  panel.taDFP->setPlainText(QStringLiteral("shown"));  // id 0: shown, not stored
  openStory(6);
  panel.setIsStartup(true);
  QCOMPARE(panel.cbSex->currentText(), QStringLiteral("Female"));
  QCOMPARE(panel.txtAge->text(), QStringLiteral("40"));
  // NULL: the first row, but for the age unit, which reads as the unit shown before a choice.
  QCOMPARE(panel.cbAge->currentText(), QStringLiteral("years"));
  QCOMPARE(panel.taDFP->toPlainText(), QString());  // NULL: its empty Standard
  QCOMPARE(panel.rgWater->selectedIndex(), 1);
  QCOMPARE(panel.rgAuthor->selectedIndex(), 0);  // 7 lies outside the buttons: ignored
  QVERIFY(messages.entries().isEmpty());
  QCOMPARE(rowCount(), 1);
  QCOMPARE(stored(6, QStringLiteral("SAMAgeID")), QStringLiteral("NULL"));  // loading wrote nothing
}

// The stored values differ from what a reset shows, so a stray write would be noticed: sex 2
// against index 0, age '9' and DFP 'x' against empty text, and a NULL age unit against index 6.
void TestCtNarrativeDevice::resetWritesNothing() {
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO StorySGNarrative (Narvex_id, SAMSexID, SAMAge, DFP) VALUES (7, 2, '9', 'x')")));
  openStory(7);
  ctNarrativeDevice panel;
  panel.setHelpSink(
      [this](const HelpRequestPtr& r) { m_help << r->text(QStringLiteral("FieldVal")); });
  panel.setIsStartup(true);
  QCOMPARE(panel.cbSex->currentIndex(), 2);
  // Even with the story still open a reset leaves its row alone.
  panel.setReset(true);
  QVERIFY(panel.Reset());
  QVERIFY(!panel.isStartup());
  QCOMPARE(panel.cbSex->currentIndex(), 0);
  QCOMPARE(panel.txtAge->text(), QString());
  QCOMPARE(panel.cbAge->currentIndex(), 6);
  QCOMPARE(panel.taDFP->toPlainText(), QString());
  QCOMPARE(stored(7, QStringLiteral("SAMSexID")), QStringLiteral("2"));
  QCOMPARE(stored(7, QStringLiteral("SAMAge")), QStringLiteral("9"));
  QCOMPARE(stored(7, QStringLiteral("DFP")), QStringLiteral("x"));
  QCOMPARE(stored(7, QStringLiteral("SAMAgeID")), QStringLiteral("NULL"));
  QCOMPARE(m_help.size(), 2);
}

void TestCtNarrativeDevice::failedExistenceTestWritesNothing() {
  RecordingMessages messages;
  openStory(8);
  ctNarrativeDevice panel;
  panel.setIsStartup(true);
  // Armed after the panel has loaded, because the load runs statements of its own and would use up
  // the failure.
  Db::failNthStatement(1);
  panel.txtSAMLike->setText(QStringLiteral("a"));
  QVERIFY(!PendingSave::flushAll());
  // Told by the notice of the window; nothing asks.
  QVERIFY(messages.entries().isEmpty());
  QVERIFY2(PendingSave::notice().contains(QStringLiteral("Error: injected failure\n")),
           qPrintable(PendingSave::notice()));
  QCOMPARE(rowCount(), 0);
  // The panel keeps taking changes, and the next one writes all the field holds.
  QVERIFY(!panel.txtSAMLike->isReadOnly());
  QVERIFY(panel.cbSex->isEnabled());
  // A failure hits one statement only, as the successful rowCount() above shows, so it is armed
  // again for the second try.
  Db::failNthStatement(1);
  panel.txtSAMLike->setText(QStringLiteral("ab"));
  QVERIFY(!PendingSave::flushAll());
  QCOMPARE(rowCount(), 0);
  panel.txtSAMLike->setText(QStringLiteral("abc"));
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(rowCount(), 1);
  QCOMPARE(stored(8, QStringLiteral("SAMLike")), QStringLiteral("abc"));
  QVERIFY(messages.entries().isEmpty());
  // The notice may clear only once the event loop has run, so this polls instead of comparing
  // once.
  QTRY_COMPARE(PendingSave::notice(), QString());
}

// Every control bound to a field shows at once what the project's document holds: a value
// changed in another panel of the same project, and the stored value again when a write that
// failed is discarded, also in the control it was typed in.
void TestCtNarrativeDevice::fieldsFollowTheDocument() {
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO StorySGNarrative (Narvex_id, SAMSexID, DFP) VALUES (9, 1, 'stored')")));
  RecordingMessages messages;
  openStory(9);
  // Two panels on the same Globals::nx; neither knows the other, so what they share has to travel
  // through the document.
  ctNarrativeDevice typedIn;
  ctNarrativeDevice shown;
  typedIn.setIsStartup(true);
  shown.setIsStartup(true);
  QCOMPARE(shown.taDFP->toPlainText(), QStringLiteral("stored"));

  typedIn.taDFP->setPlainText(QStringLiteral("typed"));
  QCOMPARE(shown.taDFP->toPlainText(), QStringLiteral("typed"));
  typedIn.cbSex->setCurrentIndex(2);
  QCOMPARE(shown.cbSex->currentIndex(), 2);
  // The choice is stored at once, with the text that waited.
  QCOMPARE(stored(9, QStringLiteral("SAMSexID")), QStringLiteral("2"));
  QCOMPARE(stored(9, QStringLiteral("DFP")), QStringLiteral("typed"));

  typedIn.taDFP->setPlainText(QStringLiteral("not stored"));
  Db::failNthStatement(1);
  QVERIFY(!PendingSave::flushAll());
  QCOMPARE(shown.taDFP->toPlainText(), QStringLiteral("not stored"));
  // Discarding goes back to the last value that was written, 'typed', and not to 'stored', which
  // the panels loaded at the start.
  PendingSave::discardAll();
  QCOMPARE(typedIn.taDFP->toPlainText(), QStringLiteral("typed"));
  QCOMPARE(shown.taDFP->toPlainText(), QStringLiteral("typed"));
  QCOMPARE(stored(9, QStringLiteral("DFP")), QStringLiteral("typed"));
  QVERIFY(messages.entries().isEmpty());
}

void TestCtNarrativeDevice::samAndAuthorPromptsUseScreenValues() {
  // The window owns the panel and is the root of the popover search, which covers its descendants
  // at any depth.
  QWidget window;
  auto* panel = new ctNarrativeDevice(&window);
  panel->setReset(true);  // no project: the prompts still work, on the screen's values
  panel->cbSex->setCurrentIndex(1);
  panel->txtAge->setText(QStringLiteral("12"));
  panel->btnPromptSAM->click();
  QCOMPARE(popovers(&window).size(), 1);
  wSPJInfo* sam = popovers(&window).first();
  QCOMPARE(sam->height(), 350);
  QVERIFY(sam->html().contains(QStringLiteral("<h1>SAM's question to the Author</h1>")));
  // Built from the controls: index 1 gives "female" and "She", the text 12 joins the unit left by
  // the reset as "12 years", and untouched menus supply the rest.
  QVERIFY(sam->html().contains(QStringLiteral(
      "is a 12 years old female human, a Fish out of water, incited to enter a novel context. "
      "She is like the protagonist.<br><br>")));
  QCOMPARE(rowCount(), 0);

  // Set in memory only, so the page must take it from the open document and not from the database.
  Globals::nx->Premise.AuthorMC = QStringLiteral("Author identification as character: Ann");
  panel->rgAuthor->setSelectedIndex(1);
  panel->btnPromptAuthor->click();
  QCOMPARE(popovers(&window).size(), 2);  // every press a new popover
  wSPJInfo* author = popovers(&window).last();
  QCOMPARE(author->height(), 500);
  QVERIFY(author->html().contains(QStringLiteral("<h1>How the author tells the story</h1>")));
  QVERIFY(
      author->html().contains(QStringLiteral("<p>Author identification as character: Ann</p>")));
  QVERIFY(author->html().contains(
      QStringLiteral("the Author shall be a Mentor, who empowers SAM to solve the problem. </p>")));
}

// Goes through the conditions in turn: no story, a story with one genre, then two genres, where
// the page opens without a message.
void TestCtNarrativeDevice::dfpPromptChecks() {
  RecordingMessages messages;
  QWidget window;
  auto* panel = new ctNarrativeDevice(&window);
  panel->btnPrompt->click();
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Please select a story project!")});
  openStory(9);
  // Replaces by id because init() leaves SGGenre alone. Only Crime is linked to story 9 here, one
  // short of the two required.
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT OR REPLACE INTO SGGenre (id, caption, need, valneg, valpos) VALUES "
      "(11, 'Love', 'Connection', 'Hate', 'Love'), (12, 'Crime', 'Safety', 'Injustice', 'Justice');"
      "INSERT INTO StorySGGenres (maingenre, SGGenre_id, Narvex_id, Throughline_id) "
      "VALUES (0, 12, 9, 2)")));
  messages.clear();
  panel->btnPrompt->click();
  QCOMPARE(messages.messages(),
           QStringList{
               QStringLiteral("Please assign exactly two genres to your story's OS throughline!")});
  QVERIFY(popovers(&window).isEmpty());

  // Love is linked last but with maingenre 1, so it must appear as the main genre and Crime, with
  // 0, as the supporting one: the flag decides, not the order of insertion.
  QVERIFY(Globals::db->exec(
      QStringLiteral("INSERT INTO StorySGGenres (maingenre, SGGenre_id, Narvex_id, Throughline_id) "
                     "VALUES (1, 11, 9, 2)")));
  // Only the outcome is filled in; the judgement stays empty and shows up in the page as 'No
  // data!'.
  Globals::nx->Premise.Outcome = QStringLiteral("Failure");
  messages.clear();
  panel->btnPrompt->click();
  QVERIFY(messages.entries().isEmpty());
  QCOMPARE(popovers(&window).size(), 1);
  const QString page = popovers(&window).first()->html();
  QCOMPARE(popovers(&window).first()->height(), 400);
  QVERIFY(page.contains(QStringLiteral("<h1>Develop the Double Factor Problem</h1>")));
  QVERIFY(page.contains(QStringLiteral("<p><strong>Main Genre</strong>: Love<br>")));
  QVERIFY(page.contains(QStringLiteral("<p><strong>Supporting Genre</strong>: Crime<br>")));
  QVERIFY(page.contains(QStringLiteral("StoryOutcome 'Failure' and Story Judgement 'No data!'")));
}

void TestCtNarrativeDevice::screenshot() {
  ctNarrativeDevice panel;
  panel.show();
  QVERIFY(QTest::qWaitForWindowExposed(&panel));
  QVERIFY(Shots::take(&panel, QStringLiteral("ctNarrativeDevice")));
  // Nothing of the panel lies outside its designed size.
  for (QWidget* child : panel.findChildren<QWidget*>()) {
    // geometry() is relative to the direct parent, so only immediate children can be compared with
    // the panel's own rectangle. Hidden ones are skipped.
    if (!child->isVisible() || child->parentWidget() != &panel) continue;
    QVERIFY2(panel.rect().contains(child->geometry()), qPrintable(child->objectName()));
  }
}

QTEST_MAIN(TestCtNarrativeDevice)
#include "tst_ctnarrativedevice.moc"
