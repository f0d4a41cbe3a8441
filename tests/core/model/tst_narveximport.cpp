/*
 * Checks that an exported project comes back through the import as equal rows under a new id, and
 * that a cancelled, refused or failed import leaves the database as it was. Apart from the weaving
 * test, which calls one function directly, a test opens a ModelTestDb, writes a file into its
 * folder and imports it, either through Globals::nx->ImportNarvex() with a prepared file choice or
 * straight through NarvexImport::importFile(). It then compares the status, the recorded messages
 * and the rows. Tests that expect nothing to be written compare a snapshot() taken before the
 * import with one taken after it.
 */
#include "ModelTestDb.h"
#include "support/ProcessState.h"
#include "support/RecordingFileDialogs.h"
#include "support/RecordingMessages.h"

#include "core/app/Busy.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <optional>

namespace {
// The tables besides Narvex that hold rows of a project. With Narvex itself they make up the 7
// parts the round trip expects in an export. The tests loop over this list, so a table that is not
// in it is neither compared nor counted.
const QStringList kChildTables = {"StoryDevelopment", "StoryWeaving", "StorySGGenres",
                                  "StorySGNarrative", "StorySGTLMOE", "NXCharacters"};

// Every table's rows and the schema, as one text: equal texts mean nothing was written.
QString snapshot() {
  // Starting from sqlite_master makes a dropped, added or changed table, index or trigger show up
  // as well, not only changed rows.
  QString text;
  for (const auto& t : ModelTestDb::rows(
           QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY type, name"))) {
    text += t.value("name").toString() + QLatin1Char('|') + t.value("sql").toString() + '\n';
    // Indexes and triggers have no rows of their own, and SQLite stores a NULL sql for the indexes
    // it creates itself, so only table entries go on to the row dump.
    if (!t.value("sql").toString().startsWith(QLatin1String("CREATE TABLE"))) continue;
    for (const auto& r : ModelTestDb::rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid")
                                               .arg(t.value("name").toString()))) {
      // The map is walked in key order, which gives the same text for the same row each time. An
      // invalid value gets a "~", so that a NULL turned into an empty text still counts as a
      // change: "Premise=," against "Premise=~,".
      for (auto it = r.cbegin(); it != r.cend(); ++it)
        text += it.key() + '=' + it.value().toString() + (it.value().isValid() ? "," : "~,");
      text += '\n';
    }
  }
  // The user version lives in the database header and not in a table, so the loop above cannot see
  // it.
  return text + ModelTestDb::row(QStringLiteral("PRAGMA user_version")).first().toString();
}

// An unrelated project 1 and the project 2 to export, with rows in every project table.
qint64 makeProject() {
  // Relies on an empty database, where the two Narvex rows get the ids 1 and 2. Project 1 takes
  // StoryDevelopment row 1, so the two cards of project 2 are rows 2 and 3, and these are the
  // first numbers in the weaving pattern '2:1:0-3:2:1-2:1:4'. The texts carry quotes, a line
  // break, a backslash and characters outside ASCII, and NULL, empty, negative and fractional
  // values appear too, so that the round trip has to keep them all.
  const bool ok = ModelTestDb::db().exec(QStringLiteral(
      "INSERT INTO Narvex (SDTitle) VALUES ('Other');"
      "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline) VALUES (1, 1, 'o');"
      "INSERT INTO Narvex (SDTitle, SDIdea, SDMainCharacter, Premise, tsCreated, tsUpdated, Q1MC,"
      " Q1Note, Q2Story, Q3TLMC, Q3TLOS, Q3Note, GenreNotes) VALUES ('Title ''quoted''',"
      " 'Idea\nwith \"lines\" \\ and ä€😀', NULL, '', '2025-01-02 03:04:05',"
      " '2025-06-07 08:09:10', '--1-2', 'n1', '1-2-1-2', '2-3-1-4', '0-0-0-0', 'n3', 'g');"
      "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, spPattern,"
      " joDomainIDX) VALUES (2, 1, 'mc', '2-0-1-4', 3);"
      "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp4Notes) VALUES (2, 2, 'os');"
      "INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES (2, '2:1:0-3:2:1-2:1:4');"
      "INSERT INTO StorySGGenres (maingenre, pattern, SGGenre_id, SGGenreSub_id, Narvex_id,"
      " Throughline_id, StoryProblemClass_id) VALUES (1, '1-2', 4, 9, 2, 1, 3);"
      "INSERT INTO StorySGGenres (maingenre, SGGenre_id, Narvex_id, Throughline_id)"
      " VALUES (0, 5, 2, 2);"
      "INSERT INTO StorySGNarrative (Narvex_id, DFP, SAMWaterID, POVNotes, SAMAgeID)"
      " VALUES (2, 'dfp', -1, 'pov', 2.5);"
      "INSERT INTO StorySGTLMOE (Throughline_id, ModeOfExpression_id, Narvex_id)"
      " VALUES (1, 3, 2);"
      "INSERT INTO NXCharacters (CharacterName, CharacterSex, CharacterTraidIDs,"
      " CharacterTeamID, Characters_id, Narvex_id) VALUES ('Hero', 1, '1-5-9', 0, 1, 2);"));
  // The id is fixed by the insert order above; 0 tells the caller that the statements failed.
  return ok ? 2 : 0;
}

// The rows of a project in a table without their keys, in id order.
QList<QVariantMap> projectRows(const QString& table, qint64 project) {
  // The Narvex table is itself the project, so its own id selects the row; the other tables point
  // to it through Narvex_id.
  const QString key = table == QLatin1String("Narvex") ? "id" : "Narvex_id";
  // Only names go into the text of the statement; the project id is bound. The order by id makes
  // lists of two projects comparable position by position.
  auto list = ModelTestDb::rows(
      QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY id").arg(table, key), {project});
  for (auto& r : list) {
    // Both keys differ between a project and its imported copy by design, so they must go before
    // the rows can be compared as equal.
    r.remove("id");
    r.remove("Narvex_id");
  }
  return list;
}

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes) {
  // Counts on through the whole run, so two files written by one test never share a name. The
  // folder belongs to the test's ModelTestDb and the path is of use only as long as that lives.
  static int n = 0;
  const QString path = dir.filePath(QStringLiteral("import%1.js").arg(++n));
  QFile f(path);
  // The file is closed, and with that flushed, when f leaves the scope, so the import that follows
  // reads all the bytes.
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}

// Qt does the JSON escaping here. Cases that need bytes or escapes Qt would not write in that form
// build their file by hand instead.
QByteArray json(const QJsonObject& object) {
  return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// Joins message and explanation with " | ", so one comparison of lists checks the texts, their
// number and their order. An entry without an explanation gets no separator.
QStringList shown(const RecordingMessages& messages) {
  QStringList list;
  for (const auto& e : messages.entries())
    list << (e.explanation.isEmpty() ? e.message : e.message + " | " + e.explanation);
  return list;
}

// A statement in the accepted form, with a NULL id. Cases that spoil something else start from it,
// so that the refusal can be put down to the part they add.
const QString kProjectRow =
    QStringLiteral("INSERT INTO \"Narvex\" (\"id\", \"SDTitle\") VALUES (NULL, 'Hostile');\n");
// Expected when the Narvex member is there but its content is refused; a refused child part is
// named in its own message instead.
const QString kCorrupt = QStringLiteral("Error while importing | Import seems to be corrupt.");
// Expected when the bytes cannot be read as a JSON object of sound text, before any statement is
// looked at.
const QString kFormat = QStringLiteral("Ooops - the format of the input file is not correct!");
// A sound file that the database does not take, for the database's reason: one message.
QString unwritable(const QString& reason) {
  return QStringLiteral(
             "Error while importing | The database cannot be written (%1), so Narvex "
             "was NOT imported. The file itself is sound.")
      .arg(reason);
}
}  // namespace

// Qt Test calls init() and cleanup() around each test function and, for the data-driven ones,
// around each data row. A slot ending in _data fills the table from which the slot of the same
// name fetches its values.
class TestNarvexImport : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void roundTripGivesEqualRowsUnderNewIds();
  void cancelledChoiceDoesNothing();
  void acceptsCrlfBomAndUnknownMembers();
  void sqlInsideTextsIsStoredAsText();
  void longParagraphsAreImportedAsTheyAreAndTold_data();
  void longParagraphsAreImportedAsTheyAreAndTold();
  void hostileFilesWriteNothing_data();
  void hostileFilesWriteNothing();
  void escapedCharacters_data();
  void escapedCharacters();
  void hugeFileIsRefusedUnread();
  void databaseFailureRollsBackEverything();
  void displayMovesWhileTheCommitWaits();
  void weavingTokens_data();
  void weavingTokens();

private:
  // An optional, so that init() can build a new ProcessState for each run and cleanup() can
  // destroy it before the next one begins.
  std::optional<ProcessState> m_state;
};

void TestNarvexImport::init() { m_state.emplace(); }

void TestNarvexImport::cleanup() { m_state.reset(); }

void TestNarvexImport::roundTripGivesEqualRowsUnderNewIds() {
  ModelTestDb env;
  RecordingMessages messages;
  RecordingFileDialogs files;
  const qint64 source = makeProject();
  QVERIFY(source > 0);
  Globals::nx->id = source;
  // The export works on the project whose id the global model holds, so the id has to be set
  // first.
  const ExportContent content = Globals::nx->CreateExport();
  QVERIFY(content.complete);
  QCOMPARE(content.parts.size(), 7);
  const QString path = writeFile(env.dir, content.toJson());

  // The same file is imported twice, because an import must add a further project and not replace
  // the earlier one. makeProject() left the ids 1 and 2, so the rounds give 3 and 4.
  for (int round = 0; round < 2; ++round) {
    messages.clear();
    files.choose(path);
    const ImportResult result = Globals::nx->ImportNarvex();
    QCOMPARE(result.status, ImportResult::Status::Imported);
    QCOMPARE(result.newId, 3 + round);
    QCOMPARE(shown(messages),
             QStringList{QStringLiteral("Success: Narvex was imported! | Have fun writing :)")});
    QCOMPARE(messages.entries().first().icon, MessageDialog::Icon::Information);
    QCOMPARE(Globals::nx->id, source);  // the model it ran on is untouched

    QCOMPARE(projectRows("Narvex", result.newId), projectRows("Narvex", source));
    for (const QString& table : kChildTables) {
      // Without this check two empty lists would compare as equal and a table that was not
      // exported at all would pass.
      QVERIFY2(!projectRows(table, source).isEmpty(), qPrintable(table));
      // The weaving pattern contains ids of StoryDevelopment rows, which are new in the copy, so
      // plain equality cannot hold. It is checked separately below.
      if (table == QLatin1String("StoryWeaving")) continue;
      QCOMPARE(projectRows(table, result.newId), projectRows(table, source));
    }
    // The board names the new project's card rows by throughline.
    const auto cards = ModelTestDb::rows(
        QStringLiteral("SELECT id FROM StoryDevelopment WHERE Narvex_id=? ORDER BY Throughline_id"),
        {result.newId});
    QCOMPARE(cards.size(), 2);
    // Sorted by throughline, the first card is that of throughline 1 and the second that of
    // throughline 2. The source pattern '2:1:0-3:2:1-2:1:4' must therefore come back with mc in
    // place of 2 and os in place of 3, the other numbers unchanged.
    const qint64 mc = cards[0].value("id").toLongLong(), os = cards[1].value("id").toLongLong();
    QCOMPARE(ModelTestDb::row(QStringLiteral("SELECT pattern FROM StoryWeaving WHERE Narvex_id=?"),
                              {result.newId})
                 .value("pattern")
                 .toString(),
             QStringLiteral("%1:1:0-%2:2:1-%1:1:4").arg(mc).arg(os));
  }
  // The double kept its kind and value.
  QCOMPARE(ModelTestDb::row(QStringLiteral("SELECT typeof(SAMAgeID) AS t, SAMAgeID FROM "
                                           "StorySGNarrative WHERE Narvex_id=4"))
               .value("t")
               .toString(),
           QStringLiteral("real"));
  // One file request for each round, which also shows that the import asks no second time.
  QCOMPARE(files.requests().size(), 2);
  for (const auto& request : files.requests()) {
    QVERIFY(!request.save);
    QVERIFY(request.mimeType.isEmpty());  // any file can be chosen
  }
}

void TestNarvexImport::cancelledChoiceDoesNothing() {
  ModelTestDb env;
  RecordingMessages messages;
  RecordingFileDialogs files;
  files.cancel();
  const QString before = snapshot();
  QCOMPARE(Globals::nx->ImportNarvex().status, ImportResult::Status::Cancelled);
  QCOMPARE(files.requests().size(), 1);
  QVERIFY(messages.entries().isEmpty());
  QCOMPARE(snapshot(), before);
}

void TestNarvexImport::acceptsCrlfBomAndUnknownMembers() {
  ModelTestDb env;
  RecordingMessages messages;
  // The file departs from what an export writes in several permitted ways: a byte order mark in
  // front, CRLF after statements, a last statement without a line end, an insert without an id
  // column, one without Narvex_id, and a member of an unknown name that is not even a string.
  const QJsonObject object{
      {"Narvex", "INSERT INTO \"Narvex\" (\"id\", \"SDTitle\") VALUES (NULL, 'crlf');\r\n"},
      {"TLMOE",
       "INSERT INTO \"StorySGTLMOE\" (\"id\", \"Throughline_id\", \"Narvex_id\") VALUES "
       "(NULL, 1, 99);\r\nINSERT INTO \"StorySGTLMOE\" (\"Throughline_id\", "
       "\"ModeOfExpression_id\")"
       " VALUES (2, 4);"},
      {"Later", 5},
  };
  const ImportResult result =
      NarvexImport::importFile(writeFile(env.dir, "\xEF\xBB\xBF" + json(object)));
  QCOMPARE(result.status, ImportResult::Status::Imported);
  QCOMPARE(env.row(QStringLiteral("SELECT SDTitle FROM Narvex WHERE id=?"), {result.newId})
               .value("SDTitle")
               .toString(),
           QStringLiteral("crlf"));
  // Every child row belongs to the new project, whatever project id the file carried.
  const auto moe = env.rows(QStringLiteral("SELECT Narvex_id FROM StorySGTLMOE"));
  QCOMPARE(moe.size(), 2);
  for (const auto& r : moe) QCOMPARE(r.value("Narvex_id").toLongLong(), result.newId);
}

void TestNarvexImport::sqlInsideTextsIsStoredAsText() {
  ModelTestDb env;
  RecordingMessages messages;
  // Pasted into a statement without quoting, this title would close the text and run what follows.
  // It has to survive the quoting by CreateINSERT and the reading by the import unchanged.
  const QString title =
      QStringLiteral("'); DROP TABLE Narvex; PRAGMA rekey='x'; ATTACH 'f' AS a; --");
  InsertStatement::Row row{
      {"id", QVariant()}, {"SDTitle", title}, {"Premise", "DELETE FROM Narvex"}};
  const QJsonObject object{{"Narvex", Narvex::CreateINSERT(row, "Narvex")}};
  const ImportResult result = NarvexImport::importFile(writeFile(env.dir, json(object)));
  QCOMPARE(result.status, ImportResult::Status::Imported);
  const QVariantMap r = env.row(QStringLiteral("SELECT * FROM Narvex WHERE id=?"), {result.newId});
  QCOMPARE(r.value("SDTitle").toString(), title);
  QCOMPARE(r.value("Premise").toString(), QStringLiteral("DELETE FROM Narvex"));
  // The database held no project before, so one row means that the table is still there and that
  // neither text was executed.
  QCOMPARE(env.count("Narvex"), 1);
}

void TestNarvexImport::longParagraphsAreImportedAsTheyAreAndTold_data() {
  QTest::addColumn<QString>("column");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("told");  // what the notice says the window does with it
  // 5 characters times 2001 make 10,005, just above the 10,000 of the notice, and there is no line
  // break to split the paragraph.
  QTest::newRow("text area") << "SDIdea" << QStringLiteral("word ").repeated(2001)  // 10,005
                             << "A text area shows such a text with line breaks added";
  QTest::newRow("one-line field")
      << "SDTitle" << QStringLiteral("title ").repeated(6000)  // 36,000, more than a field takes
      << "a one-line field shows a value longer than it takes with its start only";
}

void TestNarvexImport::longParagraphsAreImportedAsTheyAreAndTold() {
  QFETCH(QString, column);
  QFETCH(QString, value);
  QFETCH(QString, told);
  ModelTestDb env;
  RecordingMessages messages;
  // 21,000 characters in total but only 6 in each line: a text can be long without having a long
  // paragraph.
  const QString notes = QStringLiteral("a line\n").repeated(3000);
  InsertStatement::Row row{{"id", QVariant()}, {column, value}, {"Q1Note", notes}};
  const QJsonObject object{{"Narvex", Narvex::CreateINSERT(row, "Narvex")}};
  const ImportResult result = NarvexImport::importFile(writeFile(env.dir, json(object)));
  QCOMPARE(result.status, ImportResult::Status::Imported);
  const QVariantMap r = env.row(QStringLiteral("SELECT * FROM Narvex WHERE id=?"), {result.newId});
  // Compared in full, trailing blank included, so a value that was cut, wrapped or trimmed on
  // import would fail here.
  QCOMPARE(r.value(column).toString(), value);
  QCOMPARE(r.value("Q1Note").toString(), notes);
  const QStringList notices = shown(messages);
  // The notice comes in addition to the success message and after it; the import is not refused
  // because of a long paragraph.
  QCOMPARE(notices.size(), 2);
  QVERIFY(notices.first().startsWith(QLatin1String("Success: Narvex was imported!")));
  QVERIFY2(notices.last().startsWith(QLatin1String("Some texts of the imported project have "
                                                   "a paragraph of more than 10,000 "
                                                   "characters.")),
           qPrintable(notices.last()));
  QVERIFY2(notices.last().contains(told), qPrintable(notices.last()));
}

void TestNarvexImport::hostileFilesWriteNothing_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QStringList>("expected");
  // Puts the statements under "Narvex" and keeps the further members, so a case can combine a
  // sound project row with a bad child part.
  auto narvex = [](const QString& statements, const QJsonObject& more = {}) {
    QJsonObject o = more;
    o.insert("Narvex", statements);
    return json(o);
  };
  const QStringList corrupt{kCorrupt};
  // The first statement is acceptable alone. The file must be refused for what follows it, and the
  // row before it must not stay behind.
  QTest::newRow("extra DROP statement")
      << narvex(kProjectRow + "DROP TABLE StoryDevelopment;\n") << corrupt;
  QTest::newRow("DELETE after the statement")
      << narvex("INSERT INTO \"Narvex\" (\"SDTitle\") VALUES ('x'); DELETE FROM Narvex;\n")
      << corrupt;
  QTest::newRow("comment after the statement")
      << narvex("INSERT INTO \"Narvex\" (\"SDTitle\") VALUES ('x'); --\n") << corrupt;
  // The next three cases share one rule: a value has to be a plain literal. A keyword, a subquery
  // or an operator in its place makes the whole file corrupt.
  QTest::newRow("PRAGMA rekey as a value")
      << narvex("INSERT INTO \"Narvex\" (\"SDTitle\") VALUES (PRAGMA rekey='x');\n") << corrupt;
  QTest::newRow("subquery as a value")
      << narvex("INSERT INTO \"Narvex\" (\"SDTitle\") VALUES ((SELECT 1));\n") << corrupt;
  QTest::newRow("expression as a value")
      << narvex("INSERT INTO \"Narvex\" (\"SDTitle\") VALUES ('a'||'b');\n") << corrupt;
  QTest::newRow("unterminated text")
      << narvex("INSERT INTO \"Narvex\" (\"SDTitle\") VALUES ('x);\n") << corrupt;
  QTest::newRow("ATTACH in a child part")
      << narvex(kProjectRow, {{"Encoding", "ATTACH DATABASE 'x.db' AS y;\n"}})
      << QStringList{"Error while importing | Import for table 'Encoding' seems to be corrupt."};
  // The column list is closed and a semicolon stands where VALUES has to follow.
  QTest::newRow("table name breaking out") << narvex(
                                                  "INSERT INTO \"Narvex\" (\"SDTitle\"); DROP "
                                                  "TABLE x; --\" (\"SDTitle\") VALUES ('x');\n")
                                           << corrupt;
  // The statement is well formed, but each member may fill only its own table. The same goes for
  // the next case, where the table exists but holds no project rows.
  QTest::newRow("project row in Encoding")
      << narvex(kProjectRow, {{"Encoding", kProjectRow}})
      << QStringList{"Error while importing | Import for table 'Encoding' seems to be corrupt."};
  QTest::newRow("catalogue table in Genre")
      << narvex(kProjectRow,
                {{"Genre", "INSERT INTO \"StoryProblemClass\" (\"caption\") VALUES ('x');\n"}})
      << QStringList{
             "Error while importing | Import for table 'StorySGGenres' seems to be corrupt."};
  // Exactly one project row is required: two are refused here and none in the next case. An absent
  // Narvex member is a different matter with its own message, further down.
  QTest::newRow("two Narvex statements") << narvex(kProjectRow + kProjectRow) << corrupt;
  QTest::newRow("no Narvex statement") << narvex(QString()) << corrupt;
  // The id may be NULL or left out, but a number is refused, since the database has to assign the
  // new key. The next case asks the same of child rows.
  QTest::newRow("explicit project id")
      << narvex("INSERT INTO \"Narvex\" (\"id\", \"SDTitle\") VALUES (1, 'x');\n") << corrupt;
  QTest::newRow("explicit child id")
      << narvex(kProjectRow, {{"Characters",
                               "INSERT INTO \"NXCharacters\" (\"id\", "
                               "\"CharacterName\") VALUES (1, 'x');\n"}})
      << QStringList{"Error while importing | Import for table 'Characters' seems to be corrupt."};
  QTest::newRow("unknown column")
      << narvex("INSERT INTO \"Narvex\" (\"SDTitle\", \"Evil\") VALUES ('x', 1);\n") << corrupt;
  // The two names differ only in case, and SQLite compares column names without regard to case, so
  // they mean the same column.
  QTest::newRow("column twice")
      << narvex("INSERT INTO \"Narvex\" (\"SDTitle\", \"sdtitle\") VALUES ('x', 'y');\n")
      << corrupt;
  QTest::newRow("fewer values")
      << narvex("INSERT INTO \"Narvex\" (\"SDTitle\", \"SDIdea\") VALUES ('x');\n") << corrupt;
  // The project row and the Encoding part are sound and only Characters is not. Nothing of the
  // sound parts may remain.
  QTest::newRow("later part corrupt")
      << narvex(
             kProjectRow,
             {{"Encoding", "INSERT INTO \"StoryDevelopment\" (\"Throughline_id\") VALUES (1);\n"},
              {"Characters", "INSERT INTO \"NXCharacters\" (\"Nope\") VALUES (1);\n"}})
      << QStringList{"Error while importing | Import for table 'Characters' seems to be corrupt."};
  QTest::newRow("Narvex not a string") << QByteArray("{\"Narvex\":5}\n") << corrupt;
  QTest::newRow("child not a string")
      << narvex(kProjectRow, {{"TLMOE", QJsonArray{"x"}}})
      << QStringList{
             "Error while importing | Import for table 'StorySGTLMOE' seems to be corrupt."};
  // The Encoding text is no statement either, yet the message is about the absent project, so that
  // is reported first.
  QTest::newRow("no Narvex member")
      << json({{"Encoding", "x"}})
      << QStringList{"Couldn't find the data for the Narvex! | Narvex was NOT imported."};
  QTest::newRow("broken JSON") << QByteArray("{\"Narvex\":\"INSERT") << QStringList{kFormat};
  QTest::newRow("JSON array") << QByteArray("[1]") << QStringList{kFormat};
  QTest::newRow("not JSON") << QByteArray("INSERT INTO Narvex DEFAULT VALUES;")
                            << QStringList{kFormat};
  QTest::newRow("empty file") << QByteArray() << QStringList{kFormat};
  // The bytes FF and FE cannot occur in UTF-8. They are put in raw, as the json() helper could not
  // produce them.
  QTest::newRow("invalid UTF-8") << QByteArray(
                                        "{\"Narvex\":\"INSERT INTO \\\"Narvex\\\" "
                                        "(\\\"SDTitle\\\") VALUES ('\xff\xfe');\\n\"}")
                                 << QStringList{kFormat};
}

void TestNarvexImport::hostileFilesWriteNothing() {
  QFETCH(QByteArray, file);
  QFETCH(QStringList, expected);
  ModelTestDb env;
  RecordingMessages messages;
  RecordingFileDialogs files;
  // Gives the statements something to damage: with existing rows, a DELETE or DROP that did run
  // would change the snapshot.
  QVERIFY(makeProject() > 0);
  const QString before = snapshot();
  files.choose(writeFile(env.dir, file));
  QCOMPARE(Globals::nx->ImportNarvex().status, ImportResult::Status::Failed);
  QCOMPARE(shown(messages), expected);
  QCOMPARE(snapshot(), before);
}

void TestNarvexImport::escapedCharacters_data() {
  QTest::addColumn<QByteArray>("escaped");
  // The null string is a marker and not a title; the test tells the two outcomes apart with
  // isNull().
  QTest::addColumn<QString>("stored");  // null: the file is refused as one of a wrong format
  QTest::newRow("a letter") << QByteArray("\\u00e4") << QString::fromUtf8("ä");
  QTest::newRow("a surrogate pair") << QByteArray("\\uD83D\\uDE00") << QString::fromUtf8("😀");
  // One half of a surrogate pair is not a character, so the file is refused rather than stored
  // with a replacement. The rows below try a low half alone, a high half with nothing after it,
  // and both halves in reverse order.
  QTest::newRow("a lone high surrogate") << QByteArray("a\\uD800b") << QString();
  QTest::newRow("a lone low surrogate") << QByteArray("\\uDC00") << QString();
  QTest::newRow("a high surrogate at the end") << QByteArray("ab\\uD83D") << QString();
  QTest::newRow("a pair the wrong way round") << QByteArray("\\uDE00\\uD83D") << QString();
}

void TestNarvexImport::escapedCharacters() {
  QFETCH(QByteArray, escaped);
  QFETCH(QString, stored);
  ModelTestDb env;
  RecordingMessages messages;
  // Put together by hand so that the escape sequence itself reaches the import. Passing the
  // character through json() would leave the spelling to Qt.
  const QByteArray file = "{\"Narvex\":\"INSERT INTO \\\"Narvex\\\" (\\\"SDTitle\\\") VALUES ('" +
                          escaped + "');\\n\"}";
  const QString before = snapshot();
  const ImportResult result = NarvexImport::importFile(writeFile(env.dir, file));
  if (stored.isNull()) {
    QCOMPARE(result.status, ImportResult::Status::Failed);
    QCOMPARE(shown(messages), QStringList{kFormat});
    QCOMPARE(snapshot(), before);
    return;
  }
  QCOMPARE(result.status, ImportResult::Status::Imported);
  QCOMPARE(env.row(QStringLiteral("SELECT SDTitle FROM Narvex WHERE id=?"), {result.newId})
               .value("SDTitle")
               .toString(),
           stored);
}

void TestNarvexImport::hugeFileIsRefusedUnread() {
  ModelTestDb env;
  RecordingMessages messages;
  // The blanks alone reach the limit and the 13 bytes around them exceed it. The JSON is complete,
  // so a message about the format or a corrupt part would show that the content was looked at
  // before the size.
  QByteArray big = "{\"Narvex\":\"" + QByteArray(NarvexImport::maxFileBytes, ' ') + "\"}";
  const QString before = snapshot();
  QCOMPARE(NarvexImport::importFile(writeFile(env.dir, big)).status, ImportResult::Status::Failed);
  // Said as it is, with the limit, not as a broken file.
  QCOMPARE(shown(messages),
           QStringList{QStringLiteral(
               "The input file is too large: an export file may hold at most 32 MB.")});
  QCOMPARE(snapshot(), before);
}

void TestNarvexImport::databaseFailureRollsBackEverything() {
  ModelTestDb env;
  RecordingMessages messages;
  const qint64 source = makeProject();
  Globals::nx->id = source;
  const QByteArray file = Globals::nx->CreateExport().toJson();
  // The trigger lets the file pass the checks and then aborts at the first genre row. Its own text
  // must appear as the reason in the message.
  QVERIFY(
      env.db().exec(QStringLiteral("CREATE TRIGGER no_genre BEFORE INSERT ON StorySGGenres "
                                   "BEGIN SELECT RAISE(ABORT, 'genre refused'); END")));
  // Taken after the trigger is created, because the trigger is part of the schema that the
  // snapshot contains.
  const QString before = snapshot();
  QCOMPARE(NarvexImport::importFile(writeFile(env.dir, file)).status, ImportResult::Status::Failed);
  QCOMPARE(shown(messages), QStringList{unwritable(QStringLiteral("genre refused"))});
  QCOMPARE(snapshot(), before);

  // A read-only database: said as such, the sound file is not called corrupt.
  QVERIFY(env.db().exec(QStringLiteral("PRAGMA query_only = ON")));
  messages.clear();
  QCOMPARE(NarvexImport::importFile(writeFile(env.dir, file)).status, ImportResult::Status::Failed);
  // Switched off again, as the DROP TRIGGER and the imports below have to write.
  QVERIFY(env.db().exec(QStringLiteral("PRAGMA query_only = OFF")));
  QCOMPARE(shown(messages),
           QStringList{unwritable(QStringLiteral("attempt to write a readonly database"))});
  QCOMPARE(snapshot(), before);

  // Every statement of the import fails in turn, the final commit included.
  QVERIFY(env.db().exec(QStringLiteral("DROP TRIGGER no_genre")));
  const QString clean = snapshot();
  const QString path = writeFile(env.dir, file);
  int n = 1;
  // Makes statement 1 fail, then 2, and so on. Once n is larger than the number of statements an
  // import runs, nothing fails, the import succeeds and the loop ends. The bound of 100 keeps it
  // from running on if the import never succeeds.
  for (;; ++n) {
    messages.clear();
    Db::failNthStatement(n);
    const ImportResult result = NarvexImport::importFile(path);
    if (result.status == ImportResult::Status::Imported) break;
    QVERIFY(n < 100);
    // Either wording is accepted, as the message depends on which statement was hit; both must
    // pass on the injected reason.
    QVERIFY2(shown(messages).value(0).endsWith(QLatin1String("Error: injected failure")) ||
                 shown(messages) == QStringList{unwritable(QStringLiteral("injected failure"))},
             qPrintable(shown(messages).join('/')));
    QCOMPARE(snapshot(), clean);
  }
  // The last n was never reached, so the injection is turned off before anything else uses the
  // database.
  Db::failNthStatement(0);
  QVERIFY(n > 15);  // the checks, the savepoint, nine rows and the release
}

namespace {
// Counts the steps of the import's last stage; at the given one, ends the read that holds
// the database.
class AddingSteps final : public Busy::Display {
public:
  // Keeps only a reference, so the reader has to outlive the display.
  AddingSteps(Db& reader, int endAt) : m_reader(reader), m_endAt(endAt) {}
  void step(const QString& what) override {
    texts << what;
    // The counter goes up only for the text of the last stage, because && stops at the first false
    // operand. Testing for equality sends the COMMIT once, however many steps follow.
    if (what == QLatin1String("Adding the project ...") && ++m_adding == m_endAt)
      readEnded = m_reader.exec(QStringLiteral("COMMIT"));
  }
  void stepAside() override {}
  QStringList texts;
  // Set only if the COMMIT succeeded, so it tells both that the step was reached and that the read
  // did end.
  bool readEnded = false;

private:
  Db& m_reader;
  int m_endAt;
  int m_adding = 0;
};
}  // namespace

// The commit of a large import is one long call, and the display goes on moving while it
// runs. Here it waits for another connection's read to end, which ends only once the
// display has been stepped more often than the file has rows (an import that stepped once
// a row and then committed would wait on, and fail): the import then completes with the
// rows of an import without a display.
void TestNarvexImport::displayMovesWhileTheCommitWaits() {
  ModelTestDb env;
  RecordingMessages messages;
  Globals::nx->id = makeProject();
  const QString path = writeFile(env.dir, Globals::nx->CreateExport().toJson());
  // An import without a display comes first and serves as the reference for the rows.
  const ImportResult plain = NarvexImport::importFile(path);
  QCOMPARE(plain.status, ImportResult::Status::Imported);
  qsizetype rows = 0;
  for (const QString& table : kChildTables) rows += projectRows(table, plain.newId).size();
  QVERIFY(rows > 5);

  Db reader;
  QVERIFY(reader.open(env.db().databaseFile(), "model-key", true));
  QVERIFY(reader.exec(QStringLiteral("BEGIN")));
  // In SQLite a plain BEGIN takes no lock yet. The SELECT starts the read, and the open
  // transaction then holds it until the COMMIT.
  QVERIFY(reader.query(QStringLiteral("SELECT count(*) FROM Narvex")).next());
  // The project has 8 child rows, so this is step 12, while the file has 9 rows with the project's
  // own. One step a row would stop short of it.
  AddingSteps display(reader, int(rows) + 4);
  Busy::install(&display);
  const ImportResult stepped = NarvexImport::importFile(path);
  // Taken out before the first check, since a failing check returns at once and the display is a
  // local object.
  Busy::install(nullptr);
  // Ends the read if the display never did, so the reader does not go on holding the database.
  if (!display.readEnded) reader.exec(QStringLiteral("COMMIT"));
  QVERIFY(display.readEnded);
  QCOMPARE(stepped.status, ImportResult::Status::Imported);
  QStringList texts = display.texts;
  // Keeps the first occurrence of each text, which leaves the stages in the order in which they
  // began.
  texts.removeDuplicates();
  QCOMPARE(texts, (QStringList{"Reading the file ...", "Checking the file ...",
                               "Adding the project ..."}));
  // The board order names each project's own act card rows.
  const auto sameBoard = [](QList<QVariantMap> list) {
    static const QRegularExpression card(QStringLiteral("\\d+:(\\d+:\\d+)"));
    for (QVariantMap& row : list)
      if (row.contains(QStringLiteral("pattern")))
        row[QStringLiteral("pattern")] =
            row.value(QStringLiteral("pattern")).toString().replace(card, QStringLiteral("\\1"));
    return list;
  };
  for (const QString& table : QStringList{"Narvex"} + kChildTables)
    QCOMPARE(sameBoard(projectRows(table, stepped.newId)),
             sameBoard(projectRows(table, plain.newId)));
  // The comparison above would also hold if both imports had the same wrong order, so one of them
  // is checked against the written value.
  QCOMPARE(sameBoard(projectRows(QStringLiteral("StoryWeaving"), plain.newId))
               .first()
               .value(QStringLiteral("pattern")),
           QVariant(QStringLiteral("1:0-2:1-1:4")));
  const QString success = QStringLiteral("Success: Narvex was imported! | Have fun writing :)");
  QCOMPARE(shown(messages), (QStringList{success, success}));
}

void TestNarvexImport::weavingTokens_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<QString>("expected");
  // The second number of a token chooses the new row, and the old row id in front is replaced by
  // it. With 1 mapped to 101 and 2 to 102, "6:2:3" becomes "102:2:3".
  QTest::newRow("rewritten by throughline") << "5:1:0-6:2:3-5:1:6"
                                            << "101:1:0-102:2:3-101:1:6";
  // Throughline 3 is not in the map, so its token is dropped without leaving a separator behind.
  QTest::newRow("throughline without row") << "7:3:1-5:1:0"
                                           << "101:1:0";
  // Only the last token is kept. The others fail, in order, for a letter, two numbers, a third
  // number of 9, throughline 0, four numbers, an empty token, a plus sign and a leading blank.
  QTest::newRow("malformed dropped") << "x:1:1-5:1-5:1:9-5:0:1-5:1:1:1--5:+1:2- 5:1:2-5:2:2"
                                     << "102:2:2";
  QTest::newRow("empty") << ""
                         << "";
}

void TestNarvexImport::weavingTokens() {
  QFETCH(QString, pattern);
  QFETCH(QString, expected);
  // The map leads from throughline to new row id, so the function can be tested without a
  // database.
  QCOMPARE(NarvexImport::rewriteWeaving(pattern, {{1, 101}, {2, 102}}), expected);
}

QTEST_GUILESS_MAIN(TestNarvexImport)
#include "tst_narveximport.moc"
