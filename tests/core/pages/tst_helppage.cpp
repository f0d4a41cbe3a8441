/*
 * Builds help pages from requests and compares each page's heading and content, character for
 * character, with expected text. The pages are read from one database that is created once, filled
 * from help_fixture.sql and shared through Globals::db by the tests. Three tables feed the tests:
 * requests that give a page, requests that are refused with a message, and builds in which one
 * database statement is made to fail. In each build the reported messages are recorded and
 * compared too, so an unexpected message fails a row even when the page is right.
 */
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/pages/CatalogNames.h"
#include "core/pages/HelpPage.h"
#include "core/pages/PageTemplate.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

using Request = QList<std::pair<QString, QVariant>>;
// Lets the test tables carry a Request as a column. The alias is needed because the comma inside
// std::pair would split the macro's argument, and the macro has to stand outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(Request)

namespace {
// Keys go in as the row wrote them and in its order, so a row with lower-case keys tests
// HelpRequest's own matching. Of two keys that differ only in case, the later one wins.
HelpRequest toRequest(const Request& values) {
  HelpRequest r;
  for (const auto& [k, v] : values) r.insert(k, v);
  return r;
}

// The heading and the content of a built page.
std::pair<QString, QString> headingAndContent(const QString& page) {
  // The 4 is the length of "<h1>", so h1 is the first character of the heading. The page must hold
  // all three marks searched for here.
  const qsizetype h1 = page.indexOf(QStringLiteral("<h1>")) + 4;
  const qsizetype h1End = page.indexOf(QStringLiteral("</h1>\n"), h1);
  // Searched from the end, so that the same text inside the content would not cut it short. The
  // line break before the tag belongs to the template, not to the content.
  const qsizetype bodyEnd = page.lastIndexOf(QStringLiteral("\n</body>"));
  // The 6 is the length of "</h1>\n". For "<h1>Past</h1>\n<p>x</p>\n</body>", h1 is 4, h1End 8 and
  // bodyEnd 22: the heading is 4 characters from 4, the content 8 characters from 14.
  return {page.mid(h1, h1End - h1), page.mid(h1End + 6, bodyEnd - h1End - 6)};
}

// Also expected when the table is known but the column is not.
const QString kNeedTable = QStringLiteral("I need information about the table that shall be used!");
// Expected only when Fld is given but empty; a request without Fld is not refused for it.
const QString kNeedField =
    QStringLiteral("I need information about the field in the table that shall be used!");
const QString kCantFind = QStringLiteral("Ooops - I can't find this!");
}  // namespace

// QTest runs initTestCase once, then init and cleanup around each row of each test, not just
// around each test function.
class TestHelpPage : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void requestKeysIgnoreCase();
  void pagePerKind_data();
  void pagePerKind();
  void refusals_data();
  void refusals();
  void databaseErrors_data();
  void databaseErrors();

private:
  // Lives as long as the test object, so help.db stays in place over all the tests.
  QTemporaryDir m_dir;
  // Optional so that it can be built in init and destroyed in cleanup, while the test object
  // itself lives on.
  std::optional<ProcessState> m_state;
};

void TestHelpPage::init() { m_state.emplace(); }

// Runs before the first init, so the shared database is set while no ProcessState exists yet.
void TestHelpPage::initTestCase() {
  Globals::db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("help.db")), "key");
  // A failed check returns from the function, so the dereference below is not reached with a null
  // database.
  QVERIFY(Globals::db);
  QVERIFY(TestEnv::runSqlFile(
      *Globals::db, TestEnv::sourceDir() + QStringLiteral("/tests/core/pages/help_fixture.sql")));
}

void TestHelpPage::cleanup() { m_state.reset(); }

void TestHelpPage::requestKeysIgnoreCase() {
  HelpRequest r{{QStringLiteral("what"), QStringLiteral("knowledge")}};
  QVERIFY(r.isKind(QStringLiteral("Knowledge")));
  QVERIFY(r.contains(QStringLiteral("WHAT")));
  // Replaces the value stored under "what" instead of adding a second entry.
  r.insert(QStringLiteral("What"), QStringLiteral("Item"));
  QCOMPARE(r.text(QStringLiteral("what")), QStringLiteral("Item"));
  QVERIFY(!r.contains(QStringLiteral("Table")));
  QCOMPARE(r.text(QStringLiteral("Table")), QString());

  // The lookup answers with the list's own spelling, not the caller's, and with an empty string
  // for a name that is not listed.
  QCOMPARE(CatalogNames::helpTable(QStringLiteral("storyconcern")), QStringLiteral("StoryConcern"));
  QCOMPARE(CatalogNames::helpTable(QStringLiteral("ThroughlineMOE")),
           QStringLiteral("ThroughlineMOE"));
  QCOMPARE(CatalogNames::storyPointTable(QStringLiteral("ModeOfExpression")), QString());
  QCOMPARE(CatalogNames::helpTable(QStringLiteral("Narvex")), QString());
  QCOMPARE(CatalogNames::textColumn(QStringLiteral("Content")), QStringLiteral("content"));
  QCOMPARE(CatalogNames::textColumn(QStringLiteral("caption")), QString());
}

void TestHelpPage::pagePerKind_data() {
  QTest::addColumn<Request>("request");
  QTest::addColumn<QString>("heading");
  QTest::addColumn<QString>("content");
  const auto item = [](const char* table, const char* value) {
    return Request{{"What", "Item"}, {"Table", table}, {"FieldVal", value}};
  };
  // "Synonymsless" has to stay unmarked, so marking every text that merely begins with "Synonyms"
  // would fail here.
  QTest::newRow("Item concern: marks, first row, theme addition")
      << item("StoryConcern", "Past") << "Past"
      << "<p>What has happened. <p><i>Synonyms</i> history, former times. <br><br><i>Dynamic "
         "Pair</i> Future. Synonymsless.</p><p>Concern addition.</p>";
  QTest::newRow("Item domain: no addition") << item("StoryProblemClass", "Universe") << "Universe"
                                            << "<p>A situation.</p>";
  // A %Top% section goes in front of the whole text even when its marker stands in the addition;
  // other sections follow at the end. The markers themselves stay in the page, and the one inside
  // the included "Scene two." is not followed.
  QTest::newRow("Item issue: markers of text and addition, one level")
      << item("StoryIssue", "Fate") << "Fate"
      << "<h3>Intro</h3><p>Intro text.</p><p>Fate text.<!-- INCLUDE SceneStructure --></p>"
         "<p>Issue addition. <!-- INCLUDE %Top%Intro --></p><h3>Scenes</h3><p>Scene one.</p>"
         "<h3>Beats</h3><p>Scene two. <!-- INCLUDE Intro --></p>";
  QTest::newRow("Item problem: last addition row")
      << item("StoryProblem", "Pursuit") << "Pursuit"
      << "<p>Pursuit text.</p><p>Problem addition.</p>";
  QTest::newRow("Item ignores a non-empty Fld") << Request{{"What", "Item"},
                                                           {"Table", "StoryProblemClass"},
                                                           {"Fld", "content"},
                                                           {"FieldVal", "Universe"}}
                                                << "Universe"
                                                << "<p>A situation.</p>";
  QTest::newRow("MOE with Fld") << Request{{"What", "MOE"},
                                           {"Table", "ModeOfExpression"},
                                           {"Fld", "content"},
                                           {"FieldVal", "Drama Mode"}}
                                << "Drama Mode"
                                << "<p>Drama text.</p>";
  QTest::newRow("MOE of a throughline") << Request{{"What", "MOE"},
                                                   {"Table", "ThroughlineMOE"},
                                                   {"Fld", "content"},
                                                   {"FieldVal", "Drama - Main Character"}}
                                        << "Drama - Main Character"
                                        << "<p>Drama of the MC.</p>";
  // A missing Fld still builds a page, with a heading and no content, whereas an empty Fld is
  // refused in refusals_data.
  QTest::newRow("MOE without Fld reads dictionary")
      << Request{{"What", "MOE"}, {"Table", "ModeOfExpression"}, {"FieldVal", "Drama Mode"}}
      << "Drama Mode"
      << "";
  // Each %Top% section is put at the very front, so the later marker's Outro ends up before Intro.
  // SceneStructure brings two sections, both after the text.
  QTest::newRow("Knowledge with top and bottom markers")
      << Request{{"What", "Knowledge"}, {"Table", ""}, {"FieldVal", "StoryData"}} << "Story Data"
      << "<h3>Outro</h3><p>Outro text.</p><h3>Intro</h3><p>Intro text.</p><p>Story data.</p>"
         "<!-- INCLUDE %Top%Intro --><!-- INCLUDE SceneStructure --><!-- INCLUDE %Top%Outro -->"
         "<h3>Scenes</h3><p>Scene one.</p><h3>Beats</h3><p>Scene two. <!-- INCLUDE Intro --></p>";
  QTest::newRow("Knowledge written with lower-case keys")
      << Request{{"what", "knowledge"}, {"fieldval", "Intro"}} << "Intro"
      << "<p>Intro text.</p>";
  QTest::newRow("Knowledge: first of two rows")
      << Request{{"What", "Knowledge"}, {"FieldVal", "Twice"}} << "First of two"
      << "<p>First.</p>";
  QTest::newRow("Knowledge: empty markers, %Top% alone")
      << Request{{"What", "Knowledge"}, {"FieldVal", "Markers"}} << "Markers"
      << "<h3>Empty key</h3><p>Empty key text.</p>Text<!--  INCLUDE x --><!-- INCLUDE  -->"
         "<!-- INCLUDE %Top% -->";
  QTest::newRow("Question") << Request{{"What", "Question"}, {"FieldVal", "MCResolve"}}
                            << "Main Character Resolve"
                            << "<h3>Does the Main Character change?</h3><p>Resolve explained.</p>";
  QTest::newRow("Throughline") << Request{{"What", "Throughline"},
                                          {"FieldVal", "Main Character Throughline"}}
                               << "Main Character Throughline"
                               << "<p>The MC view.</p>";
  // Finding no row is not a failure: the build succeeds and reports nothing.
  QTest::newRow("no row: empty heading and content")
      << Request{{"What", "Knowledge"}, {"FieldVal", "Nothing"}} << ""
      << "";
}

void TestHelpPage::pagePerKind() {
  QFETCH(Request, request);
  QFETCH(QString, heading);
  QFETCH(QString, content);
  RecordingMessages messages;
  QString page;
  QVERIFY(HelpPage::Build(toRequest(request), page));
  QCOMPARE(messages.messages(), QStringList());
  // Compares all that precedes the heading with the template once its style sheet is filled in.
  QVERIFY(
      page.startsWith(PageTemplate::ReplaceFirst(PageTemplate::pageTemplate(),
                                                 QStringLiteral("@css"), PageTemplate::styleSheet())
                          .section(QStringLiteral("<h1>"), 0, 0)));
  const auto [h, c] = headingAndContent(page);
  QCOMPARE(h, heading);
  QCOMPARE(c, content);
}

void TestHelpPage::refusals_data() {
  QTest::addColumn<Request>("request");
  QTest::addColumn<QString>("message");
  QTest::newRow("Item, empty Table")
      << Request{{"What", "Item"}, {"Table", ""}, {"FieldVal", "Past"}} << kNeedTable;
  QTest::newRow("MOE, no Table") << Request{{"What", "MOE"}, {"FieldVal", "Drama Mode"}}
                                 << kNeedTable;
  QTest::newRow("table not on the list")
      << Request{{"What", "Item"}, {"Table", "Narvex"}, {"FieldVal", "x"}} << kNeedTable;
  // The name must match a list entry as a whole; beginning with a listed table is not enough.
  QTest::newRow("statement text in Table")
      << Request{{"What", "Item"}, {"Table", "StoryConcern WHERE 1=1 --"}, {"FieldVal", "x"}}
      << kNeedTable;
  QTest::newRow("MOE, empty Fld") << Request{{"What", "MOE"},
                                             {"Table", "ModeOfExpression"},
                                             {"Fld", ""},
                                             {"FieldVal", "Drama Mode"}}
                                  << kNeedField;
  // Item ignores a Fld with a value, yet an empty one is refused.
  QTest::newRow("Item, empty Fld")
      << Request{{"What", "Item"}, {"Table", "StoryConcern"}, {"Fld", ""}, {"FieldVal", "Past"}}
      << kNeedField;
  QTest::newRow("column not on the list") << Request{{"What", "MOE"},
                                                     {"Table", "ModeOfExpression"},
                                                     {"Fld", "caption"},
                                                     {"FieldVal", "Drama Mode"}}
                                          << kNeedTable;
  QTest::newRow("unknown kind") << Request{{"What", "Archetype"}, {"FieldVal", "7"}} << kCantFind;
  QTest::newRow("no kind") << Request{{"FieldVal", "StoryData"}} << kCantFind;
}

void TestHelpPage::refusals() {
  QFETCH(Request, request);
  QFETCH(QString, message);
  RecordingMessages messages;
  // Starts non-empty so that a refused build that cleared or overwrote the page would show.
  QString page = QStringLiteral("previous");
  QVERIFY(!HelpPage::Build(toRequest(request), page));
  QCOMPARE(page, QStringLiteral("previous"));
  QCOMPARE(messages.messages(), QStringList{message});
}

void TestHelpPage::databaseErrors_data() {
  QTest::addColumn<Request>("request");
  // The statement that fails, counted from 1.
  QTest::addColumn<int>("failing");
  QTest::addColumn<QString>("heading");
  QTest::addColumn<QString>("content");
  // Even when the first statement fails the build returns true, with an empty heading and content.
  QTest::newRow("lookup") << Request{{"What", "Knowledge"}, {"FieldVal", "Intro"}} << 1 << ""
                          << "";
  QTest::newRow("theme addition")
      << Request{{"What", "Item"}, {"Table", "StoryConcern"}, {"FieldVal", "Past"}} << 2 << "Past"
      << "<p>What has happened. <p><i>Synonyms</i> history, former times. <br><br><i>Dynamic "
         "Pair</i> Future. Synonymsless.</p>";
  // Statements: lookup, %Top%Intro, SceneStructure, %Top%Outro.
  QTest::newRow("one include marker")
      << Request{{"What", "Knowledge"}, {"FieldVal", "StoryData"}} << 3 << "Story Data"
      << "<h3>Outro</h3><p>Outro text.</p><h3>Intro</h3><p>Intro text.</p><p>Story data.</p>"
         "<!-- INCLUDE %Top%Intro --><!-- INCLUDE SceneStructure --><!-- INCLUDE %Top%Outro -->";
}

void TestHelpPage::databaseErrors() {
  QFETCH(Request, request);
  QFETCH(int, failing);
  QFETCH(QString, heading);
  QFETCH(QString, content);
  RecordingMessages messages;
  QString page;
  Globals::db->forgetCatalogue();
  // Set right before the build, so that statement 1 is the build's own lookup.
  Db::failNthStatement(failing);
  QVERIFY(HelpPage::Build(toRequest(request), page));
  // Exactly one message: the statements after the failing one run normally.
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
  const auto [h, c] = headingAndContent(page);
  QCOMPARE(h, heading);
  QCOMPARE(c, content);
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TestHelpPage test;
  // The result is the number of failed tests, so the process exits with 0 only when none failed.
  return QTest::qExec(&test, argc, argv);
}

#include "tst_helppage.moc"
