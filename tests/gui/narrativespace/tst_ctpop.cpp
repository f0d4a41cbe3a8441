/*
 * Drives the ctPOP panel without a main window and compares what it shows with what it stores in
 * StorySGNarrative and StorySGTLMOE. The schema database and its lookup rows are made once for the
 * run, while the story rows are put back before each test. A test opens a story by replacing
 * Globals::nx and then calls setIsStartup(true), which makes the panel load that story. From there
 * it works the widgets and reads the result back by SQL, from the messages recorded or from the
 * help requests caught by a sink.
 */
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/controls/StandardTexts.h"
#include "core/model/Narvex.h"
#include "gui/controls/dbDesktopPopupMenu.h"
#include "gui/controls/dbDesktopRadioGroup.h"
#include "gui/document/PendingSave.h"
#include "gui/narrativespace/ctPOP.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/text/dbDesktopTextArea.h"
#include "gui/text/dbDesktopTextField.h"

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Tells three cases apart: "none" when the story has no row, "NULL" when the column is null, and
// otherwise the value as text, so an empty string means a stored empty text. The column is put
// into the SQL itself, as a placeholder cannot stand for a name; pass plain column names.
QString stored(qint64 story, const QString& column) {
  Query q = Globals::db->query(
      QStringLiteral("SELECT %1 FROM StorySGNarrative WHERE Narvex_id = ?").arg(column), {story});
  if (!q.next()) return QStringLiteral("none");
  return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString();
}

// Gives each stored pair as throughline:mode in the order of insertion ids, so "2:1" is
// throughline 2 with mode 1.
QStringList pairs(qint64 story) {
  QStringList result;
  Query q = Globals::db->query(QStringLiteral("SELECT Throughline_id, ModeOfExpression_id FROM "
                                              "StorySGTLMOE WHERE Narvex_id = ? ORDER BY id"),
                               {story});
  while (q.next()) result << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
  return result;
}

QStringList listTexts(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
  return texts;
}

// Swaps in a fresh story object that has nothing but its id set. A panel that exists already is
// not told: it loads the story on the next setIsStartup(true).
void openStory(qint64 id) {
  Globals::nx = std::make_unique<Narvex>();
  Globals::nx->id = id;
}

// Standard texts break lines with a carriage return, while toPlainText() gives line feeds. Compare
// the widget's text with this form, and its Standard with the raw text.
QString shown(const QString& standard) {
  return QString(standard).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
}  // namespace

// Qt Test runs init() and cleanup() around each test, so a test may not count on rows or a story
// left by the one before. Each test that opens a story has an id of its own between 3 and 7.
class TestCtPOP : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void templatesAndGuard();
  void loadSaveAndReset();
  void refillOnFocusLost();
  void addModes();
  void failedInUseAddsNothing();
  void listSelectionAndHelp();
  void fixedPrompts();
  void screenshot();

private:
  QTemporaryDir m_dir;
  // Optional so that it can be built in init() and destroyed in cleanup(): its life spans one
  // test, not the whole run.
  std::optional<ProcessState> m_state;
  // The FieldVal of each help request, in order of arrival, for the tests that point their help
  // sink here.
  QStringList m_help;
};

// The ids run from 1 without a gap, so a picker's index equals the id of its entry, with index 0
// left for no choice. The captions matter too: the tests expect them in the list, and without
// their last word in the help request.
void TestCtPOP::initTestCase() {
  Globals::db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("pop.db")));
  QVERIFY(Globals::db);
  Globals::mf = std::make_unique<MyFunctions>();
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO Throughline (id, caption, \"order\") VALUES "
      "(1, 'Main Character Throughline', 1), (2, 'Overall Story Throughline', 2), "
      "(3, 'Impact Character Throughline', 3), (4, 'Relationship Story Throughline', 4);"
      "INSERT INTO ModeOfExpression (id, caption) VALUES (1, 'Drama Mode'), (2, 'Comedy Mode'), "
      "(3, 'Information Mode'), (4, 'Entertainment Mode')")));
}

// The tables that refer to a story are emptied before the stories, an order that holds with
// foreign keys enforced as well. The new Narvex has id 0, which the panel takes as no story open.
void TestCtPOP::init() {
  m_state.emplace();
  QVERIFY(
      Globals::db->exec(QStringLiteral("DELETE FROM StorySGNarrative; DELETE FROM StorySGTLMOE;"
                                       "DELETE FROM Narvex; INSERT INTO Narvex (id) VALUES "
                                       "(3), (4), (5), (6), (7)")));
  Globals::nx = std::make_unique<Narvex>();
  m_help.clear();
}

void TestCtPOP::cleanupTestCase() { Globals::reset(); }

void TestCtPOP::cleanup() { m_state.reset(); }

void TestCtPOP::templatesAndGuard() {
  ctPOP panel;
  panel.setHelpSink(
      [this](const HelpRequestPtr& r) { m_help << r->text(QStringLiteral("FieldVal")); });
  QCOMPARE(panel.taAlternateWorld->Standard, StandardTexts::AlternateWorld());
  QCOMPARE(panel.taAntagonism->Standard, StandardTexts::Antagonism());
  QCOMPARE(panel.taAlternateWorld->toPlainText(), shown(StandardTexts::AlternateWorld()));
  QCOMPARE(panel.txtIncitingIncident->Standard, QString());
  QVERIFY(!panel.btnMOEDelete->isEnabled());
  // With no story open the panel stays in startup, whereas loadSaveAndReset() sees startup end
  // once a story is loaded.
  panel.setIsStartup(true);
  QVERIFY(panel.isStartup());
  QCOMPARE(m_help, QStringList{QStringLiteral("SGNarrativeSpace")});
  // The story is opened without a second setIsStartup(true), so the panel is still in startup when
  // the text changes. The result must be "none", meaning that no row was made at all.
  openStory(3);
  panel.txtIncitingIncident->setText(QStringLiteral("not saved"));
  QCOMPARE(stored(3, QStringLiteral("IncitingIncident")), QStringLiteral("none"));
}

void TestCtPOP::loadSaveAndReset() {
  QVERIFY(Globals::db->exec(
      QStringLiteral("INSERT INTO StorySGNarrative (Narvex_id, ReaderExperienceID, AlternateWorld, "
                     "IncitingIncident, IICategoryID, IIAntagonism) VALUES (4, 6, '', 'A storm', "
                     "NULL, 'Rival')")));
  QVERIFY(
      Globals::db->exec(QStringLiteral("INSERT INTO StorySGTLMOE (Throughline_id, "
                                       "ModeOfExpression_id, Narvex_id) VALUES (2, 2, 4)")));
  ctPOP panel;
  panel.setReset(true);
  // Moves the group off its first button beforehand. Otherwise the 0 expected after loading NULL
  // could be left over from construction and would prove nothing.
  panel.rgIICategory->setSelectedIndex(1);
  openStory(4);
  panel.setIsStartup(true);
  QVERIFY(!panel.isStartup());
  QCOMPARE(panel.cbReaderExperience->currentText(),
           QStringLiteral("Epic Novel (more than 100.000 words)"));
  // The row holds an empty text here, and the panel shows the template in its place.
  QCOMPARE(panel.taAlternateWorld->toPlainText(), shown(StandardTexts::AlternateWorld()));
  QCOMPARE(panel.txtIncitingIncident->text(), QStringLiteral("A storm"));
  QCOMPARE(panel.rgIICategory->selectedIndex(), 0);  // NULL: the first button
  QCOMPARE(panel.taAntagonism->toPlainText(), QStringLiteral("Rival"));
  QCOMPARE(listTexts(panel.lbTLMOE),
           QStringList{QStringLiteral("Comedy Mode: Overall Story Throughline")});
  QCOMPARE(stored(4, QStringLiteral("AlternateWorld")), QString());  // loading wrote nothing

  panel.cbReaderExperience->setCurrentIndex(0);
  panel.rgIIAppearance->setSelectedIndex(2);
  // Markup, an ampersand and a quote must reach the column as typed, neither escaped nor taken as
  // formatting.
  panel.taAntagonism->setPlainText(QStringLiteral("Rival <b>&\""));
  // Typed texts go in once typing pauses, or when the window moves on.
  QVERIFY(PendingSave::flushAll());
  // The first entry is stored as the number 0, not as NULL, and replaces the 6 loaded before.
  QCOMPARE(stored(4, QStringLiteral("ReaderExperienceID")), QStringLiteral("0"));
  QCOMPARE(stored(4, QStringLiteral("IIAppearanceID")), QStringLiteral("2"));
  QCOMPARE(stored(4, QStringLiteral("IIAntagonism")), QStringLiteral("Rival <b>&\""));

  // A reset, even with the story open, clears the screen and writes nothing.
  panel.cbMOE->setCurrentIndex(2);
  panel.setReset(true);
  QVERIFY(!panel.isStartup());
  QCOMPARE(panel.cbReaderExperience->currentIndex(), 0);
  QCOMPARE(panel.cbMOE->currentIndex(), 0);
  QCOMPARE(panel.lbTLMOE->count(), 0);
  QCOMPARE(panel.txtIncitingIncident->text(), QString());
  QCOMPARE(panel.rgIIAppearance->selectedIndex(), 0);
  QCOMPARE(panel.taAntagonism->toPlainText(), shown(StandardTexts::Antagonism()));
  // The screen went from 2 back to 0, but the row keeps 2; had the reset saved its clearing, this
  // would read 0.
  QCOMPARE(stored(4, QStringLiteral("IIAppearanceID")), QStringLiteral("2"));
  QCOMPARE(stored(4, QStringLiteral("IncitingIncident")), QStringLiteral("A storm"));
  QCOMPARE(pairs(4), QStringList{QStringLiteral("2:2")});
}

void TestCtPOP::refillOnFocusLost() {
  ctPOP panel;
  panel.setHelpSink(
      [this](const HelpRequestPtr& r) { m_help << r->text(QStringLiteral("FieldVal")); });
  // The text is emptied by code and the handler called directly, so the test does not depend on
  // real keyboard focus.
  panel.taAlternateWorld->setPlainText(QString());  // live, id 0: nothing stored
  panel.taAlternateWorld_FocusLost();
  QCOMPARE(panel.taAlternateWorld->toPlainText(), shown(StandardTexts::AlternateWorld()));
  QVERIFY(!panel.isStartup());
  QCOMPARE(m_help, QStringList{QStringLiteral("SGNarrativeSpace")});
  // The force of antagonism has no refill.
  panel.taAntagonism->setPlainText(QString());
  panel.taAlternateWorld_FocusLost();
  QCOMPARE(panel.taAntagonism->toPlainText(), QString());
}

void TestCtPOP::addModes() {
  RecordingMessages messages;
  ctPOP panel;
  // No pair is chosen either at this point, so the message also shows that the missing story is
  // reported before the missing choice.
  panel.btnMOEAdd->click();
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Please select a story!")});
  openStory(5);
  panel.setIsStartup(true);
  // Only one of the two pickers is set; the throughline still stands at 0, and half a choice is
  // refused.
  panel.cbMOE->setCurrentIndex(2);
  messages.clear();
  panel.btnMOEAdd->click();
  QCOMPARE(messages.messages(),
           QStringList{QStringLiteral("Please select Throughline and Mode Of Expression!")});

  panel.cbTLMOE->setCurrentIndex(2);
  messages.clear();
  panel.btnMOEAdd->click();
  QVERIFY(messages.entries().isEmpty());
  QCOMPARE(pairs(5), QStringList{QStringLiteral("2:2")});
  QCOMPARE(listTexts(panel.lbTLMOE),
           QStringList{QStringLiteral("Comedy Mode: Overall Story Throughline")});
  QCOMPARE(panel.cbMOE->currentIndex(), 0);
  QCOMPARE(panel.cbTLMOE->currentIndex(), 0);

  // The same pair again: a message, nothing written.
  panel.cbMOE->setCurrentIndex(2);
  panel.cbTLMOE->setCurrentIndex(2);
  panel.btnMOEAdd->click();
  QCOMPARE(messages.messages(),
           QStringList{QStringLiteral(
               "The Throughline is already in use with the same Mode Of Expression!")});
  QCOMPARE(pairs(5), QStringList{QStringLiteral("2:2")});

  // Another mode: the update question; Cancel changes nothing, the pickers stay.
  messages.clear();
  panel.cbMOE->setCurrentIndex(1);
  panel.cbTLMOE->setCurrentIndex(2);
  // The question is asked and answered within the click, so the answer has to be queued before it.
  messages.queue(RecordingMessages::Answer::Cancel);
  panel.btnMOEAdd->click();
  QCOMPARE(messages.messages(),
           QStringList{QStringLiteral("Do you want to update the Throughline?")});
  QCOMPARE(messages.entries().first().action, QStringLiteral("Update Throughline"));
  QVERIFY(messages.entries().first().cancelShown);
  QCOMPARE(pairs(5), QStringList{QStringLiteral("2:2")});
  QCOMPARE(panel.cbMOE->currentIndex(), 1);
  // The pickers still hold mode 1 and throughline 2 from the cancelled try, so a second click is
  // enough. It changes the existing row, from 2:2 to 2:1, instead of adding one: a throughline
  // keeps a single mode.
  messages.queue(RecordingMessages::Answer::Action);
  panel.btnMOEAdd->click();
  QCOMPARE(pairs(5), QStringList{QStringLiteral("2:1")});
  QCOMPARE(listTexts(panel.lbTLMOE),
           QStringList{QStringLiteral("Drama Mode: Overall Story Throughline")});
}

// A failed read or write adds nothing and leaves the writer's choice in the pickers.
void TestCtPOP::failedInUseAddsNothing() {
  RecordingMessages messages;
  openStory(6);
  ctPOP panel;
  panel.setIsStartup(true);
  panel.cbMOE->setCurrentIndex(1);
  panel.cbTLMOE->setCurrentIndex(1);
  // The count starts here. Statement 1 of the click is the read that looks for the throughline
  // among the pairs in use, statement 2 the insert or update that follows. The message tells them
  // apart: "Error:" for the read, "DB Error:" for the write.
  Db::failNthStatement(1);
  panel.btnMOEAdd->click();
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
  QVERIFY(pairs(6).isEmpty());
  QCOMPARE(panel.cbMOE->currentIndex(), 1);  // the user may try again

  // A failed insert, and a failed update of the throughline's mode, keep the pickers too.
  messages.clear();
  Db::failNthStatement(2);
  panel.btnMOEAdd->click();
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("DB Error: injected failure")});
  QVERIFY(pairs(6).isEmpty());
  QCOMPARE(panel.cbMOE->currentIndex(), 1);
  QCOMPARE(panel.cbTLMOE->currentIndex(), 1);
  QVERIFY(
      Globals::db->exec(QStringLiteral("INSERT INTO StorySGTLMOE (Throughline_id, "
                                       "ModeOfExpression_id, Narvex_id) VALUES (1, 2, 6)")));
  messages.clear();
  // Throughline 1 now has mode 2 while the pickers ask for mode 1, so the click takes the update
  // path. The read succeeds, the question is answered with the action, and the second statement,
  // the update, fails.
  messages.queue(RecordingMessages::Answer::Action);
  Db::failNthStatement(2);
  panel.btnMOEAdd->click();
  QCOMPARE(messages.messages(),
           (QStringList{QStringLiteral("Do you want to update the Throughline?"),
                        QStringLiteral("DB Error: injected failure")}));
  QCOMPARE(pairs(6), QStringList{QStringLiteral("1:2")});
  QCOMPARE(panel.cbMOE->currentIndex(), 1);
  QCOMPARE(panel.cbTLMOE->currentIndex(), 1);
}

void TestCtPOP::listSelectionAndHelp() {
  QVERIFY(
      Globals::db->exec(QStringLiteral("INSERT INTO StorySGTLMOE (Throughline_id, "
                                       "ModeOfExpression_id, Narvex_id) VALUES (4, 3, 7)")));
  openStory(7);
  ctPOP panel;
  QStringList requests;
  panel.setHelpSink([&requests](const HelpRequestPtr& r) {
    requests << r->What() + QLatin1Char(':') + r->text(QStringLiteral("FieldVal"));
  });
  panel.setIsStartup(true);
  // Drops the requests made while loading, so that the last one below comes from the selection.
  requests.clear();
  panel.lbTLMOE->setCurrentRow(0);
  QCOMPARE(panel.cbMOE->currentText(), QStringLiteral("Information Mode"));
  QCOMPARE(panel.cbTLMOE->currentText(), QStringLiteral("Relationship Story Throughline"));
  // The help key is built from the captions without their last word: "Information Mode" and
  // "Relationship Story Throughline" give "Information - Relationship Story".
  QCOMPARE(requests.last(), QStringLiteral("MOE:Information - Relationship Story"));
  // With no row selected both pickers go back to no choice, and the help returns to the general
  // text of the page.
  panel.lbTLMOE->clearSelection();
  QCOMPARE(panel.cbMOE->currentIndex(), 0);
  QCOMPARE(panel.cbTLMOE->currentIndex(), 0);
  QCOMPARE(requests.last(), QStringLiteral("Knowledge:SGNarrativeSpace"));
}

void TestCtPOP::fixedPrompts() {
  QWidget window;
  auto* panel = new ctPOP(&window);
  panel->btnPromptAlternateWorld->click();
  panel->btnPromptIncitingIncident->click();
  panel->btnPromptMOE->click();
  // The popovers are found as descendants of the window, in the order they were made, so the
  // captions below follow the order of the clicks.
  const QList<wSPJInfo*> shown = window.findChildren<wSPJInfo*>();
  QCOMPARE(shown.size(), 3);
  QStringList captions;
  for (wSPJInfo* popover : shown) {
    QCOMPARE(popover->height(), 350);
    const QString page = popover->html();
    captions << page.mid(page.indexOf(QStringLiteral("<h1>")));
  }
  QVERIFY(captions.at(0).startsWith(QStringLiteral("<h1>The Alternate World</h1>")));
  QVERIFY(captions.at(1).startsWith(QStringLiteral("<h1>The Inciting Incident</h1>")));
  QVERIFY(captions.at(2).startsWith(
      QStringLiteral("<h1>Modes of Expression for the Throughlines</h1>")));
}

void TestCtPOP::screenshot() {
  // The designed height and the height the window gives it.
  for (const int height : {612, 757}) {
    ctPOP panel;
    panel.resize(758, height);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(Shots::take(&panel, QStringLiteral("ctPOP-%1").arg(height)));
    for (QWidget* child : panel.findChildren<QWidget*>()) {
      // geometry() is relative to the parent, so it can be compared with the panel's rectangle
      // just for direct children; deeper ones would need mapping first.
      if (child->isVisible() && child->parentWidget() == &panel)
        QVERIFY2(panel.rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
    // bottom() is the last row inside the box, so boxes that touch still pass: 299 above 300 is
    // fine, 300 above 300 is an overlap.
    QVERIFY(panel.GroupBox2->geometry().bottom() < panel.GroupBox3->geometry().top());
  }
}

QTEST_MAIN(TestCtPOP)
#include "tst_ctpop.moc"
