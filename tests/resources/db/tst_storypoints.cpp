// The story points of the catalogue: the throughline construction finds what it needs
// in them, and the build-time checks hold on them and catch broken rows.
#include "DbBuilder.h"
#include "core/app/Db.h"
#include "core/model/Throughline.h"
#include "core/model/ThroughlineConstruction.h"
#include "support/ProcessState.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <array>

namespace TC = ThroughlineConstruction;

namespace {

// Indexes from 0: the first position pairs with the fourth, the second with the third.
constexpr std::array<qint64, 4> kDynamicPair{3, 2, 1, 0};

// The element lookup and position conversion of the construction for one throughline.
// Returns the number of rows found; the throughline is set only when exactly one was
// found and every position lies in its quad.
int lookUp(Db& db, const QString& problem, const QString& domain, Throughline& out,
           QString& error) {
  QStringList found;
  if (const OpResult r = TC::elements(db, problem, domain, found); !r) error = r.message();
  // TC::elements() fills found with four captions for each row, so a problem that stands twice in
  // the domain gives 8 captions and 2 rows.
  const int rows = int(found.size() / 4);
  if (rows != 1) return rows;
  std::array<qint64, 4> positions{};
  for (int level = 0; level < 4; ++level) {
    std::optional<qint64> p;
    // The parent is the caption one level up: found[0], the domain, for the concern, and none for
    // the domain itself.
    if (const OpResult r =
            TC::position(db, level, level > 0 ? found[level - 1] : QString(), found[level], p);
        !r)
      error = r.message();
    // -1 cannot be mistaken for a row count, and it fails the caller's test for one row.
    if (!p) return -1;
    positions[std::size_t(level)] = *p;
  }
  // Copied only after all four positions are known, so out is never half filled.
  out.Domain = positions[0];
  out.Concern = positions[1];
  out.Issue = positions[2];
  out.Problem = positions[3];
  return rows;
}

// The captions of a level under its parent; none when the lookup fails.
QStringList levelCaptions(Db& db, int level, const QString& parent) {
  QStringList captions;
  // The error is not passed on, but an empty list still shows in construction(): it fails the
  // domain comparison, the test for four problems or the count of constructions at the end.
  if (!TC::levelCaptions(db, level, parent, captions)) return {};
  return captions;
}

QString checksDir() { return TestEnv::sourceDir() + QStringLiteral("/resources/db/checks"); }

// Runs the story-point check files as the build does; every row returned, and every
// failing statement, is one violation.
QStringList storyPointViolations(Db& db) {
  QStringList paths;
  const QFileInfoList files =
      QDir(checksDir())
          .entryInfoList({QStringLiteral("*storypoint*.sql")}, QDir::Files, QDir::Name);
  for (const QFileInfo& file : files) paths << file.filePath();
  // A renamed file or folder must not let the checks pass with nothing run.
  if (paths.isEmpty()) return {QStringLiteral("no story-point check files")};
  return DbBuilder::runChecks(db, paths);
}

}  // namespace

// The tests share one catalogue made in initTestCase(). construction() walks its hierarchy with
// the ThroughlineConstruction functions, while the others run the story-point check files; the
// fault rows undo their changes because the database is shared.
class TestStoryPoints : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void construction_data();
  void construction();
  void checksPass();
  void checksCatchFaults_data();
  void checksCatchFaults();

private:
  // Being declared before m_db, the folder outlives the database object whose file it holds.
  QTemporaryDir m_dir;
  std::unique_ptr<Db> m_db;
  std::optional<ProcessState> m_state;
};

void TestStoryPoints::init() { m_state.emplace(); }

void TestStoryPoints::cleanup() { m_state.reset(); }

void TestStoryPoints::initTestCase() {
  QVERIFY(m_dir.isValid());
  m_db = TestEnv::createSourceCatalogueDb(m_dir.filePath(QStringLiteral("catalogue.db")));
  QVERIFY(m_db);
}

void TestStoryPoints::construction_data() { TestEnv::addCatalogueRows(); }

// For every domain, every problem and every answer to Resolve and Growth, each
// throughline that the construction derives is found exactly once, converts to positions
// inside its quads, and has its concern in the same position as the source's: the
// construction's own plan, lookups and rule run over the catalogue.
void TestStoryPoints::construction() {
  const TestEnv::RowCatalogue catalogue(m_db.get());
  Db* db = catalogue.db();
  QVERIFY(db);
  const QStringList domains = levelCaptions(*db, 0, {});
  // Also guards the loop below, which indexes domains from 0 to 3. The order matters because the
  // plan is given the index d along with the list.
  QCOMPARE(domains,
           QStringList({QStringLiteral("Situation"), QStringLiteral("Activity"),
                        QStringLiteral("Manipulation"), QStringLiteral("Fixed Attitude")}));

  // Failures are collected, so one run shows up to ten of them instead of stopping at the first.
  QStringList failures;
  int constructions = 0;
  for (int d = 0; d < 4; ++d) {
    const QString& D = domains[d];
    for (const QString& concern : levelCaptions(*db, 1, D)) {
      for (const QString& issue : levelCaptions(*db, 2, concern)) {
        const QStringList problems = levelCaptions(*db, 3, issue);
        // problems[h] below needs four entries. A skipped issue also leaves the final count short
        // by 16: four problems with four answer pairs each.
        if (problems.size() != 4) {
          failures << QStringLiteral("%1: %2 problems").arg(issue).arg(problems.size());
          continue;
        }
        for (int h = 0; h < 4; ++h) {
          for (const QString& resolve : {QStringLiteral("Change"), QStringLiteral("Steadfast")}) {
            for (const QString& growth : {QStringLiteral("Start"), QStringLiteral("Stop")}) {
              // Counted before the plan or a lookup can fail, so the total depends only on how
              // many cases the catalogue offers.
              ++constructions;
              const QString label =
                  QStringLiteral("%1 %2 %3 %4").arg(D, problems[h], resolve, growth);
              // Domain and problem go in as a list with an index, the form in which kDynamicPair
              // applies to them: h = 1 is the second problem and has its pair at index 2.
              const TC::Plan plan =
                  TC::plan(TC::Source::MainCharacter,
                           {resolve, growth, {domains, d}, {problems, h}}, kDynamicPair);
              if (!plan.message.isEmpty() || plan.targets.size() != 3) {
                failures << label + QStringLiteral(": no plan ") + plan.message;
                continue;
              }
              // The source goes in as throughline 0 beside the three targets, because the concern
              // rule is given all four.
              QList<TC::Target> wanted{{0, problems[h], D}};
              wanted += plan.targets;
              std::array<Throughline, 4> found;
              bool ok = true;
              for (const TC::Target& t : wanted) {
                // The target's throughline number is the index, so the order of the plan's targets
                // does not matter.
                Throughline& tl = found[std::size_t(t.throughline)];
                QString error;
                const int rows = lookUp(*db, t.problem, t.domain, tl, error);
                // 0 is a missing problem, 2 or more an ambiguous one, and -1 a position that was
                // not found; error adds the message of a failed lookup.
                if (rows != 1) {
                  failures << QStringLiteral("%1: %2 in %3 found %4 times %5")
                                  .arg(label, t.problem, t.domain)
                                  .arg(rows)
                                  .arg(error);
                  ok = false;
                }
              }
              const auto outcome = TC::concernRule(found, QStringLiteral("ConstructTL"));
              // The rule must give an outcome, and not one that begins with Ooops. Its answer is
              // ignored when a lookup failed, since found is then incomplete and the failure is
              // already listed.
              if (ok && (!outcome || outcome->message.startsWith(QStringLiteral("Ooops"))))
                failures << QStringLiteral("%1: concerns at %2, %3, %4, %5")
                                .arg(label, found[0].Pattern(), found[1].Pattern(),
                                     found[2].Pattern(), found[3].Pattern());
            }
          }
        }
      }
    }
  }
  QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 10).join(QLatin1Char('\n'))));
  // Each domain has 4 x 4 x 4 = 64 problems and each problem 2 x 2 answer pairs, which makes 1024
  // cases. Without the count, a catalogue with missing branches could pass because its loops ran
  // less often.
  QCOMPARE(constructions, 4 * 64 * 4);
}

void TestStoryPoints::checksPass() {
  const QStringList violations = storyPointViolations(*m_db);
  QVERIFY2(violations.isEmpty(), qPrintable(violations.mid(0, 10).join(QLatin1Char('\n'))));
}

// Each row names a change and part of the violation that must follow. The ids are those of the
// source catalogue, so renumbering rows there calls for new ids here.
void TestStoryPoints::checksCatchFaults_data() {
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("expected");
  // Problem 5 belongs to issue 2, whose quad is left with three of its four rows.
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
  // Positions follow the id order, so 1000 moves the element from the first place of its quad to
  // the last and gives it another diagonal partner.
  QTest::newRow("element off its diagonal") << "UPDATE StoryProblem SET id = 1000 WHERE id = 1"
                                            << "\"Knowledge\" pairs with";
  QTest::newRow("blank text") << "UPDATE StoryConcern SET dictionary = '  ' WHERE id = 3"
                              << "\"Future\" (id 3) has no text";
  QTest::newRow("missing text") << "UPDATE StoryProblemClass SET dictionary = NULL WHERE id = 4"
                                << "\"Fixed Attitude\" (id 4) has no text";
  // One trailing space in a single row is enough, because the element's other rows keep the old
  // text.
  QTest::newRow("element texts differ")
      << "UPDATE StoryProblem SET dictionary = dictionary || ' ' WHERE id = 70"
      << "has 2 different texts";
  QTest::newRow("no synonyms") << "UPDATE StoryConcern SET dictionary = 'Plain words.' WHERE id = 2"
                               << "\"Progress\" (id 2) has no \"Synonyms\" sentence";
  QTest::newRow("marker word twice")
      << "UPDATE StoryIssue SET dictionary = 'Synonyms: a, b, c. ' || dictionary WHERE id = 9"
      << "uses \"Synonyms\" or \"Dynamic Pair\" more than once";
  // Both markers are present, so their order is what the check has to notice.
  QTest::newRow("pair before synonyms")
      << "UPDATE StoryProblemClass SET dictionary = 'Dynamic Pair: <b>Fixed Attitude</b>. "
         "Synonyms: a, b, c.' WHERE id = 1"
      << "names its \"Dynamic Pair\" before its \"Synonyms\"";
  QTest::newRow("pair names the wrong point")
      << "UPDATE StoryIssue SET dictionary = replace(dictionary, '<b>Destiny</b>', "
         "'<b>Prediction</b>') "
         "WHERE id = 1"
      << "\"Fate\" (id 1) names no \"<b>Destiny</b>\"";
  QTest::newRow("unclosed italics")
      << "UPDATE StoryProblem SET dictionary = dictionary || ' <i>' WHERE caption = 'Order'"
      << "opens <i> 2 times and closes it 1 times";
  // Issue 1 goes to concern 2 and issue 5 to concern 1 in one statement, so that neither concern
  // gains or loses an issue in number.
  QTest::newRow("element quad under a concern of another kind")
      << "UPDATE StoryIssue SET StoryConcern_id = CASE id WHEN 1 THEN 2 ELSE 1 END "
         "WHERE id IN (1, 5)"
      << "\"Knowledge\" stands under concerns of different positions";
  // The case of one letter changes in all rows alike, so the copies still agree with each other
  // and the comparison with the theory data has to tell.
  QTest::newRow("caption misspelt in every domain")
      << "UPDATE StoryProblem SET caption = 'Non-acceptance' WHERE caption = 'Non-Acceptance'"
      << "problem \"Non-acceptance\" in Fixed Attitude at position 3 under \"Reappraisal\" is not "
         "in "
         "the theory data";
  QTest::newRow("concern renamed")
      << "UPDATE StoryConcern SET caption = 'Learning' WHERE id = 8"
      << "concern \"Gathering Information\" in Activity at position 4 under \"Activity\" is "
         "missing";
  // char(10) is a line feed, put in place of the space that follows the word.
  QTest::newRow("hard line break")
      << "UPDATE StoryIssue SET dictionary = replace(dictionary, ' is ', ' is' || char(10)) "
         "WHERE id = 13"
      << "\"Work\" (id 13) holds a hard line break";
  // Opening and closing tags are both swapped, so the markup stays balanced and the missing work
  // is the fault to find.
  QTest::newRow("no example")
      << "UPDATE StoryProblem SET dictionary = replace(replace(dictionary, '<cite>', '<i>'), "
         "'</cite>', '</i>') WHERE caption = 'Trust'"
      << "\"Trust\" (id 29) names no work in <cite>";
  // The synonym goes in with a capital, while the violation names it in lower case.
  QTest::newRow("synonym is another caption")
      << "UPDATE StoryIssue SET dictionary = replace(dictionary, 'Synonyms: ', "
         "'Synonyms: Appraisal, ') WHERE id = 63"
      << "\"Reappraisal\" (id 63) lists the synonym \"appraisal\"";
  QTest::newRow("synonym shared")
      << "UPDATE StoryIssue SET dictionary = replace(dictionary, 'Synonyms: ', "
         "'Synonyms: belief, ') WHERE id IN (58, 59)"
      << "the synonym \"belief\" is listed for 2 story points";
}

void TestStoryPoints::checksCatchFaults() {
  QFETCH(QString, change);
  QFETCH(QString, expected);
  QVERIFY(m_db->exec(QStringLiteral("SAVEPOINT fault")));
  QVERIFY2(m_db->exec(change), qPrintable(m_db->errorText()));
  const QStringList violations = storyPointViolations(*m_db);
  // Comes before the expectation, since a failing QVERIFY2 leaves the function at once and the
  // change would reach the next row. RELEASE closes the savepoint, which ROLLBACK TO leaves open.
  QVERIFY(m_db->exec(QStringLiteral("ROLLBACK TO fault; RELEASE fault")));
  // The filter matches a substring, and other violations may stand beside it because one change
  // can break several rules.
  QVERIFY2(violations.filter(expected).size() >= 1, qPrintable(violations.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestStoryPoints)
#include "tst_storypoints.moc"
