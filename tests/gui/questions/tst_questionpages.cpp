// The question pages built alone: the answer and level buttons as created, the notes
// template, the throughline chooser and what starts hidden.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/controls/nxSBTNAnswerPlot.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/placement/WindowPlace.h"
#include "gui/questions/MainCharacterPage.h"
#include "gui/questions/OverallStoryPage.h"
#include "gui/questions/ThroughlinesPage.h"
#include "gui/questions/nxBtnStoryExamples.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <optional>

// Builds the three question pages on a bare host widget, with no main window around them, and
// checks the state they start in. The database, the Narvex and the message recorder are made once
// and shared by the tests, while each test and data row gets its own ProcessState and host, and
// the host owns the pages put on it. The answer buttons are checked from a table, one row per
// button. The throughlines test also runs the page's opening and checks what that adds.
class TestQuestionPages : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void answerButtonsAsCreated_data();
  void answerButtonsAsCreated();
  void examplesButtons();
  void throughlinesPageAsCreated();

private:
  std::optional<ProcessState> m_state;
  // A page of the main tab panel, at the place it has in the window.
  std::unique_ptr<QWidget> host() const {
    // The caller must hold on to the returned pointer: pages are made with plain new and go when
    // this widget, their parent, goes.
    auto page = std::make_unique<QWidget>();
    page->resize(834, 840);
    WindowPlace::setOrigin(page.get(), {22, 110});
    return page;
  }
  QTemporaryDir m_dir;
  std::unique_ptr<RecordingMessages> m_messages;
};

void TestQuestionPages::initTestCase() {
  m_messages = std::make_unique<RecordingMessages>();
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("pages.db")));
  // A failure here fails initTestCase(), after which QtTest runs none of the test functions, so no
  // page is built without the database.
  QVERIFY(Globals::db);
  Globals::nx = std::make_unique<Narvex>();
}

void TestQuestionPages::cleanupTestCase() {
  m_messages.reset();
  // The globals are let go while m_dir and the database file in it still exist; the directory goes
  // only with the test object.
  Globals::reset();
}

void TestQuestionPages::init() { m_state.emplace(); }

void TestQuestionPages::cleanup() { m_state.reset(); }

// The index is the place in the page's button array, 0 to 3 on both pages, and the captions are in
// segment order. Row "growth" reads sbtnMainCharacter[1] and expects "Start" at segment 0 and
// "Stop" at segment 1.
void TestQuestionPages::answerButtonsAsCreated_data() {
  QTest::addColumn<bool>("mainCharacter");
  QTest::addColumn<int>("index");
  QTest::addColumn<QStringList>("captions");
  QTest::newRow("resolve") << true << 0 << QStringList{"Change", "Steadfast"};
  QTest::newRow("growth") << true << 1 << QStringList{"Start", "Stop"};
  QTest::newRow("approach") << true << 2 << QStringList{"Externally (Do'er)", "Internally (Be'er)"};
  QTest::newRow("style") << true << 3 << QStringList{"Logical", "Intuitive"};
  QTest::newRow("driver") << false << 0 << QStringList{"Actions", "Decisions"};
  QTest::newRow("limit") << false << 1 << QStringList{"Timelock", "Optionlock"};
  QTest::newRow("outcome") << false << 2 << QStringList{"Success", "Failure"};
  QTest::newRow("judgement") << false << 3 << QStringList{"Good", "Bad"};
}

void TestQuestionPages::answerButtonsAsCreated() {
  QFETCH(bool, mainCharacter);
  QFETCH(int, index);
  QFETCH(QStringList, captions);
  auto page = host();
  AnswerButton* button = nullptr;
  if (mainCharacter)
    button = (new MainCharacterPage(page.get()))->sbtnMainCharacter[index];
  else
    button = (new OverallStoryPage(page.get()))->sbtnPlot[index];
  QCOMPARE(button->Index(), index);
  QCOMPARE(button->segmentCount(), 2);
  for (int s = 0; s < 2; ++s) {
    QCOMPARE(button->segmentCaption(s), captions.at(s));
    QCOMPARE(button->segmentWidth(s), 150);
    QCOMPARE(button->segmentButton(s)->focusPolicy(), Qt::NoFocus);  // no tab stop
  }
  // -1 means that no segment is chosen: a new page holds no answer until the writer gives one.
  QCOMPARE(button->selectedIndex(), -1);
}

void TestQuestionPages::examplesButtons() {
  auto page = host();
  auto* mc = new MainCharacterPage(page.get());
  auto* os = new OverallStoryPage(page.get());
  // isVisible() is false for any child of a hidden window, so without this call the two checks
  // below would pass whatever the buttons' own state.
  page->show();
  QVERIFY(!mc->btnExamplesMCDynamics->isVisible());
  QVERIFY(!os->btnExamplesOSDynamics->isVisible());
  QCOMPARE(mc->btnExamplesMCDynamics->dbField(), QStringLiteral("Q1MC"));
  QCOMPARE(os->btnExamplesOSDynamics->dbField(), QStringLiteral("Q2Story"));
  QCOMPARE(os->btnExamplesOSDynamics->text(), QStringLiteral("Story examples ..."));
  QVERIFY(mc->btnExamplesMCDynamics->Pattern().isEmpty());
}

void TestQuestionPages::throughlinesPageAsCreated() {
  // The template's lines end in a carriage return; the golden file holds them with line feeds.
  const QString notes = Narvex::throughlineNotesTemplate();
  QCOMPARE(notes,
           TestEnv::sourceText(QStringLiteral("tests/gui/questions/throughline_notes.golden.txt"))
               .replace(QLatin1Char('\n'), QLatin1Char('\r')));

  auto host = this->host();
  auto* page = new ThroughlinesPage(host.get());
  host->show();
  // The text edit gives its lines back with line feeds, so the expected text is converted;
  // replace() works in place, hence the copy of the const notes.
  QCOMPARE(page->QProblemNotes->toPlainText(), QString(notes).replace(QLatin1Char('\r'), '\n'));
  const QStringList words = {"database", "problem class", "concern", "issue"};
  for (int k = 0; k < 4; ++k) {
    QCOMPARE(page->sbtnOverall[k]->segmentCount(), 4);
    // The first level has its word one segment later than the others: k = 0 reads segment 3
    // ("database"), k = 1 to 3 read segment 2.
    QCOMPARE(page->sbtnOverall[k]->segmentCaption(2 + (k == 0)), words.at(k));
    QCOMPARE(page->sbtnOverall[k]->isEnabled(), k == 0);
    QCOMPARE(page->sbtnOverall[k]->selectedIndex(), -1);
    QVERIFY(page->sbtnOverall[k]->arrFormulation.isEmpty());
    QVERIFY(!page->btnExplain[k]->isVisible());
    // True for k = 1 to 3 and false for k = 0: only the first explain button starts with a
    // tooltip.
    QCOMPARE(page->btnExplain[k]->toolTip().isEmpty(), k != 0);
  }
  QVERIFY(!page->taHint->isVisible());
  QVERIFY(!page->taHint->isEnabled());
  QVERIFY(!page->btnConstructTL->isVisible());
  QCOMPARE(page->btnConstructTL->toolTip(),
           QStringLiteral("Construct the Throughlines - it's like magic :)"));
  QVERIFY(page->btnExamplesTL->isVisible());
  QCOMPARE(page->btnExamplesTL->dbField(), QStringLiteral("Q3TLMC"));

  QCOMPARE(page->popThroughline->count(), 4);
  QCOMPARE(page->popThroughline->currentIndex(), 0);
  QVERIFY(!page->popThroughline->itemData(0).isValid());  // tags come with the opening
  // The four rows exist from construction, but their tags do not: reading itemData() before this
  // call gives an invalid QVariant.
  page->runOpening();
  const QStringList tags = {"Impact Character Throughline", "Relationship Story Throughline",
                            "Main Character Throughline", "Overall Story Throughline"};
  for (int row = 0; row < 4; ++row)
    QCOMPARE(page->popThroughline->itemData(row).toString(), tags.at(row));
  // The recorder is shared and not cleared between tests, so a message raised by an earlier test
  // would show up here too.
  QVERIFY(m_messages->entries().isEmpty());
}

QTEST_MAIN(TestQuestionPages)
#include "tst_questionpages.moc"
