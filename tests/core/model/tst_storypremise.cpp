// The premise items read from the window's answers and the model's throughlines, and the
// premise prompt built from them.
#include "core/model/PremiseItems.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/RecordingNarvexView.h"
#include "support/ShippedCatalogue.h"

#include <QTest>

#include <optional>

namespace {

// Stores a throughline's choices in the model: 0-based positions, -1 for none.
void choose(int row, int domain, int concern, int issue = -1, int problem = -1) {
  Throughline& tl = Globals::nx->Q3TL[std::size_t(row)];
  // The model counts from 1 and keeps 0 for no choice, so adding 1 turns -1 into 0. For example,
  // choose(0, 1, 2, 0) stores Domain 2, Concern 3, Issue 1 and Problem 0 for the Main Character.
  tl.Domain = domain + 1;
  tl.Concern = concern + 1;
  tl.Issue = issue + 1;
  tl.Problem = problem + 1;
}

// Looks the object up through Globals::nx on each call, so the model must exist by then, and a
// reference kept from here is valid only until Globals::nx is replaced or reset.
StoryPremise& premise() { return Globals::nx->Premise; }

}  // namespace

// The tests fill two sources, the throughlines in Globals::nx and the answers and texts in a
// RecordingNarvexView, then run CollectItems() and compare the fields of StoryPremise. The last
// test skips the collection and builds the prompt directly from a StoryPremise of its own.
class TestStoryPremise : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void goalItems_data();
  void goalItems();
  void collectReadsMainCharacterAndKeepsChooser();
  void collectIgnoresShownRow_data();
  void collectIgnoresShownRow();
  void promptForFilledProject();
  void promptWithoutData();
  void promptValuesStayAsTyped_data();
  void promptValuesStayAsTyped();

private:
  // Optional, so that the state can be built and destroyed around each test run instead of living
  // as long as the test object.
  std::optional<ProcessState> m_state;
};

// Qt Test calls this before each data row as well as before each plain test, so no row starts with
// what an earlier one left in the globals.
void TestStoryPremise::init() { m_state.emplace(); }

// Runs after the test function has returned, even when a failed comparison ended it early. The
// view, messages and catalogue local to the test are therefore gone before the state is.
void TestStoryPremise::cleanup() { m_state.reset(); }

// In the rows with a goal, the requirements start with the concern at position 3 - concern,
// followed by the other two in ascending order. Goal 1 (Progress) gives position 2 (Future), then
// 0 (Past) and 3 (Present). The forewarnings take position 3 - concern from the neighbour domain
// and then from the paired one; the consequence takes the goal's own position in the paired
// domain. Neighbours are 0 with 1 and 2 with 3; pairs are 0 with 3 and 1 with 2.
void TestStoryPremise::goalItems_data() {
  QTest::addColumn<int>("domain");
  QTest::addColumn<int>("concern");
  QTest::addColumn<QString>("goal");
  QTest::addColumn<QStringList>("requirements");
  QTest::addColumn<QStringList>("forewarnings");
  QTest::addColumn<QString>("consequence");
  QTest::addColumn<bool>("lookups");

  // With no goal the lists hold one empty text rather than being empty, and the comparison tells
  // the two apart.
  const QStringList none{QString()};
  QTest::newRow("nothing chosen") << -1 << -1 << "" << none << none << "" << false;
  QTest::newRow("goal at 0") << 0 << 0 << "Past" << QStringList{"Present", "Progress", "Future"}
                             << QStringList{"Gathering Information", "Conscious"} << "Memories"
                             << true;
  QTest::newRow("goal at 1") << 0 << 1 << "Progress" << QStringList{"Future", "Past", "Present"}
                             << QStringList{"Obtaining", "Subconscious"} << "Preconscious" << true;
  QTest::newRow("goal at 2") << 0 << 2 << "Future" << QStringList{"Progress", "Past", "Present"}
                             << QStringList{"Doing", "Preconscious"} << "Subconscious" << true;
  QTest::newRow("goal at 3") << 0 << 3 << "Present" << QStringList{"Past", "Progress", "Future"}
                             << QStringList{"Understanding", "Memories"} << "Conscious" << true;
  QTest::newRow("goal domain at 2: neighbour 3, pair 1")
      << 2 << 0 << "Conceptualizing" << QStringList{"Conceiving", "Being", "Becoming"}
      << QStringList{"Conscious", "Gathering Information"} << "Understanding" << true;
  QTest::newRow("goal domain at 1: neighbour 0, pair 2")
      << 1 << 0 << "Understanding" << QStringList{"Gathering Information", "Doing", "Obtaining"}
      << QStringList{"Present", "Conceiving"} << "Conceptualizing" << true;
  // No goal, so nothing to forewarn of: no lookup at all.
  QTest::newRow("domain without concern") << 0 << -1 << "" << none << none << "" << false;
}

void TestStoryPremise::goalItems() {
  QFETCH(int, domain);
  QFETCH(int, concern);
  QFETCH(QString, goal);
  QFETCH(QStringList, requirements);
  QFETCH(QStringList, forewarnings);
  QFETCH(QString, consequence);
  QFETCH(bool, lookups);

  ShippedCatalogue catalogue;
  QVERIFY(catalogue.ok);
  RecordingMessages messages;
  RecordingNarvexView view;
  // The goal comes from the Overall Story, which is row 1 of the throughlines; the Main Character
  // stays without choices here.
  choose(1, domain, concern);
  // A statement run where none is wanted shows its injected failure. The levels are read
  // first: the Main Character's domains, the goal's domains and, under a chosen domain,
  // its concerns.
  if (!lookups) Db::failNthStatement(domain < 0 ? 3 : 4);

  premise().CollectItems();

  // This also checks the number of statements: had the armed failure been reached, it would have
  // left a message here.
  QCOMPARE(messages.messages(), QStringList());
  QCOMPARE(premise().Goal, goal);
  QCOMPARE(premise().Requirements, requirements);
  QCOMPARE(premise().Forewarnings, forewarnings);
  QCOMPARE(premise().Consequence, consequence);
}

// The dynamics answers come from the window as it is at this call, the Main Character's
// items from the model's throughline; the chooser is left where it is.
void TestStoryPremise::collectReadsMainCharacterAndKeepsChooser() {
  ShippedCatalogue catalogue;
  QVERIFY(catalogue.ok);
  RecordingMessages messages;
  RecordingNarvexView view;
  const QStringList mcAnswers[4] = {
      {"Change", "Steadfast"}, {"Start", "Stop"}, {"Do'er", "Be'er"}, {"Linear", "Holistic"}};
  const QStringList osAnswers[4] = {
      {"Action", "Decision"}, {"Timelock", "Optionlock"}, {"Success", "Failure"}, {"Good", "Bad"}};
  for (int k = 0; k < 4; ++k) {
    // The two sets alternate in opposite directions, so mixing them up would show: the Main
    // Character's answers are picked at 0, 1, 0, 1 and the plot's at 1, 0, 1, 0.
    view.mainCharacter[std::size_t(k)] = {mcAnswers[k], k % 2};
    view.plot[std::size_t(k)] = {osAnswers[k], 1 - k % 2};
  }
  // Activity, Obtaining, Approach, no problem yet.
  choose(0, 1, 2, 0);
  choose(1, 0, 0);
  // The Relationship Story is shown before the call; nothing of it is read.
  choose(3, 3, 1);
  view.row = 3;

  premise().CollectItems();

  QCOMPARE(view.row, 3);
  QCOMPARE(view.selectedRows, QList<int>());
  // The reference stays on the same object, so after the second CollectItems() below it shows the
  // newly collected values.
  const StoryPremise& p = premise();
  // The extra parentheses keep the commas inside the braces from being taken as separators of the
  // macro's arguments.
  QCOMPARE((QStringList{p.Resolve, p.Growth, p.Approach, p.ProblemSolvingStyle}),
           (QStringList{"Change", "Stop", "Do'er", "Holistic"}));
  QCOMPARE((QStringList{p.Driver, p.Limit, p.Outcome, p.Judgement}),
           (QStringList{"Decision", "Timelock", "Failure", "Good"}));
  QCOMPARE(p.CrucialElement, QString());
  QCOMPARE(p.NarrativeFamily, Globals::nx->nf[2]);
  QCOMPARE(p.Goal, QStringLiteral("Past"));

  // A second collection starts from scratch: a choice taken back is gone.
  view.mainCharacter[0].selected = -1;
  view.plot[3].selected = -1;
  // Written straight into the model, so these numbers count from 1: Problem 2 is position 1, and
  // Concern 0 means none. The Overall Story keeps its domain but loses its goal.
  Globals::nx->Q3TL[0].Problem = 2;
  Globals::nx->Q3TL[1].Concern = 0;
  premise().CollectItems();
  QCOMPARE(p.Resolve, QString());
  QCOMPARE(p.Judgement, QString());
  QCOMPARE(p.CrucialElement, QStringLiteral("Logic"));
  QCOMPARE(p.Goal, QString());
  QCOMPARE(p.Requirements, QStringList{QString()});
  QCOMPARE(messages.messages(), QStringList());
}

// Whatever row the chooser shows, the same items are read and no row is replayed; a
// failing read is reported.
void TestStoryPremise::collectIgnoresShownRow_data() {
  // Row 3, the Relationship Story, is the one shown in the test above, so only the other three are
  // listed.
  QTest::addColumn<int>("row");
  QTest::newRow("Main Character") << 0;
  QTest::newRow("Overall Story") << 1;
  QTest::newRow("Impact Character") << 2;
}

void TestStoryPremise::collectIgnoresShownRow() {
  QFETCH(int, row);
  ShippedCatalogue catalogue;
  QVERIFY(catalogue.ok);
  RecordingMessages messages;
  RecordingNarvexView view;
  // All four levels are chosen, because the crucial element is empty as long as the problem is
  // missing.
  choose(0, 1, 2, 0, 1);
  choose(1, 0, 0);
  view.row = row;

  premise().CollectItems();

  QCOMPARE(view.selectedRows, QList<int>());
  QCOMPARE(view.row, row);
  const StoryPremise& p = premise();
  QCOMPARE(p.CrucialElement, QStringLiteral("Logic"));
  QCOMPARE(p.NarrativeFamily, Globals::nx->nf[2]);
  QCOMPARE(p.Goal, QStringLiteral("Past"));
  QCOMPARE(p.Requirements, (QStringList{"Present", "Progress", "Future"}));
  QCOMPARE(p.Consequence, QStringLiteral("Memories"));
  QCOMPARE(messages.messages(), QStringList());

  // A failing catalogue read is reported, and the items it would have given stay empty:
  // the Main Character's domains and concerns are read, its issues fail.
  Globals::db->forgetCatalogue();
  // The count starts at the next statement. The collection above has already read these levels, so
  // the catalogue is forgotten first to have them read from the database again.
  Db::failNthStatement(3);
  premise().CollectItems();
  QCOMPARE(p.CrucialElement, QString());
  // The family and the goal do not depend on the issues, so one failed read leaves them filled.
  QCOMPARE(p.NarrativeFamily, Globals::nx->nf[2]);
  QCOMPARE(p.Goal, QStringLiteral("Past"));
  // One failed read gives exactly one message; only its prefix is compared.
  QCOMPARE(messages.messages().size(), 1);
  QVERIFY(messages.messages().first().startsWith(QStringLiteral("Error: ")));
}

void TestStoryPremise::promptForFilledProject() {
  ShippedCatalogue catalogue;
  QVERIFY(catalogue.ok);
  RecordingNarvexView view;
  // Title, idea, Main Character and Impact Character, in this order. They are set in the view
  // alone, so the prompt has to take them from the window and not from the model's StoryData.
  view.storyData = {"The Lighthouse", "A keeper guards a light that no ship needs.",
                    "Mara, the keeper", "Tom, a stranger"};
  view.plot[0] = {{"Action", "Decision"}, 0};
  view.plot[1] = {{"Timelock", "Optionlock"}, 0};
  view.plot[2] = {{"Success", "Failure"}, 0};
  view.plot[3] = {{"Good", "Bad"}, 0};
  choose(0, 1, 2);
  // The same choice as the row "goal at 0" above. It yields three requirements and two
  // forewarnings, but the prompt names only the first of each: Present and Gathering Information.
  choose(1, 0, 0);

  premise().CollectItems();

  QCOMPARE(premise().PremisePrompt,
           QStringLiteral(
               "The Lighthouse\n"
               "A keeper guards a light that no ship needs.\n"
               "\n"
               "Narrative Family: Aspirational. The emphasis lies on hopes, dreams, and "
               "ambitions. The story is a reflection or exploration on the pursuit of personal "
               "growth, overcoming obstacles, and staying true to one\u2019s beliefs.\n"
               "\n"
               "Main Character: Mara, the keeper\n"
               "\n"
               "Impact Character: Tom, a stranger\n"
               "\n"
               "Act 1: Inciting Incident. Tell the beginning of the story and what compels the "
               "main character to act by blending the driver and the consequences:\n"
               "Driver = Action, Consequence = Memories\n"
               "\n"
               "Act 2: Progressive Complications and Turning Point. Tell the development of the "
               "story by linking the Goal and the Requirements:\n"
               "Goal = Past, Requirements = Present\n"
               "\n"
               "Act 3: Crisis. Describe the critical moment that forces the main character to a "
               "decision by blending Forewarnings and the Limit:\n"
               "Forewarnings = Gathering Information, Limit = Timelock\n"
               "\n"
               "Transition: Climax. What is the character's choice that resolves the crisis?\n"
               "\n"
               "Act 4: Resolution. Tell how the story ends by blending another instance of the "
               "Driver and the Outcome:\n"
               "Driver = Action, Outcome = Success, Good\n"
               "\n"
               "Consider how the story elements fit together, develop questions for the MC, OS, "
               "RS and IC Throughlines, and summarize a story premise.\n"
               "\n"
               "What would be the story's message?"));
  // 26 lines, none ending in a blank, no line end after the last.
  const QStringList lines = PremiseItems::promptTemplate().split(QLatin1Char('\n'));
  // The tests below address prompt lines by index, counted from 0 (5 is the Main Character, 13 the
  // goal, 21 the outcome), so a line added to or removed from the template shifts their numbers.
  QCOMPARE(lines.size(), 26);
  for (const QString& line : lines) QVERIFY(!line.endsWith(QLatin1Char(' ')));
}

void TestStoryPremise::promptWithoutData() {
  // No ShippedCatalogue is set up in this test, so it makes an empty model itself for premise() to
  // reach.
  Globals::nx = std::make_unique<Narvex>();
  RecordingMessages messages;
  RecordingNarvexView view;
  premise().CollectItems();
  const QStringList lines = premise().PremisePrompt.split(QLatin1Char('\n'));
  // For title and idea the fallback brings its own label, since a filled line holds just the
  // writer's text, such as "The Lighthouse".
  QCOMPARE(lines.mid(0, 4), (QStringList{"Story Title: No data!", "Story Idea: No data!", "",
                                         "Narrative Family: No data!"}));
  QCOMPARE(lines[5], QStringLiteral("Main Character: No data!"));
  QCOMPARE(lines[7], QStringLiteral("Impact Character: No data!"));
  QCOMPARE(lines[10], QStringLiteral("Driver = No data!, Consequence = No data!"));
  QCOMPARE(lines[13], QStringLiteral("Goal = No data!, Requirements = No data!"));
  QCOMPARE(lines[16], QStringLiteral("Forewarnings = No data!, Limit = No data!"));
  // Outcome and judgement share this line, and each missing value gets its own fallback.
  QCOMPARE(lines[21], QStringLiteral("Driver = No data!, Outcome = No data!, No data!"));
  QCOMPARE(messages.messages(), QStringList());
  Globals::nx.reset();
}

// A writer's text that holds a placeholder name stays as typed, and the template's own
// placeholders are all filled.
void TestStoryPremise::promptValuesStayAsTyped_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("idea");
  QTest::addColumn<QString>("mainCharacter");
  QTest::addColumn<QStringList>("lines");  // line index, then the expected line

  // Filling the placeholders one after another over the whole text would turn this title into
  // "Beware The idea".
  QTest::newRow("placeholder in the title")
      << "Beware @storyidea"
      << "The idea"
      << "Mara" << QStringList{"0", "Beware @storyidea", "1", "The idea"};
  QTest::newRow("placeholder in capitals")
      << "Title"
      << "Reach the @GOAL by @Limit"
      << "Mara" << QStringList{"1",  "Reach the @GOAL by @Limit",
                               "13", "Goal = Past, Requirements = Present",
                               "16", "Forewarnings = No data!, Limit = Timelock"};
  QTest::newRow("driver placeholder in an earlier value")
      << "Title"
      << "Idea"
      << "Driven by @driver" << QStringList{"5",  "Main Character: Driven by @driver",
                                            "10", "Driver = Action, Consequence = No data!",
                                            "21", "Driver = Action, Outcome = No data!, No data!"};
  QTest::newRow("line break and fallback text in a value")
      << "Two\nlines"
      << "No data!"
      << "Mara" << QStringList{"0", "Two", "1", "lines", "2", "No data!"};
}

void TestStoryPremise::promptValuesStayAsTyped() {
  QFETCH(QString, title);
  QFETCH(QString, idea);
  QFETCH(QString, mainCharacter);
  QFETCH(QStringList, lines);

  // Built by hand, so neither the window nor the model takes part. Items left unset, such as
  // Consequence and Outcome, show up as "No data!" in the expected lines.
  StoryPremise p;
  p.Driver = QStringLiteral("Action");
  p.Goal = QStringLiteral("Past");
  p.Limit = QStringLiteral("Timelock");
  p.Requirements = QStringList{"Present", "Progress", "Future"};
  // One empty text, the form that a collection without a goal leaves; it has to read as missing.
  p.Forewarnings = QStringList{QString()};
  const QStringList prompt = PremiseItems::premisePrompt({title, idea, mainCharacter, QString()}, p)
                                 .split(QLatin1Char('\n'));
  // Walks the list in pairs of index and expected line. Reading with value() gives an empty text
  // when the prompt is too short, so the comparison fails instead of the access going out of
  // range.
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
    QCOMPARE(prompt.value(lines[i].toInt()), lines[i + 1]);
}

// Runs the tests without a GUI application. The moc file is included after it because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestStoryPremise)
#include "tst_storypremise.moc"
