// The genre panel in the main window: opening the Narrative page loads the story's genres
// and notes, choosing the Genre sub-page shows its help, clearing the window empties the
// panel; and the page as the writer sees it.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/TreeRows.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "gui/editors/ctHelp.h"
#include "gui/genre/ctGenre.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <optional>

// Runs the genre panel inside the real main window against a fixture database holding one project,
// id 3, with two genres and a note. The window, the database and the message recorder are built
// once and shared by both tests, while the process state is made anew around each. A test sets the
// id of the global project and then switches to the Narrative page, which makes the panel load.
// Both end by clearing the window, so the next one starts with no project open.
class TestGenrePage : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void narrativePageLoadsAndClearEmpties();
  void grabGenreTab();

private:
  std::optional<ProcessState> m_state;
  QTemporaryDir m_dir;
  std::unique_ptr<RecordingMessages> m_messages;
  wStart* m_window = nullptr;
};

void TestGenrePage::initTestCase() {
  m_messages = std::make_unique<RecordingMessages>();
  // The database file lies in the temporary directory, which removes it with the test object.
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("page.db")));
  QVERIFY(Globals::db);
  QVERIFY(TestEnv::runSqlFile(
      *Globals::db,
      TestEnv::sourceDir() + QStringLiteral("/tests/core/genre/genre_catalogue.sql")));
  // Only the first genre row has maingenre 1 and a sub-genre (3); the second has NULL there, so
  // both forms are loaded.
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO Narvex (id, SDTitle, GenreNotes) VALUES (3, 'Story', 'Two genres in the OS.');"
      "INSERT INTO StorySGGenres (maingenre, pattern, SGGenre_id, SGGenreSub_id, Narvex_id, "
      "Throughline_id, StoryProblemClass_id) VALUES (1, '0-0-1-0-1-2', 2, 3, 3, 2, 1),"
      "(0, '0-0-2-1-1-0', 1, NULL, 3, 1, 2)")));
  Globals::dbversion = TestEnv::programDbVersionText();
  Globals::nx = std::make_shared<Narvex>();
  // The database, its version text and the project object are in place before the window is first
  // asked for.
  m_window = wStart::instance();
  m_window->setWindowState(Qt::WindowNoState);
  m_window->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestGenrePage::cleanupTestCase() {
  // The window goes first, while the recorder and the globals still exist.
  delete m_window;
  m_messages.reset();
  Globals::reset();
}

void TestGenrePage::init() { m_state.emplace(); }

void TestGenrePage::cleanup() { m_state.reset(); }

void TestGenrePage::narrativePageLoadsAndClearEmpties() {
  ctGenre* panel = m_window->ctGenre1;
  // No saved project: the Narrative page loads nothing.
  m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  QCOMPARE(panel->lbGenre->topLevelItemCount(), 0);
  // Leaves the page so that the next switch to Narrative is a real change of index, now with an id
  // to load.
  m_window->tpMain->setCurrentIndex(0);

  Globals::nx->id = 3;
  m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  QCOMPARE(panel->lbGenre->topLevelItemCount(), 2);
  QCOMPARE(TreeRows::text(panel->lbGenre, 0), QStringLiteral("Horror*"));
  QCOMPARE(panel->taGenreNotes->toPlainText(), QStringLiteral("Two genres in the OS."));
  // Sub-page 0 has to be left before choosing it counts as a change and brings up its help.
  m_window->tpNarrative->setCurrentIndex(1);
  m_window->tpNarrative->setCurrentIndex(0);
  QCOMPARE(m_window->ctHTML->d()->text(QStringLiteral("FieldVal")), QStringLiteral("SGGenre"));
  panel->lbGenre->setCurrentItem(panel->lbGenre->topLevelItem(0));
  QCOMPARE(panel->popGenreSub->currentText(), QStringLiteral("Haunted house (Place)"));

  m_window->ClearFields();
  QCOMPARE(Globals::nx->id, 0);
  QCOMPARE(panel->lbGenre->topLevelItemCount(), 0);
  QCOMPARE(panel->popGenre->currentIndex(), 0);
  QVERIFY(panel->taGenreNotes->toPlainText().isEmpty());
  // Reads the stored row again: emptying the notes field must not save the empty text over it.
  Query q = Globals::db->query(QStringLiteral("SELECT GenreNotes FROM Narvex WHERE id = 3"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString(), QStringLiteral("Two genres in the OS."));
  QVERIFY(m_messages->entries().isEmpty());
}

void TestGenrePage::grabGenreTab() {
  // The window at its design size with a stored genre shown in the pickers.
  m_window->resize(1280, 1000 + m_window->height() - m_window->centralWidget()->height());
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = 3;
  // Narrative may still be current from the test before, so page 0 comes first to force a load.
  m_window->tpMain->setCurrentIndex(0);
  m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  m_window->tpNarrative->setCurrentIndex(0);
  ctGenre* panel = m_window->ctGenre1;
  panel->lbGenre->setCurrentItem(panel->lbGenre->topLevelItem(0));
  QTest::qWait(50);
  QVERIFY(Shots::take(m_window, QStringLiteral("genre-tab")));
  // The panel lies inside its tab page, and its controls inside the panel.
  QWidget* page = m_window->tpNarrative->widget(0);
  QVERIFY(page->rect().contains(panel->geometry()));
  for (QWidget* child : panel->findChildren<QWidget*>()) {
    // The search also finds nested widgets, whose geometry is relative to their own parent; only
    // direct children compare with the panel's rectangle.
    if (!child->isVisible() || child->parentWidget() != panel) continue;
    QVERIFY2(panel->rect().contains(child->geometry()), qPrintable(child->objectName()));
  }
  m_window->ClearFields();
}

QTEST_MAIN(TestGenrePage)
#include "tst_genrepage.moc"
