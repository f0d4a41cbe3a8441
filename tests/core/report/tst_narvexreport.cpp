/*
 * Checks the HTML that the report code builds from a project held in memory and a fixture
 * database, against golden files and against exact fragments. One database, opened once and
 * reached through Globals::db, serves the whole run, so a test that changes rows has to undo this
 * before the next one starts. Messages raised while a test runs are recorded and must be gone when
 * it ends. Most expectations are spelled out as literal HTML, so a change of wording, spacing or
 * tag order in the report shows up here.
 */
#include "ReportFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/report/CompactPage.h"
#include "core/report/NarvexReport.h"
#include "core/report/ProgressiveStoryPoints.h"
#include "core/report/ReportTexts.h"
#include "core/report/StaticStoryPoints.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using Group = StaticStoryPoints::Group;
using Answers = std::array<SegmentChoice, 4>;
// Makes the type usable as a column of a Qt Test data table. The macro takes a single argument, so
// std::array<SegmentChoice, 4> with its comma can only be passed through the alias.
Q_DECLARE_METATYPE(Answers)
Q_DECLARE_METATYPE(SegmentChoice)

namespace {
// The answers of one group from segment indices (-1 unanswered).
Answers answers(std::initializer_list<int> selected) {
  // Entries that the list leaves out stay default-constructed, so answers({0, -1}) sets the first
  // two only. A fifth value would make at() throw.
  Answers result;
  int k = 0;
  for (int s : selected)
    result.at(k++) = SegmentChoice{{QStringLiteral("a"), QStringLiteral("b")}, s};
  return result;
}

// The cast gives QCOMPARE an int on both sides, as the expected counts are int sums.
int count(const QString& text, const QString& part) { return int(text.count(part)); }
}  // namespace

// Qt Test runs the private slots in declaration order and takes the rows of a test from the slot
// of the same name ending in _data. A new test needs both the declaration here and, if it is
// table-driven, that partner.
class TestNarvexReport : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void goldenReports_data();
  void goldenReports();
  void combinations_data();
  void combinations();
  void sceneInstructions();
  void thematicSequences_data();
  void thematicSequences();
  void actIssues();
  void emptyProjectFallbacks();
  void projectTextEscaped_data();
  void projectTextEscaped();
  void oneLineValuesCut_data();
  void oneLineValuesCut();
  void catalogueHeadingsAsText();
  void unsavedProjectDescribesOverallStory();
  void laterRowOfASlotCounts();
  void failingStatementsLeaveTheRest();

private:
  // Looks up the global at each call instead of keeping a reference. It must not be called while
  // Globals::db is empty, as it is for a moment in failingStatementsLeaveTheRest().
  Db& db() { return *Globals::db; }
  // Holds the database file and is deleted with the test object.
  QTemporaryDir m_dir;
  // Lives as long as the test object, so it also records what is raised between the tests' own
  // checks.
  RecordingMessages m_messages;
  // An optional, so that init() can build a new state and cleanup() can end it around each data
  // row.
  std::optional<ProcessState> m_state;
};

// Runs once before the tests. If a check fails here, Qt Test runs none of them, so they can rely
// on an open, filled database.
void TestNarvexReport::initTestCase() {
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("report.db")));
  // Has to come before db() below, which dereferences the pointer.
  QVERIFY(Globals::db);
  QVERIFY(TestEnv::runSqlFile(
      db(), TestEnv::sourceDir() + QStringLiteral("/tests/core/report/report_fixture.sql")));
}

// Called before each row of a data-driven test, not just once for each test function.
void TestNarvexReport::init() { m_state.emplace(); }

void TestNarvexReport::cleanup() {
  // Comes before the comparison because a failing QCOMPARE returns at once, and the process state
  // would then outlive its test.
  m_state.reset();
  // A test that provokes messages has to compare and clear them itself, or it fails here.
  QCOMPARE(m_messages.messages(), QStringList());
  m_messages.clear();
}

// The file name also selects the report: full.html stands for the full one, any other name for the
// compact one.
void TestNarvexReport::goldenReports_data() {
  QTest::addColumn<QString>("file");
  QTest::newRow("full") << QStringLiteral("full.html");
  QTest::newRow("compact") << QStringLiteral("compact.html");
}

// The reports of the filled project, byte for byte. NARVEX_UPDATE_GOLDEN=1 writes them anew
// into the source tree.
void TestNarvexReport::goldenReports() {
  QFETCH(QString, file);
  Narvex nx;
  ReportFixture::fill(nx);
  const QString page =
      file == QLatin1String("full.html") ? NarvexReport::full(nx) : NarvexReport::compact(nx);
  // The overload without a database works on Globals::db, so handing in the same database
  // explicitly must give the same page.
  QCOMPARE(page, file == QLatin1String("full.html") ? NarvexReport::full(nx, db())
                                                    : NarvexReport::compact(nx, db()));
  const QString path = TestEnv::sourceDir() + QStringLiteral("/tests/core/report/golden/") + file;
  QFile golden(path);
  // Only the value 1 counts; an unset variable or one that is no number reads as 0. The test then
  // goes on and compares the page with the file just written.
  if (qEnvironmentVariableIntValue("NARVEX_UPDATE_GOLDEN") == 1) {
    // Opened without QIODevice::Text, here and for reading, so line ends are not translated on any
    // platform.
    QVERIFY(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
    golden.write(page.toUtf8());
    golden.close();
  }
  QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(path));
  const QString expected = QString::fromUtf8(golden.readAll());
  if (page != expected) {
    // Finds the first difference. If one text is the start of the other, the loop stops at the end
    // of the shorter one.
    qsizetype at = 0;
    while (at < page.size() && at < expected.size() && page.at(at) == expected.at(at)) ++at;
    // Shows 40 characters before the difference and 80 from it on. Near the start the position
    // turns negative and mid() shortens the piece: at 10 it is mid(-30, 120), the first 90
    // characters. Both pieces go into one arg() call, so that a "%3" within the report's text is
    // not taken for a placeholder.
    QFAIL(qPrintable(QStringLiteral("differs at %1:\n got: %2\nwant: %3")
                         .arg(at)
                         .arg(page.mid(at - 40, 120), expected.mid(at - 40, 120))));
  }
}

// The group column is an int: 0 means the main character's questions, any other value the story's.
void TestNarvexReport::combinations_data() {
  QTest::addColumn<Answers>("answers");
  QTest::addColumn<int>("group");
  QTest::addColumn<QString>("expected");
  // Expected once before all matches, and not at all where nothing matches.
  const QString heading = QStringLiteral("<h3>Information combined</h3>");
  // Questions 1 and 2 answered with the first and the second answer: pattern 01 of the
  // combination 1-2. The row 2-4 / 01 is of another combination and stays out.
  QTest::newRow("pattern 01 of 1-2")
      << answers({0, 1, -1, -1}) << 0
      << heading + QStringLiteral("<p><b>Change and Stop.</b> Letting go.</p>");
  // The same answers match question lists of different length: 1-2 reads 01, while all four
  // questions read 0110.
  QTest::newRow("every match under one heading")
      << answers({0, 1, 1, 0}) << 0
      << heading + QStringLiteral(
                       "<p><b>Change and Stop.</b> Letting go.</p><p><i>Be'er</i> and logical.</p>"
                       "<p>Profile 0110.</p>");
  // Selections 0, -1, 0, 0 give the pattern 0x00, so a combination can be written for a question
  // still open.
  QTest::newRow("unanswered question reads x")
      << answers({0, -1, 0, 0}) << 1
      << heading + QStringLiteral(
                       "<p>Actions with the limit still open.</p><p>A triumph.</p>"
                       "<p>Story profile 0x00.</p>");
  QTest::newRow("nothing answered") << answers({-1, -1, -1, -1}) << 0 << QString();
  QTest::newRow("no combination matches") << answers({1, 0, 0, 0}) << 0 << QString();
}

void TestNarvexReport::combinations() {
  QFETCH(Answers, answers);
  QFETCH(int, group);
  QFETCH(QString, expected);
  // Turns the table's int back into the enum.
  QCOMPARE(StaticStoryPoints::NXGetCombination(db(), group ? Group::Story : Group::MainCharacter,
                                               answers),
           expected);
  // A question list outside the group gives no pattern, so it is never looked up.
  QCOMPARE(StaticStoryPoints::answerPattern(QStringLiteral("1-5"), Group::MainCharacter, answers),
           QString());
  // The "::" is needed because QFETCH declared a local variable named answers, which hides the
  // helper. The list 1-2 picks the selections 0 and -1, hence "0x".
  QCOMPARE(StaticStoryPoints::answerPattern(QStringLiteral("1-2"), Group::MainCharacter,
                                            ::answers({0, -1})),
           QStringLiteral("0x"));
}

// Takes one article through three states, as stored, rewritten and not to be found, and then puts
// it back for the later tests.
void TestNarvexReport::sceneInstructions() {
  // The article's caption in upper case; a paragraph left open is closed, a closed one is
  // left as it is.
  QCOMPARE(StaticStoryPoints::NXGetSceneInstructions(db()),
           QStringLiteral("<hr><h2>SCENE STRUCTURE</h2><p>Article SceneStructure.</p>"));
  QVERIFY(db().exec(QStringLiteral(
      "UPDATE Dictionary SET note = '<ul><li>One</li></ul><p>Open' WHERE fld = 'SceneStructure'")));
  QCOMPARE(StaticStoryPoints::NXGetSceneInstructions(db()),
           QStringLiteral("<hr><h2>SCENE STRUCTURE</h2><ul><li>One</li></ul><p>Open</p>"));
  // Renaming makes the lookup fail but keeps the row, so it can be restored below by its id.
  QVERIFY(db().exec(QStringLiteral(
      "UPDATE Dictionary SET fld = 'SceneStructureGone' WHERE fld = 'SceneStructure'")));
  // Without the article its heading and rule are left out too.
  QCOMPARE(StaticStoryPoints::NXGetSceneInstructions(db()), QString());
  QVERIFY(
      db().exec(QStringLiteral("UPDATE Dictionary SET fld = 'SceneStructure', note = "
                               "'<p>Article SceneStructure.</p>' WHERE id = 14")));
}

void TestNarvexReport::thematicSequences_data() {
  QTest::addColumn<SegmentChoice>("issues");
  QTest::addColumn<QStringList>("entries");
  // Four segments make six pairs. With B chosen, three begin with B; the other three, from A, C
  // and D, get a leading "_" and name the later segment first: _C/A, _D/A, _D/C.
  const QStringList abcd{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                         QStringLiteral("D")};
  // The pairs with the chosen issue first, then those without it.
  QTest::newRow("B chosen") << SegmentChoice{abcd, 1}
                            << QStringList{"B/A", "B/C", "B/D", "_C/A", "_D/A", "_D/C"};
  QTest::newRow("none chosen counts the first")
      << SegmentChoice{abcd, -1} << QStringList{"A/B", "A/C", "A/D", "_C/B", "_D/B", "_D/C"};
  // By code units: upper case < "_" < lower case, whatever the locale says.
  QTest::newRow("ordinal order") << SegmentChoice{{"apple", "Bear", "cat", "Dog"}, 1}
                                 << QStringList{"Bear/Dog",   "Bear/apple", "Bear/cat",
                                                "_Dog/apple", "_Dog/cat",   "_cat/apple"};
  // Three segments give two pairs with the chosen one and a single pair without it.
  QTest::newRow("three segments") << SegmentChoice{{"X", "Y", "Z"}, 2}
                                  << QStringList{"Z/X", "Z/Y", "_Y/X"};
  QTest::newRow("two segments") << SegmentChoice{{"X", "Y"}, 0} << QStringList{"X/Y"};
  QTest::newRow("no segments") << SegmentChoice{} << QStringList{};
}

void TestNarvexReport::thematicSequences() {
  QFETCH(SegmentChoice, issues);
  QFETCH(QStringList, entries);
  QCOMPARE(ProgressiveStoryPoints::sequenceEntries(issues), entries);
  // An empty choice still gives a list element, so the page around it stays well formed.
  if (issues.captions.isEmpty())
    QCOMPARE(ProgressiveStoryPoints::IssueGetThematicSequences(issues),
             QStringLiteral("<ul>\n</ul>"));
}

void TestNarvexReport::actIssues() {
  // The worked example of the sequence list, then the concern list from the catalogue.
  const QString sequences =
      ProgressiveStoryPoints::IssueGetThematicSequences(SegmentChoice{{"A", "B", "C", "D"}, 1});
  // The chosen issue's pairs are in bold and come first. The two spaces after "If B" belong to the
  // expected text.
  QVERIFY(sequences.startsWith(QStringLiteral(
      "<ul>\n\n<li><b>B/A</b>: If B  is the issue, how do we evaluate the A of those who "
      "advocate B?</li>\n<li><b>B/C</b>:")));
  // A pair without the chosen issue is not bold, and the "_" that sorted it to the end is gone.
  QVERIFY(sequences.contains(QStringLiteral(
      "\n<li>C/A: If C  is the issue, how do we evaluate the A of those who advocate C?</li>")));
  QVERIFY(sequences.endsWith(QStringLiteral("</li></ul>")));
  // A caption with "/" is cut there too.
  QVERIFY(ProgressiveStoryPoints::IssueGetThematicSequences(SegmentChoice{{"P/Q", "R"}, 0})
              .contains(QStringLiteral("how do we evaluate the Q of those who advocate P?")));

  // The issues are looked up by the concern's caption. For a caption the catalogue does not know,
  // the placeholders stay as they are, including the one typed into the caption itself.
  QCOMPARE(ProgressiveStoryPoints::ActGetContentIssues(
               db(), SegmentChoice{{"Concern 1", "Concern 2", "Unknown %ISSUE2%"}, 1}),
           QStringLiteral(
               "<ul><li>Concern 1: Examine how Issue 1, Issue 2, Issue 3, and Issue 4 determine "
               "the outcome of Concern 1.</li>\n"
               "<li><strong>Concern 2</strong>: Examine how Issue 5, Issue 6, Issue 7, and Issue 8 "
               "determine the outcome of Concern 2.</li>\n"
               "<li>Unknown %ISSUE2%: Examine how %ISSUE1%, %ISSUE2%, %ISSUE3%, and %ISSUE4% "
               "determine the outcome of Unknown %ISSUE2%.</li></ul>"));
  QCOMPARE(ProgressiveStoryPoints::ActGetContentIssues(db(), SegmentChoice{}),
           QStringLiteral("<ul></ul>"));
}

void TestNarvexReport::emptyProjectFallbacks() {
  Narvex nx;
  // A project as constructed, with no id set, so every value has to come from a fallback. The
  // first count below adds up to 47; its last term is four more texts for each of the eight
  // characters.
  const QString report = NarvexReport::fullContent(nx, db());
  const QString noData = ReportTexts::noData();
  const QString none = ReportTexts::noSelection();
  // Four story-data fields, two question notes, the throughline notes, eight names.
  QCOMPARE(count(report, noData), 4 + 2 + 1 + 8 + 8 * 4);
  // Eight questions, four levels, the acts twice and the sequences once.
  QCOMPARE(count(report, none), 8 + 4 + 3);
  // The questions and levels word their selection differently, so each form is checked by itself.
  QVERIFY(report.contains(QStringLiteral("<p><strong>You selected</strong>: ") + none + "</p>"));
  QVERIFY(report.contains(QStringLiteral("<p>You selected: ") + none + "</p>"));
  QVERIFY(report.contains(QStringLiteral("<p>") + none + " (Issue)</p>"));
  QCOMPARE(count(report, QStringLiteral("<br>Team: Please select team.</p>")), 8);
  // With no answer there is no pattern to look up, so the heading is missing too.
  QVERIFY(!report.contains(QStringLiteral("Information combined")));
  // The characters show their archetypes' default traits.
  QVERIFY(report.contains(
      QStringLiteral("<hr><h3>Sceptic (Dynamic Pair: Sidekick)</h3><p>Character name: ") + noData));
  QVERIFY(report.contains(QStringLiteral("<p>You selected: Element 63, Element 64<br>Notes: ")));

  const QString compact = NarvexReport::compact(nx, db());
  QCOMPARE(count(compact, ReportTexts::noDataShort()), 24);
  QCOMPARE(count(compact, QStringLiteral("</p><hr><p><strong>Domain</strong>")), 2);
}

void TestNarvexReport::projectTextEscaped_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("html");
  QTest::newRow("markup") << QStringLiteral("<b>&\"") << QStringLiteral("&lt;b&gt;&amp;&quot;");
  QTest::newRow("CRLF") << QStringLiteral("a\r\nb") << QStringLiteral("a<br>b");
  QTest::newRow("CR") << QStringLiteral("a\rb") << QStringLiteral("a<br>b");
  QTest::newRow("LF") << QStringLiteral("a\nb") << QStringLiteral("a<br>b");
  QTest::newRow("U+2029") << QStringLiteral("a") + QChar(0x2029) + "b" << QStringLiteral("a<br>b");
  // Only CR followed by LF counts as one line end; in the reverse order each of them is an end of
  // its own.
  QTest::newRow("LF CR: two lines ends")
      << QStringLiteral("a\n\rb") << QStringLiteral("a<br><br>b");
  QTest::newRow("empty lines kept") << QStringLiteral("a\r\n\r\nb") << QStringLiteral("a<br><br>b");
  // A line that reads right to left is set apart from the label before it, so that its
  // digits and punctuation stay where they were typed; each line reads in its own direction.
  const QString rli(QChar(0x2067));
  // U+2067 opens a right-to-left isolate and U+2069 closes it. The two must stay paired, or the
  // text after the value would be drawn into its direction.
  const QString pdi(QChar(0x2069));
  QTest::newRow("Arabic with a number and a mark")
      << QString::fromUtf8("مرحبا بالعالم (2)!")
      << rli + QString::fromUtf8("مرحبا بالعالم (2)!") + pdi;
  // Digits have no strong direction, so the first letter decides, even after "1948 ".
  QTest::newRow("Hebrew after a year") << QString::fromUtf8("1948 סיפור על ירושלים")
                                       << rli + QString::fromUtf8("1948 סיפור על ירושלים") + pdi;
  // The isolate marks go around the escaped text and are not escaped themselves.
  QTest::newRow("right to left, escaped")
      << QString::fromUtf8("<שלום> & \"2\"")
      << rli + QString::fromUtf8("&lt;שלום&gt; &amp; &quot;2&quot;") + pdi;
  // The last line begins with a Latin letter and is left unmarked although Arabic follows. An
  // isolate closes before the <br>, so it never spans two lines.
  QTest::newRow("each line in its own direction")
      << QString::fromUtf8("Moon (1)\nמרים (2)!\r\n\nSea مرحبا")
      << QString::fromUtf8("Moon (1)<br>") + rli + QString::fromUtf8("מרים (2)!") + pdi +
             QString::fromUtf8("<br><br>Sea مرحبا");
  QTest::newRow("digits only") << QStringLiteral("2024 (1)") << QStringLiteral("2024 (1)");
}

void TestNarvexReport::projectTextEscaped() {
  QFETCH(QString, text);
  QFETCH(QString, html);
  QCOMPARE(ReportTexts::projectText(text), html);
  // Each of the writer's texts goes through it.
  Narvex nx;
  // Gives the report the stored characters of project 1, as in ReportFixture::fill().
  nx.id = 1;
  for (QVariant& field : nx.StoryData) field = text;
  for (QVariant& note : nx.QNotes) note = text;
  const QString report = NarvexReport::fullContent(nx, db());
  // Four story-data fields and three notes. Text escaped twice would hold "&amp;lt;" instead of
  // "&lt;" and not be counted.
  QCOMPARE(count(report, html), 4 + 3);
}

void TestNarvexReport::oneLineValuesCut_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("shown");  // as the report holds it
  const QString cut(QChar(0x2026));
  // The limit counts UTF-16 code units, not characters as read. The right-to-left row below
  // repeats five units 200 times, so it holds only for a limit of 1000.
  const qsizetype most = ReportTexts::kOneLineShown;
  // Three emoji of two units each and two joiners.
  const QString family = QString::fromUtf8("👩‍👩‍👧");  // eight code units
  QTest::newRow("short") << QStringLiteral("The Keeper") << QStringLiteral("The Keeper");
  // The limit itself still fits, so no mark is added.
  QTest::newRow("as long as shown whole")
      << QStringLiteral("k").repeated(most) << QStringLiteral("k").repeated(most);
  // 143 times seven units is 1001, enough to take the expected start from.
  QTest::newRow("a million letters") << QStringLiteral("keeper ").repeated(142858)
                                     << QStringLiteral("keeper ").repeated(143).left(most) + cut;
  // With a limit of 1000 there is room for (1000 - 1) / 2 = 499 emoji, 999 units with the "a". The
  // next one would be split, so the start is one unit shorter than allowed.
  QTest::newRow("emoji across the cut")
      << QStringLiteral("a") + QString::fromUtf8("😀").repeated(100000)
      << QStringLiteral("a") + QString::fromUtf8("😀").repeated((most - 1) / 2) + cut;
  // Here (1000 - 3) / 8 = 124 families fit, 995 units in all; a cut inside the next would break it
  // into separate people.
  QTest::newRow("joined emoji across the cut")
      << QStringLiteral("abc") + family.repeated(100000)
      << QStringLiteral("abc") + family.repeated((most - 3) / 8) + cut;
  // The accent is a code unit of its own and must not be parted from its "e".
  QTest::newRow("letters with accents across the cut")
      << QStringLiteral("a") + QStringLiteral("e\u0301").repeated(100000)
      << QStringLiteral("a") + QStringLiteral("e\u0301").repeated((most - 1) / 2) + cut;
  // Cut at its end, as typed: the mark stands at its left, where it reads last.
  QTest::newRow("right to left") << QString::fromUtf8("سلام ").repeated(100000)
                                 << QChar(0x2067) + QString::fromUtf8("سلام ").repeated(200) + cut +
                                        QChar(0x2069);
}

// The title and the characters' names, one-line values that run to a million characters, are
// shown as their start in the report, cut between whole characters and marked as cut; the
// story data's areas stay whole however long.
void TestNarvexReport::oneLineValuesCut() {
  QFETCH(QString, value);
  QFETCH(QString, shown);
  // Bound as a parameter, so the value needs no quoting in the SQL.
  QVERIFY(
      db().query(QStringLiteral("UPDATE NXCharacters SET CharacterName = ? WHERE id = 1"), {value})
          .exec());
  Narvex nx;
  ReportFixture::fill(nx);
  // The same value goes into the title, which is cut, and into the story idea, which is not.
  nx.StoryData.at(0) = value;
  nx.StoryData.at(1) = value;
  const QString report = NarvexReport::fullContent(nx, db());
  // Restored before the checks, because a failing one returns at once and would leave the long
  // name to the later tests.
  QVERIFY(db().exec(
      QStringLiteral("UPDATE NXCharacters SET CharacterName = 'Mara <Keeper>' WHERE id = 1")));
  QVERIFY(report.contains(QStringLiteral("<p><strong>Story Title: </strong>") + shown +
                          QStringLiteral("</p>")));
  QVERIFY(report.contains(QStringLiteral("<p>Character name: ") + shown + QStringLiteral(" (")));
  QVERIFY(report.contains(QStringLiteral("<p><strong>Story Idea: </strong>") +
                          ReportTexts::projectText(value) + QStringLiteral("</p>")));
}

void TestNarvexReport::catalogueHeadingsAsText() {
  // The headings the help panel's editor can rewrite (a question's, an article's, a
  // trait's) are text in the report, whatever was typed.
  const QString typed = QStringLiteral("<b>x</b><img src=y><a href=z>");
  // Binds the value, so the markup reaches the database exactly as typed, and returns whether the
  // statement ran, for QVERIFY.
  const auto set = [this](const QString& sql, const QString& value) {
    return db().query(sql, {value}).exec();
  };
  QVERIFY(set(QStringLiteral("UPDATE Question SET caption = ? WHERE id = 1"), typed));
  QVERIFY(
      set(QStringLiteral("UPDATE Dictionary SET caption = ? WHERE fld = 'SceneStructure'"), typed));
  QVERIFY(set(QStringLiteral("UPDATE CharacterTreats SET caption = ? WHERE id = 1"), typed));
  Narvex nx;
  ReportFixture::fill(nx);
  const QString report = NarvexReport::fullContent(nx, db());
  // The report is already a finished string, so the captions can go back before anything is
  // checked.
  QVERIFY(set(QStringLiteral("UPDATE Question SET caption = ? WHERE id = 1"),
              QStringLiteral("Question 1")));
  QVERIFY(set(QStringLiteral("UPDATE Dictionary SET caption = ? WHERE fld = 'SceneStructure'"),
              QStringLiteral("Scene Structure")));
  QVERIFY(set(QStringLiteral("UPDATE CharacterTreats SET caption = ? WHERE id = 1"),
              QStringLiteral("Element 1")));
  QVERIFY(
      report.contains(QStringLiteral("<h3>") + typed.toHtmlEscaped() + QStringLiteral("</h3>")));
  // Upper case has to be applied before escaping; the other way round "&lt;" would turn into
  // "&LT;".
  QVERIFY(report.contains(QStringLiteral("<h2>") + typed.toUpper().toHtmlEscaped() +
                          QStringLiteral("</h2>")));
  QVERIFY(report.contains(QStringLiteral("You selected: ") + typed.toHtmlEscaped()));
  // Ignores case because the article's heading is in upper case, where unescaped markup would read
  // <B>X</B>.
  for (const char* markup : {"<b>x</b>", "<img src=y>", "<a href=z>"})
    QVERIFY2(!report.contains(QLatin1String(markup), Qt::CaseInsensitive), markup);
}

void TestNarvexReport::unsavedProjectDescribesOverallStory() {
  // The id stays unset, unlike in ReportFixture::fill(). The two patterns differ, so the checks
  // can tell which throughline the Overall lines describe.
  Narvex nx;
  nx.Q3TL.at(0).setPattern(QStringLiteral("1-1-1-1"));
  nx.Q3TL.at(1).setPattern(QStringLiteral("4-2-3-1"));
  const QString report = NarvexReport::fullContent(nx, db());
  QVERIFY(
      report.contains(QStringLiteral("<p>Overall Problem Class: <strong>Fixed "
                                     "Attitude</strong></p>")));
  QVERIFY(
      report.contains(QStringLiteral("<p>Overall Story Concern: <strong>Concern "
                                     "14</strong></p>")));
  QVERIFY(
      report.contains(QStringLiteral("<p>Overall Story Problem: <strong>Element "
                                     "25</strong></p>")));
  QVERIFY(!report.contains(QStringLiteral("<strong>Situation</strong>")));
}

// A slot stored twice shows its row of the higher id, whichever was stored first; the
// other slots keep their places and each is described once.
void TestNarvexReport::laterRowOfASlotCounts() {
  // Covers both orders: id 10 is stored after its slot's earlier row and must win, while id 0 is
  // also stored later but must lose to the lower slot's existing row. Going by the order of
  // insertion would get the second wrong.
  QVERIFY(db().exec(
      QStringLiteral("INSERT INTO NXCharacters (id, CharacterName, NotesPurpose, CharacterSex, "
                     "CharacterTraidIDs, CharacterTeamID, Characters_id, Narvex_id) VALUES "
                     "(10, 'Tom later', 'Later note', 0, '', 1, 3, 1), "
                     "(0, 'Older', 'Older note', 0, '', 1, 1, 1)")));
  Narvex nx;
  ReportFixture::fill(nx);
  const QString report = NarvexReport::fullContent(nx, db());
  // Removes both rows before the checks, so a failure leaves no duplicates behind.
  QVERIFY(db().exec(QStringLiteral("DELETE FROM NXCharacters WHERE id IN (0, 10)")));
  // Drops what comes before the characters, so the count below is not raised by rules and headings
  // of earlier sections.
  const QString characters = report.mid(report.indexOf(QStringLiteral("<h2>CHARACTERS</h2>")));
  QCOMPARE(count(characters, QStringLiteral("<hr><h3>")), 8);
  QVERIFY(characters.contains(QStringLiteral(
      "<h3>Protagonist (Dynamic Pair: Antagonist)</h3><p>Character name: Mara &lt;Keeper&gt;")));
  // Covers the losing row's name and its note, as both begin with this word.
  QVERIFY(!characters.contains(QStringLiteral("Older")));
  // The later row's values, the earlier row's traits where the later names none.
  QVERIFY(characters.contains(
      QStringLiteral("<h3>Guardian (Dynamic Pair: Distraction)</h3><p>Character name: Tom "
                     "later (He / Him)<br>Team: Antagonist</p>")));
  // The later row's trait list is empty, so the traits come from the earlier row, but the note is
  // the later one's.
  QVERIFY(characters.contains(
      QStringLiteral("<p>You selected: Element 19, Element 20<br>Notes: Later note</p>")));
  QVERIFY(characters.contains(QStringLiteral(
      "<p>You selected: Element 23, Element 24<br>Notes: No data yet - be creative :)</p>")));
}

void TestNarvexReport::failingStatementsLeaveTheRest() {
  Narvex nx;
  ReportFixture::fill(nx);
  // The first statement is the answers' formulations; the report goes on without them.
  Db::failNthStatement(1);
  const QString report = NarvexReport::fullContent(nx, db());
  // The failure is reported once and has to be cleared here, or cleanup() would fail the test.
  QCOMPARE(m_messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
  m_messages.clear();
  // The heading follows the selection directly, since the formulation that would stand between
  // them could not be read.
  QVERIFY(report.contains(QStringLiteral("<p>Your selection: <strong>Change</strong></p><h3>")));
  QVERIFY(report.contains(QStringLiteral("<h3>Information combined</h3>")));
  QVERIFY(report.contains(QStringLiteral("<hr><h2>CHARACTERS</h2>")));
  QVERIFY(report.contains(QStringLiteral("<hr><h2>SCENE STRUCTURE</h2>")));

  // Without the database every value of the compact report reads "No data!" but the
  // answers, which the model holds.
  auto kept = std::move(Globals::db);
  // Uses the overload that looks for Globals::db, which is empty now that the pointer has been
  // moved to kept.
  const QString compact = NarvexReport::compact(nx);
  // Put back before the checks, so that a failing one does not leave the global empty.
  Globals::db = std::move(kept);
  // One message for the whole page, however many values are missing.
  QCOMPARE(m_messages.messages(), QStringList{QStringLiteral("Error: database is not open")});
  m_messages.clear();
  QCOMPARE(count(compact, ReportTexts::noDataShort()), 16 + 1);
  QVERIFY(compact.contains(QStringLiteral("<strong>Resolve</strong>: Change<br>")));
}

// Supplies a main() with a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestNarvexReport)
#include "tst_narvexreport.moc"
