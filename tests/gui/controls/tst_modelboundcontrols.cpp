/*
 * Exercises controls that write to the current model, Globals::nx: answer buttons, which also read
 * their formulations from NXAnswer while they are constructed, and text controls tied to an
 * element of StoryData. The answers are inserted once and only read afterwards, whereas each test
 * gets a new Narvex, so values stored by one test cannot reach the next. A press or a text change
 * goes to whichever model is current at that moment, which is why tests swap Globals::nx while
 * their controls live on. Selecting a segment from code writes nothing.
 */
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/controls/nxSBTNAnswerPlot.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QToolButton>
#include <optional>

class TestModelBoundControls : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();
  void cleanup();
  void answerButtonsLoadTheirQuestion_data();
  void answerButtonsLoadTheirQuestion();
  void pressStoresSegmentPlusOneThenEmits();
  void selectionFromCodeStoresNothing();
  void failedLoadReportsAndKeepsTheButton();
  void storyDataFieldsFollowEveryChange();
  void unknownArrayNameShowsOoops();

private:
  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
};

void TestModelBoundControls::cleanup() { m_state.reset(); }

void TestModelBoundControls::initTestCase() {
  // Filled here and not in init, because no test changes these rows.
  Globals::db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("answers.db")), "key");
  QVERIFY(Globals::db);
  // Ids run against the order of insertion so that only ORDER BY id gives the order.
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO NXAnswer (id, Question_id, formulation) VALUES "
      "(12, 3, 'q3 second'), (11, 3, 'q3 first'), (21, 4, 'q4 first'), (22, 4, 'q4 second'),"
      "(31, 5, 'q5 first'), (32, 5, 'q5 second'), (33, 5, 'q5 third'), (41, 8, 'q8 only');")));
}

void TestModelBoundControls::init() {
  m_state.emplace();
  // A new model has null elements, which the isNull checks below depend on.
  Globals::nx = std::make_unique<Narvex>();
}

void TestModelBoundControls::cleanupTestCase() { Globals::reset(); }

// The question follows from the kind of button and its index: index + 1 for the main character,
// index + 5 for the plot. So main character index 2 loads question 3, and plot index 3 loads
// question 8.
void TestModelBoundControls::answerButtonsLoadTheirQuestion_data() {
  QTest::addColumn<bool>("mainCharacter");
  QTest::addColumn<int>("index");
  QTest::addColumn<QStringList>("formulations");
  QTest::newRow("MC index 2 -> question 3")
      << true << 2 << QStringList{QStringLiteral("q3 first"), QStringLiteral("q3 second")};
  QTest::newRow("MC index 3 -> question 4")
      << true << 3 << QStringList{QStringLiteral("q4 first"), QStringLiteral("q4 second")};
  QTest::newRow("plot index 0 -> question 5, three rows")
      << false << 0
      << QStringList{QStringLiteral("q5 first"), QStringLiteral("q5 second"),
                     QStringLiteral("q5 third")};
  QTest::newRow("plot index 3 -> question 8, one row")
      << false << 3 << QStringList{QStringLiteral("q8 only")};
  // Question 1 has no answers in the table; that gives an empty list and is not an error.
  QTest::newRow("MC index 0 -> question 1, no rows") << true << 0 << QStringList{};
}

void TestModelBoundControls::answerButtonsLoadTheirQuestion() {
  QFETCH(bool, mainCharacter);
  QFETCH(int, index);
  QFETCH(QStringList, formulations);
  RecordingMessages messages;
  // Held by the common base class, so both kinds go through the same checks. The constructor alone
  // does the loading; no further call is needed.
  std::unique_ptr<AnswerButton> button;
  if (mainCharacter)
    button = std::make_unique<nxSBTNAnswerMC>(index);
  else
    button = std::make_unique<nxSBTNAnswerPlot>(index);
  QCOMPARE(button->Index(), index);
  QCOMPARE(button->arrFormulation, formulations);
  // formulation counts from 0, so 1 asks for the second text: "q3 second" for question 3, and an
  // empty string for question 8, which has one answer.
  QCOMPARE(button->formulation(1), formulations.value(1));  // empty when missing
  QVERIFY(messages.entries().isEmpty());

  // This kind loads no formulations, even for indexes where the other two kinds find rows.
  nxSBTNAnswerProblem problem(index);
  QVERIFY(problem.arrFormulation.isEmpty());
}

void TestModelBoundControls::pressStoresSegmentPlusOneThenEmits() {
  nxSBTNAnswerPlot plot(3);
  plot.setSegments({QStringLiteral("Good"), QStringLiteral("Bad")});
  // The button is never shown in this test, so it gets a size by hand for its segments to be
  // clicked in.
  plot.resize(200, 24);
  QVariant seenInHandler;
  // Reads the model while the signal is being delivered. A check made only after the click could
  // not tell whether the value was stored before or after Pressed.
  connect(&plot, &SegmentedButton::Pressed, this,
          [&seenInHandler] { seenInHandler = Globals::nx->QStory[3]; });
  QSignalSpy pressed(&plot, &SegmentedButton::Pressed);

  // Segment 1 is pressed: the signal carries the position 1, and the model receives 1 + 1 = 2.
  QTest::mouseClick(plot.segmentButton(1), Qt::LeftButton);
  QCOMPARE(pressed.count(), 1);
  QCOMPARE(pressed.at(0).at(0).toInt(), 1);
  QCOMPARE(Globals::nx->QStory[3], QVariant(qint64(2)));
  QCOMPARE(seenInHandler, QVariant(qint64(2)));  // the model was written before Pressed
  // Plot answers go to QStory and main character answers to QMainCharacter; the same index in the
  // other array must stay untouched.
  QVERIFY(Globals::nx->QMainCharacter[3].isNull());

  // Another project opened: the press goes to the model that is current now.
  Globals::nx = std::make_unique<Narvex>();
  nxSBTNAnswerMC mc(1);
  mc.setSegments({QStringLiteral("Start"), QStringLiteral("Stop")});
  mc.resize(200, 24);
  // The first segment is stored as 1, not 0.
  QTest::mouseClick(mc.segmentButton(0), Qt::LeftButton);
  QCOMPARE(Globals::nx->QMainCharacter[1], QVariant(qint64(1)));
  QVERIFY(Globals::nx->QStory[1].isNull());
  // plot was built while the earlier model was current. Its press must land in the new one, where
  // QStory[3] has been null until now.
  QTest::mouseClick(plot.segmentButton(0), Qt::LeftButton);
  QCOMPARE(Globals::nx->QStory[3], QVariant(qint64(1)));
}

void TestModelBoundControls::selectionFromCodeStoresNothing() {
  nxSBTNAnswerMC mc(0);
  mc.setSegments({QStringLiteral("Change"), QStringLiteral("Steadfast")});
  QSignalSpy pressed(&mc, &SegmentedButton::Pressed);
  // Were this treated as a press, Pressed would be emitted once and QMainCharacter[0] would hold
  // 2.
  mc.setSelectedIndex(1);
  QCOMPARE(mc.selectedIndex(), 1);
  QCOMPARE(pressed.count(), 0);
  QVERIFY(Globals::nx->QMainCharacter[0].isNull());
}

void TestModelBoundControls::failedLoadReportsAndKeepsTheButton() {
  RecordingMessages messages;
  // Has to come before the button is built, because the constructor runs the query.
  Db::failNthStatement(1);
  nxSBTNAnswerMC mc(3);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
  // Index 3 means question 4, which has two answers, so the empty list results from the failure.
  // The button still exists and knows its index.
  QVERIFY(mc.arrFormulation.isEmpty());
  QCOMPARE(mc.Index(), 3);
}

void TestModelBoundControls::storyDataFieldsFollowEveryChange() {
  RecordingMessages messages;
  nxTextField title;
  // Name and index together choose the element, so both are set before the first text; a text set
  // without a known target brings up a message instead.
  title.NXArrayName = QStringLiteral("StoryData");
  title.NXArrayIDX = 0;
  nxTextArea idea;
  idea.NXArrayName = QStringLiteral("StoryData");
  idea.NXArrayIDX = 1;
  nxTextField aiUrl;
  aiUrl.NXArrayName = QStringLiteral("StoryData");
  aiUrl.NXArrayIDX = 4;
  // Created before any text is set, so that the counts below include the first change.
  QSignalSpy titleChanged(&title, &nxTextField::TextChanged);
  QSignalSpy ideaChanged(&idea, &nxTextArea::TextChanged);

  // The text is stored character for character: tags and the ampersand are neither interpreted nor
  // escaped.
  title.setText(QStringLiteral("A <b>title</b> & more"));
  idea.setText(QStringLiteral("line one\nline two"));
  QCOMPARE(Globals::nx->StoryData[0], QVariant(QStringLiteral("A <b>title</b> & more")));
  QCOMPARE(Globals::nx->StoryData[1], QVariant(QStringLiteral("line one\nline two")));
  QCOMPARE(titleChanged.count(), 1);
  QCOMPARE(ideaChanged.count(), 1);

  // A project with the same texts is loaded into a fresh model: the same texts set
  // again still reach the new model.
  Globals::nx = std::make_unique<Narvex>();
  // The controls already show these texts. One that wrote only when its text differed would leave
  // both elements of the new model null.
  title.setText(QStringLiteral("A <b>title</b> & more"));
  idea.setText(QStringLiteral("line one\nline two"));
  QCOMPARE(Globals::nx->StoryData[0], QVariant(QStringLiteral("A <b>title</b> & more")));
  QCOMPARE(Globals::nx->StoryData[1], QVariant(QStringLiteral("line one\nline two")));

  // Clearing a control stores an empty string over the old text; the element does not keep its
  // last value.
  title.setText(QString());
  idea.setText(QString());
  QCOMPARE(Globals::nx->StoryData[0], QVariant(QString()));
  QCOMPARE(Globals::nx->StoryData[1], QVariant(QString()));

  // Typing is stored at once.
  QTest::keyClicks(&aiUrl, QStringLiteral("https://x.test"));
  QCOMPARE(Globals::nx->StoryData[4], QVariant(QStringLiteral("https://x.test")));
  // idea was emptied above, so "ab" is its whole text. No Enter key is sent and the focus is not
  // moved before the model is checked.
  QTest::keyClicks(&idea, QStringLiteral("ab"));
  QCOMPARE(Globals::nx->StoryData[1], QVariant(QStringLiteral("ab")));
  QVERIFY(messages.entries().isEmpty());
}

void TestModelBoundControls::unknownArrayNameShowsOoops() {
  RecordingMessages messages;
  nxTextField field;
  // The name alone makes the target unknown here; in the area below the name is known and the
  // index is not.
  field.NXArrayName = QStringLiteral("Notes");
  nxTextArea area;
  area.NXArrayName = QStringLiteral("StoryData");
  area.NXArrayIDX = 5;  // outside the story data
  QSignalSpy changed(&field, &nxTextField::TextChanged);
  field.setText(QStringLiteral("kept"));
  area.setText(QStringLiteral("kept too"));
  // One message for each setText, although the two controls fail for different reasons.
  QCOMPARE(messages.messages(), (QStringList{QStringLiteral("Ooops - I don't know this!"),
                                             QStringLiteral("Ooops - I don't know this!")}));
  // An unknown target stops only the storing: the signal is still emitted and the text stays
  // visible.
  QCOMPARE(changed.count(), 1);
  QCOMPARE(field.text(), QStringLiteral("kept"));
  QCOMPARE(area.text(), QStringLiteral("kept too"));
  // Looks through the whole array, so a text written to a wrong element would be found as well.
  for (const QVariant& element : Globals::nx->StoryData) QVERIFY(element.isNull());
}

QTEST_MAIN(TestModelBoundControls)
#include "tst_modelboundcontrols.moc"
