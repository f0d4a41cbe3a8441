// The prompts of the dynamics pages: the templates as written, a filled project against
// its golden text, the fallbacks of missing answers and story data, and project texts
// that look like tokens or markup.
#include "support/TestEnv.h"

#include "core/pages/PageTemplate.h"
#include "core/questions/DynamicsPrompt.h"

#include <QFile>
#include <QTest>

using DynamicsPrompt::Inputs;

class TestDynamicsPrompt : public QObject {
  Q_OBJECT
private slots:
  void templatesAsWritten();
  void filledProjectGolden_data();
  void filledProjectGolden();
  void fallbacks();
  void projectTextsEscapedAndNotRescanned();
};

namespace {
// Each token filled with itself gives the bare template back.
Inputs selfFilled(const std::array<QString, 4>& tokens) {
  // The title stays unset: the templates are expected back without it.
  Inputs in;
  // Position in the array decides which answer a token stands for, so callers pass the tokens in
  // the order the page uses, such as resolve, growth, approach and problem-solving style for the
  // Main Character.
  in.answers = tokens;
  in.idea = QStringLiteral("@StoryIdea");
  in.mainCharacter = QStringLiteral("@MainCharacter");
  in.impactCharacter = QStringLiteral("@ImpactCharacter");
  return in;
}

Inputs filled(int page) {
  Inputs in;
  // Page 0 takes the Main Character answers, any other number the Overall Story ones. The order
  // matches the token lists in templatesAsWritten, so "Stop" is the growth and "Timelock" the
  // limit.
  in.answers =
      page == 0
          ? std::array<QString, 4>{QStringLiteral("Change"), QStringLiteral("Stop"),
                                   QStringLiteral("Internally (Be'er)"), QStringLiteral("Logical")}
          : std::array<QString, 4>{QStringLiteral("Actions"), QStringLiteral("Timelock"),
                                   QStringLiteral("Success"), QStringLiteral("Good")};
  in.title = QStringLiteral("The Lighthouse");
  in.idea = QStringLiteral("A keeper guards the last light on the coast.");
  in.mainCharacter = QStringLiteral("Mara, the keeper.");
  in.impactCharacter = QStringLiteral("Jon, the engineer.");
  return in;
}
}  // namespace

void TestDynamicsPrompt::templatesAsWritten() {
  // Each placeholder filled with its own name gives the template itself.
  QCOMPARE(
      DynamicsPrompt::mainCharacterPrompt(
          selfFilled({"@Resolve", "@Growth", "@Approach", "@ProblemSolvingStyle"})),
      TestEnv::sourceText(QStringLiteral("tests/core/questions/dynamics_mc_template.golden.txt")));
  // The same four slots carry other meanings here: driver, limit, outcome, judgement. A builder
  // that mixed up two positions would return a text with two tokens swapped and miss the golden
  // file.
  QCOMPARE(
      DynamicsPrompt::overallStoryPrompt(
          selfFilled({"@Driver", "@Limit", "@Outcome", "@Judgement"})),
      TestEnv::sourceText(QStringLiteral("tests/core/questions/dynamics_os_template.golden.txt")));
}

void TestDynamicsPrompt::filledProjectGolden_data() {
  // The number selects both the answers in filled() and the builder under test, so the two cannot
  // drift apart within a row.
  QTest::addColumn<int>("page");
  QTest::addColumn<QString>("golden");
  QTest::newRow("main character") << 0 << "dynamics_mc.golden.html";
  QTest::newRow("overall story") << 1 << "dynamics_os.golden.html";
}

void TestDynamicsPrompt::filledProjectGolden() {
  QFETCH(int, page);
  QFETCH(QString, golden);
  const QString text = page == 0 ? DynamicsPrompt::mainCharacterPrompt(filled(page))
                                 : DynamicsPrompt::overallStoryPrompt(filled(page));
  // The prompt text is checked first because the page check below reuses it as its expected body.
  QCOMPARE(text, TestEnv::sourceText(QStringLiteral("tests/core/questions/") + golden));
  const QString pageText = page == 0 ? DynamicsPrompt::mainCharacterPage(filled(page))
                                     : DynamicsPrompt::overallStoryPage(filled(page));
  // Only the heading and the wrapping are new here. The body on both sides comes from the same
  // builder, so a wrong body is caught by the golden comparison above, not by this one.
  QCOMPARE(pageText, PageTemplate::FillPage(page == 0 ? QStringLiteral("Main Character Dynamics")
                                                      : QStringLiteral("Overall Story Dynamics"),
                                            text));
}

void TestDynamicsPrompt::fallbacks() {
  // Default Inputs hold empty strings for answers, idea and characters, so each of these
  // placeholders must take its fallback.
  Inputs none;
  const QString mc = DynamicsPrompt::mainCharacterPrompt(none);
  QVERIFY(mc.contains(
      QStringLiteral("<strong>Resolve</strong>: No data! Please select the MC's resolve.</li>")));
  QVERIFY(mc.contains(QStringLiteral("No data! Please select the MC's approach.")));
  QVERIFY(
      mc.contains(QStringLiteral("<strong>Story Idea</strong>: No data! Please add Story Idea.")));
  QVERIFY(
      mc.contains(QStringLiteral("No data! Please add information about your Impact Character.")));

  Inputs os;
  // Only the limit is answered, which shows that fallbacks are chosen per answer and not for the
  // page as a whole.
  os.answers = {QString(), QStringLiteral("Optionlock"), QString(), QString()};
  os.title = QStringLiteral("Title only");
  const QString text = DynamicsPrompt::overallStoryPrompt(os);
  QVERIFY(text.contains(QStringLiteral(
      "<strong>Story Driver</strong>: No data! Please select the Story Driver.</li>")));
  // Inside a quoted sentence the missing driver gets the short filling, with a blank before the
  // closing quote, instead of the full request used in the list item.
  QVERIFY(text.contains(QStringLiteral("the Story Driver 'No data! ' be utilized")));
  // The limit is named in two places of the prompt, and both must be filled from the one answer.
  QCOMPARE(text.count(QStringLiteral("Optionlock")), 2);
  // A title does not stand in for a missing idea.
  QVERIFY(text.contains(QStringLiteral("No data! Please add Story Idea.")));

  // The reverse case: an idea without a title is used as it is, with nothing put in front of it.
  os.title.clear();
  os.idea = QStringLiteral("Idea alone");
  QVERIFY(DynamicsPrompt::overallStoryPrompt(os).contains(
      QStringLiteral("<strong>Story Idea</strong>: Idea alone</li>")));
}

void TestDynamicsPrompt::projectTextsEscapedAndNotRescanned() {
  Inputs in;
  // Markup and a token in one text. If fillings were scanned again, "@MainCharacter" here would
  // turn into the main character's text, which is itself the token "@ImpactCharacter", and that in
  // turn into the fallback.
  in.idea = QStringLiteral("<b>Tom & Jerry</b> @MainCharacter");
  in.mainCharacter = QStringLiteral("@ImpactCharacter");
  const QString text = DynamicsPrompt::mainCharacterPrompt(in);
  QVERIFY(text.contains(
      QStringLiteral("Idea</strong>: &lt;b&gt;Tom &amp; Jerry&lt;/b&gt; @MainCharacter</li>")));
  QVERIFY(text.contains(QStringLiteral("Main Character</strong>: @ImpactCharacter</li>")));
  // The impact character is left empty, so the template's own token shows the fallback while the
  // same token typed into the main character's text stays literal.
  QVERIFY(text.contains(
      QStringLiteral("Impact Character</strong>: No data! Please add information about your Impact "
                     "Character.</li>")));
}

QTEST_MAIN(TestDynamicsPrompt)
#include "tst_dynamicsprompt.moc"
