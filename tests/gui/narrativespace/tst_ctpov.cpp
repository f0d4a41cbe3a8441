/*
 * Drives the point-of-view panel against a real database file and reads the table back with its
 * own SQL, so that what the panel shows and what it stores are checked separately. Each test
 * starts with empty narrative rows, two bare stories and a current story without an id. A test
 * that needs a loaded panel inserts its row, makes that story current and only then calls
 * setIsStartup(true), which fills the controls from both. The last two tests check the prompt that
 * the button opens and take a picture of the panel.
 */
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageTemplate.h"
#include "gui/controls/dbDesktopRadioGroup.h"
#include "gui/document/PendingSave.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/text/dbDesktopTextArea.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {
// Tells three outcomes apart: "none" when the story has no row, "NULL" when the row holds no
// value, else the value as text, so an id of 2 reads "2". The column name is spliced into the SQL
// because a placeholder can bind only values, so pass literal names only.
QString stored(qint64 story, const QString& column) {
  Query q = Globals::db->query(
      QStringLiteral("SELECT %1 FROM StorySGNarrative WHERE Narvex_id = ?").arg(column), {story});
  if (!q.next()) return QStringLiteral("none");
  return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString();
}

// Replaces the whole current story, so anything set on the old one, such as its Premise, is gone.
// Call it before setIsStartup(true).
void openStory(qint64 id) {
  Globals::nx = std::make_unique<Narvex>();
  Globals::nx->id = id;
}
}  // namespace

class TestCtPOV : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void guardedWithoutProject();
  void loadSaveAndAuthorReadOnly();
  void resetWritesNothing();
  void prompt();
  void screenshot();

private:
  // Holds the database file for all tests; the directory is removed when the test object is
  // destroyed.
  QTemporaryDir m_dir;
  // Optional, so that init() can build a new one before each test and cleanup() can destroy it
  // after.
  std::optional<ProcessState> m_state;
};

// Runs once, before the first test. If the check fails, Qt Test skips the test functions, so none
// of them runs without a database.
void TestCtPOV::initTestCase() {
  Globals::db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("pov.db")));
  QVERIFY(Globals::db);
}

void TestCtPOV::init() {
  m_state.emplace();
  QVERIFY(
      Globals::db->exec(QStringLiteral("DELETE FROM StorySGNarrative; DELETE FROM Narvex; INSERT "
                                       "INTO Narvex (id) VALUES (3), (4)")));
  Globals::nx = std::make_unique<Narvex>();
}

void TestCtPOV::cleanupTestCase() { Globals::reset(); }

void TestCtPOV::cleanup() { m_state.reset(); }

void TestCtPOV::guardedWithoutProject() {
  RecordingMessages messages;
  ctPOV panel;
  QStringList help;
  panel.setHelpSink(
      [&help](const HelpRequestPtr& r) { help << r->text(QStringLiteral("FieldVal")); });
  panel.setIsStartup(true);
  QVERIFY(panel.isStartup());
  // One request exactly: a second one, or none, would make the lists differ.
  QCOMPARE(help, QStringList{QStringLiteral("SGNarrativePOV")});
  QCOMPARE(panel.taAuthor->toPlainText(), ctPOV::AuthorHint());
  QVERIFY(panel.taAuthor->font().italic());
  panel.taAuthor->setPlainText(QStringLiteral("edited"));  // guarded: no warning
  QVERIFY(messages.entries().isEmpty());
}

void TestCtPOV::loadSaveAndAuthorReadOnly() {
  QVERIFY(Globals::db->exec(
      QStringLiteral("INSERT INTO StorySGNarrative (Narvex_id, POVPersonID, POVTenseID, POVNotes) "
                     "VALUES (3, NULL, 1, 'close third')")));
  RecordingMessages messages;
  ctPOV panel;
  panel.setReset(true);
  // Moves the choice off the first button, so that the 0 expected after loading must come from the
  // NULL in the row and not from the panel's initial state.
  panel.rgPOVPerson->setSelectedIndex(2);  // id 0: shown, not stored
  openStory(3);
  // Set before loading, because the panel takes the author text from here and not from the table.
  // Even "[No Data]" counts as text, so it appears upright; italics mark the hint.
  Globals::nx->Premise.AuthorMC = QStringLiteral("Author identification as character: [No Data]");
  panel.setIsStartup(true);
  QVERIFY(!panel.isStartup());
  QCOMPARE(panel.rgPOVPerson->selectedIndex(), 0);  // NULL: the first button
  QCOMPARE(panel.rgPOVTense->selectedIndex(), 1);
  QCOMPARE(panel.taPOVNotes->toPlainText(), QStringLiteral("close third"));
  QCOMPARE(panel.taAuthor->toPlainText(), Globals::nx->Premise.AuthorMC);
  QVERIFY(!panel.taAuthor->font().italic());
  QVERIFY(messages.entries().isEmpty());

  panel.rgPOVExperience->setSelectedIndex(2);
  // A choice is stored at once, with no flush, unlike the notes below. The inserted row left this
  // column out, so the 2 can only come from the panel.
  QCOMPARE(stored(3, QStringLiteral("POVExperienceID")), QStringLiteral("2"));
  panel.taPOVNotes->setPlainText(QStringLiteral("first person"));
  // Typed texts go in once typing pauses, or when the window moves on.
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(stored(3, QStringLiteral("POVNotes")), QStringLiteral("first person"));

  // The author text is calculated and cannot be stored: typing changes nothing and brings
  // no message, let alone one per key.
  panel.show();
  panel.taAuthor->setFocus();
  QTest::keyClicks(panel.taAuthor, QStringLiteral("xyz"));
  QCOMPARE(panel.taAuthor->toPlainText(), Globals::nx->Premise.AuthorMC);
  QVERIFY(messages.entries().isEmpty());
}

void TestCtPOV::resetWritesNothing() {
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO StorySGNarrative (Narvex_id, POVModeID, POVNotes) VALUES (4, 1, 'kept')")));
  RecordingMessages messages;
  openStory(4);
  ctPOV panel;
  panel.setIsStartup(true);
  QCOMPARE(panel.rgPOVMode->selectedIndex(), 1);
  // Clears the controls while story 4 is still current: the mode goes from 1 to 0 and the notes
  // become empty. The row must still hold 1 and "kept" afterwards.
  panel.setReset(true);
  QCOMPARE(panel.rgPOVMode->selectedIndex(), 0);
  QCOMPARE(panel.taPOVNotes->toPlainText(), QString());
  QCOMPARE(panel.taAuthor->toPlainText(), ctPOV::AuthorHint());
  QVERIFY(panel.taAuthor->font().italic());
  QCOMPARE(stored(4, QStringLiteral("POVModeID")), QStringLiteral("1"));
  QCOMPARE(stored(4, QStringLiteral("POVNotes")), QStringLiteral("kept"));
  QVERIFY(messages.entries().isEmpty());
}

void TestCtPOV::prompt() {
  QWidget window;
  auto* panel = new ctPOV(&window);
  panel->Button1->click();
  // The search covers all descendants of the window, so it finds the popover whether its parent is
  // the panel or the window. The count is checked first, as first() needs a list that isn't empty.
  const QList<wSPJInfo*> shown = window.findChildren<wSPJInfo*>();
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown.first()->height(), 450);
  // No story has an id here, so the page opens with the request to select one. The comparison is
  // exact, down to the blank lines and the escaped apostrophe.
  QCOMPARE(shown.first()->html(),
           PageTemplate::FillPage(
               QStringLiteral("Point Of View"),
               QStringLiteral("<p>Please select a story to calculate the objective character for "
                              "the author.</p>\n\n<p>Based on this information and the "
                              "information you&#39;ve already gathered, how would you construct "
                              "the Point Of View?</p>\n\n<ol>\n<li>Person: First Person / Second "
                              "Person / Third Person</li>\n<li>Tense: Past tense / Present tense "
                              "/ Future tense</li>\n<li>Storytelling Mode: Showing (like being "
                              "present and observing the events of the story) / Telling (as if "
                              "someone is collecting, collating, and sharing the events of the "
                              "story)</li>\n<li>POV experience: Limited / Multiple / "
                              "Omniscient</li>\n</ol>\n")));
}

void TestCtPOV::screenshot() {
  ctPOV panel;
  panel.resize(758, 766);
  panel.show();
  // Showing a window is asynchronous; the picture waits until the window is really on the display.
  QVERIFY(QTest::qWaitForWindowExposed(&panel));
  QVERIFY(Shots::take(&panel, QStringLiteral("ctPOV")));
}

QTEST_MAIN(TestCtPOV)
#include "tst_ctpov.moc"
