// The caption-and-text editor's statements, without the dialog: which row a request
// names, loading it, writing it back and noting the rows written.
#include "support/ProcessState.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/StoryTables.h"
#include "core/pages/CatalogEdit.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// write() answers with this one text in both refusals tested: a row that was not loaded and a kind
// that is not edited.
const QString kCantFind = QStringLiteral("Ooops - I can't find this!");

QVariant cell(Db& db, const QString& sql) {
  Query q = db.query(sql);
  // Without a row the result is an invalid QVariant, so a comparison with a stored text fails
  // cleanly.
  return q.next() ? q.value(0) : QVariant();
}

// The notes of edited rows, as "table:rowid", in order.
QStringList notes(Db& db) {
  // Sorted by table and row id, so the checks do not depend on the order in which the rows were
  // noted.
  Query q = db.query(QStringLiteral("SELECT TableName, RowId FROM EditedTexts ORDER BY 1, 2"));
  QStringList out;
  while (q.next()) out << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
  return out;
}

// Builds the fields that say which row is meant; an omitted table becomes an empty string. load()
// adds an "id" to the same object, which is why the tests keep it in a variable and pass it on to
// write().
HelpRequest request(const QString& what, const QVariant& fieldVal, const QString& table = {}) {
  return HelpRequest{{QStringLiteral("What"), what},
                     {QStringLiteral("FieldVal"), fieldVal},
                     {QStringLiteral("Table"), table}};
}
}  // namespace

class TestCatalogEdit : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void targets_data();
  void targets();
  void loadTakesTheRowThePanelShows();
  void writeNotesTheRowsWritten_data();
  void writeNotesTheRowsWritten();
  void refusedWrites();
  void failedNoteWritesNothing();
  void fileWithoutNotesStillWrites();

private:
  // Members are destroyed in reverse order, so a database still open would be closed before its
  // directory is removed.
  QTemporaryDir m_dir;
  // Numbers the files e1.db, e2.db and so on, one for each run of init(). The directory lasts for
  // the whole run, and rows written by one test must not reach the next.
  int m_count = 0;
  std::optional<ProcessState> m_state;
  std::unique_ptr<Db> m_db;
};

void TestCatalogEdit::init() {
  m_state.emplace();
  m_db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("e%1.db").arg(++m_count)), "k");
  QVERIFY(m_db);
  QVERIFY(TestEnv::runSqlFile(
      *m_db, TestEnv::sourceDir() + QStringLiteral("/tests/core/pages/help_fixture.sql")));
}

void TestCatalogEdit::cleanup() {
  // The reverse of init(): the database goes before the process state under which it was opened.
  m_db.reset();
  m_state.reset();
}

void TestCatalogEdit::targets_data() {
  QTest::addColumn<QString>("what");
  QTest::addColumn<QString>("table");
  QTest::addColumn<QString>("expectedTable");
  QTest::addColumn<bool>("captionEditable");
  // The table name is matched regardless of letter case and returned as the schema spells it, here
  // "StoryConcern" for "storyconcern".
  QTest::newRow("item") << "Item"
                        << "storyconcern"
                        << "StoryConcern" << false;
  // An item must name a story point's table; another existing table gives an empty target, and so
  // does an empty name in the next row.
  QTest::newRow("item, table not a story point") << "Item"
                                                 << "ModeOfExpression"
                                                 << "" << false;
  QTest::newRow("item without table") << "Item"
                                      << ""
                                      << "" << false;
  // This kind and the three after it determine their table themselves, so the request leaves it
  // empty.
  QTest::newRow("knowledge") << "Knowledge"
                             << ""
                             << "Dictionary" << true;
  // The kind is matched regardless of letter case as well.
  QTest::newRow("question") << "question"
                            << ""
                            << "Question" << true;
  QTest::newRow("throughline") << "Throughline"
                               << ""
                               << "Throughline" << false;
  QTest::newRow("archetype") << "Archetype"
                             << ""
                             << "CharacterTreats" << true;
  // The true in this row and the next is not compared, because targets() returns as soon as the
  // kind turns out to be unknown.
  QTest::newRow("moe is not edited") << "MOE"
                                     << "ModeOfExpression"
                                     << "" << true;
  QTest::newRow("unknown") << "Nonsense"
                           << ""
                           << "" << true;
}

void TestCatalogEdit::targets() {
  QFETCH(QString, what);
  QFETCH(QString, table);
  QFETCH(QString, expectedTable);
  QFETCH(bool, captionEditable);
  const CatalogEdit::Target t = CatalogEdit::targetFor(request(what, QStringLiteral("x"), table));
  QCOMPARE(t.table, expectedTable);
  QCOMPARE(t.known(), !expectedTable.isEmpty());
  if (!t.known()) return;
  QCOMPARE(t.captionEditable, captionEditable);
  // Every table the editor writes is one whose edited texts an upgrade carries.
  QCOMPARE(StoryTables::editableTable(t.table), t.table);
}

void TestCatalogEdit::loadTakesTheRowThePanelShows() {
  // Two rows with the key: the first in key order, as the help panel shows it.
  HelpRequest twice = request(QStringLiteral("Knowledge"), QStringLiteral("Twice"));
  CatalogEdit::Entry entry;
  // load() fills the entry and also puts the id of the row into the request, as checked at the end
  // of this block. write() depends on that id.
  QVERIFY(CatalogEdit::load(*m_db, twice, entry).ok());
  QVERIFY(entry.found);
  QCOMPARE(entry.id, 10);
  QCOMPARE(entry.caption, QStringLiteral("First of two"));
  QCOMPARE(entry.text, QStringLiteral("<p>First.</p>"));
  QCOMPARE(twice.value(QStringLiteral("id")).toLongLong(), 10);

  // A trait is found by its id, bound as a number.
  HelpRequest trait = request(QStringLiteral("Archetype"), QStringLiteral("7"));
  CatalogEdit::Entry traitEntry;
  QVERIFY(CatalogEdit::load(*m_db, trait, traitEntry).ok());
  QCOMPARE(traitEntry.text, QStringLiteral("Goes after the goal."));

  // Nothing found: no "id", no failure.
  HelpRequest none = request(QStringLiteral("Question"), QStringLiteral("NoSuchKey"));
  CatalogEdit::Entry noEntry;
  // Success and found are separate answers: a query that runs but matches nothing is ok() with
  // found false, so a caller has to look at both.
  QVERIFY(CatalogEdit::load(*m_db, none, noEntry).ok());
  QVERIFY(!noEntry.found);
  QVERIFY(!none.contains(QStringLiteral("id")));

  // A failing query says why.
  Db::failNthStatement(1);
  // Armed directly before load(), whose first statement therefore fails, although the same request
  // succeeded above.
  CatalogEdit::Entry failed;
  const OpResult r = CatalogEdit::load(*m_db, twice, failed);
  QVERIFY(!r.ok());
  QCOMPARE(r.message(), QStringLiteral("injected failure"));
}

void TestCatalogEdit::writeNotesTheRowsWritten_data() {
  QTest::addColumn<QString>("what");
  QTest::addColumn<QString>("fieldVal");
  QTest::addColumn<QString>("table");
  QTest::addColumn<QString>("check");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QStringList>("noted");
  // The check joins caption and text with a bar, so a single cell shows that both columns were
  // written.
  QTest::newRow("knowledge") << "Knowledge"
                             << "Intro"
                             << ""
                             << "SELECT caption || '|' || note FROM Dictionary WHERE id=7"
                             << "New|Text" << QStringList{"Dictionary:7"};
  QTest::newRow("question") << "Question"
                            << "MCResolve"
                            << ""
                            << "SELECT caption || '|' || note FROM Question WHERE id=1"
                            << "New|Text" << QStringList{"Question:1"};
  // write() stores the caption it is given for this kind too, although targetFor() reports it as
  // not editable.
  QTest::newRow("throughline") << "Throughline"
                               << "Main Character Throughline"
                               << ""
                               << "SELECT caption || '|' || note FROM Throughline WHERE id=1"
                               << "New|Text" << QStringList{"Throughline:1"};
  // For a trait the text goes to the column dictionary, not to note as in the rows above.
  QTest::newRow("archetype")
      << "Archetype"
      << "7"
      << ""
      << "SELECT caption || '|' || dictionary FROM CharacterTreats WHERE id=7"
      << "New|Text" << QStringList{"CharacterTreats:7"};
  // An item is written by caption: every row with it gets the text, and each is noted.
  QTest::newRow("item, two rows") << "Item"
                                  << "Past"
                                  << "StoryConcern"
                                  << "SELECT group_concat(caption || '|' || dictionary, ';') "
                                     "FROM StoryConcern WHERE id IN (1, 2)"
                                  << "Past|Text;Past|Text"
                                  << QStringList{"StoryConcern:1", "StoryConcern:2"};
}

void TestCatalogEdit::writeNotesTheRowsWritten() {
  QFETCH(QString, what);
  QFETCH(QString, fieldVal);
  QFETCH(QString, table);
  QFETCH(QString, check);
  QFETCH(QString, stored);
  QFETCH(QStringList, noted);
  HelpRequest r = request(what, fieldVal, table);
  CatalogEdit::Entry entry;
  QVERIFY(CatalogEdit::load(*m_db, r, entry).ok());
  QVERIFY(entry.found);
  // An item's caption must still read "Past" in both rows afterwards, so it is handed back as
  // loaded; the other kinds receive a new one.
  const QString caption = what == QLatin1String("Item") ? entry.caption : QStringLiteral("New");
  // The request has to be the object that load() was given, since it now carries the id.
  const OpResult written = CatalogEdit::write(*m_db, r, caption, QStringLiteral("Text"));
  QVERIFY2(written.ok(), qPrintable(written.message()));
  QCOMPARE(cell(*m_db, check).toString(), stored);
  QCOMPARE(notes(*m_db), noted);
  // Writing again notes nothing twice.
  QVERIFY(CatalogEdit::write(*m_db, r, caption, QStringLiteral("Again")).ok());
  // The text has changed a second time, but a note names a row and not a change, so one per row
  // remains.
  QCOMPARE(notes(*m_db), noted);
}

void TestCatalogEdit::refusedWrites() {
  // A known kind whose row was not loaded has no row to address.
  const OpResult noId = CatalogEdit::write(
      *m_db, request(QStringLiteral("Knowledge"), QStringLiteral("Intro")), {}, {});
  // The fixture does have a row "Intro", but this request did not go through load() and has no id.
  QCOMPARE(noId.message(), kCantFind);
  const OpResult unknown =
      CatalogEdit::write(*m_db,
                         request(QStringLiteral("MOE"), QStringLiteral("Drama Mode"),
                                 QStringLiteral("ModeOfExpression")),
                         {}, {});
  QCOMPARE(unknown.message(), kCantFind);
  // A refused write leaves no note behind either.
  QCOMPARE(notes(*m_db), QStringList());
}

void TestCatalogEdit::failedNoteWritesNothing() {
  HelpRequest r = request(QStringLiteral("Knowledge"), QStringLiteral("Intro"));
  CatalogEdit::Entry entry;
  // Loading comes before the injection is armed, so its query is not part of the count below.
  QVERIFY(CatalogEdit::load(*m_db, r, entry).ok());
  // savepoint, update, table probe, note: the note fails, so the text is not kept either.
  Db::failNthStatement(4);
  const OpResult failed = CatalogEdit::write(*m_db, r, QStringLiteral("New"), QStringLiteral("T"));
  QVERIFY(!failed.ok());
  QCOMPARE(failed.message(), QStringLiteral("injected failure"));
  // The update had already run as the second statement. Finding the old caption and text shows
  // that it was undone together with the failed note.
  QCOMPARE(cell(*m_db, QStringLiteral("SELECT caption || note FROM Dictionary WHERE id=7")),
           QVariant(QStringLiteral("Intro<p>Intro text.</p>")));
  QCOMPARE(notes(*m_db), QStringList());
  // The connection is usable afterwards: no transaction was left open.
  QVERIFY(CatalogEdit::write(*m_db, r, QStringLiteral("New"), QStringLiteral("T")).ok());
  // The single note comes from the second, successful write.
  QCOMPARE(notes(*m_db), QStringList{QStringLiteral("Dictionary:7")});
}

void TestCatalogEdit::fileWithoutNotesStillWrites() {
  // A file from before the notes: the text is written, nothing else.
  QVERIFY(m_db->exec(QStringLiteral("DROP TABLE EditedTexts")));
  // The table probe inside write() decides here: without EditedTexts the note is left out instead
  // of failing and taking the text with it.
  HelpRequest r = request(QStringLiteral("Question"), QStringLiteral("MCResolve"));
  CatalogEdit::Entry entry;
  QVERIFY(CatalogEdit::load(*m_db, r, entry).ok());
  const OpResult written = CatalogEdit::write(*m_db, r, QStringLiteral("Q"), QStringLiteral("T"));
  QVERIFY2(written.ok(), qPrintable(written.message()));
  QCOMPARE(cell(*m_db, QStringLiteral("SELECT note FROM Question WHERE id=1")),
           QVariant(QStringLiteral("T")));
}

// A core application is enough, since these tests run the editor's statements and open no dialog.
QTEST_GUILESS_MAIN(TestCatalogEdit)
#include "tst_catalogedit.moc"
