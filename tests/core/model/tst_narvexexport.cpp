/*
 * Checks a project's export from a single INSERT statement up to the text of the file.
 * Narvex::CreateINSERT turns one row into a statement, Narvex::CreateExport gathers the statements
 * of the project's tables into the keyed parts of an ExportContent, and toJson writes these as one
 * JSON object. ExportBound, which tells the size beforehand, is measured against the bytes in the
 * database. Tests that read a project first build a ModelTestDb, which sets Globals::db and a new
 * Globals::nx, and then pick the project by setting the model's id.
 */
#include "ModelTestDb.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"

#include "core/app/Busy.h"
#include "core/app/StoryTables.h"
#include "core/model/ExportBound.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThread>

#include <optional>

#include <limits>

#include <sqlite3.h>

using Row = InsertStatement::Row;
using Parts = QList<QPair<QString, QString>>;
// Lets a Row be stored in a test data column and fetched again through QVariant. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(InsertStatement::Row)

class TestNarvexExport : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void createInsert_data();
  void createInsert();
  void projectWithoutChildRowsHasOnlyNarvex();
  void unsavedModelGivesEmptyObject();
  void goneProjectGivesNothing();
  void everyTableWithRowsBecomesAPart();
  void failedQueryIsReportedAndMarked_data();
  void failedQueryIsReportedAndMarked();
  void boundIsTheStoredBytesLeftUnread();
  void fileTextAsTheToolkitWritesIt_data();
  void fileTextAsTheToolkitWritesIt();
  void fileTextStopsWhenAsked();

private:
  std::optional<ProcessState> m_state;
};

void TestNarvexExport::init() { m_state.emplace(); }

void TestNarvexExport::cleanup() { m_state.reset(); }

void TestNarvexExport::createInsert_data() {
  QTest::addColumn<QString>("table");
  QTest::addColumn<Row>("row");
  QTest::addColumn<QString>("expected");
  // The row's own id 12 is written as NULL, so that SQLite can assign a new key on insert. The
  // other ids, including Narvex_id 7, are kept.
  QTest::newRow("example") << "StorySGTLMOE"
                           << Row{{"id", qint64(12)},
                                  {"Throughline_id", qint64(2)},
                                  {"ModeOfExpression_id", qint64(3)},
                                  {"Narvex_id", qint64(7)}}
                           << "INSERT INTO \"StorySGTLMOE\" (\"id\", \"Throughline_id\", "
                              "\"ModeOfExpression_id\", \"Narvex_id\") VALUES (NULL, 2, 3, 7);\n";
  // Only the single quote is changed, by doubling it; line ends, double quotes and backslashes
  // pass through. The text 12 stays quoted, and a null QString gives '' while an invalid QVariant
  // gives NULL.
  QTest::newRow("texts") << "T"
                         << Row{{"a", QStringLiteral("It's")},
                                {"b", QStringLiteral("12")},
                                {"c", QString()},
                                {"d", QVariant()},
                                {"e", QStringLiteral("line\r\nend \"q\" \\")}}
                         << "INSERT INTO \"T\" (\"a\", \"b\", \"c\", \"d\", \"e\") VALUES "
                            "('It''s', '12', '', NULL, 'line\r\nend \"q\" \\');\n";
  // A lone quote becomes four: two that enclose the text and two that stand for the one inside.
  QTest::newRow("quotes at the edges and together")
      << "T" << Row{{"a", QStringLiteral("'")}, {"b", QStringLiteral("''a''")}}
      << "INSERT INTO \"T\" (\"a\", \"b\") VALUES ('''', '''''a''''');\n";
  // 3.0 keeps its decimal point, so that it reads back as a real and not as an integer. The
  // smallest qint64 must come out with all its digits.
  QTest::newRow("numbers") << "T"
                           << Row{{"n", qint64(-1)}, {"big", std::numeric_limits<qint64>::min()},
                                  {"r", 2.5},        {"w", 3.0},
                                  {"p", 0.1},        {"x", -1e300}}
                           << "INSERT INTO \"T\" (\"n\", \"big\", \"r\", \"w\", \"p\", \"x\") "
                              "VALUES (-1, -9223372036854775808, 2.5, 3.0, 0.1, -1e+300);\n";
  // The key column is found whatever its letter case, and a numeric value in it becomes NULL even
  // when it is a double. A text under the same name is kept, and a bool is written as the quoted
  // text True.
  QTest::newRow("key in any case, text key kept")
      << "T" << Row{{"ID", 4.0}, {"id", QStringLiteral("k")}, {"b", true}}
      << "INSERT INTO \"T\" (\"ID\", \"id\", \"b\") VALUES (NULL, 'k', 'True');\n";
  // In names it is the double quote that gets doubled, so a"b is written as "a""b" inside its
  // enclosing quotes.
  QTest::newRow("quote in names") << "a\"b" << Row{{"c\"", qint64(1)}}
                                  << "INSERT INTO \"a\"\"b\" (\"c\"\"\") VALUES (1);\n";
}

void TestNarvexExport::createInsert() {
  QFETCH(QString, table);
  QFETCH(Row, row);
  QFETCH(QString, expected);
  QCOMPARE(Narvex::CreateINSERT(row, table), expected);
  QList<InsertStatement::Parsed> parsed;
  // The expected text must also be readable by the parser: one statement, with the table name back
  // in its unescaped form, as in a"b.
  QVERIFY(InsertStatement::parse(expected, parsed));
  QCOMPARE(parsed.size(), 1);
  QCOMPARE(parsed[0].table, table);
}

void TestNarvexExport::projectWithoutChildRowsHasOnlyNarvex() {
  // Built first, because its constructor replaces Globals::db and Globals::nx, which the lines
  // below use.
  ModelTestDb env;
  RecordingMessages messages;
  QVERIFY(env.db().exec(QStringLiteral(
      "INSERT INTO Narvex (SDTitle, SDIdea, Q1MC) VALUES ('Title', NULL, '1-2-1-2')")));
  Globals::nx->id = env.db().lastInsertId();
  const ExportContent content = Globals::nx->CreateExport();
  QVERIFY(content.complete);
  QCOMPARE(content.parts.size(), 1);
  const QString statement = content.value(QStringLiteral("Narvex"));
  QVERIFY(statement.startsWith(QStringLiteral("INSERT INTO \"Narvex\" (\"id\", \"SDTitle\", ")));
  QVERIFY(statement.contains(QStringLiteral(") VALUES (NULL, 'Title', NULL, ")));
  QVERIFY(statement.endsWith(QStringLiteral(");\n")));
  // One statement ends in one line end, and the title holds none of its own.
  QCOMPARE(statement.count(QLatin1Char('\n')), 1);

  const QByteArray json = content.toJson();
  QVERIFY(json.endsWith("}\n"));
  // Indented JSON puts a space after the colon that follows a key; finding none shows the compact
  // form.
  QVERIFY(!json.contains("\": "));  // compact
  const QJsonObject object = QJsonDocument::fromJson(json).object();
  QCOMPARE(object.keys(), QStringList{QStringLiteral("Narvex")});
  QCOMPARE(object.value(QStringLiteral("Narvex")).toString(), statement);
  QVERIFY(messages.entries().isEmpty());
}

void TestNarvexExport::unsavedModelGivesEmptyObject() {
  ModelTestDb env;
  // A project of someone else in the table: a model without a saved id must not pick it up.
  QVERIFY(env.db().exec(QStringLiteral("INSERT INTO Narvex (SDTitle) VALUES ('other')")));
  const ExportContent content = Globals::nx->CreateExport();
  // Nothing to export is not a failure, so the content counts as complete and the file is an empty
  // object with its line end.
  QVERIFY(content.complete);
  QVERIFY(content.parts.isEmpty());
  QCOMPARE(content.toJson(), QByteArray("{}\n"));
}

// A project deleted elsewhere whose rows another table still holds: nothing of it is read.
void TestNarvexExport::goneProjectGivesNothing() {
  ModelTestDb env;
  RecordingMessages messages;
  // Leaves a child row for project 9 without inserting a Narvex row for it.
  QVERIFY(env.db().exec(QStringLiteral(
      "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline) VALUES (9, 1, 'a')")));
  Globals::nx->id = 9;
  const ExportContent content = Globals::nx->CreateExport();
  // The missing project has a flag of its own. The export is also incomplete, but no message is
  // shown, unlike after a failed query.
  QVERIFY(content.projectGone);
  QVERIFY(!content.complete);
  QVERIFY(content.parts.isEmpty());
  QVERIFY(messages.entries().isEmpty());
}

void TestNarvexExport::everyTableWithRowsBecomesAPart() {
  ModelTestDb env;
  RecordingMessages messages;
  // Project 8 has rows of its own between those of project 7, so a query that forgot the project
  // would show up in the Encoding part.
  QVERIFY(env.db().exec(QStringLiteral(
      "INSERT INTO Narvex (id, SDTitle) VALUES (7, 'Mine');"
      "INSERT INTO Narvex (id, SDTitle) VALUES (8, 'Other');"
      "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline) VALUES (7, 1, 'a');"
      "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline) VALUES (8, 1, 'x');"
      "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline) VALUES (7, 2, 'b');"
      "INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES (7, 'first');"
      "INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES (7, 'second');"
      "INSERT INTO StorySGTLMOE (Throughline_id, ModeOfExpression_id, Narvex_id) VALUES (2, -1, "
      "7);")));
  Globals::nx->id = 7;
  const ExportContent content = Globals::nx->CreateExport();
  QVERIFY(content.complete);
  QStringList keys;
  for (const auto& part : content.parts) keys << part.first;
  // Keys are the export's own names, not the table names: StoryDevelopment becomes Encoding.
  // Tables without rows for the project give no part at all.
  QCOMPARE(keys, (QStringList{"Narvex", "Encoding", "Weaving", "TLMOE"}));

  const QStringList encoding = content.value(QStringLiteral("Encoding")).split(QLatin1Char('\n'));
  QCOMPARE(encoding.size(), 3);  // two statements and the text after the last line end
  QVERIFY(encoding[2].isEmpty());
  QVERIFY(encoding[0].contains(QStringLiteral("VALUES (NULL, 7, 1, 'a', ")));
  QVERIFY(encoding[1].contains(QStringLiteral("VALUES (NULL, 7, 2, 'b', ")));
  // Two weaving rows were stored, but only the later one is exported, whereas the Encoding part
  // keeps both of its rows.
  QCOMPARE(content.value(QStringLiteral("Weaving")),
           QStringLiteral("INSERT INTO \"StoryWeaving\" (\"id\", \"Narvex_id\", \"pattern\") "
                          "VALUES (NULL, 7, 'second');\n"));
  // A mode of expression of -1 is written as it stands, not turned into NULL.
  QVERIFY(
      content.value(QStringLiteral("TLMOE")).contains(QStringLiteral("VALUES (NULL, 2, -1, 7);")));
  QVERIFY(messages.entries().isEmpty());
}

void TestNarvexExport::failedQueryIsReportedAndMarked_data() {
  QTest::addColumn<bool>("aside");
  QTest::newRow("in one call") << false;
  QTest::newRow("aside, with a busy display") << true;
}

namespace {
// A busy display that counts its steps, on the thread that installed it.
class CountingDisplay final : public Busy::Display {
public:
  void step(const QString& /*what*/) override { ++steps; }
  void stepAside() override {}
  int steps = 0;
};
}  // namespace

// A failing query is told, and the export marked incomplete; read aside (with a busy
// display), the message comes once the reading is done, on the thread that asked for it.
void TestNarvexExport::failedQueryIsReportedAndMarked() {
  QFETCH(bool, aside);
  ModelTestDb env;
  RecordingMessages messages;
  CountingDisplay display;
  // Installed before the export starts, since the display in place is what makes CreateExport read
  // aside.
  if (aside) Busy::install(&display);
  const QThread* asking = QThread::currentThread();
  bool onThatThread = true;
  messages.onShow = [&](const RecordingMessages::Entry&) {
    // The flag is combined with its old value, so a single message on another thread leaves it
    // false for good.
    onThatThread = onThatThread && QThread::currentThread() == asking;
  };
  QVERIFY(env.db().exec(
      QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (3, 'T');"
                     "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id) VALUES (3, 1);"
                     "INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES (3, '');")));
  Globals::nx->id = 3;
  // Armed after the inserts: statement 1 reads Narvex and statement 2 the Encoding rows.
  Db::failNthStatement(2);  // the Encoding query
  const ExportContent content = Globals::nx->CreateExport();
  QVERIFY(!content.complete);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
  QVERIFY(content.contains(QStringLiteral("Narvex")));
  QVERIFY(!content.contains(QStringLiteral("Encoding")));
  // Weaving comes after the failed query, so the export goes on with the remaining tables and
  // drops only the part it couldn't read.
  QVERIFY(content.contains(QStringLiteral("Weaving")));
  QVERIFY(onThatThread);
  if (aside) {
    // The display is a local object, so it is taken out again before it goes out of scope.
    Busy::install(nullptr);
    QVERIFY(display.steps > 0);
  }
}

namespace {
// Every stored value of the project with its bytes as stored (a number's as its digits), as
// the database tells them when it reads each value: what the bound must come to.
qint64 storedBytesRead(qint64 id) {
  qint64 bytes = 0;
  for (const StoryTables::ProjectTable& part : StoryTables::projectTables()) {
    const QString table = QLatin1String(part.table);
    for (const QVariantMap& column :
         ModelTestDb::rows(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
      // The cast to BLOB makes length count bytes instead of characters: -1 counts 2, 2.5 counts 3
      // and X'00FF10' counts 3. Using total gives 0 rather than NULL when there are no rows or
      // only NULLs. Narvex is selected by its own id, the other tables by Narvex_id.
      bytes += ModelTestDb::row(QStringLiteral("SELECT total(length(CAST(\"%1\" AS BLOB))) AS n "
                                               "FROM %2 WHERE %3 = ?")
                                    .arg(column.value(QStringLiteral("name")).toString(), table,
                                         table == QLatin1String("Narvex") ? "id" : "Narvex_id"),
                                {id})
                   .value(QStringLiteral("n"))
                   .toLongLong();
    }
  }
  return bytes;
}

// The pages the connection has read from its file since the last call.
int pagesRead() {
  int pages = 0;
  int highest = 0;
  // The last argument resets the counter, so each call starts a new measurement and its result
  // covers only the reads since the one before.
  sqlite3_db_status(ModelTestDb::db().handle(), SQLITE_DBSTATUS_CACHE_MISS, &pages, &highest, 1);
  return pages;
}
}  // namespace

// The bound of an export is the sum of the bytes of the project's stored values, texts in
// many scripts, numbers, blobs and nothing alike, and it is told without reading the texts:
// with the page cache emptied, a text of megabytes leaves its pages unread. The longest texts
// are named, a character's by the start of its name in whole characters.
void TestNarvexExport::boundIsTheStoredBytesLeftUnread() {
  ModelTestDb env;
  RecordingMessages messages;
  // The emoji takes two UTF-16 units and the letter one, so 150 repeats make 450 units but 300
  // characters. In UTF-8 they take 4 + 2 bytes, 900 in all.
  const QString name = QStringLiteral("\U0001F600\u00C6").repeated(150);
  // The printf calls make SQLite repeat a character the given number of times, such as 3000000 for
  // the story idea. Project 1 and its 9000 bytes must not enter the bound of project 2.
  QVERIFY(env.db().exec(QStringLiteral(
      "INSERT INTO Narvex (id, SDTitle, SDIdea) VALUES (1, 'Other', printf('%.*c', 9000, 'o'));"
      "INSERT INTO Narvex (id, SDTitle, SDIdea, Premise, Q1MC, GenreNotes) VALUES (2, "
      "'T\u00EDtulo \u0639\u0646\u0648\u0627\u0646 \u6807\u9898 \U0001F44D\U0001F3FD', "
      "printf('%.*c', 3000000, 'i'), '', '1-2-0-4', NULL);"
      "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, sp1Notes, "
      "joDomainIDX) "
      "VALUES (2, 1, 'mc', printf('%.*c', 20000, 's'), 3);"
      "INSERT INTO StorySGNarrative (Narvex_id, DFP, SAMWaterID, SAMAgeID) "
      "VALUES (2, X'00FF10', -1, 2.5);")));
  QVERIFY(env.db()
              .query(QStringLiteral("INSERT INTO NXCharacters (CharacterName, NotesMotivation, "
                                    "CharacterSex, Characters_id, Narvex_id) VALUES (?, "
                                    "printf('%.*c', 60000, 'm'), 1, 1, 2)"),
                     {name})
              .exec());
  // Computed before the cache is emptied, because this slow way reads every value and would fill
  // the cache with the very pages that must be absent.
  const qint64 expected = storedBytesRead(2);
  QVERIFY(expected > 3000000);

  QVERIFY(sqlite3_db_release_memory(env.db().handle()) == SQLITE_OK);
  // Called only to set the counter back to zero; the reads of the setup would otherwise be charged
  // to the bound.
  pagesRead();
  const ExportBound bound = ExportBound::of(2);
  const int read = pagesRead();
  QCOMPARE(bound.bytes, expected);
  // The story idea alone lies on thousands of pages.
  QVERIFY2(read < 100, qPrintable(QString::number(read)));
  // The counter-check: with the cache emptied again, taking the length of the story idea does read
  // its pages. This shows that the low count above isn't due to a cache that was still full or a
  // counter that doesn't count.
  QVERIFY(sqlite3_db_release_memory(env.db().handle()) == SQLITE_OK);
  QCOMPARE(env.db().query(QStringLiteral("SELECT length(SDIdea) FROM Narvex WHERE id = 2")).next(),
           true);
  QVERIFY(pagesRead() > 1000);

  // The longest texts come in falling order: 3000000, 60000, 20000 and 900 bytes.
  QCOMPARE(bound.longest.size(), ExportBound::kNamed);
  QCOMPARE(bound.longest.at(0).what, QStringLiteral("the story idea"));
  QCOMPARE(bound.longest.at(0).bytes, qint64(3000000));
  QCOMPARE(bound.longest.at(1).what, QStringLiteral("the Motivation notes of the character"));
  // 200 characters: a hundred times the emoji and the letter.
  QCOMPARE(bound.longest.at(1).owner, name.left(300));
  QCOMPARE(bound.longest.at(1).bytes, qint64(60000));
  QVERIFY(bound.longest.at(2).what.startsWith(QStringLiteral("the notes of Signpost 1")));
  QCOMPARE(bound.longest.at(3).what, QStringLiteral("the name of the character"));
  QCOMPARE(bound.longest.at(3).owner, name.left(300));
  // The size is that of the whole name, 900 bytes, though the owner shown is cut to its first 200
  // characters.
  QCOMPARE(bound.longest.at(3).bytes, qint64(name.toUtf8().size()));
  QVERIFY(messages.entries().isEmpty());
}

void TestNarvexExport::fileTextAsTheToolkitWritesIt_data() {
  QTest::addColumn<Parts>("parts");
  // Texts longer than a piece the file is written in, with what JSON writes otherwise than as
  // it is around the pieces' ends: characters of two halves, halves alone, line ends, quotes,
  // backslashes and other control characters.
  const QString emoji = QStringLiteral("\U0001F3EE");
  // Places the text so that its first unit is number at, counted from 1, after at - 1 letters.
  // With 65536 an emoji has its first half at the end of a piece and its second half at the start
  // of the next.
  const auto around = [](const QString& what, qsizetype at) {
    return QString(at - 1, QLatin1Char('a')) + what + QString(100, QLatin1Char('b'));
  };
  QString mixed;
  // Past 300000 units the text runs over several piece ends, and the growing line number shifts
  // what falls on them.
  for (int i = 0; mixed.size() < 300000; ++i)
    mixed += QStringLiteral("line %1 \"quoted\" back\\slash\ttab \u0645\u0631\u062d\u0628\u0627 ")
                 .arg(i) +
             emoji + QStringLiteral("\r\n\x01\x1f\u007f\u2028\n");
  QTest::newRow("no parts") << Parts{};
  // QJsonObject keeps its keys sorted, so the parts must be written in key order and not in list
  // order. The null text becomes an empty string.
  QTest::newRow("short texts, keys out of order")
      << Parts{{QStringLiteral("Narvex"), QStringLiteral("N")},
               {QStringLiteral("Encoding"), QString()},
               {QStringLiteral("NXCharacters"), QStringLiteral("C")},
               {QStringLiteral("a key \"quoted\""), QStringLiteral("q")}};
  // As with QJsonObject::insert, the later value replaces the earlier one, so the file holds the
  // key once, with "second".
  QTest::newRow("a later part of the same key")
      << Parts{{QStringLiteral("Narvex"), QStringLiteral("first")},
               {QStringLiteral("Narvex"), QStringLiteral("second")}};
  QTest::newRow("a character of two halves across a piece's end")
      << Parts{{QStringLiteral("Narvex"), around(emoji, 65536)}};
  // The last unit of the piece is a first half, but an x follows. The writer can't hold it back in
  // the hope of its partner and must still write what the toolkit writes for a lone half.
  QTest::newRow("a first half alone at a piece's end") << Parts{
      {QStringLiteral("Narvex"), around(QString(QChar(0xD83C)) + QLatin1Char('x'), 65536)}};
  // With 65537 the lone second half is the first unit of the second piece, where no first half
  // went before it.
  QTest::newRow("a second half alone after a piece's end")
      << Parts{{QStringLiteral("Narvex"), around(QString(QChar(0xDFEE)), 65537)}};
  QTest::newRow("long mixed texts")
      << Parts{{QStringLiteral("Narvex"), mixed}, {QStringLiteral("NXCharacters"), mixed + mixed}};
}

// The export file's text is the object of the parts as the toolkit writes it, however long
// and whatever the texts hold, and it reads back as the parts.
void TestNarvexExport::fileTextAsTheToolkitWritesIt() {
  QFETCH(Parts, parts);
  ExportContent content;
  content.parts = parts;
  QJsonObject object;
  for (const auto& [key, value] : parts) object.insert(key, value);
  const QByteArray expected =
      QJsonDocument(object).toJson(QJsonDocument::Compact) + InsertStatement::lineEnd().toUtf8();
  const QByteArray json = content.toJson();
  // The sizes are compared first, so that a difference in length is reported as two numbers; the
  // content check below only tells true or false.
  QCOMPARE(json.size(), expected.size());
  QVERIFY(json == expected);
}

// Asked to stop, the writing stops before the next piece and gives nothing.
void TestNarvexExport::fileTextStopsWhenAsked() {
  ExportContent content;
  content.parts = {{QStringLiteral("Narvex"), QString(1000000, QLatin1Char('a'))},
                   {QStringLiteral("NXCharacters"), QString(1000000, QLatin1Char('b'))}};
  int asked = 0;
  // The callback is true at its third call only. The count must then stay at 3, so the writing
  // doesn't ask again after a stop and returns no partial text.
  QCOMPARE(content.toJson([&asked] { return ++asked == 3; }), QByteArray());
  QCOMPARE(asked, 3);
  asked = 0;
  // The limit of 1000 is never reached, so the whole text is written. Two million characters in
  // pieces of 65536 make about 30 questions, which is why more than 20 are expected below.
  QVERIFY(!content.toJson([&asked] { return ++asked > 1000; }).isEmpty());
  // A piece at a time: a stop is asked for every so many characters.
  QVERIFY(asked > 20);
}

QTEST_GUILESS_MAIN(TestNarvexExport)
#include "tst_narvexexport.moc"
