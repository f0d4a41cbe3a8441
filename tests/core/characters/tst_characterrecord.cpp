/*
 * Checks how a character is stored in the database and how the prompt about it is put together.
 * Tests that need the database get a new fixture file from init(), prepare rows with plain SQL,
 * call CharacterRecord and then read the tables back. The trait id and prompt tests work on values
 * alone and open no database. Error paths are reached by making a chosen statement fail, and the
 * messages shown to the user are compared word for word. Characters are addressed by a slot
 * counted from 0, which the tables hold as Characters_id, one higher.
 */
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/characters/CharacterPrompt.h"
#include "core/characters/CharacterRecord.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sqlite3.h>

using Ids = QList<std::optional<qint64>>;
// Lets the type serve as a column of test data. An entry without a value stands for a part of the
// text that could not be read as an id.
Q_DECLARE_METATYPE(Ids)

class TestCharacterRecord : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void encodeTraitIds();
  void decodeTraitIds_data();
  void decodeTraitIds();
  void defaultsInButtonOrder();
  void saveInsertsThenUpdates();
  void saveLeavesTwoRowsAlone();
  void saveWithoutProjectWritesNothing();
  void failuresReported();
  void promptGolden();
  void promptClauses_data();
  void promptClauses();

private:
  std::optional<ProcessState> m_state;
  // One directory for the whole run. It is declared before m_db, so the database object is
  // destroyed before the directory and its files are removed.
  QTemporaryDir m_dir;
  std::unique_ptr<Db> m_db;
  // Numbers the database files, c1.db, c2.db and so on, so that no test finds the rows of an
  // earlier one.
  int m_n = 0;
};

// Only the functions that read or write the catalogue open a file.
void TestCharacterRecord::init() {
  m_state.emplace();
  const QString name = QString::fromLatin1(QTest::currentTestFunction());
  // The choice goes by the name of the test function. A new test whose name starts with one of
  // these words finds m_db null, so a test that needs the database must be named differently.
  if (name.startsWith(QLatin1String("decode")) || name.startsWith(QLatin1String("encode")) ||
      name.startsWith(QLatin1String("prompt")))
    return;
  m_db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("c%1.db").arg(++m_n)), "k");
  QVERIFY(m_db);
}

void TestCharacterRecord::cleanup() {
  // Taken down in the reverse order of init(): the database goes while the process state is still
  // in place.
  m_db.reset();
  m_state.reset();
}

void TestCharacterRecord::encodeTraitIds() {
  QCOMPARE(CharacterRecord::EncodeTraitIds({11, 12, 13, 14, 15, 16, 17, 18}),
           QStringLiteral("11-12-13-14-15-16-17-18"));
  // An empty list still gives eight parts, with 0 for a button that has no trait.
  QCOMPARE(CharacterRecord::EncodeTraitIds({}), QStringLiteral("0-0-0-0-0-0-0-0"));
}

void TestCharacterRecord::decodeTraitIds_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<Ids>("ids");
  const std::optional<qint64> none;
  QTest::newRow("eight") << "1-2-3-4-5-6-7-8" << Ids{1, 2, 3, 4, 5, 6, 7, 8};
  // Empty text means no ids at all, not a single part without a value.
  QTest::newRow("empty") << "" << Ids{};
  // A short text gives a short list; decoding does not fill up to eight as encoding does.
  QTest::newRow("fewer") << "9-10" << Ids{9, 10};
  // Parts after the eighth are dropped, and the first eight are kept.
  QTest::newRow("beyond the last button") << "1-2-3-4-5-6-7-8-9-10" << Ids{1, 2, 3, 4, 5, 6, 7, 8};
  // Splits into seven parts, of which only "1" consists purely of digits. A letter, a sign, a
  // leading space, a hex prefix, a decimal point and the empty part after the last dash each give
  // an entry without a value, and the positions of the others do not shift.
  QTest::newRow("not decimal") << "1-x-+3- 4-0x5-6.0-"
                               << Ids{1, none, none, none, none, none, none};
  // The minus sign is taken as the separator, so "-3" splits into an empty part and "3".
  QTest::newRow("negative reads as empty parts") << "-3" << Ids{none, 3};
  // Twenty digits exceed the largest 64-bit signed value, 9223372036854775807, so the part has no
  // value instead of a wrapped one.
  QTest::newRow("too long") << "12345678901234567890" << Ids{none};
}

void TestCharacterRecord::decodeTraitIds() {
  QFETCH(QString, text);
  QFETCH(Ids, ids);
  QCOMPARE(CharacterRecord::DecodeTraitIds(text), ids);
}

void TestCharacterRecord::defaultsInButtonOrder() {
  // Within a row the lower id comes first, however the rows were inserted.
  QVERIFY(m_db->exec(QStringLiteral(
      "UPDATE CharacterTreats SET CharacterDimension_id = (CharacterDimension_id + 1) / 2;"
      "INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, "
      "CharacterDimension_id) SELECT id + 100, caption || 'b', dictionary, Characters_id, "
      "CharacterDimension_id FROM CharacterTreats WHERE Characters_id = 3 ORDER BY id DESC;"
      "DELETE FROM CharacterTreats WHERE Characters_id = 3 AND id < 100;")));
  // Slot 2 is Characters_id 3. The UPDATE halves the dimension ids, so that 7 and 8 both become 4
  // and two traits share a row. The copies are inserted from the highest id down and the originals
  // deleted, so the expected order has to come from sorting by id.
  const CharacterRecord::Defaults d = CharacterRecord::LoadDefaults(m_db.get(), 2);
  QVERIFY(!d.failed);
  QCOMPARE(d.header, QStringLiteral("Guardian (Dynamic Pair: Distraction)"));
  QStringList captions;
  for (const CharacterTrait& t : d.traits) captions << t.caption;
  QCOMPARE(captions.join(QLatin1Char(',')),
           QStringLiteral("Element 17b,Element 18b,Element 19b,Element 20b,Element 21b,"
                          "Element 22b,Element 23b,Element 24b"));
  QCOMPARE(d.traits[0].characterIdDP, 4);
  QCOMPARE(d.traits[0].quad, QStringLiteral("Driver"));
  // A ninth trait of the archetype has no button.
  QVERIFY(
      m_db->exec(QStringLiteral("INSERT INTO CharacterTreats VALUES (200, 'Ninth', '', 3, 1)")));
  QCOMPARE(CharacterRecord::LoadDefaults(m_db.get(), 2).traits.size(), 8);
  // The new trait has dimension 1 and id 200, so it sorts behind the two traits already there and
  // lands at index 2. The limit of eight therefore cuts the end of the sorted list and not the
  // newest row.
  QCOMPARE(CharacterRecord::LoadDefaults(m_db.get(), 2).traits[2].caption, QStringLiteral("Ninth"));
}

void TestCharacterRecord::saveInsertsThenUpdates() {
  // Save() refuses to write for a project that does not exist, so its row has to be there first.
  QVERIFY(m_db->exec(QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (7, 'Sea')")));
  CharacterRow row;
  row.name = QStringLiteral("Ann");
  row.notes = {QStringLiteral("m"), QStringLiteral("p"), QStringLiteral("e"), QStringLiteral("x")};
  row.sex = -1;
  row.team = 2;
  row.traitIds = QStringLiteral("1-2-3-4-5-6-7-8");
  QCOMPARE(CharacterRecord::Save(m_db.get(), 4, 7, row), CharacterRecord::SaveResult::Inserted);
  // Read straight after the insert and compared below, to prove that the second Save() changed
  // this row and did not replace it.
  const qint64 id = m_db->lastInsertId();
  row.name = QStringLiteral("Bea");
  QCOMPARE(CharacterRecord::Save(m_db.get(), 4, 7, row), CharacterRecord::SaveResult::Updated);
  Query q =
      m_db->query(QStringLiteral("SELECT id, CharacterName, NotesMethodology, CharacterSex, "
                                 "CharacterTeamID, Characters_id FROM NXCharacters"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toLongLong(), id);
  QCOMPARE(q.value(1).toString(), QStringLiteral("Bea"));
  // The fourth note belongs to Methodology, so the notes are kept in the order in which the prompt
  // lists its four sections.
  QCOMPARE(q.value(2).toString(), QStringLiteral("x"));
  QCOMPARE(q.value(3).toInt(), -1);
  QCOMPARE(q.value(4).toInt(), 2);
  // Slot 4 is stored as 5.
  QCOMPARE(q.value(5).toInt(), 5);
  QVERIFY(!q.next());

  CharacterRow back;
  QCOMPARE(CharacterRecord::LoadRow(m_db.get(), 4, 7, back), CharacterRecord::LoadResult::Loaded);
  QCOMPARE(back.name, QStringLiteral("Bea"));
  QCOMPARE(back.sex, -1);
  QCOMPARE(back.team, 2);
  QCOMPARE(back.traitIds, row.traitIds);
  // A character that was never saved is reported as NoRow, which callers can tell apart from a
  // failed query.
  QCOMPARE(CharacterRecord::LoadRow(m_db.get(), 4, 8, back), CharacterRecord::LoadResult::NoRow);
}

void TestCharacterRecord::saveLeavesTwoRowsAlone() {
  // Two rows for the same character and project leave Save() no way to know which one is meant.
  QVERIFY(m_db->exec(QStringLiteral(
      "INSERT INTO NXCharacters (CharacterName, Characters_id, Narvex_id) VALUES ('a', 1, 2);"
      "INSERT INTO NXCharacters (CharacterName, Characters_id, Narvex_id) VALUES ('b', 1, 2);")));
  CharacterRow row;
  // Loading still works and gives the row inserted last; only saving refuses.
  QCOMPARE(CharacterRecord::LoadRow(m_db.get(), 0, 2, row), CharacterRecord::LoadResult::Loaded);
  QCOMPARE(row.name, QStringLiteral("b"));
  RecordingMessages messages;
  row.name = QStringLiteral("c");
  QCOMPARE(CharacterRecord::Save(m_db.get(), 0, 2, row), CharacterRecord::SaveResult::Ambiguous);
  QCOMPARE(messages.messages(),
           QStringList{QStringLiteral("Ooops - don't know if UPDATE or INSERT (SaveArchetype)")});
  Query q =
      m_db->query(QStringLiteral("SELECT count(*) FROM NXCharacters WHERE CharacterName='c'"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toInt(), 0);
}

// The project was deleted elsewhere while its character was open: neither a new row nor
// a change to a row left behind, and one message that says why.
void TestCharacterRecord::saveWithoutProjectWritesNothing() {
  QVERIFY(m_db->exec(QStringLiteral(
      "INSERT INTO NXCharacters (CharacterName, Characters_id, Narvex_id) VALUES ('left', 2, 9)")));
  RecordingMessages messages;
  CharacterRow row;
  row.name = QStringLiteral("typed");
  // SQLite counts inserted, changed and deleted rows over the life of the connection. An equal
  // count after both calls shows that neither wrote a row, whichever table it might have been.
  const int before = sqlite3_total_changes(m_db->handle());
  // Slot 0 has no row and would lead to an insert. Slot 1 has the row left behind, stored as
  // Characters_id 2, and would lead to an update. Both have to stop at the missing project.
  QCOMPARE(CharacterRecord::Save(m_db.get(), 0, 9, row), CharacterRecord::SaveResult::ProjectGone);
  QCOMPARE(CharacterRecord::Save(m_db.get(), 1, 9, row), CharacterRecord::SaveResult::ProjectGone);
  QCOMPARE(sqlite3_total_changes(m_db->handle()), before);
  const QString gone =
      QStringLiteral("The project no longer exists: it was deleted elsewhere. Nothing was saved.");
  QCOMPARE(messages.messages(), (QStringList{gone, gone}));
}

void TestCharacterRecord::failuresReported() {
  RecordingMessages messages;
  CharacterRow row;
  Db::failNthStatement(1);
  QCOMPARE(CharacterRecord::LoadRow(m_db.get(), 0, 1, row), CharacterRecord::LoadResult::Failed);
  // Lets the first statement of Save() through and fails the second, so the error strikes after
  // the work has begun.
  Db::failNthStatement(2);
  QCOMPARE(CharacterRecord::Save(m_db.get(), 0, 1, row), CharacterRecord::SaveResult::Failed);
  Db::failNthStatement(1);
  QVERIFY(CharacterRecord::LoadDefaults(m_db.get(), 0).failed);
  bool failed = false;
  Db::failNthStatement(1);
  QVERIFY(!CharacterRecord::LoadTrait(m_db.get(), 3, failed) && failed);
  // An id that does not exist gives no trait but is not a failure. The flag is still true from the
  // call before, so LoadTrait() has to clear it itself.
  QVERIFY(!CharacterRecord::LoadTrait(m_db.get(), 999, failed) && !failed);
  QCOMPARE(CharacterRecord::LoadTrait(m_db.get(), 3, failed)->caption, QStringLiteral("Element 3"));
  // Four messages for the four injected failures: the unknown id 999 and the successful load add
  // none.
  QCOMPARE(messages.messages(), (QStringList{QStringLiteral("Error: injected failure"),
                                             QStringLiteral("DB Error: injected failure"),
                                             QStringLiteral("Error: injected failure"),
                                             QStringLiteral("Error: injected failure")}));
  Query q = m_db->query(QStringLiteral("SELECT count(*) FROM NXCharacters"));
  QVERIFY(q.next());
  // The failed Save() must not leave a row behind.
  QCOMPARE(q.value(0).toInt(), 0);
}

void TestCharacterRecord::promptGolden() {
  CharacterPrompt::Input in;
  in.slot = 2;
  // Holds characters that HTML has to escape, together with words that look like the template's
  // placeholders. They must come out as typed, which fails if a value already filled in is
  // searched for placeholders again.
  in.name = QStringLiteral("<b>&\" @team @css");
  in.team = 1;
  in.teamCaption = QStringLiteral("Antagonist");
  // The eight traits go to the sections in pairs: 0 and 1 to Motivation, 2 and 3 to Purpose, 4 and
  // 5 to Evaluation, 6 and 7 to Methodology. "@purpose1" sits in the first pair, ahead of the
  // Purpose section, to tempt a later replacement.
  in.traits = {QStringLiteral("Help"), QStringLiteral("@purpose1"), QStringLiteral("A<i>"),
               QStringLiteral("B"),    QStringLiteral("C"),         QStringLiteral("D"),
               QStringLiteral("E"),    QStringLiteral("F&G")};
  const QString content = CharacterPrompt::Content(in);
  const QString expected = QStringLiteral(
      "<p>Please help me to develop the <strong>Guardian</strong> called &lt;b&gt;&amp;&quot; "
      "@team @css who belongs to team 'Antagonist':</p>\n"
      "\n"
      "<p><strong>Motivation</strong>: Help, @purpose1. <br>Describe: What does the Guardian "
      "NEED? What are their inner needs - which they may not even be aware of? What would bring "
      "them peace? What drives them? What makes them tick? Imagine an event in the character's "
      "backstory, the event that shaped them for life.</p>\n"
      "\n"
      "<p><strong>Purpose</strong>: A&lt;i&gt;, B. <br>Describe: What does the Guardian WANT? "
      "What are their desires? What are their secret plans? What do they say when asked what "
      "they want to do with their life? Imagine the character writing a list of New Year's "
      "resolutions or telling another person in a bar about their life plans.</p>\n"
      "\n"
      "<p><strong>Evaluation</strong>: C, D. <br>How does the Guardian DO things? What are their "
      "limitations? What is their special talent? Can you define their approach? Can you define "
      "\"their way\"? Imagine the character is doing an extraordinary task, something they've "
      "never done before, and it puts them under unusual stress.</p>\n"
      "\n"
      "<p><strong>Methodology</strong>: E, F&amp;G. <br>How does the Guardian THINK? What are "
      "their standards? What are their principles? What are their values? How much is \"too "
      "much\" for them? Imagine the character making a decision under extreme pressure from "
      "peers and love interests.</p>");
  QCOMPARE(content, expected);
  // The whole template is compared with a stored copy, so a deliberate change to its wording has
  // to be made in that file too.
  QCOMPARE(
      CharacterPrompt::PromptTemplate(),
      TestEnv::sourceText(QStringLiteral("tests/core/characters/prompt_template.golden.html")));
  const QString page = CharacterPrompt::Page(in);
  QVERIFY(page.contains(QStringLiteral("<h1>Character Development</h1>")));
  QVERIFY(page.contains(expected));
  QCOMPARE(page.count(QStringLiteral("@css")), 1);  // only the name's, escaped as typed
}

void TestCharacterRecord::promptClauses_data() {
  QTest::addColumn<int>("slot");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("team");
  QTest::addColumn<QString>("first");
  // The expected text names no team here, although the team is 0. The same team does appear for
  // slot 6 below.
  QTest::newRow("protagonist, team shown")
      << 0 << "Ann" << 0 << "<strong>Protagonist</strong> called Ann:</p>";
  QTest::newRow("antagonist, other team") << 1 << "" << 0 << "<strong>Antagonist</strong>:</p>";
  QTest::newRow("guardian, other") << 2 << "" << 2 << "<strong>Guardian</strong>:</p>";
  QTest::newRow("sceptic, none") << 7 << "" << -1 << "<strong>Sceptic</strong>:</p>";
  QTest::newRow("sidekick, protagonist")
      << 6 << "" << 0 << "<strong>Sidekick</strong> who belongs to team 'Protagonist':</p>";
  // A name of two spaces is not treated as empty: "called " is followed by both of them and the
  // colon.
  QTest::newRow("blank name") << 4 << "  " << 2 << "<strong>Reason</strong> called   :</p>";
  QTest::newRow("no character") << -1 << "Ann" << 0 << "";
}

void TestCharacterRecord::promptClauses() {
  QFETCH(int, slot);
  QFETCH(QString, name);
  QFETCH(int, team);
  QFETCH(QString, first);
  CharacterPrompt::Input in;
  in.slot = slot;
  in.name = name;
  in.team = team;
  // Teams 2 and -1 get a caption as well, although their rows expect no team clause, so a clause
  // shown by mistake would be visible in the text.
  in.teamCaption = team == 0 ? QStringLiteral("Protagonist") : QStringLiteral("Antagonist");
  const QString content = CharacterPrompt::Content(in);
  // Takes the first line and cuts off the words before its first "<strong>", so the rows need to
  // state only the part that varies. For slot -1 the content is empty and stays so.
  QCOMPARE(content.section(QLatin1Char('\n'), 0, 0).mid(content.indexOf(QLatin1String("<strong>"))),
           first);
  if (slot < 0) QVERIFY(CharacterPrompt::Page(in).isEmpty());
}

QTEST_GUILESS_MAIN(TestCharacterRecord)
#include "tst_characterrecord.moc"
