// The pages and prompts of an act card: the question page of a segment, the two prompts for
// the assistant, the act-progression page and the inner-perspective help, built over the
// fixture catalogue. Captions are escaped and never searched for placeholders again.
#include "core/app/Db.h"
#include "core/encoding/ActProgression.h"
#include "core/encoding/ActPrompts.h"
#include "core/encoding/InnerPerspectiveHelp.h"
#include "core/encoding/QuestionPage.h"
#include "core/pages/PageTemplate.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

using PageTemplate::FillPage;

// Builds the pages and prompts of an act card and compares the resulting HTML with literal text.
// One database, made and filled in initTestCase, serves the whole run, while the ProcessState is
// made anew around each test function and each data row. Functions that take the database fetch
// questions, reminders or catalogue rows, and the page builders then turn plain values into HTML.
// Whole-page comparisons wrap the expected body with the same FillPage, so they pin the title and
// body; the rest look for fragments in the finished page.
class TestEncodingPages : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void questionPage();
  void reminderOfThroughline();
  void signpostAndPlotSequencePrompt();
  void lastActPromptHasNoJourney();
  void promptEscapesAndNeverRescans();
  void signpostOrderPrompt();
  void progressionWithCatalogueRow();
  void progressionWithoutCatalogueRow_data();
  void progressionWithoutCatalogueRow();
  void innerPerspectiveQuestion_data();
  void innerPerspectiveQuestion();
  void innerPerspectivePage();

private:
  // Declared before m_db, because members are destroyed in reverse order: the Db object goes
  // first, then the directory that holds its file.
  QTemporaryDir m_dir;
  // Optional so that init can build a new state and cleanup can end it at a fixed point, not when
  // the test object dies.
  std::optional<ProcessState> m_state;
  // Filled once and then shared, so a test that changed rows here would change what later tests
  // read.
  std::unique_ptr<Db> m_db;
};

void TestEncodingPages::initTestCase() {
  // A null result fails the QVERIFY below, and Qt Test then runs none of the test functions, so
  // they can use m_db without checking it.
  m_db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("c.db")));
  QVERIFY(m_db);
  // Pattern 1 has two variations, and PatternsBSPattern ties each to a signpost order: 1-2-3-4 to
  // variation 1 and 2-1-4-3 to variation 2. The single example belongs to throughline 2 with order
  // 1-2-3-4, so any other pair finds a pattern at most and no example. The progression tests
  // depend on exactly this spread.
  QVERIFY(m_db->exec(QStringLiteral(
      "INSERT INTO Patterns (id, PatternName, PatternExplanation) VALUES "
      "(1, 'Zigzag', 'Turns <em>once</em>.');"
      "INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES "
      "(1, 1, 'from top left'), (1, 2, 'from top right');"
      "INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES "
      "(1, 1, '1-2-3-4'), (1, 2, '2-1-4-3');"
      "INSERT INTO PatternsExamples (id, StoryTitle, StoryContent) VALUES "
      "(1, 'Tale', 'A <em>short</em> one.');"
      "INSERT INTO PatternsExamplesTL (PatternsExamples_id, Throughline_id, BSPattern) VALUES "
      "(1, 2, '1-2-3-4');"
      // A caption that two rows carry: the last one's question counts.
      "INSERT INTO StoryIssue (id, caption, StoryConcern_id, QMC, QOS) VALUES "
      "(900, 'Issue 7', 2, '<p>second MC</p>', '<p>second OS</p>');")));
}

// The question is looked up by column, table and caption, then handed to page as finished HTML.
// Both steps are given the column name, which page turns into the throughline's name.
void TestEncodingPages::questionPage() {
  RecordingMessages messages;
  const QString act = QStringLiteral("<p>Act three.</p>");
  QString q = QuestionPage::question(*m_db, QStringLiteral("QMC"), QStringLiteral("StoryConcern"),
                                     QStringLiteral("Concern 5"));
  QCOMPARE(q, QStringLiteral("<p>MC signpost 5?</p>"));
  // The last argument chooses the wording: true gives "(signpost)" and asks for the title of a
  // signpost, false gives "(item of Plot Sequence)" and asks for the title of an event. The act
  // text and the question go into the body unescaped.
  QCOMPARE(QuestionPage::page(QStringLiteral("QMC"), QStringLiteral("Concern 5"),
                              QStringLiteral("Middle Break Down"), act, q, true),
           FillPage(QStringLiteral("Middle Break Down, Main Character Throughline: Concern 5 "
                                   "(signpost)"),
                    act + q +
                        QStringLiteral("<p>What could be a concise title for this signpost?</p>")));

  q = QuestionPage::question(*m_db, QStringLiteral("QOS"), QStringLiteral("StoryIssue"),
                             QStringLiteral("Issue 7"));
  // Row 900 shares the caption 'Issue 7' with a fixture row, so this text shows which of the two
  // wins.
  QCOMPARE(q, QStringLiteral("<p>second OS</p>"));
  QCOMPARE(
      QuestionPage::page(QStringLiteral("QOS"), QStringLiteral("Issue 7"),
                         QStringLiteral("Ending Payoff"), act, q, false),
      FillPage(QStringLiteral("Ending Payoff, Overall Story Throughline: Issue 7 (item of "
                              "Plot Sequence)"),
               act + q + QStringLiteral("<p>What could be a concise title for this event?</p>")));

  // A question that holds "@caption" keeps it; a caption with markup is escaped.
  const QString page = QuestionPage::page(QStringLiteral("QIC"), QStringLiteral("<b>&"),
                                          QStringLiteral("Beginning Hook"), act,
                                          QStringLiteral("<p>Why @caption?</p>"), true);
  // The question arrives with text that looks like a placeholder. If the filled page were searched
  // again, the caption would land inside the question.
  QVERIFY(page.contains(QStringLiteral("<p>Why @caption?</p>")));
  QVERIFY(page.contains(QStringLiteral("Impact Character Throughline: &lt;b&gt;&amp; (signpost)")));

  // Names off the allow-lists run no statement; an unknown caption is no error.
  QCOMPARE(QuestionPage::question(*m_db, QStringLiteral("caption FROM Narvex --"),
                                  QStringLiteral("StoryIssue"), QStringLiteral("Issue 7")),
           QString());
  // Here the column is accepted and the table is not; the call before it has the reverse, so each
  // name is checked on its own.
  QCOMPARE(QuestionPage::question(*m_db, QStringLiteral("QRS"), QStringLiteral("Narvex"),
                                  QStringLiteral("Issue 7")),
           QString());
  QCOMPARE(QuestionPage::question(*m_db, QStringLiteral("QRS"), QStringLiteral("StoryIssue"),
                                  QStringLiteral("No such issue")),
           QString());
  // The refused names and the unknown caption gave an empty string without reporting anything.
  // This has to be checked before the failure is injected, which does add a message.
  QVERIFY(messages.entries().isEmpty());
  // Makes the next statement fail. It is armed only now, since the calls with refused names run no
  // statement and would leave it waiting for a later one.
  Db::failNthStatement(1);
  // Starts as true, so a false afterwards can only have been written by the call.
  bool ok = true;
  QCOMPARE(QuestionPage::question(*m_db, QStringLiteral("QRS"), QStringLiteral("StoryIssue"),
                                  QStringLiteral("Issue 7"), &ok),
           QString());
  // The flag is what tells a failed read from a missing caption, as both return an empty string.
  QVERIFY(!ok);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
}

void TestEncodingPages::reminderOfThroughline() {
  // The arguments are the throughline and then its domain: 3 is the Impact Character and 2 is
  // 'Activity', as the two checks below show.
  const QString ic = ActPrompts::GetTLDomain(*m_db, 3, 2);
  QVERIFY(
      ic.startsWith(QStringLiteral("The Impact Character Throughline explores <strong>the "
                                   "character who challenges the MC\u2019s beliefs")));
  QVERIFY(ic.endsWith(QStringLiteral(
      "Use the 'You'-perspective to develop the IC Throughline and to analyse its underlying "
      "Domain 'Activity': Domain 2 for throughline 3?")));
  // Without a chosen domain the reminder says so instead of showing its placeholders.
  const QString none = ActPrompts::GetTLDomain(*m_db, 1, 0);
  // Domain 0 means none chosen. Any '@' left in the text would be a placeholder that nobody
  // filled.
  QVERIFY(!none.contains(QLatin1Char('@')));
  QVERIFY(none.endsWith(QStringLiteral(
      "analyse its underlying Domain 'not chosen yet': Choose the domain of the throughline "
      "first.")));
}

namespace {
// Gives each prompt test its own copy to alter. The act index counts from 0, so 1 is the second
// act and the last-act test uses 3.
ActPrompts::ActState middleAct() {
  ActPrompts::ActState act;
  act.idx = 1;
  act.throughline = 3;
  act.actCaption = QStringLiteral("Middle Build Up");
  act.actText = QStringLiteral("<strong>Act two.</strong>");
  // The trailing star is a mark on the caption, not part of it: the prompts print 'Progress'.
  act.signposts = {QStringLiteral("Past"), QStringLiteral("Progress*"), QStringLiteral("Future"),
                   QStringLiteral("Present")};
  // An index into signposts, so 1 picks "Progress*"; -1 stands for no selection.
  act.selectedSignpost = 1;
  // Four events become three scenes: the first and the last stand alone, and the middle two form
  // one "From Security to Threat" scene.
  act.plotSequence = {QStringLiteral("Fact"), QStringLiteral("Security"), QStringLiteral("Threat"),
                      QStringLiteral("Fantasy")};
  // The prompt takes over only what follows "Journey: ", which is why the expected text has the
  // prefix once, from the template.
  act.journeyLabel = QStringLiteral("Journey: From 'Progress' to 'Future'");
  return act;
}
}  // namespace

void TestEncodingPages::signpostAndPlotSequencePrompt() {
  // The quotes around the signpost belong to the template and stay plain, whereas those in the
  // journey come from the label and are escaped to &#39;. Both kinds appear in the same paragraph,
  // so they must not be evened out.
  const QString content = QStringLiteral(
      "<p><strong>Act two.</strong></p>\n"
      "\n"
      "<p>Reminder: R</p>\n"
      "\n"
      "<p><strong>Signpost</strong>: 'Progress'<br>\n"
      "<strong>Journey</strong>: From &#39;Progress&#39; to &#39;Future&#39;<br>\n"
      "<strong>Plot Sequence</strong>: Fact, Security, Threat, Fantasy</p>\n"
      "\n"
      "<p>Keep in mind that the Signpost and Plot Sequence can also be interpreted as a \"lack\" "
      "of what they say, so look at them from both sides.</p>\n"
      "\n"
      "<p>Describe the signpost 'Progress' (or lack of 'Progress') in a short summary, and "
      "develop a concise title.</p>\n"
      "\n"
      "<p>Then develop the Journey (From &#39;Progress&#39; to &#39;Future&#39;) by using the "
      "events of the plot sequence. Each event in the plot sequence shall be irreversible, shall "
      "change the characters' circumstances, shall give the characters new and more important "
      "purposes, and shall be meaningful to the characters. </p>\n"
      "\n"
      "<ol>\n"
      "<li>Scene: Fact (or lack of Fact)</li>\n"
      "<li>Scene: From Security (or lack of Security) to Threat (or lack of Threat)</li>\n"
      "<li>Scene: Fantasy (or lack of Fantasy)</li>\n"
      "</ol>\n"
      "\n"
      "<p>Describe the Journey in a summary, and develop a concise title.</p>");
  // The reminder is passed in ready made and follows "Reminder: "; "R" keeps the test independent
  // of the text GetTLDomain builds.
  QCOMPARE(ActPrompts::signpostAndPlotSequence(middleAct(), QStringLiteral("R")),
           FillPage(QStringLiteral("Middle Build Up, Impact Character Throughline"), content));
}

// The final act asks for the signpost itself to be told through the plot sequence. The prompt
// therefore loses its Journey line and its request for a journey summary, and closes by asking for
// the title of the final signpost.
void TestEncodingPages::lastActPromptHasNoJourney() {
  ActPrompts::ActState act = middleAct();
  act.idx = 3;
  act.actCaption = QStringLiteral("Ending Payoff");
  act.throughline = 1;
  act.selectedSignpost = -1;  // reset: no signpost selected
  act.journeyLabel = QStringLiteral("No more journey - use the inner perspective.");
  // With no signpost selected the hint 'No selection - please select!' stands in all three places
  // where the caption would be. The act text is still the one set by middleAct.
  const QString content = QStringLiteral(
      "<p><strong>Act two.</strong></p>\n"
      "\n"
      "<p>Reminder: R</p>\n"
      "\n"
      "<p><strong>Signpost</strong>: 'No selection - please select!'<br>\n"
      "<strong>Plot Sequence</strong>: Fact, Security, Threat, Fantasy</p>\n"
      "\n"
      "<p>Keep in mind that the Signpost and Plot Sequence can also be interpreted as a \"lack\" "
      "of what they say, so look at them from both sides.</p>\n"
      "\n"
      "<p>Describe the signpost 'No selection - please select!' (or lack of 'No selection - "
      "please select!') by using the events of the plot sequence. Each event in the plot "
      "sequence shall be irreversible, shall change the characters' circumstances, shall give "
      "the characters new and more important purposes, and shall be meaningful to the "
      "characters. </p>\n"
      "\n"
      "<ol>\n"
      "<li>Scene: Fact (or lack of Fact)</li>\n"
      "<li>Scene: From Security (or lack of Security) to Threat (or lack of Threat)</li>\n"
      "<li>Scene: Fantasy (or lack of Fantasy)</li>\n"
      "</ol>\n"
      "\n"
      "<p>Develop a concise title for the final signpost.</p>");
  QCOMPARE(ActPrompts::signpostAndPlotSequence(act, QStringLiteral("R")),
           FillPage(QStringLiteral("Ending Payoff, Main Character Throughline"), content));
}

void TestEncodingPages::promptEscapesAndNeverRescans() {
  ActPrompts::ActState act = middleAct();
  // Replaces the selected signpost with one that has markup, a placeholder's look and the star at
  // once. Only the star may vanish; @scene3 has to survive as typed.
  act.signposts[1] = QStringLiteral("<i>@scene3</i>*");
  act.plotSequence[0] = QStringLiteral("A & @fromto");
  // Holds the prefix twice, to show where the journey's text ends.
  act.journeyLabel = QStringLiteral("Journey: From x Journey: y");
  const QString page = ActPrompts::signpostAndPlotSequence(act, QStringLiteral("R"));
  QVERIFY(page.contains(QStringLiteral("'&lt;i&gt;@scene3&lt;/i&gt;' (or lack of")));
  QVERIFY(
      page.contains(QStringLiteral("<li>Scene: A &amp; @fromto (or lack of A &amp; "
                                   "@fromto)</li>")));
  // The last event still reaches its own scene, so the @scene3 typed into the signpost did not
  // take its text.
  QVERIFY(page.contains(QStringLiteral("<li>Scene: Fantasy (or lack of Fantasy)</li>")));
  // Only the piece between the first and the second "Journey: " is used, with its trailing space
  // kept: "From x ".
  QVERIFY(page.contains(QStringLiteral("<strong>Journey</strong>: From x <br>")));
  // A label without "Journey: " has no journey, and the result is empty rather than the whole
  // label.
  QCOMPARE(ActPrompts::journeyOf(QStringLiteral("no journey")), QString());
}

void TestEncodingPages::signpostOrderPrompt() {
  // Throughline 2 appears as "OS" in the sentence. Each caption loses its star and is escaped, and
  // the fourth is joined with "and".
  const QString page =
      ActPrompts::signpostOrder(2, {QStringLiteral("Past"), QStringLiteral("Progress*"),
                                    QStringLiteral("Future"), QStringLiteral("Present & <now>")});
  QCOMPARE(page,
           FillPage(QStringLiteral("Select of the order in which the signposts shall be treated"),
                    QStringLiteral(
                        "<p>To encode the OS's story, I have four signposts: Past, Progress, "
                        "Future, and Present &amp; &lt;now&gt;. Which signpost would you suggest "
                        "to assign to the \"Beginning Hook\", the \"Middle Build Up\", the "
                        "\"Middle Break Down\" and the \"Ending Payoff\"?</p>")));
}

// Looks up a signpost order for a throughline and builds the page from what was found, without
// touching the database again.
void TestEncodingPages::progressionWithCatalogueRow() {
  RecordingMessages messages;
  ActProgression::Lookup found = ActProgression::lookup(*m_db, QStringLiteral("1-2-3-4"), 2);
  QCOMPARE(found.patterns.size(), 1);
  QCOMPARE(found.examples.size(), 1);
  // The explanation and the story are catalogue HTML, so their em tags pass through unescaped. The
  // page receives no throughline number; in the cases here the title names the throughline only
  // when an example was found.
  QCOMPARE(ActProgression::page(QStringLiteral("1-2-3-4"), found),
           FillPage(QStringLiteral("Act progression for Overall Story Throughline"),
                    QStringLiteral("<p><strong>Zigzag (variation: from top left)</strong><br>\n"
                                   "Turns <em>once</em>.</p>\n\n"
                                   "<p><strong>Examples for the variation 'from top left' in the "
                                   "Overall Story Throughline:</strong></p>\n"
                                   "<ul><li><strong>Tale</strong>: A <em>short</em> one.</li>"
                                   "</ul>\n\n")));

  // No example for this throughline, and none for a card without one.
  for (const int tl : {1, 0}) {
    // Throughline 1 has no example for this order and 0 means that the card has no throughline.
    // Both still find the pattern, and give the same page.
    found = ActProgression::lookup(*m_db, QStringLiteral("2-1-4-3"), tl);
    QCOMPARE(ActProgression::page(QStringLiteral("2-1-4-3"), found),
             FillPage(QStringLiteral("Act progression for selected throughline"),
                      QStringLiteral("<p><strong>Zigzag (variation: from top right)</strong><br>\n"
                                     "Turns <em>once</em>.</p>\n\n"
                                     "<p><strong>Examples for the variation 'from top right' in "
                                     "the selected throughline:</strong></p>\n"
                                     "<p>No examples found.</p>\n\n")));
  }
  // Several rows: the first names the pattern, the last gives the examples' variation.
  found.patterns = {{QStringLiteral("A"), QStringLiteral("v1"), QStringLiteral("e")},
                    {QStringLiteral("B"), QStringLiteral("v2"), QStringLiteral("f")}};
  // The examples are still the empty list of the loop's last lookup, so only the choice between
  // the two pattern rows is tested.
  const QString page = ActProgression::page(QStringLiteral("x"), found);
  QVERIFY(page.contains(QStringLiteral("<strong>A (variation: v1)</strong><br>\ne</p>")));
  QVERIFY(page.contains(QStringLiteral("for the variation 'v2' in")));
  // Finding no example is an ordinary result and reports nothing.
  QVERIFY(messages.entries().isEmpty());
}

void TestEncodingPages::progressionWithoutCatalogueRow_data() {
  QTest::addColumn<QString>("order");
  QTest::addColumn<QString>("sentence");
  // An empty order and one made of zeros lead to the same sentence, because a 0 says that the act
  // has no signpost.
  QTest::newRow("empty") << ""
                         << "No signposts are placed in the acts yet.";
  QTest::newRow("nothing chosen") << "0-0-0-0"
                                  << "No signposts are placed in the acts yet.";
  // Once any signpost is placed, the order is quoted back as not in the catalogue, even if it is
  // incomplete or repeats a signpost.
  QTest::newRow("repeated signpost")
      << "1-1-0-2"
      << "The order 1-1-0-2 is not one of the signpost patterns in the catalogue.";
  // The sentence is cut short on purpose: the test searches for it within the page, and only the
  // escaped order matters here.
  QTest::newRow("markup") << "<b>"
                          << "The order &lt;b&gt; is not one";
}

void TestEncodingPages::progressionWithoutCatalogueRow() {
  QFETCH(QString, order);
  QFETCH(QString, sentence);
  // Throughline 2 does have an example, but under order 1-2-3-4, so it is the order alone that
  // finds nothing.
  const ActProgression::Lookup found = ActProgression::lookup(*m_db, order, 2);
  QVERIFY(found.patterns.isEmpty());
  const QString page = ActProgression::page(order, found);
  // Prints the whole page on failure, as a failed search alone would not show what was built.
  QVERIFY2(page.contains(sentence), qPrintable(page));
  QVERIFY(page.contains(QStringLiteral("<h1>Act progression for selected throughline</h1>")));
  QVERIFY(page.contains(QStringLiteral("<p>No examples found.</p>")));
  // These two searches ignore case, so a leftover placeholder is found however it is spelt.
  QVERIFY(!page.contains(QStringLiteral("@pattern"), Qt::CaseInsensitive));
  QVERIFY(!page.contains(QStringLiteral("@example"), Qt::CaseInsensitive));
  // With no pattern row there is no variation to name, so the heading of the examples must drop
  // the word too.
  QVERIFY(!page.contains(QStringLiteral("variation")));
}

void TestEncodingPages::innerPerspectiveQuestion_data() {
  QTest::addColumn<int>("tl");
  QTest::addColumn<int>("domain");
  QTest::addColumn<QString>("signpost");
  QTest::addColumn<QString>("question");
  // The domain decides the first sentence and the throughline decides who it speaks of: domain 2
  // gives "doing a certain Activity".
  QTest::newRow("OS, Activity")
      << 2 << 2 << "X"
      << "Your Overall Story characters are doing a certain Activity. From the perspective of "
         "the Overall Story characters: How would the Signpost 'X' be explored?";
  // The Main Character is one person, so the sentence says "is" where the Overall Story has
  // "characters are". The star is dropped from the signpost.
  QTest::newRow("MC, Fixed Attitude, marked caption")
      << 1 << 4 << "Future*"
      << "Your Main Character is in a specific state of Fixed Attitude. From the perspective of "
         "the Main Character: How would the Signpost 'Future' be explored?";
  QTest::newRow("IC, no domain")
      << 3 << 0 << "Y"
      << "Your Impact Character is  From the perspective of the Impact Character: How would the "
         "Signpost 'Y' be explored?";
  // An empty signpost is replaced by the same hint that the prompts use.
  QTest::newRow("RS, Manipulation, no signpost")
      << 4 << 3 << ""
      << "Your Relationship Story characters are in a certain state of Manipulation. From the "
         "perspective of the Relationship Story characters: How would the Signpost 'No "
         "selection - please select!' be explored?";
}

void TestEncodingPages::innerPerspectiveQuestion() {
  QFETCH(int, tl);
  QFETCH(int, domain);
  QFETCH(QString, signpost);
  QFETCH(QString, question);
  // The result is plain text with unescaped quotes; escaping is left to the page.
  QCOMPARE(InnerPerspectiveHelp::question(tl, domain, signpost), question);
}

void TestEncodingPages::innerPerspectivePage() {
  // The signpost has markup, an ampersand and the look of a placeholder, and goes through question
  // before it reaches the page.
  const QString page = InnerPerspectiveHelp::page(2, 1, QStringLiteral("<Past> & @Signpost"));
  QVERIFY(page.contains(QStringLiteral("<h1>Choose the inner perspective</h1>")));
  // The question is escaped once and as a whole: its own quotes become &#39; and the ampersand
  // becomes &amp;, not &amp;amp;. @Signpost stays as typed.
  QVERIFY(page.contains(QStringLiteral(
      "<p><strong>What would the world look from inside the story?</strong></p>\n\n<p>Your "
      "Overall Story characters are in a certain Situation. From the perspective of the Overall "
      "Story characters: How would the Signpost &#39;&lt;Past&gt; &amp; @Signpost&#39; be "
      "explored?<a href=\"\"></a></p>\n\n<p>The Journeys used")));
  // The help text runs right up to the closing body tag, so nothing was appended after its last
  // paragraph.
  QVERIFY(page.contains(QStringLiteral("filled in automatically.</p>\n\n</body>")));
  QVERIFY(
      page.contains(QStringLiteral("<li><strong>Fixed Attitude</strong>: What are the "
                                   "characters&#39; mental states")));
}

// Starts a QCoreApplication only, so the tests need no display. The moc file is included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestEncodingPages)
#include "tst_encodingpages.moc"
