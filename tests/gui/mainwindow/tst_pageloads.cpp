// Opening a project and showing its pages, sub-pages, tabs, cards and report reads what they
// show and writes nothing: no statement that may change the database runs, none of the
// panels holds a change waiting to be written, and nothing is told, also when the database
// cannot be written. A project with something stored in every panel and one with nothing
// stored are both opened, the one after the other, and closed.
#include "support/MainWindowTest.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/StoryTables.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "core/weaving/WeavingBoard.h"
#include "gui/controls/RadioGroup.h"
#include "gui/document/PendingSave.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <sqlite3.h>

namespace {
// The projects: one with something stored in every panel, one with its title alone.
constexpr qint64 kStored = 1;
constexpr qint64 kBare = 2;
// What is opened besides a page: the project alone, or every page of one project, then every
// page of the other, then the project closed.
constexpr int kProjectOnly = -1;
constexpr int kBothProjects = -2;

// The statements the open connection runs that may change the database, while one lives.
class WriteTrace final {
public:
  explicit WriteTrace(sqlite3* handle) : m_handle(handle) {
    sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &WriteTrace::onStatement, this);
  }
  ~WriteTrace() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
  WriteTrace(const WriteTrace&) = delete;
  WriteTrace& operator=(const WriteTrace&) = delete;

  const QStringList& statements() const { return m_statements; }
  bool attachedTo(const sqlite3* handle) const { return handle == m_handle; }

private:
  static int onStatement(unsigned /*type*/, void* self, void* statement, void* /*sql*/) {
    auto* s = static_cast<sqlite3_stmt*>(statement);
    if (!sqlite3_stmt_readonly(s))
      static_cast<WriteTrace*>(self)->m_statements << QString::fromUtf8(sqlite3_sql(s));
    return 0;
  }

  sqlite3* m_handle = nullptr;
  QStringList m_statements;
};
}  // namespace

class TestPageLoads : public MainWindowTest {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanup();
  void openingWritesNothing_data();
  void openingWritesNothing();

private:
  void exec(const QString& sql) const { QVERIFY2(Globals::db->exec(sql), qPrintable(sql)); }
  void openProject(qint64 id);
  // Shows the page, then each of its sub-pages, tabs, throughlines, acts, cards or views.
  void visit(int page);
  QStringList pending() const;
};

void TestPageLoads::initTestCase() {
  QVERIFY(openWindow(QStringLiteral("loads.db")));
  // Should a load leave a change that cannot be written, the question about it is answered
  // with Discard, so that it is not asked again and again.
  m_messages->onShow = [this](const RecordingMessages::Entry& entry) {
    if (entry.alternate == QLatin1String("Discard"))
      m_messages->queue(MessageService::Answer::Alternate);
  };
  QVERIFY(TestEnv::runSqlFile(
      *Globals::db,
      TestEnv::sourceDir() + QStringLiteral("/tests/core/genre/genre_catalogue.sql")));
  QString sql;
  for (const QString& table : StoryTables::projectTableNames())
    sql += QStringLiteral("DELETE FROM %1;").arg(table);
  exec(sql);
  // Every text stored is one the panels show as it is.
  exec(QStringLiteral(
      "INSERT INTO Narvex (id, SDTitle, SDIdea, SDMainCharacter, SDImpactCharacter, SDAIUrl, "
      "Premise, Q1MC, Q1Note, Q2Story, Q2Note, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS, Q3Note, "
      "GenreNotes) VALUES (1, 'Stored', 'An idea', 'Anna', 'Ben', 'https://example.org', "
      "'A premise', '1-2-2-1', 'MC notes', '2-1-1-2', 'Story notes', '1-2-3-4', '2-3-1-4', "
      "'3-1-4-2', '4-4-2-1', 'Throughline notes', 'Two genres');"
      "INSERT INTO Narvex (id, SDTitle) VALUES (2, 'Bare');"
      "INSERT INTO StoryDevelopment (id, Narvex_id, Throughline_id, sp1Headline, sp1Notes, "
      "jo1Headline, jo1Notes, sp2Headline, sp2Notes, jo2Headline, jo2Notes, sp3Headline, "
      "sp3Notes, jo3Headline, jo3Notes, sp4Headline, sp4Notes, spPattern, joDomainIDX, "
      "joPSRPattern) VALUES "
      "(1, 1, 1, 'h1', 'n1', 'j1', 'k1', 'h2', 'n2', 'j2', 'k2', 'h3', 'n3', 'j3', 'k3', 'h4', "
      "'n4', '2-1-4-3', 2, '1-2-3-4'),"
      "(2, 1, 2, 'War', 'Long', NULL, '', 'x', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
      "NULL, '1-2-3-4', NULL, NULL),"
      "(3, 1, 3, 'Stranger', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
      "NULL, NULL, NULL, NULL, NULL),"
      "(4, 1, 4, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
      "NULL, NULL, NULL, NULL);"
      "INSERT INTO StorySGGenres (maingenre, pattern, SGGenre_id, SGGenreSub_id, Narvex_id, "
      "Throughline_id, StoryProblemClass_id) VALUES (1, '0-0-1-0-1-2', 2, 3, 1, 2, 1),"
      "(0, '0-0-2-1-1-0', 1, NULL, 1, 1, 2);"
      "INSERT INTO StorySGNarrative (Narvex_id, DFP, SAMWaterID, SAMQuestion, SAMAge, SAMAgeID, "
      "SAMSexID, SAMKindID, SAMLikeID, SAMLike, AuthorRoleID, AuthorRole, ReaderExperienceID, "
      "AlternateWorld, IncitingIncident, IICategoryID, IIAntagonism, IIAppearanceID, "
      "POVPersonID, POVTenseID, POVModeID, POVExperienceID, POVNotes) VALUES (1, 'A fact', 1, "
      "'Who?', '40', 2, 1, 1, 1, 'a fox', 1, 'guide', 1, 'Elsewhere', 'A storm', 1, 'Rival', "
      "1, 1, 1, 1, 1, 'Close');"
      "INSERT INTO StorySGTLMOE (Throughline_id, ModeOfExpression_id, Narvex_id) VALUES "
      "(2, 2, 1);"));
  for (int slot = 1; slot <= 8; ++slot) {
    QStringList traits;
    for (int k = 0; k < 8; ++k) traits << QString::number((slot - 1) * 8 + 8 - k);
    Query q = Globals::db->query(
        QStringLiteral("INSERT INTO NXCharacters (CharacterName, NotesMotivation, NotesPurpose, "
                       "NotesEvaluation, NotesMethodology, CharacterSex, CharacterTraidIDs, "
                       "CharacterTeamID, Characters_id, Narvex_id) VALUES (?, 'n0', '', 'n2', "
                       "NULL, 1, ?, ?, ?, 1)"),
        {QStringLiteral("Name %1").arg(slot), traits.join(QLatin1Char('-')),
         slot < 3 ? slot - 1 : 2, slot});
    QVERIFY2(q.exec(), qPrintable(q.error()));
  }
  Weaving::Board board;
  QVERIFY(board.place({1, 1, 0}));
  QVERIFY(board.place({2, 2, 0}));
  QVERIFY(board.place({3, 3, 0}));
  Query weaving = Globals::db->query(
      QStringLiteral("INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES (1, ?)"),
      {board.pattern()});
  QVERIFY2(weaving.exec(), qPrintable(weaving.error()));
  m_window->lbProject_Opening();
  m_messages->clear();
}

void TestPageLoads::cleanup() {
  // Whatever a case left, also when it failed midway: the next one starts on a writable
  // database, with no change waiting, no project open and no dialog recorded.
  Globals::db->exec(QStringLiteral("PRAGMA query_only = OFF"));
  PendingSave::discardAll();
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject->clearSelection();
  m_messages->clear();
  MainWindowTest::cleanup();
}

void TestPageLoads::openProject(qint64 id) {
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  QVERIFY(UserInput::clickRow(
      m_window->lbProject,
      UserInput::row(m_window->lbProject,
                     id == kStored ? QStringLiteral("Stored") : QStringLiteral("Bare"))));
  QCOMPARE(openProjectId(), id);
}

void TestPageLoads::visit(int page) {
  m_window->tpMain->setCurrentIndex(page);
  switch (page) {
    case PageNavigation::Throughlines:
      for (int row = 0; row < m_window->popThroughline->count(); ++row)
        m_window->popThroughline->setCurrentIndex(row);
      break;
    case PageNavigation::Narrative:
      for (int sub = 1; sub < m_window->tpNarrative->count(); ++sub)
        m_window->tpNarrative->setCurrentIndex(sub);
      m_window->tpNarrative->setCurrentIndex(0);
      break;
    case PageNavigation::Characters:
      for (int tab = 1; tab < m_window->tpArchetypes->count(); ++tab)
        m_window->tpArchetypes->setCurrentIndex(tab);
      break;
    case PageNavigation::Encoding:
      for (int throughline = 0; throughline < 4; ++throughline) {
        QVERIFY(UserInput::clickCell(m_window->ctCardboard1->lbSPJ(), throughline, 1));
        for (int act = 1; act < m_window->ctCardboard1->tpSPJO()->count(); ++act)
          m_window->ctCardboard1->tpSPJO()->setCurrentIndex(act);
        m_window->ctCardboard1->tpSPJO()->setCurrentIndex(0);
      }
      break;
    case PageNavigation::Weaving:
      for (int throughline = 1; throughline <= 4; ++throughline)
        m_window->ctWeaving1->deck(throughline)->press();
      for (int cell = 0; cell < m_window->ctWeaving1->board().cards().size(); ++cell)
        QVERIFY(UserInput::clickCell(m_window->ctWeaving1->lbSceneBoard(), 0, cell));
      break;
    case PageNavigation::Report:
      m_window->rgNX->setSelectedIndex(1);
      m_window->rgNX->setSelectedIndex(0);
      break;
    default:
      break;
  }
}

QStringList TestPageLoads::pending() const {
  QStringList names;
  // The window's panels' and the open project's document's.
  for (const PendingSave* save : PendingSave::pending())
    names << (save->parent()->objectName().isEmpty() ? save->objectName()
                                                     : save->parent()->objectName());
  return names;
}

void TestPageLoads::openingWritesNothing_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<qint64>("project");
  QTest::addColumn<bool>("readOnly");
  const std::pair<const char*, int> openings[] = {
      {"project opened", kProjectOnly},
      {"Main Character", PageNavigation::MainCharacter},
      {"Overall Story", PageNavigation::OverallStory},
      {"Throughlines", PageNavigation::Throughlines},
      {"Narrative", PageNavigation::Narrative},
      {"Premise", PageNavigation::Premise},
      {"Characters", PageNavigation::Characters},
      {"Encoding", PageNavigation::Encoding},
      {"Weaving", PageNavigation::Weaving},
      {"Narvex", PageNavigation::Report},
      {"every page, then the other project's, then none", kBothProjects}};
  const std::pair<const char*, qint64> projects[] = {{"stored", kStored}, {"bare", kBare}};
  for (const auto& [opening, page] : openings)
    for (const auto& [project, id] : projects) {
      QTest::addRow("%s, %s project", opening, project) << page << id << false;
      QTest::addRow("%s, %s project, read-only database", opening, project) << page << id << true;
    }
}

void TestPageLoads::openingWritesNothing() {
  QFETCH(int, page);
  QFETCH(qint64, project);
  QFETCH(bool, readOnly);
  if (readOnly) exec(QStringLiteral("PRAGMA query_only = ON"));
  const WriteTrace trace(Globals::db->handle());

  openProject(project);
  if (page >= 0) visit(page);
  if (page == kBothProjects) {
    for (const qint64 id : {project, project == kStored ? kBare : kStored}) {
      openProject(id);
      for (int p = PageNavigation::MainCharacter; p <= PageNavigation::Report; ++p) visit(p);
    }
    m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
    m_window->lbProject->clearSelection();
    QCOMPARE(openProjectId(), qint64(0));
  }
  // What a load might have set off after it: a change waits for its pause, a write for the
  // events before it.
  QCoreApplication::processEvents();

  QVERIFY(trace.attachedTo(Globals::db->handle()));
  QCOMPARE(trace.statements(), QStringList());
  QCOMPARE(pending(), QStringList());
  QCOMPARE(m_messages->messages(), QStringList());
  // The genre notes over a database that cannot be written, as the writer finds them.
  if (page == PageNavigation::Narrative && readOnly)
    QVERIFY(Shots::take(m_window, QStringLiteral("loads-narrative-%1").arg(project)));
}

QTEST_MAIN(TestPageLoads)
#include "tst_pageloads.moc"
