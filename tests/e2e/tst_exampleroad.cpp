// The example road through the real window: a new project takes over the complete narvex of
// an example story that matches its answers, then the report shows it in both forms. Each
// step is done by clicks and typing and checks what the page shows and the database holds.
#include "Road.h"

#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"

#include "gui/controls/RadioGroup.h"
#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/controls/nxSBTNAnswerPlot.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/placement/TabPanel.h"
#include "gui/questions/nxBtnStoryExamples.h"
#include "gui/questions/wPopoverStoryExamples.h"
#include "gui/text/nxTextField.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <optional>

namespace {
// The title mixes an apostrophe, angle brackets, an ampersand and double quotes, characters that
// SQL or HTML treat specially. The steps expect it back unchanged from the list, the caption
// label, the database and the report.
const QString kTitle = QStringLiteral("Marley's <Ledger> & \"Ghosts\"");
const QString kExample = QStringLiteral("A Christmas Carol");
// Zero-based tab positions in tpMain. They must follow the tab order of the main window, or
// clickTab opens another page.
constexpr int kMainCharacterPage = 1;
constexpr int kOverallStoryPage = 2;
constexpr int kThroughlinesPage = 3;
constexpr int kReportPage = 9;

// The captions of a throughline pattern ("4-1-4-4") read from the catalogue: Domain,
// Concern, Issue and Problem, each the n-th child of the level above in key order.
QStringList patternCaptions(const QString& pattern) {
  // Walks down the catalogue one level per round, keeping the id of the row found as the parent
  // for the next. "4-1-4-4" takes the fourth class, the first concern of that class, the fourth
  // issue of that concern and the fourth problem of that issue.
  const QStringList parts = pattern.split(QLatin1Char('-'));
  const char* const tables[] = {"StoryProblemClass", "StoryConcern", "StoryIssue", "StoryProblem"};
  const char* const parents[] = {"", "StoryProblemClass_id", "StoryConcern_id", "StoryIssue_id"};
  QStringList captions;
  qint64 parent = 0;
  for (int level = 0; level < 4 && level < parts.size(); ++level) {
    // The top level has no parent, so its query is unfiltered. Below it the filter is needed
    // because the number counts only among the children of the row just found, not over the whole
    // table.
    const QString where =
        level == 0 ? QString()
                   : QStringLiteral(" WHERE %1=%2").arg(QLatin1String(parents[level])).arg(parent);
    // Pattern numbers start at 1 and OFFSET at 0, so "4" skips three rows. Table and column names
    // cannot be bound as SQL parameters, which is why they are put into the text; they come from
    // the fixed arrays above.
    Query q = Globals::db->prepare(
        QStringLiteral("SELECT id, caption FROM %1%2 ORDER BY id LIMIT 1 OFFSET %3")
            .arg(QLatin1String(tables[level]), where)
            .arg(parts.at(level).toInt() - 1));
    // A level without a matching row ends the walk with the captions found so far. Callers that
    // need the full path therefore check for a size of 4.
    if (!q.next()) return captions;
    parent = q.value(0).toLongLong();
    captions << q.value(1).toString();
  }
  return captions;
}

// Looks among the top-level widgets and skips hidden ones, since a popover object may outlive its
// closing. Returns nullptr when none is showing.
wPopoverStoryExamples* openPopover() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<wPopoverStoryExamples*>(w); p && p->isVisible()) return p;
  return nullptr;
}
}  // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each step. The steps share one window, one database and one project, so moving a step changes
// what the later ones find.
class TestExampleRoad : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();
  void createProject();
  void answerLikeTheExample();
  void adoptTheExample();
  void pagesShowTheExample();
  void reportOverview();
  void reportDetails();

private:
  QString reportText() const;
  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
  std::unique_ptr<RecordingMessages> m_messages;
  // QPointer turns null when the window is destroyed, so deleting it at the end is harmless even
  // if setup stopped before the window was made.
  QPointer<wStart> m_window;
  // Set by createProject() and used by later queries to find the stored rows; 0 until then.
  qint64 m_project = 0;
  // The example's columns, as the catalogue holds them.
  QStringList m_exampleAnswers;    // Q1MC, Q2Story
  // The position in this list is also the index into Q3TL and the row of the throughline chooser,
  // so the order MC, OS, IC, RS must stay.
  QStringList m_examplePatterns;   // Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS
  QStringList m_exampleSignposts;  // SPPatternMC ... SPPatternRS
  bool m_broken = false;
};

void TestExampleRoad::initTestCase() {
  // One guard for the whole road: its steps go on from one another.
  m_state.emplace();
  m_messages = std::make_unique<RecordingMessages>();
  const QString path = m_dir.filePath(QStringLiteral("road.db"));
  QVERIFY(Road::openApplication(path));
  QVERIFY(Road::isEncrypted(path));
  Query example = Globals::db->query(
      QStringLiteral("SELECT Q1MC, Q2Story, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS, SPPatternMC, "
                     "SPPatternOS, SPPatternIC, SPPatternRS FROM NXAnalyses WHERE Caption=?"),
      {kExample});
  QVERIFY(example.next());
  // Sorts the ten columns by position: 0 and 1 are answers, 2 to 5 throughline patterns, 6 to 9
  // signpost patterns. Changing the SELECT list means changing these limits too.
  for (int i = 0; i < 10; ++i)
    (i < 2   ? m_exampleAnswers
     : i < 6 ? m_examplePatterns
             : m_exampleSignposts)
        << example.value(i).toString();
  m_window = wStart::instance();
  m_window->Show();
  QVERIFY(QTest::qWaitForWindowExposed(m_window));
  QCOMPARE(m_window->tpMain->currentIndex(), 0);
}

// Skipping here keeps one failure from producing a trail of misleading ones. Clearing the messages
// lets each step judge only those it caused itself.
void TestExampleRoad::init() {
  if (m_broken) QSKIP("an earlier step of the road failed");
  m_messages->clear();
}

// Runs even when a check left the step early, so the failure is noted for init(). Closing the
// popover matters after adoptTheExample(), which ends with it still open.
void TestExampleRoad::cleanup() {
  if (QTest::currentTestFailed()) m_broken = true;
  if (wPopoverStoryExamples* popover = openPopover()) popover->close();
}

void TestExampleRoad::cleanupTestCase() {
  delete m_window;
  m_messages.reset();
  m_state.reset();
}

QString TestExampleRoad::reportText() const { return m_window->nxHTML->toPlainText(); }

void TestExampleRoad::createProject() {
  QVERIFY(Road::type(m_window->StoryTitle, kTitle));
  QVERIFY(Road::click(m_window->btnAddUpdate));
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Insert!"));
  QTreeWidgetItem* row = Road::row(m_window->lbProject, kTitle);
  QVERIFY(row);
  // count() returns the first value of the first row as a number, here the id itself. A missing
  // row gives 0, which the next check rejects.
  m_project = Road::count(QStringLiteral("SELECT id FROM Narvex WHERE SDTitle=?"), {kTitle});
  QVERIFY(m_project > 0);
  QCOMPARE(Road::count(QStringLiteral("SELECT COUNT(*) FROM Narvex")), 1);

  QVERIFY(Road::clickRow(m_window->lbProject, row));
  QCOMPARE(Globals::nx->id, m_project);
  QCOMPARE(m_window->lblStoryCaption->text(), kTitle);
  QCOMPARE(m_window->StoryTitle->text(), kTitle);
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Update and close!"));
  QVERIFY(m_window->btnDelete->isEnabled());
  QVERIFY(m_messages->entries().isEmpty());
}

// Answers are stored from 1 while segments count from 0, so a stored "2" clicks segment 1. The
// examples button is hidden at first and must be visible once the four answers are given.
void TestExampleRoad::answerLikeTheExample() {
  QVERIFY(Road::clickTab(m_window->tpMain, kMainCharacterPage));
  QVERIFY(!m_window->btnExamplesMCDynamics->isVisible());
  const QStringList answers = m_exampleAnswers.at(0).split(QLatin1Char('-'));
  QCOMPARE(answers.size(), 4);
  for (int k = 0; k < 4; ++k)
    QVERIFY(Road::clickSegment(m_window->sbtnMainCharacter[k], answers.at(k).toInt() - 1));
  // Every example with these answers is offered, the chosen one among them.
  const qint64 matching = Road::count(
      QStringLiteral("SELECT COUNT(*) FROM NXAnalyses WHERE Q1MC=?"), {m_exampleAnswers.at(0)});
  QVERIFY(matching > 0);
  QVERIFY(m_window->btnExamplesMCDynamics->isVisible());
  QCOMPARE(m_window->btnExamplesMCDynamics->text(),
           matching == 1 ? QStringLiteral("1 story example ...")
                         : QStringLiteral("%1 story examples ...").arg(matching));
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Update!"));
  QVERIFY(m_messages->entries().isEmpty());
}

void TestExampleRoad::adoptTheExample() {
  QVERIFY(Road::click(m_window->btnExamplesMCDynamics));
  wPopoverStoryExamples* popover = openPopover();
  QVERIFY(popover);
  QTreeWidgetItem* row = Road::row(popover->lbStories, kExample);
  QVERIFY(row);
  QVERIFY(!popover->copyButton()->isEnabled());
  QVERIFY(Road::clickRow(popover->lbStories, row));
  QCOMPARE(Road::textOf(popover->taSynopsis),
           Road::value(QStringLiteral("SELECT StorySynopsis FROM NXAnalyses WHERE Caption=?"),
                       {kExample})
               .toString());
  // The answer has to be queued before the click, because the confirmation comes up while the
  // click is being handled.
  m_messages->queue(MessageService::Answer::Action);
  QVERIFY(Road::click(popover->copyButton()));

  // The confirmation, then the success.
  QCOMPARE(m_messages->messages(),
           (QStringList{QStringLiteral("You can use the complete narvex of '") + kExample +
                            QStringLiteral("' for your own story."),
                        QStringLiteral("The narvex has been copied.")}));
  QCOMPARE(m_messages->entries().first().action, QStringLiteral("Use Complete Narvex"));

  // Reads the database rather than the model: the copy must be stored without a press of the save
  // button. The title is compared as well, since the project keeps its own while taking over the
  // example's answers and patterns.
  Query stored = Globals::db->query(
      QStringLiteral("SELECT SDTitle, Q1MC, Q2Story, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS FROM Narvex "
                     "WHERE id=?"),
      {m_project});
  QVERIFY(stored.next());
  QCOMPARE(stored.value(0).toString(), kTitle);
  QCOMPARE((QStringList{stored.value(1).toString(), stored.value(2).toString()}), m_exampleAnswers);
  QCOMPARE((QStringList{stored.value(3).toString(), stored.value(4).toString(),
                        stored.value(5).toString(), stored.value(6).toString()}),
           m_examplePatterns);
  Query signposts = Globals::db->query(
      QStringLiteral("SELECT Throughline_id, spPattern FROM StoryDevelopment WHERE Narvex_id=? "
                     "ORDER BY Throughline_id"),
      {m_project});
  QStringList patterns;
  // The counter expects throughlines 1, 2, 3, 4 without gaps or repeats; rows 1, 2, 4 would fail
  // at the third. Missing rows at the end show up in the list comparison below.
  for (int throughline = 1; signposts.next(); ++throughline) {
    QCOMPARE(signposts.value(0).toInt(), throughline);
    patterns << signposts.value(1).toString();
  }
  QCOMPARE(patterns, m_exampleSignposts);
  // The popover stays open with its pick.
  QVERIFY(popover->isVisible());
  // Compares item pointers, so the list must still hold the same row object and not a rebuilt one.
  QCOMPARE(popover->lbStories->selectedItems(), QList<QTreeWidgetItem*>{row});
}

void TestExampleRoad::pagesShowTheExample() {
  // The window shows what was adopted: the answers on both question pages and the model.
  const QStringList mc = m_exampleAnswers.at(0).split(QLatin1Char('-'));
  const QStringList os = m_exampleAnswers.at(1).split(QLatin1Char('-'));
  for (int k = 0; k < 4; ++k) {
    // The button counts from 0 and the model keeps the stored number: for "2" the button reports 1
    // and the model 2.
    QCOMPARE(m_window->sbtnMainCharacter[k]->selectedIndex(), mc.at(k).toInt() - 1);
    QCOMPARE(Globals::nx->QMainCharacter[k].toInt(), mc.at(k).toInt());
  }
  QVERIFY(Road::clickTab(m_window->tpMain, kOverallStoryPage));
  for (int k = 0; k < 4; ++k) {
    QCOMPARE(m_window->sbtnPlot[k]->selectedIndex(), os.at(k).toInt() - 1);
    QCOMPARE(Globals::nx->QStory[k].toInt(), os.at(k).toInt());
  }
  QVERIFY(m_window->btnExamplesOSDynamics->isVisible());

  // Each throughline's choices, shown by the chooser's row with the catalogue's captions.
  QVERIFY(Road::clickTab(m_window->tpMain, kThroughlinesPage));
  for (int t = 0; t < 4; ++t) {
    QVERIFY(Road::chooseRow(m_window->popThroughline, t));
    QCOMPARE(Globals::nx->Q3TL[t].Pattern(), m_examplePatterns.at(t));
    const QStringList levels = m_examplePatterns.at(t).split(QLatin1Char('-'));
    const QStringList captions = patternCaptions(m_examplePatterns.at(t));
    QCOMPARE(captions.size(), 4);
    for (int k = 0; k < 4; ++k) {
      // The same four buttons serve all throughlines, so they can be read only after the chooser
      // has switched to row t.
      nxSBTNAnswerProblem* level = m_window->sbtnOverall[k];
      QCOMPARE(level->selectedIndex(), levels.at(k).toInt() - 1);
      QCOMPARE(level->segmentCaption(level->selectedIndex()), captions.at(k));
    }
  }
  QVERIFY(Road::chooseRow(m_window->popThroughline, 0));
  QVERIFY(Shots::take(m_window, QStringLiteral("example-throughlines")));
  QVERIFY(m_messages->entries().isEmpty());
}

void TestExampleRoad::reportOverview() {
  QVERIFY(Road::clickTab(m_window->tpMain, kReportPage));
  QCOMPARE(m_window->rgNX->selectedIndex(), 0);
  const QString text = reportText();
  // The four throughlines with the domain and problem the example gave them.
  for (const char* heading :
       {"Main Character", "Overall Story", "Impact Character", "Relationship Story"})
    QVERIFY2(text.contains(QLatin1String(heading)), heading);
  for (const QString& pattern : m_examplePatterns) {
    const QStringList captions = patternCaptions(pattern);
    // First and last are the domain and the problem. The lists are known to be filled here,
    // because pagesShowTheExample() checked them for four captions and a failure there skips this
    // step.
    QVERIFY2(text.contains(captions.first()), qPrintable(captions.first()));
    QVERIFY2(text.contains(captions.last()), qPrintable(captions.last()));
  }
  QVERIFY(Shots::take(m_window, QStringLiteral("example-overview")));
  QVERIFY(m_messages->entries().isEmpty());
}

// Starts on the report page that reportOverview() left open, with the overview still selected.
void TestExampleRoad::reportDetails() {
  QVERIFY(Road::clickIndicator(m_window->rgNX->button(1)));
  QCOMPARE(m_window->rgNX->selectedIndex(), 1);
  const QString text = reportText();
  QVERIFY(text.contains(QStringLiteral("Your Narvex")));
  QVERIFY2(text.contains(kTitle), "the title as typed");
  // The thematic argument of the Overall Story down to its problem.
  const QStringList levels{
      QStringLiteral("Overall Problem Class: "), QStringLiteral("Overall Story Concern: "),
      QStringLiteral("Overall Story Issue: "), QStringLiteral("Overall Story Problem: ")};
  const QStringList captions = patternCaptions(m_examplePatterns.at(1));
  QCOMPARE(captions.size(), 4);
  for (int k = 0; k < 4; ++k)
    QVERIFY2(text.contains(levels.at(k) + captions.at(k)),
             qPrintable(levels.at(k) + captions.at(k)));
  QVERIFY(Shots::take(m_window, QStringLiteral("example-details")));
  // Back to the overview.
  QVERIFY(Road::clickIndicator(m_window->rgNX->button(0)));
  QCOMPARE(m_window->rgNX->selectedIndex(), 0);
  // The text must change back too, which shows that the report was rendered anew and not only the
  // radio button moved.
  QVERIFY(reportText() != text);
  QVERIFY(m_messages->entries().isEmpty());
}

// A hand-written main lets isolateDataDir() run before the application object exists.
int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestExampleRoad test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_exampleroad.moc"
