// The genre lookups and the storage of a story's genres: category values, the stored
// pattern, the main genre in one transaction, the Domain taken from the genre, the list of
// every stored genre and the notes.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/genre/GenreCatalogue.h"
#include "core/genre/GenreStore.h"

#include <QTemporaryDir>
#include <QTest>

using GenreStore::GenreChoice;

namespace {
// Flattens a result to one string per row, with cells joined by a bar. NULL is spelled out so that
// it can't be mistaken for an empty text: a row without a sub-genre reads "0|3|NULL|4|3".
QStringList rows(const QString& sql) {
  QStringList out;
  Query q = Globals::db->query(sql);
  while (q.next()) {
    QStringList cells;
    for (int c = 0; c < q.columnCount(); ++c)
      cells << (q.isNull(c) ? QStringLiteral("NULL") : q.value(c).toString());
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

// Builds a choice for story 1, the row that init inserts. Without the last argument the sub-genre
// is an invalid QVariant, which is stored as NULL. No Domain is passed, because the store derives
// it from the genre.
GenreChoice choice(qint64 genre, qint64 throughline, bool main, QVariant sub = {}) {
  GenreChoice c;
  c.storyId = 1;
  c.throughlineId = throughline;
  c.genreId = genre;
  c.subGenreId = std::move(sub);
  c.mainGenre = main;
  c.pattern = QStringLiteral("0-0-1-0-1-0");
  return c;
}

// Sorting by id gives the rows in insertion order, which the expected lists rely on. The last
// column, StoryProblemClass_id, is the Domain.
const QString kStored = QStringLiteral(
    "SELECT maingenre, SGGenre_id, SGGenreSub_id, Throughline_id, StoryProblemClass_id "
    "FROM StorySGGenres WHERE Narvex_id = 1 ORDER BY id");
}  // namespace

class TestGenreStore : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void categoryValues_data();
  void categoryValues();
  void parsePattern_data();
  void parsePattern();
  void mainGenreAndDomain();
  void failedStoreLeavesTheMainGenre_data();
  void failedStoreLeavesTheMainGenre();
  void listShowsEveryStoredGenre();
  void removeGenre();
  void goneStoryGetsNothing();

private:
  // Holds the database file used by all the tests; QTemporaryDir removes the directory when the
  // test object is destroyed.
  QTemporaryDir m_dir;
  // Created in init and dropped in cleanup, so each test function and each data row gets its own.
  std::optional<ProcessState> m_state;
};

// Runs once: the catalogue tables filled here are only read by the tests, while the story tables
// are emptied again in init. If a check fails here, QTest skips the test functions.
void TestGenreStore::initTestCase() {
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("genres.db")));
  QVERIFY(Globals::db);
  QVERIFY(TestEnv::runSqlFile(
      *Globals::db,
      TestEnv::sourceDir() + QStringLiteral("/tests/core/genre/genre_catalogue.sql")));
}

void TestGenreStore::cleanupTestCase() { Globals::reset(); }

void TestGenreStore::init() {
  m_state.emplace();
  // Story 1 has to exist before a genre can be saved for it; goneStoryGetsNothing shows the
  // refusal when it doesn't.
  QVERIFY(Globals::db->exec(QStringLiteral(
      "DELETE FROM StorySGGenres; DELETE FROM Narvex; INSERT INTO Narvex (id) VALUES (1)")));
}

void TestGenreStore::cleanup() { m_state.reset(); }

// As the rows show, kind 0 takes both sides, 1 the external and 2 the internal one. Category 0 is
// Value, 1 Needs and 3 Events.
void TestGenreStore::categoryValues_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("category");
  QTest::addColumn<QStringList>("values");
  // Kind 0 merges the two sides: the first two texts are the external values of the next row, the
  // third is the internal value that the last row expects.
  QTest::newRow("all values, each once, sorted")
      << 0 << 0 << QStringList{"Damnation to Life", "Death to Life", "Ignorance to Wisdom"};
  QTest::newRow("external values") << 1 << 0 << QStringList{"Damnation to Life", "Death to Life"};
  QTest::newRow("internal needs") << 2 << 1 << QStringList{"Safety"};
  QTest::newRow("external events") << 1 << 3 << QStringList{"At the mercy", "Cornered", "Showdown"};
  // Category 7 is no known button, so the result is that of category 0 for the internal side, not
  // an empty list.
  QTest::newRow("a button outside the four reads Value")
      << 2 << 7 << QStringList{"Ignorance to Wisdom"};
}

void TestGenreStore::categoryValues() {
  QFETCH(int, kind);
  QFETCH(int, category);
  QFETCH(QStringList, values);
  RecordingMessages messages;
  QCOMPARE(GenreCatalogue::CategoryValues(kind, category), values);
  QVERIFY(messages.entries().isEmpty());
}

// A valid pattern is exactly six numbers joined by single hyphens. Anything else must give no
// value, not a partly filled pattern.
void TestGenreStore::parsePattern_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("valid");
  QTest::newRow("six numbers") << "0-1-3-1-2-0" << true;
  QTest::newRow("five") << "0-1-3-1-2" << false;
  QTest::newRow("seven") << "0-1-3-1-2-0-0" << false;
  // Cut at each hyphen this gives seven pieces, the third of them empty, so the second hyphen must
  // not pass as a minus sign for -3.
  QTest::newRow("a negative part") << "0-1--3-1-2-0" << false;
  QTest::newRow("letters") << "0-1-x-1-2-0" << false;
  QTest::newRow("blanks") << "0-1- 3-1-2-0" << false;
  // 99999999999 is above 2147483647, the largest 32-bit int, and has to be refused, not wrapped or
  // cut.
  QTest::newRow("too large") << "0-1-99999999999-1-2-0" << false;
  QTest::newRow("empty") << "" << false;
}

void TestGenreStore::parsePattern() {
  QFETCH(QString, text);
  QFETCH(bool, valid);
  const auto parsed = GenreStore::ParsePattern(text);
  QCOMPARE(parsed.has_value(), valid);
  // The parsed value may only be dereferenced when there is one. Building the text again must
  // return the input, so parsing and ConstructIdxPattern stay inverse to each other.
  if (valid) QCOMPARE(GenreStore::ConstructIdxPattern(*parsed), text);
}

// One main genre per story across its throughlines; the Domain stored is the genre's own.
void TestGenreStore::mainGenreAndDomain() {
  RecordingMessages messages;
  QVERIFY(GenreStore::DBSaveGenre(choice(2, 2, true, 3)));
  QVERIFY(GenreStore::DBSaveGenre(choice(3, 4, false)));
  // The first row reads: main, genre 2, sub-genre 3, throughline 2, Domain 1. The choice held no
  // Domain, so the 1 was looked up from genre 2, just as the 3 comes from genre 3.
  QCOMPARE(rows(kStored), (QStringList{"1|2|3|2|1", "0|3|NULL|4|3"}));
  // A new main genre in throughline 1 takes the flag from the row in throughline 2: the reset goes
  // by story, not by throughline.
  QVERIFY(GenreStore::DBSaveGenre(choice(4, 1, true)));
  QCOMPARE(rows(kStored), (QStringList{"0|2|3|2|1", "0|3|NULL|4|3", "1|4|NULL|1|4"}));

  // An update rewrites every column of its row only, the Domain again from the genre.
  const qint64 first =
      rows(QStringLiteral("SELECT min(id) FROM StorySGGenres")).first().toLongLong();
  // Passing a row id turns the save into an update. Row one goes from genre 2, sub-genre 3,
  // throughline 2, Domain 1 to 1, 2, 3, 2 and becomes main, so the third row loses its flag.
  QVERIFY(GenreStore::DBSaveGenre(choice(1, 3, true, 2), first));
  QCOMPARE(rows(kStored), (QStringList{"1|1|2|3|2", "0|3|NULL|4|3", "0|4|NULL|1|4"}));
  QCOMPARE(rows(QStringLiteral("SELECT pattern FROM StorySGGenres WHERE id = %1").arg(first)),
           QStringList{"0-0-1-0-1-0"});
  QVERIFY(messages.entries().isEmpty());
}

void TestGenreStore::failedStoreLeavesTheMainGenre_data() {
  QTest::addColumn<bool>("update");
  // The number of the statement to fail, counted from 1 starting at the call that arms it.
  QTest::addColumn<int>("failing");
  // The statements: the savepoint, the reset of the main genre, the insert or update.
  QTest::newRow("insert fails after the reset") << false << 3;
  QTest::newRow("update fails after the reset") << true << 3;
  QTest::newRow("reset fails") << false << 2;
}

// Stores a main and a plain genre, then lets a save that wants to be main fail part way. Failing
// at statement 3 comes after the old flag was cleared, so only a rollback to the savepoint can
// bring back the rows as they were.
void TestGenreStore::failedStoreLeavesTheMainGenre() {
  QFETCH(bool, update);
  QFETCH(int, failing);
  QVERIFY(GenreStore::DBSaveGenre(choice(2, 2, true)));
  QVERIFY(GenreStore::DBSaveGenre(choice(4, 1, false)));
  const QStringList before = rows(kStored);
  const qint64 second =
      rows(QStringLiteral("SELECT max(id) FROM StorySGGenres")).first().toLongLong();

  RecordingMessages messages;
  // Armed after the setup, because the count starts here and the two saves above would otherwise
  // use it up.
  Db::failNthStatement(failing);
  // Row id 0 means insert; the id of the second row makes the same choice an update.
  QVERIFY(!GenreStore::DBSaveGenre(choice(1, 3, true), update ? second : 0));
  // Switched off before the table is read, so that the comparison below can't be hit by the
  // injected failure.
  Db::failNthStatement(0);
  QCOMPARE(messages.messages(), QStringList{"DB Error: injected failure"});
  QCOMPARE(rows(kStored), before);  // the story keeps its main genre
}

// The rows go in as 7, 5, 6, 8 and must come back as 5, 6, 7, 8, so the list is sorted by id. Each
// has something missing or complete in its own way: a failed lookup must leave a field empty,
// never drop the row. Row 9 belongs to story 2 and stays out.
void TestGenreStore::listShowsEveryStoredGenre() {
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO StorySGGenres (id, maingenre, pattern, SGGenre_id, SGGenreSub_id, Narvex_id, "
      "Throughline_id, StoryProblemClass_id) VALUES "
      "(7, 0, '0-0-1-1-1-0', 2, 3, 1, 1, 1),"
      "(5, 1, 'x', 99, NULL, 1, 2, 2),"              // its genre is gone from the catalogue
      "(6, 0, '0-0-1-3-2-0', 3, NULL, 1, 4, 3),"     // no guiding question for Thriller in RS
      "(8, 0, '0-0-1-0-1-0', 2, NULL, 1, 9, NULL),"  // no such throughline, no Domain
      "(9, 0, '0-0-1-0-1-0', 2, NULL, 2, 2, 1)")));  // another story
  RecordingMessages messages;
  const QList<GenreStore::ListedGenre> listed = GenreStore::DBLoadGenres(1);
  QVERIFY(messages.entries().isEmpty());
  QStringList shown;
  for (const GenreStore::ListedGenre& g : listed) {
    shown << QStringList{QString::number(g.id),
                         g.genre,
                         g.tlshort,
                         g.domain,
                         g.question,
                         g.pattern,
                         g.mainGenre ? "main" : "-",
                         QString::number(g.genreId),
                         g.subGenreId.isNull() ? "NULL" : g.subGenreId.toString()}
                 .join(QLatin1Char('|'));
  }
  // Row 5 keeps its genre id 99 though no name is found for it, and its pattern 'x' comes back
  // unparsed. Row 6 has a genre and a throughline but no question for that pair. Row 8 lacks
  // throughline, Domain and question, yet still shows Horror.
  QCOMPARE(shown, (QStringList{"5||OS|Activity||x|main|99|NULL",
                               "6|Thriller|RS|Manipulation||0-0-1-3-2-0|-|3|NULL",
                               "7|Horror|MC|Situation|Horror question for MC?|0-0-1-1-1-0|-|2|3",
                               "8|Horror||||0-0-1-0-1-0|-|2|NULL"}));
}

void TestGenreStore::removeGenre() {
  RecordingMessages messages;
  QVERIFY(GenreStore::DBSaveGenre(choice(2, 2, false)));
  const qint64 id = rows(QStringLiteral("SELECT id FROM StorySGGenres")).first().toLongLong();
  QVERIFY(GenreStore::DBRemoveGenre(id));
  QVERIFY(rows(kStored).isEmpty());
  QVERIFY(messages.entries().isEmpty());

  // The delete is the first statement that DBRemoveGenre runs, so failing statement 1 must give
  // false and exactly one message.
  Db::failNthStatement(1);
  QVERIFY(!GenreStore::DBRemoveGenre(id));
  QCOMPARE(messages.messages(), QStringList{"DB Error: injected failure"});
}

// A story deleted elsewhere gets no genre, and the writer is told.
void TestGenreStore::goneStoryGetsNothing() {
  QVERIFY(GenreStore::DBSaveGenre(choice(2, 2, true)));
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StorySGGenres; DELETE FROM Narvex")));
  // Recording starts after the setup, so the list below holds only what the two refused saves
  // report.
  RecordingMessages messages;
  QVERIFY(!GenreStore::DBSaveGenre(choice(3, 4, true)));
  // Both kinds are tried, because a main genre runs an extra reset first. Each must refuse and
  // report, hence the same message twice.
  QVERIFY(!GenreStore::DBSaveGenre(choice(3, 4, false)));
  QCOMPARE(messages.messages(),
           QStringList(2, QStringLiteral("The project no longer exists: it was deleted "
                                         "elsewhere. Nothing was saved.")));
  QVERIFY(rows(kStored).isEmpty());
}

QTEST_GUILESS_MAIN(TestGenreStore)
#include "tst_genrestore.moc"
