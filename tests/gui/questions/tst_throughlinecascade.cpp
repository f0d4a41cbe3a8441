// The Throughlines page in the open main window: the Domain to Problem cascade by clicks,
// the replay of a stored throughline when the chooser changes, the construct button and
// the answer presses of the dynamics pages.
#include "support/MainWindowFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/TreeRows.h"

#include "gui/controls/Page.h"
#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/controls/nxSBTNAnswerPlot.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/editors/ctHelp.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/questions/ThroughlinesPage.h"
#include "gui/text/nxTextArea.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/SqlIdentifier.h"
#include "core/model/Narvex.h"
#include "core/model/ThroughlineConstruction.h"
#include "core/model/ThroughlineLevels.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <array>
#include <optional>

#include <sqlite3.h>

namespace TC = ThroughlineConstruction;

namespace {
// The catalogue's captions of a level under its parent; none when the lookup fails.
QStringList catalogue(int level, const QString& parent) {
  QStringList captions;
  if (!TC::levelCaptions(*Globals::db, level, parent, captions)) return {};
  return captions;
}
}  // namespace

class TestThroughlineCascade : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void cascadeByClicks();
  void cascadePressedAgainReadsNoCatalogue();
  void hintShowsItsWholeText_data();
  void hintShowsItsWholeText();
  void replayOfStoredChoices_data();
  void replayOfStoredChoices();
  void constructNeedsResolveAndGrowth();
  void constructFromThePage_data();
  void constructFromThePage();
  void answerPressesAndNotes();
  void typedNotesReachTheModelAsTheWriterMovesOn_data();
  void typedNotesReachTheModelAsTheWriterMovesOn();

private:
  std::optional<ProcessState> m_state;
  void click(SegmentedButton* button, int segment) {
    QTest::mouseClick(button->segmentButton(segment), Qt::LeftButton);
  }
  QStringList captions(int level) const {
    QStringList out;
    for (int i = 0; i < 4; ++i) out << m_window->sbtnOverall[std::size_t(level)]->segmentCaption(i);
    return out;
  }
  QTemporaryDir m_dir;
  std::unique_ptr<RecordingMessages> m_messages;
  wStart* m_window = nullptr;
};

void TestThroughlineCascade::initTestCase() {
  m_messages = std::make_unique<RecordingMessages>();
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("cascade.db")));
  QVERIFY(m_window);
  m_window->tpMain->setCurrentIndex(3);
}

void TestThroughlineCascade::cleanupTestCase() {
  delete m_window;
  m_messages.reset();
  Globals::reset();
}

void TestThroughlineCascade::init() {
  m_state.emplace();
  Globals::nx = std::make_unique<Narvex>();
  m_messages->clear();
  m_window->popThroughline->setCurrentIndex(0);
  m_window->throughlinesPage->TLReplay();
}

void TestThroughlineCascade::cleanup() { m_state.reset(); }

void TestThroughlineCascade::cascadeByClicks() {
  auto& levels = m_window->sbtnOverall;
  QCOMPARE(captions(0), catalogue(0, {}));
  QVERIFY(!levels[1]->isEnabled());

  // Domain 2, Concern 3, Issue 1, Problem 4 on the Main Character throughline.
  const int picks[] = {1, 2, 0, 3};
  QString parent;
  for (int k = 0; k < 4; ++k) {
    QVERIFY(levels[std::size_t(k)]->isEnabled());
    QCOMPARE(captions(k), catalogue(k, parent));
    QCOMPARE(levels[std::size_t(k)]->arrFormulation.size(), 4);
    parent = levels[std::size_t(k)]->segmentCaption(picks[k]);
    click(levels[std::size_t(k)], picks[k]);
    QVERIFY(m_window->btnExplain[std::size_t(k)]->isVisible());
    if (k == 0)
      QCOMPARE(m_window->taHint->toPlainText(),
               ThroughlineLevels::domainHint(levels[0]->segmentCaption(2),
                                             QStringLiteral("Impact Character Throughline")));
    if (k == 1) {
      QCOMPARE(m_window->taHint->toPlainText(), Globals::nx->nf[2]);
      QCOMPARE(Globals::nx->Signposts[0].toStringList(), captions(1));
    }
  }
  QCOMPARE(Globals::nx->Q3TL[0].Pattern(), QStringLiteral("2-3-1-4"));
  QVERIFY(m_window->taHint->isVisible());
  QVERIFY(m_window->btnConstructTL->isVisible());
  QVERIFY(m_messages->entries().isEmpty());
  QVERIFY(Shots::take(m_window, QStringLiteral("throughlines-cascade")));

  // A new Concern voids Issue and Problem in the model and on the page.
  click(levels[1], 0);
  QCOMPARE(Globals::nx->Q3TL[0].Pattern(), QStringLiteral("2-1-0-0"));
  QCOMPARE(levels[2]->selectedIndex(), -1);
  QVERIFY(levels[2]->isEnabled());
  QCOMPARE(captions(3), ThroughlineLevels::waitingCaptions(3));
  QVERIFY(!levels[3]->isEnabled());
  QVERIFY(!m_window->btnExplain[2]->isVisible());
  QVERIFY(!m_window->btnConstructTL->isVisible());

  // The same Domain again resets everything below it.
  click(levels[0], 1);
  QCOMPARE(Globals::nx->Q3TL[0].Pattern(), QStringLiteral("2-0-0-0"));
  QCOMPARE(levels[1]->selectedIndex(), -1);
  QCOMPARE(captions(2), ThroughlineLevels::waitingCaptions(2));
}

// The catalogue's rows are read once while the connection is open and kept: the cascade
// pressed again, while another program holds an exclusive lock on the file, shows every level
// as the first presses showed it, without a read of the catalogue and without a word.
void TestThroughlineCascade::cascadePressedAgainReadsNoCatalogue() {
  auto& levels = m_window->sbtnOverall;
  // Two paths down the cascade, pressed in turn: each press picks another segment than the
  // one before it.
  const std::array<std::array<int, 4>, 2> paths{{{1, 2, 0, 3}, {0, 1, 3, 2}}};
  const auto press = [&](const std::array<int, 4>& picks) {
    Globals::nx = std::make_unique<Narvex>();
    m_window->throughlinesPage->TLReplay();
    QList<QStringList> shown;
    for (int k = 0; k < 4; ++k) {
      click(levels[std::size_t(k)], picks[std::size_t(k)]);
      shown << captions(k) << QStringList{m_window->ctHTML->html()};
    }
    shown << QStringList{Globals::nx->Q3TL[0].Pattern(), m_window->taHint->toPlainText()};
    return shown;
  };
  // Pressed once: the levels are read (another test may have read them before).
  const QList<QStringList> first[] = {press(paths[0]), press(paths[1])};
  QCOMPARE(first[0].constFirst(), catalogue(0, {}));
  QCOMPARE(first[0].constLast().constFirst(), QStringLiteral("2-3-1-4"));
  QCOMPARE(first[1].constLast().constFirst(), QStringLiteral("1-2-4-3"));

  Db other;
  QVERIFY(other.open(Globals::db->databaseFile(), {}, true));
  QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
  // Every statement the window's connection runs from here on but the lookup of the story
  // examples, which are no part of the catalogue (a full answer looks them up anew).
  QStringList ran;
  sqlite3_trace_v2(
      Globals::db->handle(), SQLITE_TRACE_STMT,
      [](unsigned, void* context, void* statement, void*) {
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        if (!sql.contains(QLatin1String("NXAnalyses")))
          static_cast<QStringList*>(context)->append(sql);
        return 0;
      },
      &ran);
  const auto stopTracing = qScopeGuard(
      [] { sqlite3_trace_v2(Globals::db->handle(), SQLITE_TRACE_STMT, nullptr, nullptr); });
  for (int round = 0; round < 4; ++round) QCOMPARE(press(paths[round % 2]), first[round % 2]);
  QCOMPARE(ran.join(QStringLiteral("\n")), QString());
  QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
  QCOMPARE(m_messages->messages(), QStringList());
}

void TestThroughlineCascade::hintShowsItsWholeText_data() {
  QTest::addColumn<int>("level");
  QTest::addColumn<int>("segment");
  for (int s = 0; s < 4; ++s) QTest::addRow("domain %d", s) << 0 << s;
  for (int s = 0; s < 4; ++s) QTest::addRow("concern %d", s) << 1 << s;
}

// Every hint, the longest narrative family too, shows whole without a scroll bar and
// leaves the first question readable.
void TestThroughlineCascade::hintShowsItsWholeText() {
  QFETCH(int, level);
  QFETCH(int, segment);
  if (level == 1) click(m_window->sbtnOverall[0], 0);
  click(m_window->sbtnOverall[std::size_t(level)], segment);
  QPlainTextEdit* hint = m_window->taHint;
  QVERIFY(hint->isVisible());
  QVERIFY(!hint->toPlainText().isEmpty());
  QCoreApplication::processEvents();
  QVERIFY(!hint->verticalScrollBar()->isVisible());
  QTextCursor end(hint->document());
  end.movePosition(QTextCursor::End);
  QVERIFY(hint->cursorRect(end).bottom() < hint->viewport()->height());  // the last line shows
  QVERIFY(hint->geometry().bottom() < m_window->lblOverall[0]->geometry().top());
}

void TestThroughlineCascade::replayOfStoredChoices_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<int>("chosen");  // levels replayed
  QTest::addColumn<bool>("construct");
  QTest::newRow("IC complete") << 2 << "2-3-1-4" << 4 << false;
  QTest::newRow("OS complete") << 1 << "2-3-1-4" << 4 << true;
  QTest::newRow("RS gap stops") << 3 << "2-0-3-1" << 1 << false;
  QTest::newRow("MC nothing") << 0 << "0-0-0-0" << 0 << false;
}

void TestThroughlineCascade::replayOfStoredChoices() {
  QFETCH(int, row);
  QFETCH(QString, pattern);
  QFETCH(int, chosen);
  QFETCH(bool, construct);
  // The page shows another throughline with choices first.
  Globals::nx->Q3TL[0].setPattern(QStringLiteral("4-4-4-4"));
  m_window->throughlinesPage->TLReplay();
  Globals::nx->Q3TL[std::size_t(row)].setPattern(pattern);
  m_window->popThroughline->setCurrentIndex(row);
  if (row == 0) m_window->throughlinesPage->TLReplay();

  const QList<int> positions = ThroughlineLevels::patternPositions(pattern);
  QString parent;
  for (int k = 0; k < 4; ++k) {
    auto* level = m_window->sbtnOverall[std::size_t(k)];
    QCOMPARE(m_window->lblOverall[std::size_t(k)]->text().remove(QLatin1Char('&')),
             ThroughlineLevels::questionLabel(row, k));
    QCOMPARE(level->selectedIndex(), k < chosen ? positions[k] - 1 : -1);
    QCOMPARE(m_window->btnExplain[std::size_t(k)]->isVisible(), k < chosen);
    QCOMPARE(level->isEnabled(), k <= chosen);
    if (k <= chosen)
      QCOMPARE(captions(k), catalogue(k, parent));
    else
      QCOMPARE(captions(k), ThroughlineLevels::waitingCaptions(k));
    if (k < chosen) parent = level->segmentCaption(level->selectedIndex());
  }
  QCOMPARE(m_window->btnConstructTL->isVisible(), construct);
  QCOMPARE(m_window->taHint->isVisible(), chosen > 0);
  // A replay stores nothing new: the model keeps the pattern as it was.
  QCOMPARE(Globals::nx->Q3TL[std::size_t(row)].Pattern(), pattern);
}

void TestThroughlineCascade::constructNeedsResolveAndGrowth() {
  Globals::nx->Q3TL[0].setPattern(QStringLiteral("1-1-1-2"));
  m_window->throughlinesPage->TLReplay();
  for (int question : {0, 1}) m_window->sbtnMainCharacter[question]->setSelectedIndex(-1);
  QTest::mouseClick(m_window->btnConstructTL, Qt::LeftButton);
  QCOMPARE(m_messages->messages(),
           QStringList{QStringLiteral("Please answer the questions in 'Main Character' regarding "
                                      "'Start/Stop' and 'Change/Steadfast'")});
  QCOMPARE(Globals::nx->Q3TL[1].Pattern(), QStringLiteral("0-0-0-0"));
}

// The expected patterns follow from the theory's rules on the fixture catalogue, where the
// domains are Situation, Activity, Manipulation, Fixed Attitude (1 to 4) and "Element e"
// sits at the same concern, issue and problem position in every domain. The dynamic pair
// of a position is the opposite corner of its quad (1-4, 2-3). Growth picks the partner's
// domain ("Start": Situation/Manipulation, Activity/Fixed Attitude; "Stop":
// Manipulation/Fixed Attitude, Situation/Activity); the Impact Character takes the dynamic
// pair of the Main Character's domain, the Relationship Story that of the partner's.
// Resolve picks the problems: "Change" gives the Overall Story the chosen problem P and both
// dynamic pairs P's pair; "Steadfast" gives the Overall Story and the Impact Character P's
// pair and the Relationship Story P. Concern and issue are those above the problem.
void TestThroughlineCascade::constructFromThePage_data() {
  QTest::addColumn<QString>("mainCharacter");
  QTest::addColumn<int>("resolve");  // 0 Change, 1 Steadfast
  QTest::addColumn<int>("growth");   // 0 Start, 1 Stop
  QTest::addColumn<QString>("overallStory");
  QTest::addColumn<QString>("impactCharacter");
  QTest::addColumn<QString>("relationshipStory");
  // Situation, problem Element 2 (its pair Element 3): Manipulation gets Element 2, Fixed
  // Attitude and Activity Element 3.
  QTest::newRow("Situation, Change, Start") << "1-1-1-2" << 0 << 0 << "3-1-1-2"
                                            << "4-1-1-3"
                                            << "2-1-1-3";
  // The partner is Activity (pair Manipulation); the Overall Story and the Impact Character
  // get Element 3, the Relationship Story Element 2.
  QTest::newRow("Situation, Steadfast, Stop") << "1-1-1-2" << 1 << 1 << "2-1-1-3"
                                              << "4-1-1-3"
                                              << "3-1-1-2";
  // Activity, concern 3, issue 4, problem Element 45 (pair Element 48): Fixed Attitude and
  // Manipulation get Element 48, Situation Element 45.
  QTest::newRow("Activity, Steadfast, Start") << "2-3-4-1" << 1 << 0 << "4-3-4-4"
                                              << "3-3-4-4"
                                              << "1-3-4-1";
}

void TestThroughlineCascade::constructFromThePage() {
  QFETCH(QString, mainCharacter);
  QFETCH(int, resolve);
  QFETCH(int, growth);
  QFETCH(QString, overallStory);
  QFETCH(QString, impactCharacter);
  QFETCH(QString, relationshipStory);
  Globals::nx->Q3TL[0].setPattern(mainCharacter);
  m_window->throughlinesPage->TLReplay();
  const int problem = m_window->sbtnOverall[3]->selectedIndex();
  click(m_window->sbtnMainCharacter[0], resolve);
  click(m_window->sbtnMainCharacter[1], growth);
  m_messages->clear();
  QTest::mouseClick(m_window->btnConstructTL, Qt::LeftButton);
  QCOMPARE(m_messages->messages(),
           QStringList{QStringLiteral("Your throughlines have been constructed.")});
  QCOMPARE(Globals::nx->Q3TL[0].Pattern(), mainCharacter);
  QCOMPARE(Globals::nx->Q3TL[1].Pattern(), overallStory);
  QCOMPARE(Globals::nx->Q3TL[2].Pattern(), impactCharacter);
  QCOMPARE(Globals::nx->Q3TL[3].Pattern(), relationshipStory);
  // The page keeps showing the Main Character throughline.
  QCOMPARE(m_window->popThroughline->currentIndex(), 0);
  QCOMPARE(m_window->sbtnOverall[3]->selectedIndex(), problem);
}

void TestThroughlineCascade::answerPressesAndNotes() {
  std::optional<Page::QuietHelp> quiet(std::in_place);
  Globals::nx->Q3TL[0].Domain = 3;  // Manipulation: an internal domain
  click(m_window->sbtnMainCharacter[2], 0);
  QCOMPARE(Globals::nx->Premise.Approach, QStringLiteral("Externally (Do'er)"));
  QCOMPARE(m_messages->messages(), QStringList{QStringLiteral("Are you sure?")});
  m_messages->clear();
  click(m_window->sbtnMainCharacter[3], 1);  // no check on other questions
  QVERIFY(m_messages->entries().isEmpty());
  QCOMPARE(Globals::nx->Premise.ProblemSolvingStyle, QStringLiteral("Intuitive"));
  click(m_window->sbtnPlot[0], 1);
  QCOMPARE(Globals::nx->Premise.Driver, QStringLiteral("Decisions"));
  // Answers and explain buttons show their help also while the help is quiet.
  QCOMPARE(m_window->ctHTML->d()->text(QStringLiteral("FieldVal")), QStringLiteral("StoryDriver"));
  QCOMPARE(m_window->ctHTML->d()->What(), QStringLiteral("Question"));
  click(m_window->sbtnOverall[0], 0);
  QCOMPARE(m_window->ctHTML->d()->text(QStringLiteral("FieldVal")), QStringLiteral("StoryDriver"));
  m_messages->clear();
  QTest::mouseClick(m_window->btnExplain[0], Qt::LeftButton);
  QCOMPARE(m_window->ctHTML->d()->text(QStringLiteral("FieldVal")),
           m_window->sbtnOverall[0]->segmentCaption(0));
  QCOMPARE(m_window->ctHTML->d()->text(QStringLiteral("Table")),
           QStringLiteral("StoryProblemClass"));
  quiet.reset();

  // The Overall Story prompt reads the answers on the page.
  QTest::mouseClick(m_window->btnPromptDynamicsOS, Qt::LeftButton);
  const auto popovers = m_window->findChildren<wSPJInfo*>();
  QCOMPARE(popovers.size(), 1);
  QVERIFY(popovers.first()->html().contains(QStringLiteral("Story Driver 'Decisions'")));
  QVERIFY(popovers.first()->html().contains(QStringLiteral("Overall Story Dynamics")));
  QVERIFY(Shots::take(popovers.first(), QStringLiteral("dynamics-prompt")));
  QVERIFY(Shots::take(m_window, QStringLiteral("dynamics-prompt-window")));
  delete popovers.first();

  m_window->QMCNotes->setPlainText(QStringLiteral("mc"));
  m_window->QStoryNotes->setPlainText(QString());
  m_window->QProblemNotes->setPlainText(QStringLiteral("tl"));
  QCOMPARE(Globals::nx->QNotes[0].toString(), QStringLiteral("mc"));
  QCOMPARE(Globals::nx->QNotes[1].toString(), QString());
  QCOMPARE(Globals::nx->QNotes[2].toString(), QStringLiteral("tl"));
}

// A notes area of the pages hands its text to the model without copying a long note at every
// key: what the writer types reaches the model once the focus leaves the area, and at once
// when the project is saved with the focus still in it, so that the save stores it; a text set
// by code at once.
void TestThroughlineCascade::typedNotesReachTheModelAsTheWriterMovesOn_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<int>("area");        // 0 to 2 the notes of QNotes, 3 the story idea
  QTest::addColumn<QString>("column");  // where the project's row stores it
  QTest::newRow("Main Character notes") << 1 << 0 << "Q1Note";
  QTest::newRow("Overall Story notes") << 2 << 1 << "Q2Note";
  QTest::newRow("Throughlines notes") << 3 << 2 << "Q3Note";
  QTest::newRow("story idea") << 0 << 3 << "SDIdea";
}

void TestThroughlineCascade::typedNotesReachTheModelAsTheWriterMovesOn() {
  QFETCH(int, page);
  QFETCH(int, area);
  QFETCH(QString, column);
  // After an Update! the button tells of the save a moment, then takes clicks (and the focus)
  // again.
  QTRY_VERIFY(m_window->btnAddUpdate->isEnabled());
  // A saved project, opened: Update! stores it.
  m_window->lbProject->clearSelection();
  QVERIFY(
      Globals::db->exec(QStringLiteral("DELETE FROM Narvex WHERE id=1; INSERT INTO Narvex "
                                       "(id, SDTitle) VALUES (1, 'Notes')")));
  m_window->lbProject_Opening();
  QVERIFY(m_window->lbProject->topLevelItem(0));
  REQUIRE_TREE_ROW(listed, m_window->lbProject, 0);
  listed->setSelected(true);
  QCOMPARE(openProjectId(), qint64(1));
  const auto stored = [&column] {
    Query q = Globals::db->query(
        QStringLiteral("SELECT %1 FROM Narvex WHERE id=1").arg(quoteIdentifier(column)));
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
  };
  QPlainTextEdit* const areas[] = {m_window->QMCNotes, m_window->QStoryNotes,
                                   m_window->QProblemNotes, m_window->StoryIdea};
  QPlainTextEdit* notes = areas[area];
  const auto model = [area] {
    return (area < 3 ? Globals::nx->QNotes.at(std::size_t(area)) : Globals::nx->StoryData.at(1))
        .toString();
  };
  m_window->tpMain->setCurrentIndex(page);
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window));
  m_window->btnAddUpdate->setFocus();
  notes->setPlainText(QStringLiteral("Set"));
  QCOMPARE(model(), QStringLiteral("Set"));

  notes->setFocus();
  QTRY_VERIFY(notes->hasFocus());
  notes->moveCursor(QTextCursor::End);
  QTest::keyClicks(notes, QStringLiteral(" typed"));
  QCOMPARE(notes->toPlainText(), QStringLiteral("Set typed"));
  QCOMPARE(model(), QStringLiteral("Set"));
  m_window->btnAddUpdate->setFocus();
  QCOMPARE(model(), QStringLiteral("Set typed"));

  notes->setFocus();
  QTRY_VERIFY(notes->hasFocus());
  QTest::keyClicks(notes, QStringLiteral(" again"));
  m_window->btnAddUpdate->click();
  QCOMPARE(m_messages->messages(), QStringList());
  QCOMPARE(stored(), QStringLiteral("Set typed again"));
  // The story data's Update closes the project; the other pages' keep it open as it was.
  if (page == 0) {
    QCOMPARE(openProjectId(), qint64(0));
    return;
  }
  QCOMPARE(model(), QStringLiteral("Set typed again"));
  QVERIFY(notes->hasFocus());
}

QTEST_MAIN(TestThroughlineCascade)
#include "tst_throughlinecascade.moc"
