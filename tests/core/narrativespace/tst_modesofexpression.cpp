/*
 * Checks how modes of expression are stored per story and throughline, which help request a pair
 * of selections leads to, and the fixed prompt texts. initTestCase() creates one database that the
 * tests share through Globals::db, so rows stay from one test to the next. The storing tests keep
 * apart by story id: 3 and 5, then 6, then 7, and 9, which has no Narvex row. The slots run in
 * order of declaration, and failures() relies on the rows that listInThroughlineOrder() left in
 * story 6.
 */
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/narrativespace/ModesOfExpression.h"
#include "core/narrativespace/SpacePrompts.h"

#include <QTemporaryDir>
#include <QTest>

namespace MOE = ModesOfExpression;

namespace {
// The story's pairs as "throughline:mode" texts, in id order.
QStringList pairs(qint64 story) {
  QStringList result;
  // Id order is the order of insertion here, so an update must show in its old place: "2:2"
  // becomes "2:3" and stays ahead of "1:4".
  Query q = Globals::db->query(QStringLiteral("SELECT Throughline_id, ModeOfExpression_id FROM "
                                              "StorySGTLMOE WHERE Narvex_id = ? ORDER BY id"),
                               {story});
  while (q.next()) result << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
  return result;
}
}  // namespace

class TestModesOfExpression : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void fixedPages_data();
  void fixedPages();
  void povPrompt();
  void insertUpdateInUse();
  void listInThroughlineOrder();
  void failures();
  void goneStoryGetsNoMode();
  void helpRequests_data();
  void helpRequests();

private:
  // Holds the database file. Qt removes the directory together with the test object, after
  // cleanupTestCase() has run.
  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
};

void TestModesOfExpression::initTestCase() {
  Globals::db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("moe.db")));
  // A failure here ends the run, because Qt Test skips the test functions when initTestCase()
  // fails.
  QVERIFY(Globals::db);
  // The display order puts the Relationship Story first.
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO Throughline (id, caption, \"order\") VALUES "
      "(1, 'Main Character Throughline', 2), (2, 'Overall Story Throughline', 3), "
      "(3, 'Impact Character Throughline', 4), (4, 'Relationship Story Throughline', 1);"
      "INSERT INTO ModeOfExpression (id, caption) VALUES (1, 'Drama Mode'), (2, 'Comedy Mode'), "
      "(3, 'Information Mode'), (4, 'Entertainment Mode');"
      "INSERT INTO Narvex (id) VALUES (3), (5), (6), (7)")));
}

void TestModesOfExpression::init() { m_state.emplace(); }

void TestModesOfExpression::cleanupTestCase() { Globals::reset(); }

void TestModesOfExpression::cleanup() { m_state.reset(); }

void TestModesOfExpression::fixedPages_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("golden");
  QTest::newRow("alternate world") << SpacePrompts::AlternateWorld() << "alternate_world";
  QTest::newRow("inciting incident") << SpacePrompts::IncitingIncident() << "inciting_incident";
  QTest::newRow("modes of expression")
      << SpacePrompts::ModesOfExpression() << "modes_of_expression";
  QTest::newRow("point of view") << SpacePrompts::POVTemplate() << "pov_template";
}

void TestModesOfExpression::fixedPages() {
  QFETCH(QString, text);
  QFETCH(QString, golden);
  // The comparison is exact: a change to a page, even to a line break, needs the same change in
  // its golden file.
  QCOMPARE(text, TestEnv::sourceText(QStringLiteral("tests/core/narrativespace/") + golden +
                                     QStringLiteral(".golden.html")));
}

void TestModesOfExpression::povPrompt() {
  // Markup characters in the writer's text come out as entities, so a typed "<b>" shows as text,
  // while "@Author" passes unchanged.
  QCOMPARE(
      SpacePrompts::POVPrompt(QStringLiteral("Ann <b>&\" @Author")),
      QStringLiteral(
          "<p>Ann &lt;b&gt;&amp;&quot; @Author</p>\n\n"
          "<p>Based on this information and the information you&#39;ve already gathered, how "
          "would you construct the Point Of View?</p>\n\n"
          "<ol>\n"
          "<li>Person: First Person / Second Person / Third Person</li>\n"
          "<li>Tense: Past tense / Present tense / Future tense</li>\n"
          "<li>Storytelling Mode: Showing (like being present and observing the events of the "
          "story) / Telling (as if someone is collecting, collating, and sharing the events of "
          "the story)</li>\n"
          "<li>POV experience: Limited / Multiple / Omniscient</li>\n"
          "</ol>\n"));
}

void TestModesOfExpression::insertUpdateInUse() {
  QCOMPARE(*MOE::InUseTLMOE(3, 2, 2), MOE::kFree);
  // The arguments are story, throughline and mode, as pairs() confirms: the later update with (3,
  // 2, 3) reads "2:3".
  QVERIFY(MOE::InsertTLMOE(3, 2, 2));
  QVERIFY(MOE::InsertTLMOE(3, 1, 4));
  QVERIFY(MOE::InsertTLMOE(5, 2, 1));  // another story
  // Throughline 2 now holds mode 2, so asking for mode 2 gives kSameMode and for mode 3
  // kOtherMode. Throughline 3 is free although mode 2 is in use, because the answer goes by
  // throughline.
  QCOMPARE(*MOE::InUseTLMOE(3, 2, 2), MOE::kSameMode);
  QCOMPARE(*MOE::InUseTLMOE(3, 2, 3), MOE::kOtherMode);
  QCOMPARE(*MOE::InUseTLMOE(3, 3, 2), MOE::kFree);
  // The row is addressed by story and throughline. Story 5 also has a row for throughline 2, which
  // must keep mode 1.
  QVERIFY(MOE::UpdateTLMOE(3, 2, 3));
  QCOMPARE(pairs(3), (QStringList{QStringLiteral("2:3"), QStringLiteral("1:4")}));
  QCOMPARE(pairs(5), QStringList{QStringLiteral("2:1")});  // other stories keep theirs
  Query q = Globals::db->query(QStringLiteral("SELECT id FROM StorySGTLMOE WHERE Narvex_id = 5"));
  QVERIFY(q.next());
  // The pair comes back as mode, then throughline, the reverse of the order that InsertTLMOE
  // takes.
  QCOMPARE(*MOE::ReadTLMOE(q.value(0).toLongLong()), (std::pair<qint64, qint64>{1, 2}));
  QVERIFY(!MOE::ReadTLMOE(9999));
}

void TestModesOfExpression::listInThroughlineOrder() {
  // Inserted as 1, 4, 2 and listed as 4, 1, 2: neither insertion nor id decides, but the "order"
  // column, where throughline 4 has the lowest value.
  QVERIFY(MOE::InsertTLMOE(6, 1, 1));
  QVERIFY(MOE::InsertTLMOE(6, 4, 2));
  QVERIFY(MOE::InsertTLMOE(6, 2, 3));
  QStringList texts;
  for (const MOE::ListRow& row : MOE::ListTLMOE(6)) {
    QVERIFY(row.id > 0);
    texts << row.text;
  }
  QCOMPARE(texts, (QStringList{QStringLiteral("Comedy Mode: Relationship Story Throughline"),
                               QStringLiteral("Drama Mode: Main Character Throughline"),
                               QStringLiteral("Information Mode: Overall Story Throughline")}));
}

void TestModesOfExpression::failures() {
  RecordingMessages messages;
  // An injection is used up by one statement, so it is armed anew before each call.
  Db::failNthStatement(1);
  QVERIFY(!MOE::InUseTLMOE(3, 2, 2));  // no answer: the caller adds nothing
  Db::failNthStatement(1);
  // Story 7 exists, so it is the injected failure and not a missing story that stops the
  // insertion.
  QVERIFY(!MOE::InsertTLMOE(7, 1, 1));
  Db::failNthStatement(1);
  // Story 6 has three rows by now, so the empty list is the effect of the failure.
  QVERIFY(MOE::ListTLMOE(6).isEmpty());
  QCOMPARE(messages.messages(), (QStringList{QStringLiteral("Error: injected failure"),
                                             QStringLiteral("DB Error: injected failure"),
                                             QStringLiteral("Error: injected failure")}));
  QVERIFY(pairs(7).isEmpty());
}

// A story deleted elsewhere gets no mode, and the writer is told.
void TestModesOfExpression::goneStoryGetsNoMode() {
  RecordingMessages messages;
  QVERIFY(!MOE::InsertTLMOE(9, 1, 1));
  QVERIFY(!MOE::UpdateTLMOE(9, 1, 2));
  // The list holds the same text twice, once for each refused call.
  QCOMPARE(messages.messages(),
           QStringList(2, QStringLiteral("The project no longer exists: it was deleted "
                                         "elsewhere. Nothing was saved.")));
  QVERIFY(pairs(9).isEmpty());
}

void TestModesOfExpression::helpRequests_data() {
  QTest::addColumn<int>("modeRow");
  QTest::addColumn<QString>("modeText");
  QTest::addColumn<int>("tlRow");
  QTest::addColumn<QString>("tlText");
  QTest::addColumn<QString>("request");  // What|Table|Fld|FieldVal
  const QString noMode = QStringLiteral("-- Mode of Expression --");
  const QString noTl = QStringLiteral("-- Throughline --");
  // With both chosen, the endings " Mode" and " Throughline" are dropped before the captions are
  // joined.
  QTest::newRow("both") << 1 << "Drama Mode" << 1 << "Main Character Throughline"
                        << "MOE|ThroughlineMOE|content|Drama - Main Character";
  QTest::newRow("both, last rows")
      << 4 << "Entertainment Mode" << 4 << "Relationship Story Throughline"
      << "MOE|ThroughlineMOE|content|Entertainment - Relationship Story";
  QTest::newRow("neither") << 0 << noMode << 0 << noTl << "Knowledge|||SGNarrativeSpace";
  // A mode on its own keeps its full caption and is looked up in a different table from the pair.
  QTest::newRow("mode only") << 2 << "Comedy Mode" << 0 << noTl
                             << "MOE|ModeOfExpression|content|Comedy Mode";
  QTest::newRow("throughline only") << 0 << noMode << 3 << "Impact Character Throughline"
                                    << "Throughline|||Impact Character Throughline";
  // Row -1 counts like row 0, the placeholder entry: nothing is chosen, and the general page is
  // requested.
  QTest::newRow("no selection") << -1 << "" << -1 << ""
                                << "Knowledge|||SGNarrativeSpace";
}

void TestModesOfExpression::helpRequests() {
  QFETCH(int, modeRow);
  QFETCH(QString, modeText);
  QFETCH(int, tlRow);
  QFETCH(QString, tlText);
  QFETCH(QString, request);
  const HelpRequestPtr r = MOE::HelpFor(modeRow, modeText, tlRow, tlText);
  // Fields a request does not use are expected as empty text, hence the bare bars in
  // "Knowledge|||SGNarrativeSpace".
  QCOMPARE(QStringList({r->What(), r->text(QStringLiteral("Table")), r->text(QStringLiteral("Fld")),
                        r->text(QStringLiteral("FieldVal"))})
               .join(QLatin1Char('|')),
           request);
}

QTEST_MAIN(TestModesOfExpression)
#include "tst_modesofexpression.moc"
