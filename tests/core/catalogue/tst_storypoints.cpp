// The story points of the catalogue: the throughline construction finds what it needs
// in them, and the build-time checks hold on them and catch broken rows.
#include "core/app/Db.h"
#include "core/app/EncDecDB.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The statements the throughline construction runs, verbatim.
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
// The order by id matters: position() counts rows, and kDynamicPair and kDomainPairs rely on the
// domains arriving in this order.
const QString kDomainList = QStringLiteral("SELECT * FROM StoryProblemClass ORDER BY id");
// captions() puts the parent's caption in place of %ITEM% as plain text instead of binding it. It
// stands in double quotes, which SQLite reads as a string when the word names no column.
const QString kConcernList = QStringLiteral(
    "SELECT   \"StoryConcern\".\"caption\", \"StoryConcern\".\"dictionary\" \n"
    "FROM     \"StoryProblemClass\" \n"
    "INNER JOIN \"StoryConcern\"  ON \"StoryProblemClass\".\"id\" = "
    "\"StoryConcern\".\"StoryProblemClass_id\" \n"
    "WHERE    ( \"StoryProblemClass\".\"caption\" = \"%ITEM%\"  )\n"
    "ORDER BY \"StoryConcern\".\"id\"");
// The parent is found by its caption alone, without the domain. Two concerns with one caption
// would mix their issues into a single list, which is why the checks must reject a repeated
// concern caption.
const QString kIssueList = QStringLiteral(
    "SELECT   \"StoryIssue\".\"caption\", \"StoryIssue\".\"dictionary\" \n"
    "FROM     \"StoryConcern\" \n"
    "INNER JOIN \"StoryIssue\"  ON \"StoryConcern\".\"id\" = \"StoryIssue\".\"StoryConcern_id\" \n"
    "WHERE    ( \"StoryConcern\".\"caption\" = \"%ITEM%\" )\n"
    "ORDER BY \"StoryIssue\".\"id\"");
// The same holds one level down: issue captions have to be unique across the catalogue, or this
// list would join the problems of two issues.
const QString kProblemList = QStringLiteral(
    "SELECT   \"StoryProblem\".\"caption\", \"StoryProblem\".\"dictionary\" \n"
    "FROM     \"StoryIssue\" \n"
    "INNER JOIN \"StoryProblem\"  ON \"StoryIssue\".\"id\" = \"StoryProblem\".\"StoryIssue_id\" \n"
    "WHERE    ( \"StoryIssue\".\"caption\" = \"%ITEM%\" )\n"
    "ORDER BY \"StoryProblem\".\"id\"");

// Maps an index within a quad to that of its dynamic pair: 0 with 3 and 1 with 2. Applying it
// twice gives the starting index again. It serves for domains and for problems alike.
constexpr int kDynamicPair[4] = {3, 2, 1, 0};
// The first two entries belong to the growth answer Start, the last two to Stop. Each half names
// every domain exactly once, so a search that starts at 0 or 2 meets any domain within two steps.
// Keep this property when changing an entry, because the search in construction() has no other
// bound.
const char* const kDomainPairs[4] = {"Situation/Manipulation", "Activity/Fixed Attitude",
                                     "Manipulation/Fixed Attitude", "Situation/Activity"};

// Returns the caption column in the statement's own row order. The domain list has no %ITEM%, so
// for it the item stays empty and the replacement changes nothing.
QStringList captions(Db& db, const QString& statement, const QString& item = {}) {
  QString sql = statement;
  sql.replace(QStringLiteral("%ITEM%"), item);
  Query q = db.query(sql);
  QStringList out;
  while (q.next()) out << q.value(QStringLiteral("caption")).toString();
  return out;
}

// 1-based position of caption in the level statement's rows; rows + 1 when absent.
int position(Db& db, const QString& statement, const QString& item, const QString& caption) {
  const QStringList rows = captions(db, statement, item);
  for (int i = 0; i < rows.size(); ++i)
    if (rows[i].compare(caption, Qt::CaseInsensitive) == 0) return i + 1;
  // In a full quad an absent caption gives 5, which the "> 4" tests in construction() pick up.
  return int(rows.size()) + 1;
}

// Positions from 1 to 4 within the quad of each level. A 0 means that lookUp() did not fill the
// pattern.
struct Pattern {
  int domain = 0, concern = 0, issue = 0, problem = 0;
};

// Element lookup and position conversion for one throughline. Returns the problems
// found; the pattern is filled only when exactly one row was found.
int lookUp(Db& db, const QString& problem, const QString& domain, Pattern& out) {
  Query q = db.query(kElementLookup, {problem, domain});
  QStringList first;
  int rows = 0;
  // Keeps the captions of the first row but goes on counting, so that the caller can tell a
  // missing element from one found several times.
  while (q.next()) {
    if (rows++ == 0)
      for (const char* col : {"Domain", "Concern", "Issue", "Problem"})
        first << q.value(QString::fromLatin1(col)).toString();
  }
  if (rows != 1) return rows;
  // Each level is searched among the children of the caption one level up: the concern within its
  // domain, the issue within its concern, the problem within its issue. The indexes follow the
  // column order of the loop above.
  out.domain = position(db, kDomainList, {}, first[0]);
  out.concern = position(db, kConcernList, first[0], first[1]);
  out.issue = position(db, kIssueList, first[1], first[2]);
  out.problem = position(db, kProblemList, first[2], first[3]);
  return rows;
}

QString describe(const Pattern& p) {
  return QStringLiteral("%1/%2/%3/%4").arg(p.domain).arg(p.concern).arg(p.issue).arg(p.problem);
}

QString catalogueDir() { return TestEnv::sourceDir() + QStringLiteral("/resources/db/catalogue"); }
QString checksDir() { return TestEnv::sourceDir() + QStringLiteral("/resources/db/checks"); }

// The statements of an SQL file: comment lines dropped, each statement ending with a
// semicolon at the end of a line.
QStringList statements(const QString& path) {
  QFile f(path);
  // The error text is returned as if it were a statement. It is not valid SQL, so running it fails
  // and storyPointViolations() reports the unreadable file.
  if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("cannot read ") + path};
  QStringList out;
  QString current;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
    // Only a line that begins with "--" is dropped. A remark after a semicolon would hide the end
    // of the statement and join it to the next one, so check files must keep remarks on lines of
    // their own.
    if (line.trimmed().startsWith(QStringLiteral("--"))) continue;
    current += line + QLatin1Char('\n');
    if (line.trimmed().endsWith(QLatin1Char(';'))) {
      out << current.trimmed();
      current.clear();
    }
  }
  // A last statement without a closing semicolon still counts.
  if (!current.trimmed().isEmpty()) out << current.trimmed();
  return out;
}

// Runs the story-point check files; every row returned, and every failing statement,
// is one violation.
QStringList storyPointViolations(Db& db) {
  QStringList out;
  const QFileInfoList files =
      QDir(checksDir())
          .entryInfoList({QStringLiteral("*storypoint*.sql")}, QDir::Files, QDir::Name);
  // Without this, a moved or renamed checks directory would give no violations and checksPass()
  // would pass with nothing checked.
  if (files.isEmpty()) out << QStringLiteral("no story-point check files");
  for (const QFileInfo& file : files) {
    for (const QString& sql : statements(file.filePath())) {
      Query q = db.query(sql);
      while (q.next()) out << file.fileName() + QStringLiteral(": ") + q.value(0).toString();
      // Asked after the loop, because a statement can also fail while its rows are being read.
      if (q.hasError()) out << file.fileName() + QStringLiteral(" failed: ") + q.error();
    }
  }
  return out;
}

}  // namespace

// initTestCase() builds one database from the catalogue sources, and the tests share it. A test
// that changes rows must therefore undo the change before it returns, or later tests would judge a
// broken catalogue.
class TestStoryPoints : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void construction_data();
  void construction();
  void checksPass();
  void checksCatchFaults_data();
  void checksCatchFaults();

private:
  // Declared before m_db, so it is destroyed after it: the database object goes first and then the
  // directory that holds its file.
  QTemporaryDir m_dir;
  std::unique_ptr<Db> m_db;
};

void TestStoryPoints::initTestCase() {
  QVERIFY(m_dir.isValid());
  m_db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("catalogue.db")));
  QVERIFY(m_db);
  // The files run in name order, so one that builds on another's rows has to sort after it.
  const QFileInfoList files =
      QDir(catalogueDir()).entryInfoList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  QVERIFY(!files.isEmpty());
  for (const QFileInfo& file : files)
    QVERIFY2(TestEnv::runSqlFile(*m_db, file.filePath()), qPrintable(file.fileName()));
}

void TestStoryPoints::construction_data() {
  QTest::addColumn<bool>("shipped");
  QTest::newRow("catalogue sources") << false;
  QTest::newRow("shipped database") << true;
}

// For every domain, every problem and every answer to Resolve and Growth, each
// throughline that the construction derives is found exactly once, converts to positions
// inside its quads, and has its concern in the same position as the source's.
void TestStoryPoints::construction() {
  QFETCH(bool, shipped);
  // Opened only for the shipped row and gone when the function returns. The rest of the test works
  // through the db pointer and does not know which database it reads.
  Db shippedDb;
  Db* db = m_db.get();
  if (shipped) {
    const QString path =
        TestEnv::resourceDir() + QLatin1Char('/') + EncDecDB::dbNameFor(EncDecDB::Staging);
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QVERIFY(shippedDb.open(path, EncDecDB::connectionKey(), true));
    db = &shippedDb;
  }
  const QStringList domains = captions(*db, kDomainList);
  // Compared first because the loops below index four domains without a further check, and because
  // kDomainPairs matches these exact spellings.
  QCOMPARE(domains,
           QStringList({QStringLiteral("Situation"), QStringLiteral("Activity"),
                        QStringLiteral("Manipulation"), QStringLiteral("Fixed Attitude")}));

  QStringList failures;
  int constructions = 0;
  for (int d = 0; d < 4; ++d) {
    const QString& D = domains[d];
    for (const QString& concern : captions(*db, kConcernList, D)) {
      for (const QString& issue : captions(*db, kIssueList, concern)) {
        const QStringList problems = captions(*db, kProblemList, issue);
        // The dynamic pair of a problem is found by index, so a quad of another size is recorded
        // and skipped instead of being read past its end.
        if (problems.size() != 4) {
          failures << QStringLiteral("%1: %2 problems").arg(issue).arg(problems.size());
          continue;
        }
        for (int h = 0; h < 4; ++h) {
          const QString& P = problems[h];
          const QString& Pdp = problems[kDynamicPair[h]];
          for (const QString& resolve : {QStringLiteral("Change"), QStringLiteral("Steadfast")}) {
            for (const QString& growth : {QStringLiteral("Start"), QStringLiteral("Stop")}) {
              ++constructions;
              // Change keeps the source problem for the second throughline; Steadfast takes its
              // dynamic pair.
              const QString N = resolve == QLatin1String("Change") ? P : Pdp;
              QString M;
              // Finds the partner domain in the half of kDomainPairs that the growth answer
              // selects. For Activity with Start, entry 0 does not name it and entry 1 gives Fixed
              // Attitude. With Stop, entry 2 is passed over and entry 3 gives Situation.
              for (int e = growth == QLatin1String("Start") ? 0 : 2; M.isEmpty(); ++e) {
                const QStringList parts =
                    QString::fromLatin1(kDomainPairs[e]).split(QLatin1Char('/'));
                if (!parts.contains(D)) continue;
                M = parts[0] == D ? parts[1] : parts[0];
              }
              // Situation with Start has Manipulation as M. The dynamic pairs are then Fixed
              // Attitude for D and Activity for M, so the four throughlines take one domain each.
              // This holds for every D, as no entry of kDomainPairs joins two domains that are
              // dynamic pairs.
              const QString Ddp = domains[kDynamicPair[d]];
              const QString Mdp = domains[kDynamicPair[domains.indexOf(M)]];
              const QString Ndp = problems[kDynamicPair[problems.indexOf(N)]];

              const QString label = QStringLiteral("%1 %2 %3 %4").arg(D, P, resolve, growth);
              // The source throughline has to stay at index 0, since the concern comparison below
              // measures the other three against it.
              const std::pair<QString, QString> wanted[4] = {
                  {P, D}, {N, M}, {Pdp, Ddp}, {Ndp, Mdp}};
              Pattern found[4];
              bool ok = true;
              for (int t = 0; t < 4; ++t) {
                const int rows = lookUp(*db, wanted[t].first, wanted[t].second, found[t]);
                if (rows != 1) {
                  failures << QStringLiteral("%1: %2 in %3 found %4 times")
                                  .arg(label, wanted[t].first, wanted[t].second)
                                  .arg(rows);
                  // The remaining throughlines are still looked up, so one run reports each that
                  // is missing. The flag only keeps an unfilled pattern out of the concern
                  // comparison.
                  ok = false;
                  continue;
                }
                const Pattern& p = found[t];
                if (p.domain > 4 || p.concern > 4 || p.issue > 4 || p.problem > 4) {
                  failures << QStringLiteral("%1: %2 in %3 converts to %4")
                                  .arg(label, wanted[t].first, wanted[t].second, describe(p));
                  ok = false;
                }
              }
              if (ok &&
                  !(found[1].concern == found[0].concern && found[2].concern == found[0].concern &&
                    found[3].concern == found[0].concern))
                failures << QStringLiteral("%1: concerns at %2, %3, %4, %5")
                                .arg(label, describe(found[0]), describe(found[1]),
                                     describe(found[2]), describe(found[3]));
            }
          }
        }
      }
    }
  }
  QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 10).join(QLatin1Char('\n'))));
  // 4 domains with 4 concerns of 4 issues of 4 problems give 64 problems per domain, each with 4
  // pairs of answers: 1024 in all. The loops run over whatever rows exist, so without this count a
  // missing concern or issue could go unnoticed.
  QCOMPARE(constructions, 4 * 64 * 4);
}

// Also the ground for checksCatchFaults(): as the untouched catalogue gives no violations,
// whatever that test finds comes from its own change.
void TestStoryPoints::checksPass() {
  const QStringList violations = storyPointViolations(*m_db);
  QVERIFY2(violations.isEmpty(), qPrintable(violations.mid(0, 10).join(QLatin1Char('\n'))));
}

// Each row makes one change and names a piece of text that must occur in at least one violation.
void TestStoryPoints::checksCatchFaults_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("expected");
  QTest::newRow("quad of three") << "DELETE FROM StoryProblem WHERE id = 5"
                                 << "quad under issue 2 has 3 rows";
  QTest::newRow("concern under a missing domain")
      << "UPDATE StoryConcern SET StoryProblemClass_id = 9 WHERE id = 16"
      << "quad under domain 9 has 1 rows";
  QTest::newRow("fifth domain")
      << "INSERT INTO StoryProblemClass (id, caption, dictionary) VALUES (5, 'X', 'x')"
      << "5 domains instead of 4";
  QTest::newRow("domain renamed")
      << "UPDATE StoryProblemClass SET caption = 'Universe' WHERE id = 1"
      << "domain 1 is \"Universe\"";
  QTest::newRow("concern caption repeats")
      << "UPDATE StoryConcern SET caption = 'Past' WHERE id = 6"
      << "caption \"Past\" occurs 2 times";
  QTest::newRow("issue caption repeats") << "UPDATE StoryIssue SET caption = 'Fate' WHERE id = 2"
                                         << "caption \"Fate\" occurs 2 times";
  QTest::newRow("element twice in a domain")
      << "UPDATE StoryProblem SET caption = 'Thought' WHERE id = 1"
      << "holds \"Knowledge\" 0 times";
  // The caption stays as it is. The new id sorts the row to the end of its quad, which changes the
  // positions that decide the pairs.
  QTest::newRow("element off its diagonal") << "UPDATE StoryProblem SET id = 1000 WHERE id = 1"
                                            << "\"Knowledge\" pairs with";
  // Text made of spaces has to be reported in the same way as the NULL two rows further on.
  QTest::newRow("blank text") << "UPDATE StoryConcern SET dictionary = '  ' WHERE id = 3"
                              << "\"Future\" (id 3) has no text";
  QTest::newRow("missing text") << "UPDATE StoryProblemClass SET dictionary = NULL WHERE id = 4"
                                << "\"Fixed Attitude\" (id 4) has no text";
  // One added space is enough: the texts of an element that occurs in several places have to agree
  // to the character.
  QTest::newRow("element texts differ")
      << "UPDATE StoryProblem SET dictionary = dictionary || ' ' WHERE id = 70"
      << "has 2 different texts";
  QTest::newRow("no synonyms") << "UPDATE StoryConcern SET dictionary = 'Plain words.' WHERE id = 2"
                               << "\"Progress\" (id 2) has no \"Synonyms\" sentence";
  QTest::newRow("marker word twice")
      << "UPDATE StoryIssue SET dictionary = 'Synonyms: a, b, c. ' || dictionary WHERE id = 9"
      << "uses \"Synonyms\" or \"Dynamic Pair\" more than once";
  QTest::newRow("pair before synonyms")
      << "UPDATE StoryProblemClass SET dictionary = 'Dynamic Pair: <b>Fixed Attitude</b>. "
         "Synonyms: a, b, c.' WHERE id = 1"
      << "names its \"Dynamic Pair\" before its \"Synonyms\"";
  QTest::newRow("pair names the wrong point")
      << "UPDATE StoryIssue SET dictionary = replace(dictionary, '<b>Destiny</b>', "
         "'<b>Prediction</b>') "
         "WHERE id = 1"
      << "\"Fate\" (id 1) names no \"<b>Destiny</b>\"";
  // The added tag is the second opening one, so the expected message relies on the text of "Order"
  // having one complete pair of italics already.
  QTest::newRow("unclosed italics")
      << "UPDATE StoryProblem SET dictionary = dictionary || ' <i>' WHERE caption = 'Order'"
      << "opens <i> 2 times and closes it 1 times";
}

void TestStoryPoints::checksCatchFaults() {
  QFETCH(QString, change);
  QFETCH(QString, expected);
  QVERIFY(m_db->exec(QStringLiteral("SAVEPOINT fault")));
  QVERIFY2(m_db->exec(change), qPrintable(m_db->errorText()));
  const QStringList violations = storyPointViolations(*m_db);
  // Undone before the result is judged, because a failing QVERIFY2 returns at once and would leave
  // the fault in place for the next row. ROLLBACK TO keeps the savepoint open, so RELEASE is
  // needed to end it.
  QVERIFY(m_db->exec(QStringLiteral("ROLLBACK TO fault; RELEASE fault")));
  // One change can break several rules, so further violations are allowed and a failure prints the
  // full list.
  QVERIFY2(violations.filter(expected).size() >= 1, qPrintable(violations.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestStoryPoints)
#include "tst_storypoints.moc"
