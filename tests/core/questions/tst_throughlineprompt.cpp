// The prompt that explores the chosen throughline: golden texts and the fillings of the
// missing levels.
#include "core/pages/PageTemplate.h"
#include "core/questions/ThroughlinePrompt.h"
#include "support/ProcessState.h"
#include "support/RecordingNarvexView.h"

#include <QTest>

#include <optional>

namespace {

// Each caption names its level by letter and its position by digit, so the expected texts show
// directly which option was picked: "I3" is position 3 of the Issue level. The rows are Domain,
// Concern, Issue and Problem.
const QStringList kLevels[4] = {{"D0", "D1", "D2", "D3"},
                                {"C0", "C1", "C2", "C3"},
                                {"I0", "I1", "I2", "I3"},
                                {"P0", "P1", "P2", "P3"}};

// The row counts the throughlines from 0 as MC, OS, IC, RS. Selections count from 0 with -1 for
// nothing chosen, and resolve is 0 for change, 1 for steadfast and -1 for unanswered.
ThroughlinePrompt::Inputs inputs(int row, std::array<int, 4> selected, int resolve) {
  ThroughlinePrompt::Inputs in;
  in.row = row;
  for (int k = 0; k < 4; ++k) in.levels[std::size_t(k)] = {kLevels[k], selected[std::size_t(k)]};
  in.resolve = resolve;
  return in;
}

// Line n (1-based) of a text.
QString line(const QString& text, int n) { return text.split(QLatin1Char('\n')).value(n - 1); }

// Expected text for row 0 with every level open. Derived parts ask for the level they depend on:
// the benchmark for the Concern, ability and flaw for the Issue, focus and direction for the
// Problem. The quoted counterpoint takes only the short 'No data!'. No solution sentence appears,
// because the resolve is open too. The blanks after some <br> tags belong to the text and must not
// be trimmed.
const QString kNothingChosen = QStringLiteral(
    "<p><strong>Domain</strong>: No data! Please select Domain.<br> \n"
    "How will this drive the story forward?</p>\n"
    "\n"
    "<p><strong>Concern</strong>: No data! Please select Concern.<br> \n"
    "What are the pivotal moments, how will this influence the narrative?</p>\n"
    "\n"
    "<p><strong>Issue</strong>: No data! Please select Issue.<br> \n"
    "How does this manifest in the arc of the Main Character Throughline? Explore the thematic "
    "counterpoint 'No data!' and how it creates tension and drives the narrative.</p>\n"
    "\n"
    "<p><strong>Problem element</strong>: No data! Please select Problem.<br>\n"
    "How are the problem and the solution element manifested in the Main Character Throughline? "
    "What are the consequences?</p>\n"
    "\n"
    "<p><strong>Focus and Direction</strong><br>\n"
    "No data! Please select Problem.</p>\n"
    "\n"
    "<p><strong>Benchmark</strong>: No data! Please select Concern.<br>\n"
    "</p>\n"
    "\n"
    "<p>Ability/Flaw or Catalyst/Inhibitor: No data! Please select Issue.</p>\n"
    "\n"
    "<p>Please also explore <strong>the impact of the Main Character Throughline on the other "
    "Throughlines</strong>.</p>\n"
    "\n"
    "<p>Finally, summarize all the information in a short and concise summary for the Story "
    "Bible.</p>\n");

// Impact Character: Domain 1, Concern 2, Issue 0, Problem 1, Resolve "Change".
const QString kImpactCharacter = QStringLiteral(
    "<p><strong>Domain</strong>: D1.<br> \n"
    "How will this drive the story forward?</p>\n"
    "\n"
    "<p><strong>Concern</strong>: C2.<br> \n"
    "What are the pivotal moments, how will this influence the narrative?</p>\n"
    "\n"
    "<p><strong>Issue</strong>: I0.<br> \n"
    "How does this manifest in the arc of the Impact Character Throughline? Explore the "
    "thematic counterpoint 'I3' and how it creates tension and drives the narrative.</p>\n"
    "\n"
    "<p><strong>Problem element</strong>: P1.<br>\n"
    "The solution will lie in 'P2'. How are the problem and the solution element manifested "
    "in the Impact Character Throughline? What are the consequences?</p>\n"
    "\n"
    "<p><strong>Focus and Direction</strong><br>\n"
    "\n"
    "<!-- Impact Character -->\n"
    "<ul>\n"
    "<li><strong>Focus: P3.</strong> What does the Impact Character perceive as the main issue "
    "in their interactions with the Main Character? Consider how this Focus influences the "
    "IC\u2019s role and impact on the MC.</li>\n"
    "<li><strong>Direction: P0.</strong> What solution or course of action does the Impact "
    "Character believe will resolve the conflict with the Main Character? Decide how this "
    "Direction enhances or challenges the Main Character&#39;s journey.</li>\n"
    "</ul>\n"
    "</p>\n"
    "\n"
    "<p><strong>Benchmark</strong>: C1.<br>\n"
    "\n"
    "<!-- Benchmark: Impact Character -->\n"
    "How is the Impact Character's influence measured in terms of C1?\n"
    "</p>\n"
    "\n"
    "<p>\n"
    "<!-- Unique Ability and Critical Flaw: Impact Character -->\n"
    "<strong>Unique Ability and Critical Flaw</strong>:<br>\n"
    "What should be the IC's unique ability - \"I1\" or \"I2\"? And depending on your "
    "recommendation: What would be the IC's Critical Flaw?\n"
    "</p>\n"
    "\n"
    "<p>Please also explore <strong>the impact of the Impact Character Throughline on the "
    "other Throughlines</strong>.</p>\n"
    "\n"
    "<p>Finally, summarize all the information in a short and concise summary for the Story "
    "Bible.</p>\n");

}  // namespace

class TestThroughlinePrompt : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void goldenTexts_data();
  void goldenTexts();
  void resolveSentence_data();
  void resolveSentence();
  void abilityAndBenchmarkFollowTheRow();
  void captionsEscapedAndNotRescanned();
  void pageFromTheWindow();

private:
  std::optional<ProcessState> m_state;
};

void TestThroughlinePrompt::goldenTexts_data() {
  QTest::addColumn<int>("row");
  // Needs exactly four entries, one per level, since goldenTexts reads them by index.
  QTest::addColumn<QList<int>>("selected");
  QTest::addColumn<int>("resolve");
  QTest::addColumn<QString>("expected");
  QTest::newRow("nothing chosen") << 0 << QList<int>{-1, -1, -1, -1} << -1 << kNothingChosen;
  // Derived positions in this text come from the quad around each choice. Opposite positions add
  // up to 3, so Issue 0 has counterpoint I3, Concern 2 has benchmark C1 and Problem 1 has solution
  // P2. The other two members of the Problem quad become Focus P3 and Direction P0, and those of
  // the Issue quad become the two abilities I1 and I2.
  QTest::newRow("impact character, change") << 2 << QList<int>{1, 2, 0, 1} << 0 << kImpactCharacter;
}

void TestThroughlinePrompt::goldenTexts() {
  QFETCH(int, row);
  QFETCH(QList<int>, selected);
  QFETCH(int, resolve);
  QFETCH(QString, expected);
  const QString text = ThroughlinePrompt::promptText(
      inputs(row, {selected[0], selected[1], selected[2], selected[3]}, resolve));
  QCOMPARE(text, expected);
}

void TestThroughlinePrompt::resolveSentence_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("problem");
  QTest::addColumn<int>("resolve");
  // Holds only the beginning of the line. The common ending stops before the name of the
  // throughline, so that one text serves all rows.
  QTest::addColumn<QString>("line11");
  const QString rest =
      QStringLiteral("How are the problem and the solution element manifested in the ");
  // For the Main Character the sentence explains the change. The solution is the opposite of the
  // chosen Problem: 3 - 1 = 2, so P2.
  QTest::newRow("MC change") << 0 << 1 << 0
                             << QStringLiteral(
                                    "Since the Main Character will change at the end of the story, "
                                    "the solution lies in 'P2'. ") +
                                    rest;
  // A steadfast Main Character turns the roles around: the chosen element P3 is itself the
  // solution, and its opposite P0 is named as the problem.
  QTest::newRow("MC steadfast") << 0 << 3 << 1
                                << QStringLiteral(
                                       "Since the Main Character will keep steadfast throughout "
                                       "the story, the selected Problem element is the solution "
                                       "and the problem lies in 'P0'. ") +
                                       rest;
  // Outside the Main Character the sentence is neutral. Even with steadfast the opposite element
  // is called the solution, here P3 for Problem 0.
  QTest::newRow("OS steadfast") << 1 << 0 << 1
                                << QStringLiteral("The solution will lie in 'P3'. ") + rest;
  // With the resolve open the whole sentence is left out, although a Problem is chosen.
  QTest::newRow("RS unanswered") << 3 << 2 << -1 << rest;
  // Resolve answered but no Problem chosen: there is no solution element to name.
  QTest::newRow("MC change, no problem")
      << 0 << -1 << 0
      << QStringLiteral(
             "Since the Main Character will change at the end of the story, the "
             "solution lies in 'No data! Please select Problem'. ") +
             rest;
  // The neutral sentence takes the same filling inside its quotes, without the full stop that the
  // fallback has elsewhere.
  QTest::newRow("RS change, no problem")
      << 3 << -1 << 0
      << QStringLiteral("The solution will lie in 'No data! Please select Problem'. ") + rest;
}

void TestThroughlinePrompt::resolveSentence() {
  QFETCH(int, row);
  QFETCH(int, problem);
  QFETCH(int, resolve);
  QFETCH(QString, line11);
  const QString text = ThroughlinePrompt::promptText(inputs(row, {0, 0, 0, problem}, resolve));
  // The actual line is printed on failure, since a bare startsWith check would not show what
  // differed.
  QVERIFY2(line(text, 11).startsWith(line11), qPrintable(line(text, 11)));
  if (problem < 0) QCOMPARE(line(text, 14), QStringLiteral("No data! Please select Problem.</p>"));
}

void TestThroughlinePrompt::abilityAndBenchmarkFollowTheRow() {
  for (int row = 0; row < 4; ++row) {
    // Concern 3 and Issue 2 differ from the golden text's choices, so the derived positions are
    // checked with a second set of numbers.
    const QString text = ThroughlinePrompt::promptText(inputs(row, {0, 3, 2, 0}, -1));
    // Rows 0 and 2 are the throughlines of a character and speak of ability and flaw. Rows 1 and 3
    // speak of catalyst and inhibitor instead.
    const bool character = row == 0 || row == 2;
    QCOMPARE(text.contains(QStringLiteral("<strong>Unique Ability and Critical Flaw</strong>")),
             character);
    QCOMPARE(text.contains(QStringLiteral("<strong>Catalyst and Inhibitor</strong>")), !character);
    // Issue 2: counterpoint dp = 1, companion 3, dependent 0.
    QVERIFY(text.contains(QStringLiteral("counterpoint 'I1'")));
    // The order inside the quotes matters: the companion comes first, then the dependent.
    QVERIFY(text.contains(QStringLiteral("\"I3\" or \"I0\"")));
    // Concern 3: both benchmarks name its dynamic pair, position 0.
    QCOMPARE(text.count(QStringLiteral("C0")), 2);
    // None of the captions contains an @, so one in the text would be a token that was left
    // unfilled.
    QVERIFY(!text.contains(QLatin1Char('@')));
    // The page heading must name the same throughline as the row, for all four rows.
    QVERIFY(ThroughlinePrompt::promptPage(inputs(row, {0, 3, 2, 0}, -1))
                .contains(QStringLiteral("Explore the ") + ThroughlinePrompt::rowText(row)));
  }
}

void TestThroughlinePrompt::captionsEscapedAndNotRescanned() {
  // Domain and Concern are chosen so that their captions appear, while Issue and Problem stay open
  // so that their tokens take the fallbacks.
  ThroughlinePrompt::Inputs in = inputs(1, {0, 0, -1, -1}, -1);
  in.levels[0].captions[0] = QStringLiteral("<b>&\"");
  // Both words are tokens of the template. In a second scan "@TL" would become the throughline's
  // name and "@Problem" the fallback.
  in.levels[1].captions[0] = QStringLiteral("@TL @Problem");
  const QString text = ThroughlinePrompt::promptText(in);
  QVERIFY(text.contains(QStringLiteral("Domain</strong>: &lt;b&gt;&amp;&quot;.")));
  QVERIFY(text.contains(QStringLiteral("Concern</strong>: @TL @Problem.")));
  // The template's own Problem token is still filled, so the literal one above is not left over
  // from a replacement that did not run.
  QVERIFY(
      text.contains(QStringLiteral("Problem element</strong>: No data! Please select Problem.")));
}

void TestThroughlinePrompt::pageFromTheWindow() {
  RecordingNarvexView view;
  // Row 3 is both the shown throughline and the one whose levels are set below. Choosing index 1
  // everywhere matches the {1, 1, 1, 1} of the expected inputs.
  view.row = 3;
  for (int k = 0; k < 4; ++k) view.setLevel(3, k, kLevels[k], 1);
  // Entry 0 of the Main Character answers is the resolve. It is read from there even though the
  // page is about the Relationship Story.
  view.mainCharacter[0] = {{"Change", "Steadfast"}, 1};
  const QString page = ThroughlinePrompt::promptPage(ThroughlinePrompt::currentInputs());
  // The expected page is built from hand-made inputs, so equality shows that currentInputs read
  // the row, the captions, the choices and the resolve correctly.
  QCOMPARE(page,
           PageTemplate::FillPage(QStringLiteral("Explore the Relationship Story Throughline"),
                                  ThroughlinePrompt::promptText(inputs(3, {1, 1, 1, 1}, 1))));
  // Both sides above run through promptText and would share an error in it. This fixed sentence is
  // independent of that: Problem 1 leads to P2.
  QVERIFY(page.contains(QStringLiteral("The solution will lie in 'P2'")));
}

QTEST_GUILESS_MAIN(TestThroughlinePrompt)
#include "tst_throughlineprompt.moc"
