// The example stories: each one's throughline patterns are what the throughline
// construction derives from its Main Character throughline and its Resolve and Growth
// answers, found through the same catalogue lookups; the build checks on the examples hold
// and catch broken rows.
#include "DbBuilder.h"
#include "core/app/Db.h"
#include "support/ProcessState.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// The statements the throughline construction and the level buttons run.
const QString kElementLookup = QStringLiteral(
    "SELECT   StoryProblem.caption AS Problem,\n"
    "         StoryIssue.caption AS Issue,\n"
    "         StoryConcern.caption AS Concern,\n"
    "         StoryProblemClass.caption AS Domain\n"
    "FROM     StoryIssue \n"
    "INNER JOIN StoryProblem  ON StoryIssue.id = StoryProblem.StoryIssue_id \n"
    "INNER JOIN StoryConcern  ON StoryConcern.id = StoryIssue.StoryConcern_id \n"
    "INNER JOIN StoryProblemClass  ON StoryProblemClass.id = StoryConcern.StoryProblemClass_id \n"
    "WHERE    ( StoryProblem.caption = ? ) AND ( StoryProblemClass.caption = ? )");
const QString kDomainList = QStringLiteral("SELECT * FROM StoryProblemClass ORDER BY id");
// captions() puts the parent's caption in place of %ITEM% before the statement runs, here and in
// the two lists below. The id order decides a row's position in its quad.
const QString kConcernList = QStringLiteral(
    "SELECT   \"StoryConcern\".\"caption\", \"StoryConcern\".\"dictionary\" \n"
    "FROM     \"StoryProblemClass\" \n"
    "INNER JOIN \"StoryConcern\"  ON \"StoryProblemClass\".\"id\" = "
    "\"StoryConcern\".\"StoryProblemClass_id\" \n"
    "WHERE    ( \"StoryProblemClass\".\"caption\" = \"%ITEM%\"  )\n"
    "ORDER BY \"StoryConcern\".\"id\"");
// The parent is matched by caption alone, so the list is a single quad only while no two concerns
// share a caption; the same holds for issues in the problem list.
const QString kIssueList = QStringLiteral(
    "SELECT   \"StoryIssue\".\"caption\", \"StoryIssue\".\"dictionary\" \n"
    "FROM     \"StoryConcern\" \n"
    "INNER JOIN \"StoryIssue\"  ON \"StoryConcern\".\"id\" = \"StoryIssue\".\"StoryConcern_id\" \n"
    "WHERE    ( \"StoryConcern\".\"caption\" = \"%ITEM%\" )\n"
    "ORDER BY \"StoryIssue\".\"id\"");
const QString kProblemList = QStringLiteral(
    "SELECT   \"StoryProblem\".\"caption\", \"StoryProblem\".\"dictionary\" \n"
    "FROM     \"StoryIssue\" \n"
    "INNER JOIN \"StoryProblem\"  ON \"StoryIssue\".\"id\" = \"StoryProblem\".\"StoryIssue_id\" \n"
    "WHERE    ( \"StoryIssue\".\"caption\" = \"%ITEM%\" )\n"
    "ORDER BY \"StoryProblem\".\"id\"");

// Positions in a quad counted from 0: the first pairs with the fourth, the second with the third.
// Applying the table twice gives the starting position again.
constexpr int kDynamicPair[4] = {3, 2, 1, 0};
// Partner domains: the first two entries serve Start, the last two Stop. Each half names all four
// domains once, so derive() finds a partner in either half, and no entry joins a dynamic pair,
// which keeps the four throughlines in four different domains. The names must match the
// StoryProblemClass captions exactly, since derive() compares them case-sensitively.
const char* const kDomainPairs[4] = {"Situation/Manipulation", "Activity/Fixed Attitude",
                                     "Manipulation/Fixed Attitude", "Situation/Activity"};

QStringList captions(Db& db, const QString& statement, const QString& item = {}) {
  QString sql = statement;
  sql.replace(QStringLiteral("%ITEM%"), item);
  Query q = db.query(sql);
  QStringList out;
  while (q.next()) out << q.value(QStringLiteral("caption")).toString();
  return out;
}

// Counts from 1 and ignores case. A caption that is not in the list gives one more than its size,
// so 5 for a quad, and the pattern then differs from a valid stored one.
int position(const QStringList& rows, const QString& caption) {
  for (int i = 0; i < rows.size(); ++i)
    if (rows[i].compare(caption, Qt::CaseInsensitive) == 0) return i + 1;
  return int(rows.size()) + 1;
}

// The throughline pattern of a problem within a domain, as the construction converts it;
// empty when the element lookup does not find exactly one row.
QString patternOf(Db& db, const QString& problem, const QString& domain) {
  Query q = db.query(kElementLookup, {problem, domain});
  QStringList found;
  int rows = 0;
  while (q.next()) {
    // Only the first row's captions are kept, in the order domain, concern, issue, problem, while
    // rows goes on counting so that a second match is noticed.
    if (rows++ == 0)
      for (const char* col : {"Domain", "Concern", "Issue", "Problem"})
        found << q.value(QString::fromLatin1(col)).toString();
  }
  if (rows != 1) return {};
  return QStringLiteral("%1-%2-%3-%4")
      .arg(position(captions(db, kDomainList), found[0]))
      .arg(position(captions(db, kConcernList, found[0]), found[1]))
      .arg(position(captions(db, kIssueList, found[1]), found[2]))
      .arg(position(captions(db, kProblemList, found[2]), found[3]));
}

// The three throughlines that the construction derives from a source throughline pattern
// (read through the level buttons' lists) and the Resolve and Growth answers: the partner,
// the source's dynamic pair and the partner's dynamic pair. Empty when the source names no
// problem.
QStringList derive(Db& db, const QString& source, bool change, bool start) {
  const QStringList domains = captions(db, kDomainList);
  const QStringList at = source.split(QLatin1Char('-'));
  if (domains.size() != 4 || at.size() != 4) return {};
  const int d = at[0].toInt() - 1;
  const QString D = domains.value(d);
  // value() gives an empty string for an index outside the list, so a position out of range is no
  // index error on the way down.
  const QString C = captions(db, kConcernList, D).value(at[1].toInt() - 1);
  const QString I = captions(db, kIssueList, C).value(at[2].toInt() - 1);
  const QStringList problems = captions(db, kProblemList, I);
  const int h = at[3].toInt() - 1;
  // Must stand before h and d are used as indexes. Text that is not a number becomes 0 through
  // toInt() and so -1 here, and a fourth part of 5 gives h = 4; both are refused.
  if (d < 0 || d > 3 || problems.size() != 4 || h < 0 || h > 3) return {};

  const QString P = problems[h];
  const QString Pdp = problems[kDynamicPair[h]];
  // Change keeps the source's problem for the partner, Steadfast takes its dynamic pair: with h =
  // 0 the partner gets the first problem or the fourth.
  const QString N = change ? P : Pdp;
  QString M;
  // Looks for the source's domain in the half for the growth answer and takes the other name of
  // that entry. Situation gives Manipulation with Start (entry 0) and Activity with Stop (entry
  // 3).
  for (int e = start ? 0 : 2; M.isEmpty() && e < 4; ++e) {
    const QStringList parts = QString::fromLatin1(kDomainPairs[e]).split(QLatin1Char('/'));
    if (parts.contains(D)) M = parts[0] == D ? parts[1] : parts[0];
  }
  const QString Ddp = domains[kDynamicPair[d]];
  // With the domains in the order Situation, Activity, Manipulation, Fixed Attitude, a source in
  // Situation with Start has M at index 2, so Mdp is index 1, Activity, while Ddp is index 3,
  // Fixed Attitude.
  const QString Mdp = domains[kDynamicPair[domains.indexOf(M)]];
  const QString Ndp = problems[kDynamicPair[problems.indexOf(N)]];
  // constructionFaults() pairs this order with its columns. A pattern that is not found is an
  // empty entry, so the list itself is empty only when the source was refused.
  return {patternOf(db, N, M), patternOf(db, Pdp, Ddp), patternOf(db, Ndp, Mdp)};
}

// Constructs every example from its Main Character throughline and from its Overall Story
// throughline, as the two construct buttons do, and lists each derived pattern that differs
// from the stored one: an adopted example stays as it is whichever way it is constructed.
QStringList constructionFaults(Db& db) {
  QStringList faults;
  Query q = db.query(QStringLiteral("SELECT * FROM NXAnalyses ORDER BY id"));
  int examples = 0;
  while (q.next()) {
    ++examples;
    const QString name = q.value(QStringLiteral("Caption")).toString();
    const QStringList answers = q.value(QStringLiteral("Q1MC")).toString().split(QLatin1Char('-'));
    if (answers.size() != 4) {
      faults << name + QStringLiteral(": incomplete answers");
      continue;
    }
    // The construction uses just the first two answers: 1 means Change and Start, any other value
    // counts as Steadfast and Stop.
    const bool change = answers[0] == QLatin1String("1");
    const bool start = answers[1] == QLatin1String("1");
    // source column, then the columns of partner, source's pair and partner's pair
    const char* const ways[2][4] = {{"Q3TLMC", "Q3TLOS", "Q3TLIC", "Q3TLRS"},
                                    {"Q3TLOS", "Q3TLMC", "Q3TLRS", "Q3TLIC"}};
    // From Q3TLMC the source's pair is Q3TLIC and the partner's Q3TLRS; from Q3TLOS the two swap.
    // Going both ways makes each of the four columns a derived one at least once, so even a broken
    // source is compared with a constructed value.
    for (const auto& way : ways) {
      const QString source = q.value(QString::fromLatin1(way[0])).toString();
      const QStringList derived = derive(db, source, change, start);
      if (derived.isEmpty()) {
        faults << QStringLiteral("%1: %2 %3 names no problem")
                      .arg(name, QString::fromLatin1(way[0]), source);
        continue;
      }
      for (int k = 0; k < 3; ++k) {
        const QString column = QString::fromLatin1(way[k + 1]);
        const QString stored = q.value(column).toString();
        if (stored != derived[k])
          faults << QStringLiteral("%1: %2 is %3, constructing from %4 gives %5")
                        .arg(name, column, stored, QString::fromLatin1(way[0]), derived[k]);
      }
    }
  }
  // Without this an empty table would pass, having produced no faults.
  if (examples == 0) faults << QStringLiteral("no examples");
  return faults;
}

QString checkFile() {
  return TestEnv::sourceDir() + QStringLiteral("/resources/db/checks/60_examples.sql");
}

}  // namespace

// Runs the construction and the build checks against one database made in initTestCase(). The
// fault tests change that shared database inside a savepoint and undo it, so that the passing
// tests do not depend on the order of the functions.
class TestExamples : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void construction_data();
  void construction();
  void constructionCatchesFaults_data();
  void constructionCatchesFaults();
  void checksPass();
  void checksCatchFaults_data();
  void checksCatchFaults();

private:
  // Declared before m_db so that the database object is destroyed first, before the folder holding
  // its file is removed.
  QTemporaryDir m_dir;
  std::unique_ptr<Db> m_db;
  std::optional<ProcessState> m_state;
};

// Qt Test calls init() and cleanup() around each data row, so every row gets a ProcessState of its
// own.
void TestExamples::init() { m_state.emplace(); }

void TestExamples::cleanup() { m_state.reset(); }

void TestExamples::initTestCase() {
  QVERIFY(m_dir.isValid());
  m_db = TestEnv::createSourceCatalogueDb(m_dir.filePath(QStringLiteral("catalogue.db")));
  QVERIFY(m_db);
}

void TestExamples::construction_data() { TestEnv::addCatalogueRows(); }

void TestExamples::construction() {
  const TestEnv::RowCatalogue catalogue(m_db.get());
  Db* db = catalogue.db();
  QVERIFY(db);
  const QStringList faults = constructionFaults(*db);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 10).join(QLatin1Char('\n'))));
}

// Each row pairs a statement that breaks an example with part of the fault that
// constructionFaults() must then report.
void TestExamples::constructionCatchesFaults_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("expected");
  // Character 7 of a pattern such as 1-2-3-4 is the problem. n % 4 + 1 turns 4 into 1 and 2 into
  // 3, so the digit changes but stays between 1 and 4.
  QTest::newRow("problem of the relationship story")
      << "UPDATE NXAnalyses SET Q3TLRS = substr(Q3TLRS, 1, 6) || "
         "(substr(Q3TLRS, 7, 1) % 4 + 1) WHERE id = 1"
      << "A Christmas Carol: Q3TLRS is";
  // Q3TLMC is reported against its own column only by the construction from Q3TLOS, which derives
  // it.
  QTest::newRow("problem of the main character")
      << "UPDATE NXAnalyses SET Q3TLMC = substr(Q3TLMC, 1, 6) || "
         "(substr(Q3TLMC, 7, 1) % 4 + 1) WHERE id = 5"
      << "Julius Caesar: Q3TLMC is";
  // As Steadfast the partner gets the dynamic pair of the problem, so the stored Q3TLOS no longer
  // matches. The LIKE leaves an example that is not Change untouched, and the row then fails for
  // want of a fault.
  QTest::newRow("resolve flipped")
      << "UPDATE NXAnalyses SET Q1MC = '2' || substr(Q1MC, 2) WHERE Q1MC LIKE '1-%' AND id = 2"
      << "Around the World in Eighty Days: Q3TLOS is";
  // The new growth answer selects the other half of kDomainPairs and with it another domain for
  // Q3TLOS.
  QTest::newRow("growth flipped")
      << "UPDATE NXAnalyses SET Q1MC = '2-2' || substr(Q1MC, 4) WHERE id = 3"
      << "Romeo and Juliet: Q3TLOS is";
  // The fourth part gives h = 4 in derive(), one past the last problem of a quad.
  QTest::newRow("problem off its quad") << "UPDATE NXAnalyses SET Q3TLMC = '1-1-1-5' WHERE id = 4"
                                        << "Q3TLMC 1-1-1-5 names no problem";
}

void TestExamples::constructionCatchesFaults() {
  QFETCH(QString, change);
  QFETCH(QString, expected);
  QVERIFY(m_db->exec(QStringLiteral("SAVEPOINT fault")));
  QVERIFY2(m_db->exec(change), qPrintable(m_db->errorText()));
  const QStringList faults = constructionFaults(*m_db);
  // Undone before the expectation is checked, because a failing QVERIFY2 returns at once and would
  // leave the change to later rows. ROLLBACK TO keeps the savepoint open; RELEASE ends it.
  QVERIFY(m_db->exec(QStringLiteral("ROLLBACK TO fault; RELEASE fault")));
  QVERIFY2(faults.filter(expected).size() >= 1, qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestExamples::checksPass() {
  const QStringList violations = DbBuilder::runChecks(*m_db, {checkFile()});
  QVERIFY2(violations.isEmpty(), qPrintable(violations.mid(0, 10).join(QLatin1Char('\n'))));
}

void TestExamples::checksCatchFaults_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("expected");
  QTest::newRow("too few") << "DELETE FROM NXAnalyses WHERE id > 31"
                           << "31 examples, expected at least 32";
  QTest::newRow("caption twice") << "UPDATE NXAnalyses SET Caption = 'Hamlet' WHERE id = 1"
                                 << "the caption \"Hamlet\" is used 2 times";
  QTest::newRow("markup in synopsis")
      << "UPDATE NXAnalyses SET StorySynopsis = '<b>x</b>' WHERE id = 1"
      << "NXAnalyses 1: markup in the synopsis";
  QTest::newRow("absolute detail address")
      << "UPDATE NXAnalyses SET URLDetails = 'https://elsewhere/x' WHERE id = 2"
      << "NXAnalyses 2: the detail path";
  QTest::newRow("answer out of range") << "UPDATE NXAnalyses SET Q2Story = '1-3-1-1' WHERE id = 1"
                                       << "Q2Story \"1-3-1-1\" is not of the form";
  QTest::newRow("unanswered question") << "UPDATE NXAnalyses SET Q1MC = '1-0-2-1' WHERE id = 1"
                                       << "Q1MC \"1-0-2-1\" is not of the form";
  // Signpost 2 comes twice and 3 is missing.
  QTest::newRow("signpost twice") << "UPDATE NXAnalyses SET SPPatternOS = '1-2-2-4' WHERE id = 1"
                                  << "does not visit each of the four signposts once";
  // Moves all examples with this pattern to another one, so that the pattern loses its last
  // bearer.
  QTest::newRow("answer pattern without example")
      << "UPDATE NXAnalyses SET Q1MC = '1-2-2-1' WHERE Q1MC = '2-2-2-1'"
      << "no example with Q1MC = '2-2-2-1'";
  QTest::newRow("overall pattern without example")
      << "UPDATE NXAnalyses SET Q2Story = '2-2-1-1' WHERE Q2Story = '1-2-1-2'"
      << "no example with Q2Story = '1-2-1-2'";
  QTest::newRow("approach against domain")
      << "UPDATE NXAnalyses SET Q1MC = substr(Q1MC, 1, 4) || '1' || substr(Q1MC, 6) WHERE id = 1"
      << "NXAnalyses 1: the approach does not fit";
  // Only this throughline's concern moves, to the next position with 4 wrapping to 1, so it no
  // longer agrees with the others.
  QTest::newRow("concern moved")
      << "UPDATE NXAnalyses SET Q3TLIC = substr(Q3TLIC, 1, 2) || (substr(Q3TLIC, 3, 1) % 4 + 1) "
         "|| substr(Q3TLIC, 4) WHERE id = 1"
      << "NXAnalyses 1: the concerns sit at different positions";
  QTest::newRow("impact domain") << "UPDATE NXAnalyses SET Q3TLIC = substr(Q3TLMC, 1, 1) || "
                                    "substr(Q3TLIC, 2) WHERE id = 1"
                                 << "NXAnalyses 1: the Impact Character or Relationship";
  // 3 - n swaps the answers 1 and 2 and leaves the stored domains as they were.
  QTest::newRow("growth against domains")
      << "UPDATE NXAnalyses SET Q1MC = substr(Q1MC, 1, 2) || (3 - substr(Q1MC, 3, 1)) || "
         "substr(Q1MC, 4) WHERE id = 1"
      << "NXAnalyses 1: the Overall Story domain";
}

void TestExamples::checksCatchFaults() {
  QFETCH(QString, change);
  QFETCH(QString, expected);
  QVERIFY(m_db->exec(QStringLiteral("SAVEPOINT fault")));
  QVERIFY2(m_db->exec(change), qPrintable(m_db->errorText()));
  // Has to run while the savepoint is open, or the checks would not see the change.
  const QStringList violations = DbBuilder::runChecks(*m_db, {checkFile()});
  QVERIFY(m_db->exec(QStringLiteral("ROLLBACK TO fault; RELEASE fault")));
  QVERIFY2(violations.filter(expected).size() >= 1, qPrintable(violations.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestExamples)
#include "tst_examples.moc"
