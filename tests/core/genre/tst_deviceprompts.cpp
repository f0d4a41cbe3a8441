/*
 * Exercises the HTML prompt builders with fixed inputs, the call gating of NarrativeProtocol with
 * recording callbacks, and the reading of a project's genres from a real schema database. The
 * database is opened once into Globals::db and shared by the run, while a ProcessState is made
 * before a case and dropped after it. The prompt cases need no database rows: they pass plain
 * values in and compare the text that comes back. The protocol cases append a word to an event
 * list in each callback, so one comparison at the end checks both which callbacks ran and their
 * order.
 */
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/genre/DevicePrompts.h"
#include "core/genre/NarrativeProtocol.h"
#include "core/model/Narvex.h"
#include "core/model/StoryPremise.h"

#include <QTemporaryDir>
#include <QTest>

using DevicePrompts::GenreTexts;
using DevicePrompts::SamInputs;
// QTest stores table cells as QVariant, so the struct needs a metatype before addColumn and QFETCH
// can use it. The macro has to stand at global scope, outside the test class.
Q_DECLARE_METATYPE(DevicePrompts::SamInputs)

class TestDevicePrompts : public QObject {
  Q_OBJECT
private slots:
  // QTest finds these slots by name: initTestCase and cleanupTestCase run once, init and cleanup
  // around each case and again around each data row. A slot ending in _data only feeds the slot of
  // the same name without the ending, so samPromptWhole is a case of its own and gets no rows.
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void panelHelpRequest();
  void protocolGuards();
  void failedSaveLocksUntilTheNextLoad();
  void samPrompt_data();
  void samPrompt();
  void samPromptWhole();
  void authorPrompt();
  void dfpPrompt();
  void overallStoryGenres();

private:
  // Holds the database file for the whole run. The directory is removed with the test object, thus
  // after cleanupTestCase has run.
  QTemporaryDir m_dir;
  // Optional so that its lifetime can follow a case instead of the object: init constructs a new
  // one and cleanup destroys it, also when the case failed.
  std::optional<ProcessState> m_state;
};

void TestDevicePrompts::initTestCase() {
  Globals::db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("prompts.db")));
  // A failure here makes QTest skip the cases, so none of them runs with a null Globals::db.
  QVERIFY(Globals::db);
}

void TestDevicePrompts::init() { m_state.emplace(); }

void TestDevicePrompts::cleanupTestCase() { Globals::reset(); }

void TestDevicePrompts::cleanup() { m_state.reset(); }

void TestDevicePrompts::panelHelpRequest() {
  const HelpRequestPtr request = NarrativeProtocol::PanelHelpRequest(QStringLiteral("SGGenre"));
  QCOMPARE(request->What(), QStringLiteral("Knowledge"));
  // The text of Table is empty, which a missing key might give as well; contains tells the two
  // apart.
  QVERIFY(request->contains(QStringLiteral("Table")));
  QCOMPARE(request->text(QStringLiteral("Table")), QString());
  QCOMPARE(request->text(QStringLiteral("FieldVal")), QStringLiteral("SGGenre"));
}

// With no model (the genre panel's case: no loader) a startup only sends the help; a reset
// clears under the guard and ends live.
void TestDevicePrompts::protocolGuards() {
  NarrativeProtocol protocol(QStringLiteral("SGGenre"));
  QStringList events;
  protocol.help = [&events](const HelpRequestPtr& r) {
    events << r->text(QStringLiteral("FieldVal"));
  };
  // The clear callback tries to save, as a panel does when emptying its fields triggers its change
  // handling. The expected events hold no "saved" after "clear", so the guard is still up while
  // clear runs.
  protocol.clear = [&] {
    events << QStringLiteral("clear");
    protocol.saveIfLive([&events] {
      events << QStringLiteral("saved");
      return true;
    });
  };
  protocol.setStartup(true);
  QVERIFY(protocol.isStartup());  // no loader, no saved project: stays guarded
  // Still guarded after the startup, so this callback must not run either.
  protocol.saveIfLive([&events] {
    events << QStringLiteral("saved");
    return true;
  });
  // A reset sends the help a second time, then clears, and only then lifts the guard that the
  // startup had left in place. That is why "SGGenre" appears twice in the list.
  protocol.setReset(true);
  QVERIFY(protocol.Reset());
  QVERIFY(!protocol.isStartup());
  protocol.saveIfLive([&events] {
    events << QStringLiteral("live");
    return true;
  });
  // Taking the reset flag back adds no event: neither help nor clear is called for false.
  protocol.setReset(false);
  QVERIFY(!protocol.Reset());
  QCOMPARE(events, (QStringList{QStringLiteral("SGGenre"), QStringLiteral("SGGenre"),
                                QStringLiteral("clear"), QStringLiteral("live")}));
}

// A save that failed for a cause that lasts (and said so) locks the panel until its next
// load or reset; the load comes first, so that the panel stores what waits before it takes
// changes again.
void TestDevicePrompts::failedSaveLocksUntilTheNextLoad() {
  // With a project id other than 0 and a load callback, setStartup(true) loads and ends live,
  // unlike the case above, so the first save goes through. The help callback stays unset here,
  // which the protocol has to accept.
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = 3;
  NarrativeProtocol protocol(QStringLiteral("SGNarrativePOV"));
  QStringList events;
  protocol.load = [&events] { events << QStringLiteral("load"); };
  protocol.clear = [&events] { events << QStringLiteral("clear"); };
  protocol.lock = [&events](bool locked) {
    events << (locked ? QStringLiteral("lock") : QStringLiteral("unlock"));
  };
  const auto save = [&events] { events << QStringLiteral("save"); };
  protocol.setStartup(true);
  protocol.saveIfLive(save);
  // Locking twice reports "lock" once; the second call finds the panel locked already.
  protocol.lockSaving();
  protocol.lockSaving();
  QVERIFY(protocol.savingFailed());
  protocol.setStartup(true);
  QVERIFY(!protocol.savingFailed());
  protocol.saveIfLive(save);
  protocol.lockSaving();
  // A reset of a locked panel gives "load", "unlock", "clear" in that order. Clearing before the
  // load would lose the input that the failed save left waiting.
  protocol.setReset(true);
  QVERIFY(!protocol.savingFailed());
  protocol.saveIfLive(save);
  QCOMPARE(events, (QStringList{"load", "save", "lock", "load", "unlock", "save", "lock", "load",
                                "unlock", "clear", "save"}));
}

void TestDevicePrompts::samPrompt_data() {
  QTest::addColumn<SamInputs>("in");
  QTest::addColumn<QString>("firstLine");
  QTest::addColumn<QString>("lastLine");
  const QString fish = QStringLiteral("Fish out of water, incited to enter a novel context");
  const QString pond = QStringLiteral(
      "Indigenous member of the pond, incited to get an intruder to conform to their world");
  // The verb has to agree with the pronoun, so the rows fill %1 with "she asks", "he asks" or
  // "they ask".
  const QString ask = QStringLiteral(
      "Develop the specific problem for SAM as a question, that %1 the Author. Use the first "
      "person perspective \"I\" to develop this question.</p>");
  // The first number picks the pronoun: 0 gives He, 1 She, and 2 or -1 They. The number before the
  // addition picks the comparison: 0 is "the protagonist", 1 "a character other than the
  // protagonist". With an empty addition the sentence ends without a colon.
  QTest::newRow("female, first choices")
      << SamInputs{1, "Female", "Human", "12", "years", 0, fish, 0, "", "dfp"}
      << QStringLiteral(
             "<p>The Single Audience Member SAM  is a 12 years old female human, a "
             "Fish out of water, incited to enter a novel context. She is like the "
             "protagonist.<br><br>")
      << ask.arg(QStringLiteral("she asks"));
  // The phrase begins with a vowel and takes "an", where the fish phrase takes "a". The addition
  // follows a colon.
  QTest::newRow("indifferent, second choices, addition")
      << SamInputs{2, "Indifferent", "Extraterrestrial", "3", "centuries", 1, pond, 1, "a child",
                   ""}
      << QStringLiteral(
             "<p>The Single Audience Member SAM  is a 3 centuries old indifferent "
             "extraterrestrial, an ") +
             pond +
             QStringLiteral(
                 ". They are like a character other than the protagonist: a "
                 "child.<br><br>")
      << ask.arg(QStringLiteral("they ask"));
  // An empty age is not replaced by a filler word: the gap stays as two spaces in "is a  days
  // old".
  QTest::newRow("empty age, male")
      << SamInputs{0, "Male", "Animal", "", "days", 0, fish, 0, "", ""}
      << QStringLiteral("<p>The Single Audience Member SAM  is a  days old male animal, a ") +
             fish + QStringLiteral(". He is like the protagonist.<br><br>")
      << ask.arg(QStringLiteral("he asks"));
  // Project values are escaped and never searched for placeholders; no row chosen takes
  // the neutral forms.
  QTest::newRow("markup and tokens")
      << SamInputs{-1, "", "Thing", "<b>&\"", "%DFP%", -1, "", 0, "%SEXYOU% <i>", "x"}
      << QStringLiteral(
             "<p>The Single Audience Member SAM  is a &lt;b&gt;&amp;&quot; %DFP% old "
             " thing, a . They are like the protagonist: %SEXYOU% "
             "&lt;i&gt;.<br><br>")
      << ask.arg(QStringLiteral("they ask"));
}

void TestDevicePrompts::samPrompt() {
  QFETCH(SamInputs, in);
  QFETCH(QString, firstLine);
  QFETCH(QString, lastLine);
  const QStringList lines = DevicePrompts::SAMPrompt(in).split(QLatin1Char('\n'));
  // Only the first and last of the three lines are compared. The middle one carries the Double
  // Factor Problem and is checked in samPromptWhole, so the differing last field of the rows has
  // no effect here.
  QCOMPARE(lines.size(), 3);
  QCOMPARE(lines.at(0), firstLine);
  QCOMPARE(lines.at(2), lastLine);
}

void TestDevicePrompts::samPromptWhole() {
  // An empty last field yields the "NO DATA" sentence in the middle line instead of a gap.
  SamInputs in{1, "Female", "Human", "12", "years", 0, "Fish", 0, "", ""};
  QCOMPARE(DevicePrompts::SAMPrompt(in),
           QStringLiteral("<p>The Single Audience Member SAM  is a 12 years old female human, a "
                          "Fish. She is like the protagonist.<br><br>\nThe Double Factor Problem "
                          "for SAM is: NO DATA - please develop the DFP!<br><br>\nDevelop the "
                          "specific problem for SAM as a question, that she asks the Author. Use "
                          "the first person perspective \"I\" to develop this question.</p>"));
  in.dfp = QStringLiteral("Love <b>&\" duty");
  QVERIFY(DevicePrompts::SAMPrompt(in).contains(
      QStringLiteral("for SAM is: Love &lt;b&gt;&amp;&quot; duty<br><br>\n")));
}

void TestDevicePrompts::authorPrompt() {
  StoryPremise premise;
  premise.Resolve = QStringLiteral("Steadfast");
  premise.Growth = QStringLiteral("Stop");
  premise.Approach = QStringLiteral("Do-er");
  premise.ProblemSolvingStyle = QStringLiteral("Linear");
  premise.Driver = QStringLiteral("Action");
  premise.Limit = QStringLiteral("Timelock");
  premise.Outcome = QStringLiteral("<b>&\"");
  premise.Judgement = QString();  // unanswered: an empty gap
  premise.AuthorMC = QStringLiteral("Author identification as character: [No Data]");
  // Stored answers are escaped, as the Outcome shows. The apostrophe of the device text comes
  // through unchanged, while the fixed wording spells its own as an entity, so the two forms in
  // this text are both intended.
  const QString expected = QStringLiteral(
      "<p>The Author is someone who is capable to shed light on SAM&#39;s specific problem by "
      "telling a story.</p>\n\n"
      "<p>Regardless of point of view and time, the Author is telling the story from the "
      "subjective view of the Main Character. Therefore, we should consider the Main Character "
      "Dynamics to understand how the story should be told:</p>\n\n"
      "<ol>\n<li>Resolve: Steadfast</li>\n<li>Growth: Stop</li>\n<li>Approach: Do-er</li>\n"
      "<li>Problem Solving Style: Linear</li>\n</ol>\n\n"
      "<p>Also, the Overall Story Dynamics give helpful hints as to how the story would be "
      "told:</p>\n\n"
      "<ol>\n<li>Story Driver: Action</li>\n<li>Story Limit: Timelock</li>\n"
      "<li>Story Outcome: &lt;b&gt;&amp;&quot;</li>\n<li>Story Judgement: </li>\n</ol>\n\n"
      "<p>Author identification as character: [No Data]</p>\n\n"
      "<p>Finally, the Author shall be a Threshold Guardian, who tests SAM's beliefs. </p>\n\n"
      "<p>How would the Author tell the story to SAM?</p>\n");
  // The device text is fitted into a sentence: its leading "A" becomes "a", and a full stop and a
  // space follow it.
  QCOMPARE(DevicePrompts::AuthorPrompt(
               QStringLiteral("A Threshold Guardian, who tests SAM's beliefs"), premise),
           expected);
  // A fresh premise leaves the author-identification paragraph empty.
  QVERIFY(DevicePrompts::AuthorPrompt(QStringLiteral("A Herald, who warns SAM"), StoryPremise())
              .contains(QStringLiteral("\n\n<p></p>\n\n<p>Finally, the Author shall be a Herald, "
                                       "who warns SAM. </p>")));
}

void TestDevicePrompts::dfpPrompt() {
  const GenreTexts main{"Love", "Connection", "Hate", "Love", "Courtship", "Two meet.", "Emma"};
  // Without a subgenre the line reads "No data!" and the explanation and example are dropped,
  // hence their texts "ignored". Missing core values leave gaps instead.
  const GenreTexts sup{"Crime <b>", "Safety", "", "", "", "ignored", "ignored"};
  // %1 is the genre whose Core Need is decided on, %2 the one that feels the effect. The list is
  // used twice with the two swapped.
  const QString list = QStringLiteral(
      "<ol>\n"
      "<li>What consequence will result on the Core Need of the %2 if the protagonist "
      "<strong>decides</strong> to fulfill the Core Need of the %1?</li>\n"
      "<li>What is the <strong>verb</strong> that best describes the fulfillment of the Core "
      "Need of the %1?</li>\n"
      "<li>What <strong>effects</strong> will result on the Core Values of the %2 if the "
      "protagonist decides to fulfill the Core Need of the %1?</li>\n"
      "</ol>\n");
  const QString m = QStringLiteral("Main Genre");
  const QString s = QStringLiteral("Supporting Genre");
  const QString expected =
      QStringLiteral(
          "<p><strong>Develop the Double Factor Problem</strong> based on the two selected "
          "genres of the Overall Story:</p>\n\n"
          "<p><strong>Main Genre</strong>: Love<br>\nCore Need: Connection<br>\n"
          "Core Value: From Hate (negative) to Love (positive)<br>\n"
          "Subgenre: Courtship. Two meet. Examples: Emma</p>\n\n"
          "<p><strong>Supporting Genre</strong>: Crime &lt;b&gt;<br>\nCore Need: Safety<br>\n"
          "Core Value: From  (negative) to  (positive)<br>\nSubgenre: No data!</p>\n\n"
          "<p>Analyze the <strong>decisions</strong> and <strong>effects</strong> of the two "
          "genres on basis of the StoryOutcome 'Success' and Story Judgement 'No data!': </p>\n\n"
          "<p><strong>Decision and Effect regarding the Main Genre</strong></p>\n\n") +
      list.arg(m, s) +
      QStringLiteral(
          "\n<p><strong>Decision and Effect regarding the Supporting Genre</strong></p>\n\n") +
      list.arg(s, m) +
      QStringLiteral(
          "\n<p>Construct the <strong>Double Factor Problem</strong> using the verbs "
          "you have identified.</p>\n");
  // The null judgement comes out as 'No data!', while the given outcome is quoted as it is.
  QCOMPARE(DevicePrompts::DFPPrompt(main, sup, QStringLiteral("Success"), QString()), expected);
}

void TestDevicePrompts::overallStoryGenres() {
  // The supporting genre of project 7 is inserted before its main genre, so reading in insertion
  // order would fail the check below. Crime has no subgenre row and NULL values, yet must still be
  // returned. Project 8 has a supporting genre only.
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO SGGenre (id, caption, need, valneg, valpos) VALUES "
      "(1, 'Love', 'Connection', 'Hate', 'Love'), (2, 'Crime', 'Safety', NULL, NULL), "
      "(3, 'War', 'Survival', 'Death', 'Life');"
      "INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, explanation, example) VALUES "
      "(5, 1, 'Courtship', 'Two meet.', 'Emma');"
      "INSERT INTO StorySGGenres (maingenre, SGGenre_id, SGGenreSub_id, Narvex_id, Throughline_id) "
      "VALUES (0, 2, NULL, 7, 2), (1, 1, 5, 7, 2), (1, 3, NULL, 7, 1), (0, 3, NULL, 8, 2)")));
  RecordingMessages messages;
  const auto genres = DevicePrompts::OverallStoryGenres(7);
  QVERIFY(genres);
  QCOMPARE(genres->size(), 2);  // the other throughline's genre is not read
  QCOMPARE(genres->at(0).caption, QStringLiteral("Love"));  // the main genre first
  QCOMPARE(genres->at(0).subgenre, QStringLiteral("Courtship"));
  QCOMPARE(genres->at(1).caption, QStringLiteral("Crime"));
  QCOMPARE(genres->at(1).subgenre, QString());
  QCOMPARE(DevicePrompts::OverallStoryGenres(8)->size(), 1);

  // Fails the next statement, which is the genre query. The result must be empty as an optional,
  // so that a caller can tell a failed read from a project without genres. The message list also
  // proves that the two reads before it reported nothing.
  Db::failNthStatement(1);
  QVERIFY(!DevicePrompts::OverallStoryGenres(7));
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
}

QTEST_MAIN(TestDevicePrompts)
#include "tst_deviceprompts.moc"
