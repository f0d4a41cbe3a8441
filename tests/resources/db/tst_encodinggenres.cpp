// The encoding and genre catalogue: the statements that the act cards and the genre panel
// run find exactly the rows they expect in the shipped database, and the build-time checks
// of these tables hold on the sources and catch broken rows.
#include "DbBuilder.h"
#include "core/app/Db.h"
#include "core/encoding/ActProgression.h"
#include "support/ProcessState.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// The readers' statements that have no function of their own, verbatim.
const QString kDomainQuestions = QStringLiteral(
    "SELECT \"ThroughlineDomain\".*, \"StoryProblemClass\".\"caption\" AS \"Domain\" "
    "FROM \"StoryProblemClass\" INNER JOIN \"ThroughlineDomain\" ON \"StoryProblemClass\".\"id\" = "
    "\"ThroughlineDomain\".\"StoryProblemClass_id\" WHERE \"ThroughlineDomain\".\"Throughline_id\" "
    "= ? "
    "AND \"ThroughlineDomain\".\"StoryProblemClass_id\" = ?");
// The values are bound by position: the genre id first, then the throughline. The inner join gives
// one row per guiding question, so a missing question gives no row and a second one gives two.
const QString kGenreExplanation = QStringLiteral(
    "SELECT   \"SGGenre\".*, \"SGGenreTLQuestion\".\"tlquestion\"  FROM \"SGGenre\" INNER JOIN "
    "\"SGGenreTLQuestion\"  ON \"SGGenre\".\"id\" = \"SGGenreTLQuestion\".\"SGGenre_id\" WHERE    "
    "( "
    "\"SGGenre\".\"id\" =?  ) AND ( \"SGGenreTLQuestion\".\"Throughline_id\" = ? )");
// Column names cannot be bound as values, so readersFindTheirRows() puts these into the statement
// text itself.
const char* const kColumns[4] = {"QMC", "QOS", "QIC", "QRS"};
const char* const kCheckFiles[3] = {"70_encoding.sql", "75_patterns.sql", "80_genres.sql"};

QString checksDir() { return TestEnv::sourceDir() + QStringLiteral("/resources/db/checks"); }

// Runs the encoding and genre check files as the build does.
QStringList violations(Db& db) {
  QStringList paths;
  for (const char* name : kCheckFiles)
    paths << checksDir() + QLatin1Char('/') + QLatin1String(name);
  return DbBuilder::runChecks(db, paths);
}

// Reads the first column of each row only; NULL comes out as an empty string, so callers that look
// for missing text need just one test for both.
QStringList column(Db& db, const QString& sql, const QVariantList& values = {}) {
  QStringList out;
  Query q = db.query(sql, values);
  while (q.next()) out << q.value(0).toString();
  return out;
}

}  // namespace

// Two databases are in play: the checks run on m_db, built once from the sources, while
// readersFindTheirRows() opens the shipped database for itself and leaves m_db alone.
class TestEncodingGenres : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void cleanup();
  void readersFindTheirRows();
  void checksPass();
  void checksCatchFaults_data();
  void checksCatchFaults();

private:
  QTemporaryDir m_dir;
  // Stands after m_dir so that it is destroyed before the directory holding its file.
  std::unique_ptr<Db> m_db;
  std::optional<ProcessState> m_state;
};

void TestEncodingGenres::init() { m_state.emplace(); }

void TestEncodingGenres::cleanup() { m_state.reset(); }

// A failure here keeps the test functions from running, which is why they use m_db without a null
// test.
void TestEncodingGenres::initTestCase() {
  QVERIFY(m_dir.isValid());
  m_db = TestEnv::createSourceCatalogueDb(m_dir.filePath(QStringLiteral("catalogue.db")));
  QVERIFY(m_db);
}

// In the shipped database: every order of four signposts finds one pattern row, the example
// orders find their stories, every signpost and plot-sequence caption finds a question for each
// throughline column, every throughline and domain its questions, and every genre one
// explanation row per throughline.
void TestEncodingGenres::readersFindTheirRows() {
  const std::unique_ptr<Db> shipped = TestEnv::openShippedDb();
  QVERIFY(shipped);
  Db& db = *shipped;
  // Four signposts can be put in 4 x 3 x 2 x 1 = 24 orders. The total is checked here, and the
  // loop below checks that each order finds its own row.
  QCOMPARE(column(db, QStringLiteral("SELECT count(*) FROM PatternsBSPattern")),
           QStringList{QStringLiteral("24")});
  // Most findings are gathered here and judged at the end, so one run shows several broken rows
  // instead of stopping at the first.
  QStringList failures;

  int orders = 0;
  for (int a = 1; a <= 4; ++a)
    for (int b = 1; b <= 4; ++b)
      for (int c = 1; c <= 4; ++c)
        for (int d = 1; d <= 4; ++d) {
          // Of the 256 combinations only those with four different numbers are orders: 1-2-2-4 is
          // skipped, 1-2-4-3 is kept.
          if (a == b || a == c || a == d || b == c || b == d || c == d) continue;
          ++orders;
          const QString order = QStringLiteral("%1-%2-%3-%4").arg(a).arg(b).arg(c).arg(d);
          // Only the patterns of the result are looked at here; the examples are tested further
          // down with the throughline of their own row.
          const ActProgression::Lookup found = ActProgression::lookup(db, order, 0);
          for (const ActProgression::Pattern& row : found.patterns)
            if (row.name.isEmpty() || row.variation.isEmpty() || row.explanation.isEmpty())
              failures << order + QStringLiteral(": an empty text");
          if (found.patterns.size() != 1)
            failures << QStringLiteral("%1: %2 pattern rows").arg(order).arg(found.patterns.size());
        }
  // Guards the loops themselves: if the skip rule were wrong, orders could go untested without any
  // failure being noted.
  QCOMPARE(orders, 24);
  // The counterpart to the loop: an order that does not exist must find nothing, which shows that
  // the lookup really selects by order.
  QVERIFY(ActProgression::lookup(db, QStringLiteral("0-0-0-0"), 0).patterns.isEmpty());

  Query examples =
      db.query(QStringLiteral("SELECT BSPattern, Throughline_id FROM PatternsExamplesTL"));
  int exampleRows = 0;
  while (examples.next()) {
    ++exampleRows;
    const QString order = examples.value(0).toString();
    const int throughline = examples.value(1).toInt();
    // Each example row is looked up by its own order and throughline, so at least one story has to
    // come back.
    if (ActProgression::lookup(db, order, throughline).examples.isEmpty())
      failures << QStringLiteral("example order %1 finds no story").arg(order);
  }
  // With an empty table the loop above would have tested nothing and still passed.
  QVERIFY(exampleRows > 0);

  for (const QString& table : {QStringLiteral("StoryConcern"), QStringLiteral("StoryIssue")}) {
    const QStringList captions = column(db, QStringLiteral("SELECT caption FROM %1").arg(table));
    // The fixed sizes keep a shortened table from passing, since the loops below only ask about
    // captions that are there.
    QCOMPARE(captions.size(), table == QLatin1String("StoryConcern") ? 16 : 64);
    for (const char* col : kColumns)
      for (const QString& caption : captions) {
        // The column and table names come from the fixed lists above and go into the text; the
        // caption is bound, so an apostrophe in it cannot break the statement.
        const QStringList found = column(
            db, QStringLiteral("SELECT %1 FROM %2 WHERE caption=?").arg(QLatin1String(col), table),
            {caption});
        // A caption that occurs twice in its table fails here as well, since it finds two rows.
        // The size is tested first because first() must not be called on an empty list.
        if (found.size() != 1 || found.first().trimmed().isEmpty())
          failures << QStringLiteral("%1 %2: no %3 question").arg(table, caption, col);
      }
  }

  for (int tl = 1; tl <= 4; ++tl)
    for (int domain = 1; domain <= 4; ++domain) {
      // The throughline is bound before the domain, in the order of the placeholders in
      // kDomainQuestions; swapped, the numbers would still be valid ids and find the wrong row.
      Query q = db.query(kDomainQuestions, {tl, domain});
      int rows = 0;
      // The increment stands inside the condition, so every row is counted while only the first
      // has its texts read. A second row fails by the count below anyway.
      while (q.next())
        if (++rows == 1 && (q.value(QStringLiteral("Domain")).toString().isEmpty() ||
                            q.value(QStringLiteral("questions")).toString().isEmpty()))
          failures << QStringLiteral("throughline %1, domain %2: empty").arg(tl).arg(domain);
      if (rows != 1)
        failures
            << QStringLiteral("throughline %1, domain %2: %3 rows").arg(tl).arg(domain).arg(rows);
    }

  // The ids are read from the table and not counted up from 1, so gaps and added genres do no
  // harm.
  const QStringList genres = column(db, QStringLiteral("SELECT id FROM SGGenre ORDER BY id"));
  QVERIFY(genres.size() >= 12);
  for (const QString& genre : genres)
    for (int tl = 1; tl <= 4; ++tl) {
      // The id comes back from column() as text and is turned into a number again for binding.
      // Only the number of rows matters here, not their content.
      const QStringList rows = column(db, kGenreExplanation, {genre.toLongLong(), tl});
      if (rows.size() != 1)
        failures << QStringLiteral("genre %1, throughline %2: %3 rows")
                        .arg(genre)
                        .arg(tl)
                        .arg(rows.size());
    }

  // At most ten findings are printed, to keep the message readable when a whole table is wrong.
  QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 10).join(QLatin1Char('\n'))));
}

// Has to hold for the fault rows to mean anything: only on a catalogue without violations does a
// message found later stem from the change.
void TestEncodingGenres::checksPass() {
  const QStringList found = violations(*m_db);
  QVERIFY2(found.isEmpty(), qPrintable(found.mid(0, 10).join(QLatin1Char('\n'))));
}

// Each row breaks one thing in the catalogue and names part of the message that must follow; the
// changes never add up, as each is rolled back.
void TestEncodingGenres::checksCatchFaults_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("expected");
  QTest::newRow("missing question") << "UPDATE StoryIssue SET QIC = NULL WHERE caption = 'Doubt'"
                                    << "StoryIssue \"Doubt\" (id 64): QIC has no question";
  // The question is there but lacks its paragraph markup, so a check for empty text alone would
  // miss it.
  QTest::newRow("question outside a paragraph")
      << "UPDATE StoryConcern SET QOS = 'Why?' WHERE caption = 'Past'"
      << "QOS is not one paragraph";
  QTest::newRow("domain questions missing")
      << "DELETE FROM ThroughlineDomain WHERE Throughline_id = 3 AND StoryProblemClass_id = 2"
      << "throughline 3, domain 2: missing";
  // The WHERE names no domain, so the placeholder goes into the questions of every domain of
  // throughline 1.
  QTest::newRow("placeholder in domain questions")
      << "UPDATE ThroughlineDomain SET questions = questions || ' @DomainTL' WHERE Throughline_id "
         "= 1"
      << "the questions hold a placeholder";
  // The order is already in the table, so this insert makes it 2. For the act cards that would
  // mean two pattern rows where readersFindTheirRows() allows one.
  QTest::newRow("order listed twice") << "INSERT INTO PatternsBSPattern (Patterns_id, "
                                         "VariationIdx, BSPattern) VALUES (1, 1, '4-3-2-1')"
                                      << "the order 4-3-2-1 is listed 2 times";
  // The trailing blank is easy to overlook, yet makes the text differ from the order 1-2-3-4; the
  // expected message quotes the value so that the blank shows.
  QTest::newRow("order with a blank")
      << "UPDATE PatternsBSPattern SET BSPattern = '1-2-3-4 ' WHERE BSPattern = '1-2-3-4'"
      << "\"1-2-3-4 \" is not an order";
  // The order still refers to variation 1 of pattern 2 after that row is gone, so the check has to
  // follow the reference from the order's side.
  QTest::newRow("order without its variation")
      << "DELETE FROM PatternsVariations WHERE Patterns_id = 2 AND VariationIdx = 1"
      << "no variation 1 of pattern 2";
  QTest::newRow("example on an unknown order")
      << "UPDATE PatternsExamplesTL SET BSPattern = '0-0-0-0' WHERE PatternsExamples_id = 1"
      << "the order is not in the catalogue";
  // The examples that remain are untouched, so this is found only by asking for each throughline,
  // not by looking at the rows present.
  QTest::newRow("no example for a throughline")
      << "DELETE FROM PatternsExamplesTL WHERE Throughline_id = 3"
      << "no example for throughline 3";
  QTest::newRow("genre of the prompt missing") << "DELETE FROM SGGenre WHERE caption = 'Western'"
                                               << "SGGenre \"Western\": missing";
  // Only the letter case is off, so the check must compare the kind exactly.
  QTest::newRow("kind word in other letter case")
      << "UPDATE SGGenre SET category = 'internal' WHERE caption = 'Status'"
      << "the kind \"internal\" is neither";
  QTest::newRow("markup in a plain text")
      << "UPDATE SGGenre SET conventions = '<ul><li>x</li></ul>' WHERE caption = 'Crime'"
      << "conventions holds markup";
  // Genre 1 then has two questions for throughline 2, and kGenreExplanation would return two rows
  // for the pair.
  QTest::newRow("second guiding question") << "INSERT INTO SGGenreTLQuestion (SGGenre_id, "
                                              "Throughline_id, tlquestion) VALUES (1, 2, 'x?')"
                                           << "throughline 2: 2 questions";
  // The opposite case: the join would find no row at all for genre 12 and throughline 4.
  QTest::newRow("guiding question missing")
      << "DELETE FROM SGGenreTLQuestion WHERE SGGenre_id = 12 AND Throughline_id = 4"
      << "throughline 4: no question";
  QTest::newRow("sub-genre of no genre")
      << "UPDATE SGGenreSub SET ContentGenre_id = 99 WHERE id = 1"
      << "no genre 99";
}

void TestEncodingGenres::checksCatchFaults() {
  QFETCH(QString, change);
  QFETCH(QString, expected);
  // Encloses the change, so that the next row finds the shared catalogue as it was built.
  QVERIFY(m_db->exec(QStringLiteral("SAVEPOINT fault")));
  QVERIFY2(m_db->exec(change), qPrintable(m_db->errorText()));
  // The checks must run while the change is still in place; their messages are kept in a list that
  // outlives the rollback.
  const QStringList found = violations(*m_db);
  // Undone before the result is judged, since a failing check returns at once and would leave the
  // fault in for the following rows. RELEASE then closes the savepoint, which ROLLBACK TO alone
  // leaves open.
  QVERIFY(m_db->exec(QStringLiteral("ROLLBACK TO fault; RELEASE fault")));
  // Other messages may appear beside the expected one; if it is absent, all that were found are
  // printed.
  QVERIFY2(found.filter(expected).size() >= 1, qPrintable(found.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestEncodingGenres)
#include "tst_encodinggenres.moc"
