// Deriving the other throughlines from the Main Character or the Overall Story one.
#include "ModelTestDb.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/RecordingNarvexView.h"
#include "support/ShippedCatalogue.h"

#include <QTest>

#include <optional>

namespace TC = ThroughlineConstruction;

// QFETCH and addColumn need the icon registered as a metatype, and the macro must stand at global
// scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(MessageDialog::Icon)

namespace {

const QStringList kAnswersResolve{QStringLiteral("Change"), QStringLiteral("Steadfast")};
const QStringList kAnswersGrowth{QStringLiteral("Start"), QStringLiteral("Stop")};
// The order is the catalogue's: domain position n is entry n - 1. constructionTables() checks it
// against the shipped catalogue and smallCatalogue() gives its rows the same ids, so Manipulation
// is position 3 in both.
const QStringList kDomains{QStringLiteral("Situation"), QStringLiteral("Activity"),
                           QStringLiteral("Manipulation"), QStringLiteral("Fixed Attitude")};
const QString kConstructed = QStringLiteral("Your throughlines have been constructed.");
const QString kRuleBroken = QStringLiteral("Ooops - one rule was not followed!");

// The window as the construct button leaves it: the source throughline shown with its
// domain and problem chosen, Resolve and Growth answered.
void showSource(RecordingNarvexView& view, int source, const QString& resolve,
                const QString& growth, const QStringList& domains, int d,
                const QStringList& problems, int h) {
  view.row = source;
  view.mainCharacter[0] = {kAnswersResolve, int(kAnswersResolve.indexOf(resolve))};
  view.mainCharacter[1] = {kAnswersGrowth, int(kAnswersGrowth.indexOf(growth))};
  // d and h are zero-based list indexes, while a pattern counts from 1: d = 0 with h = 1 is a
  // source of domain 1 and problem 2. Levels 1 and 2, concern and issue, are left unset.
  view.setLevel(source, 0, domains, d);
  view.setLevel(source, 3, problems, h);
}

// The domain and problem captions a throughline's positions stand for in the catalogue.
QStringList pointsOf(Throughline& tl) {
  // Positions count from 1. An unset position 0 asks for index -1, for which QStringList::value
  // returns an empty caption, so a throughline that was not written fails the comparison instead
  // of reading out of bounds.
  const QString domain = ShippedCatalogue::level(0).value(tl.Domain - 1);
  const QString concern = ShippedCatalogue::level(1, domain).value(tl.Concern - 1);
  const QString issue = ShippedCatalogue::level(2, concern).value(tl.Issue - 1);
  return {domain, ShippedCatalogue::level(3, issue).value(tl.Problem - 1)};
}

void construct(int source) {
  if (source == 0)
    Globals::nx->TLConstructMC();
  else
    Globals::nx->TLConstructOS();
}

// A small catalogue: two concerns per domain with one issue each; the problems p1 to p4
// under the first concern's issue, in Manipulation under the second's, and in Situation
// a fifth problem p5 past the quad.
QString smallCatalogue() {
  // Ids encode their place: concern c of domain d is d * 10 + c, its issue has the same number,
  // and problem p is d * 10 + p. Domain 3 thus has concerns 31 and 32 and problems 31 to 34; equal
  // ids do not clash, as each kind has its own table.
  QString sql;
  for (int d = 1; d <= 4; ++d) {
    sql += QStringLiteral("INSERT INTO StoryProblemClass (id, caption) VALUES (%1, '%2');")
               .arg(d)
               .arg(kDomains[d - 1]);
    for (int c = 1; c <= 2; ++c) {
      const int id = d * 10 + c;
      sql += QStringLiteral(
                 "INSERT INTO StoryConcern (id, caption, StoryProblemClass_id) "
                 "VALUES (%1, 'C%1', %2);"
                 "INSERT INTO StoryIssue (id, caption, StoryConcern_id) "
                 "VALUES (%1, 'I%1', %1);")
                 .arg(id)
                 .arg(d);
    }
    // Issue 32 for Manipulation, otherwise 11, 21 or 41. So p2 lies at 3-2-1-2 in Manipulation,
    // but p3 at 4-1-1-3 in Fixed Attitude: these differing concerns are what breaks the rule.
    const int issue = d * 10 + (d == 3 ? 2 : 1);
    // The fifth problem of Situation gets id 15 under the same issue as p1 to p4. Its caption can
    // be found, but a quad has no place for it.
    for (int p = 1; p <= (d == 1 ? 5 : 4); ++p)
      sql += QStringLiteral(
                 "INSERT INTO StoryProblem (id, caption, StoryIssue_id) "
                 "VALUES (%1, 'p%2', %3);")
                 .arg(d * 10 + p)
                 .arg(p)
                 .arg(issue);
  }
  return sql;
}

}  // namespace

// The tests read their results from Q3TL in Globals::nx, while the recording classes take the
// place of dialogs and window. Index 0 is the Main Character and 1 the Overall Story; 0 and 2 are
// each other's dynamic pair, as are 1 and 3.
class TestThroughlineConstruction : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void constructionTables_data();
  void constructionTables();
  void writesInOrderAndWholeThroughlines_data();
  void writesInOrderAndWholeThroughlines();
  void guards_data();
  void guards();
  void brokenRuleKeepsDerivedThroughlines();
  void changeProblem_data();
  void changeProblem();
  void positionPastTheQuadChangesNothing();

private:
  // Optional, so that init() can build a new state and cleanup() can end it around each test and
  // data row; a plain member would live as long as the test object.
  std::optional<ProcessState> m_state;
};

// Every domain as source of either construction, with each answer to Resolve and Growth:
// the domains and problems of the three derived throughlines.
void TestThroughlineConstruction::init() { m_state.emplace(); }

void TestThroughlineConstruction::cleanup() { m_state.reset(); }

// 2 sources, 4 domains and 4 pairs of answers make 32 rows. Both sources share one table, because
// the expected domains and problems depend on the source's domain and answers; which throughlines
// receive them is settled in constructionTables().
void TestThroughlineConstruction::constructionTables_data() {
  QTest::addColumn<int>("source");
  QTest::addColumn<QString>("domain");
  QTest::addColumn<QString>("resolve");
  QTest::addColumn<QString>("growth");
  // Domains and problems (P chosen, D its dynamic pair) in the order partner, dynamic
  // pair of the source, dynamic pair of the partner.
  QTest::addColumn<QStringList>("domains");
  // One letter per role. With Change the partner keeps P and both dynamic pairs get D. With
  // Steadfast the partner gets D, the source's pair gets D as before, and the partner's pair,
  // being opposite to D, gets P.
  QTest::addColumn<QString>("problems");

  // In start and stop, entry 0 is the partner's domain and entry 1 the dynamic pair of that
  // partner. sourceDp stands alone because Growth has no influence on it.
  struct Domains {
    const char* source;
    const char* sourceDp;
    const char* start[2];
    const char* stop[2];
  };
  // clang-format off
  const Domains table[4] = {
      {"Situation",      "Fixed Attitude", {"Manipulation",   "Activity"},       {"Activity",       "Manipulation"}},
      {"Activity",       "Manipulation",   {"Fixed Attitude", "Situation"},      {"Situation",      "Fixed Attitude"}},
      {"Manipulation",   "Activity",       {"Situation",      "Fixed Attitude"}, {"Fixed Attitude", "Situation"}},
      {"Fixed Attitude", "Situation",      {"Activity",       "Manipulation"},   {"Manipulation",   "Activity"}},
  };
  // clang-format on
  for (int source = 0; source < 2; ++source) {
    // Stop takes the same two domains as Start, swapped. For Situation, Start makes Manipulation
    // the partner and Activity its pair; Stop makes Activity the partner and Manipulation its
    // pair.
    for (const Domains& row : table) {
      for (const QString& resolve : kAnswersResolve) {
        for (const QString& growth : kAnswersGrowth) {
          const auto& partner = growth == QLatin1String("Start") ? row.start : row.stop;
          QTest::addRow("%s %s %s %s", source == 0 ? "MC" : "OS", row.source, qPrintable(resolve),
                        qPrintable(growth))
              << source << QString::fromLatin1(row.source) << resolve << growth
              << QStringList{QLatin1String(partner[0]), QLatin1String(row.sourceDp),
                             QLatin1String(partner[1])}
              << (resolve == QLatin1String("Change") ? QStringLiteral("PDD")
                                                     : QStringLiteral("DDP"));
        }
      }
    }
  }
}

void TestThroughlineConstruction::constructionTables() {
  QFETCH(int, source);
  QFETCH(QString, domain);
  QFETCH(QString, resolve);
  QFETCH(QString, growth);
  QFETCH(QStringList, domains);
  QFETCH(QString, problems);

  ShippedCatalogue catalogue;
  QVERIFY(catalogue.ok);
  RecordingMessages messages;
  RecordingNarvexView view;
  const QStringList domainCaptions = ShippedCatalogue::level(0);
  QCOMPARE(domainCaptions, kDomains);
  const int d = int(domainCaptions.indexOf(domain));
  // Taking the second concern and the third issue, not the first ones, shows that derived
  // positions are really looked up: each derived throughline must come out with concern 2 as well.
  const QString concern = ShippedCatalogue::level(1, domain).value(1);
  const QString issue = ShippedCatalogue::level(2, concern).value(2);
  const QStringList quad = ShippedCatalogue::level(3, issue);
  QCOMPARE(quad.size(), 4);
  const int h = d;  // each source domain with another problem position
  const QString P = quad[h];
  // Dynamic pairs mirror each other in the quad: 0 with 3, 1 with 2. For Activity h is 1, so P is
  // the second problem and Pdp the third.
  const QString Pdp = quad[3 - h];
  showSource(view, source, resolve, growth, domainCaptions, d, quad, h);
  Throughline& from = Globals::nx->Q3TL[std::size_t(source)];
  // For Manipulation d and h are both 2, which gives "3-2-3-3". The construction does not write
  // the source, so its concern must be set here to agree with the derived ones when the rule is
  // checked.
  from.setPattern(QStringLiteral("%1-2-3-%2").arg(d + 1).arg(h + 1));

  construct(source);

  QCOMPARE(messages.messages(), QStringList{kConstructed});
  QCOMPARE(messages.entries().first().icon, MessageDialog::Icon::Information);
  QCOMPARE(from.Pattern(), QStringLiteral("%1-2-3-%2").arg(d + 1).arg(h + 1));
  QCOMPARE(view.row, source);
  QVERIFY(view.selectedRows.isEmpty());
  // Indexed by source, then by role in the order of the data rows. For the Overall Story the
  // partner is 0, its own dynamic pair is 3, and the pair of 0 is 2.
  const int written[2][3] = {{1, 2, 3}, {0, 3, 2}};
  for (int role = 0; role < 3; ++role) {
    Throughline& tl = Globals::nx->Q3TL[std::size_t(written[source][role])];
    QVERIFY2(tl.CheckTL(), qPrintable(tl.Pattern()));
    QCOMPARE(tl.Concern, 2);
    const QStringList points = pointsOf(tl);
    QCOMPARE(points[0], domains[role]);
    QCOMPARE(points[1], problems[role] == QLatin1Char('P') ? P : Pdp);
  }
  auto& tl = Globals::nx->Q3TL;
  // dp holds zero-based domain indexes, hence the - 1 and + 1. The relation is the same for both
  // sources, since the pairs belong to the throughlines and not to the roles.
  QCOMPARE(tl[2].Domain, Globals::nx->dp[std::size_t(tl[0].Domain - 1)] + 1);
  QCOMPARE(tl[3].Domain, Globals::nx->dp[std::size_t(tl[1].Domain - 1)] + 1);
}

// Each throughline costs five statements: the element lookup and four positions. A
// failure ends the construction; what was written before stays, the throughline at hand
// stays whole, and no rule is checked.
void TestThroughlineConstruction::writesInOrderAndWholeThroughlines_data() {
  QTest::addColumn<int>("source");
  // 0 injects nothing; n lets the nth statement after arming fail.
  QTest::addColumn<int>("failAt");
  QTest::addColumn<QList<int>>("written");
  QTest::addColumn<QString>("message");
  const QString lookupFailed =
      QStringLiteral("Error TLConstruct (TLGetElements): injected failure");
  QTest::newRow("MC writes 1, 2, 3") << 0 << 0 << QList<int>{1, 2, 3} << kConstructed;
  QTest::newRow("OS writes 0, 3, 2") << 1 << 0 << QList<int>{0, 3, 2} << kConstructed;
  // Statements 1 to 5 belong to the first throughline written, 6 to 10 to the second and 11 to 15
  // to the third. Statement 6 is therefore the second lookup, when throughline 0 is already
  // complete.
  QTest::newRow("OS: second lookup fails") << 1 << 6 << QList<int>{0} << lookupFailed;
  QTest::newRow("OS: third lookup fails") << 1 << 11 << QList<int>{0, 3} << lookupFailed;
  // Statement 8 follows the second throughline's lookup and domain position. Throughline 3 must
  // still read 0-0-0-0, although its domain had been found by then.
  QTest::newRow("OS: a concern position fails")
      << 1 << 8 << QList<int>{0} << QStringLiteral("Error: injected failure");
  // Statement 5 is the last one for the first throughline, so not even that one is stored.
  QTest::newRow("MC: the first problem position fails")
      << 0 << 5 << QList<int>{} << QStringLiteral("Error: injected failure");
}

void TestThroughlineConstruction::writesInOrderAndWholeThroughlines() {
  QFETCH(int, source);
  QFETCH(int, failAt);
  QFETCH(QList<int>, written);
  QFETCH(QString, message);

  ShippedCatalogue catalogue;
  QVERIFY(catalogue.ok);
  RecordingMessages messages;
  RecordingNarvexView view;
  // The first concern agrees with the 1 in the source's stored pattern 3-1-4-2, so the two full
  // runs end with the success message and not with a broken rule.
  const QString concern = ShippedCatalogue::level(1, kDomains[0]).value(0);
  const QStringList quad = ShippedCatalogue::level(3, ShippedCatalogue::level(2, concern).value(0));
  showSource(view, source, QStringLiteral("Change"), QStringLiteral("Start"), kDomains, 0, quad, 1);
  // The user's own choice for the source, which the construction must not touch.
  Globals::nx->Q3TL[std::size_t(source)].setPattern(QStringLiteral("3-1-4-2"));

  // Armed after the setup, so that the count starts with the construction's own first statement.
  Db::failNthStatement(failAt);
  construct(source);
  Db::failNthStatement(0);

  QCOMPARE(messages.messages(), QStringList{message});
  for (int t = 0; t < 4; ++t) {
    Throughline& tl = Globals::nx->Q3TL[std::size_t(t)];
    if (t == source)
      QCOMPARE(tl.Pattern(), QStringLiteral("3-1-4-2"));
    else if (written.contains(t))
      QVERIFY2(tl.CheckTL(), qPrintable(QString::number(t)));
    else
      QCOMPARE(tl.Pattern(), QStringLiteral("0-0-0-0"));
  }
}

// What the construction refuses to start from, and that the answers' letter case does not
// matter. A refusal shows its message and changes no throughline.
void TestThroughlineConstruction::guards_data() {
  QTest::addColumn<QString>("resolve");
  QTest::addColumn<QString>("growth");
  QTest::addColumn<QStringList>("domains");
  QTest::addColumn<int>("d");
  QTest::addColumn<int>("h");
  QTest::addColumn<QString>("message");
  // Each text is "throughline problem domain", in the order of the plan. An empty list marks a
  // refusal.
  QTest::addColumn<QStringList>("targets");

  const QString change = QStringLiteral("Change");
  const QString start = QStringLiteral("Start");
  // Both answers are unknown, yet only the message for Resolve is expected, which fixes the order
  // of the two checks.
  QTest::newRow("Resolve unknown, tested first")
      << "Maybe"
      << "Never" << kDomains << 0 << 1 << "Ooops - Error in TLConstruct: ChangeSteadfast!"
      << QStringList();
  QTest::newRow("Growth unknown") << change << "" << kDomains << 0 << 1
                                  << "Ooops - Error in TLConstruct: StartStop!" << QStringList();
  // A missing choice, index -1, is refused quietly: no targets and an empty message, unlike the
  // unusable captions further down.
  QTest::newRow("no domain chosen")
      << change << start << kDomains << -1 << 1 << "" << QStringList();
  QTest::newRow("no problem chosen")
      << change << start << kDomains << 0 << -1 << "" << QStringList();
  QTest::newRow("domain in no pair")
      << change << start << QStringList{"Universe", "Activity", "Manipulation", "Fixed Attitude"}
      << 0 << 1 << "Ooops - Error in TLConstruct: DomainPair!" << QStringList();
  // With Start the partner of Situation is Manipulation, which this list lacks; the source domain
  // itself is a known one.
  QTest::newRow("partner domain not offered")
      << change << start << QStringList{"Situation", "Activity", "Mind", "Fixed Attitude"} << 0 << 1
      << "Ooops - Error in TLConstruct: PartnerDomain!" << QStringList();
  // p2 is chosen with Change, so the partner keeps it and both pairs get p3. The partner is
  // expected as "Manipulation" though the list offers "MANIPULATION", while the source's pair
  // appears as the list spells it.
  QTest::newRow("answers in other letter case")
      << "change"
      << "START" << QStringList{"situation", "Activity", "MANIPULATION", "fixed attitude"} << 0 << 1
      << "" << QStringList{"1 p2 Manipulation", "2 p3 fixed attitude", "3 p3 Activity"};
  QTest::newRow("Steadfast, Stop")
      << "Steadfast"
      << "Stop" << kDomains << 0 << 1 << ""
      << QStringList{"1 p3 Activity", "2 p3 Fixed Attitude", "3 p2 Manipulation"};
}

void TestThroughlineConstruction::guards() {
  QFETCH(QString, resolve);
  QFETCH(QString, growth);
  QFETCH(QStringList, domains);
  QFETCH(int, d);
  QFETCH(int, h);
  QFETCH(QString, message);
  QFETCH(QStringList, targets);

  const QStringList problems{"p1", "p2", "p3", "p4"};
  // plan() is called directly, with no catalogue open. The last argument maps each zero-based
  // position to its dynamic pair, 0 with 3 and 1 with 2, as dp does in the model.
  const TC::Plan plan = TC::plan(TC::Source::MainCharacter,
                                 {resolve, growth, {domains, d}, {problems, h}}, {3, 2, 1, 0});
  QCOMPARE(plan.message, message);
  QStringList found;
  for (const TC::Target& t : plan.targets)
    found << QStringLiteral("%1 %2 %3").arg(t.throughline).arg(t.problem, t.domain);
  QCOMPARE(found, targets);
  // Rows that yield targets stop here: carrying them out would need element lookups in a catalogue
  // that this test does not open.
  if (!targets.isEmpty()) return;

  // Through the model: the message (or nothing) and no throughline changed; the guards
  // come before any statement.
  Globals::nx = std::make_unique<Narvex>();
  RecordingMessages messages;
  RecordingNarvexView view;
  view.mainCharacter[0] = {{resolve}, 0};
  view.mainCharacter[1] = {{growth}, 0};
  view.setLevel(0, 0, domains, d);
  view.setLevel(0, 3, problems, h);
  Globals::nx->TLConstructMC();
  // An empty message must mean no dialog at all, not a dialog with an empty text.
  QCOMPARE(messages.messages(), message.isEmpty() ? QStringList() : QStringList{message});
  for (auto& tl : Globals::nx->Q3TL) QCOMPARE(tl.Pattern(), QStringLiteral("0-0-0-0"));
  Globals::nx.reset();
}

// A catalogue whose Manipulation keeps the problems under its second concern: the
// derived Overall Story breaks the concern rule, and every derived throughline stays.
void TestThroughlineConstruction::brokenRuleKeepsDerivedThroughlines() {
  ModelTestDb fixture;
  RecordingMessages messages;
  RecordingNarvexView view;
  QVERIFY2(ModelTestDb::db().exec(smallCatalogue()), qPrintable(ModelTestDb::db().errorText()));
  // From Situation, Change and Start follow p2 in Manipulation for throughline 1, p3 in Fixed
  // Attitude for 2 and p3 in Activity for 3. Only the first of these lies under concern 2; the
  // other two and the source have concern 1.
  showSource(view, 0, QStringLiteral("Change"), QStringLiteral("Start"), kDomains, 0,
             {"p1", "p2", "p3", "p4"}, 1);
  Globals::nx->Q3TL[0].setPattern(QStringLiteral("1-1-1-2"));

  Globals::nx->TLConstructMC();

  QCOMPARE(messages.messages(), QStringList{kRuleBroken});
  QCOMPARE(messages.entries().first().icon, MessageDialog::Icon::Caution);
  QCOMPARE(messages.entries().first().explanation,
           QStringLiteral("Rule: For each throughline every concern must be in the same segment."));
  QCOMPARE(Globals::nx->Q3TL[1].Pattern(), QStringLiteral("3-2-1-2"));
  QCOMPARE(Globals::nx->Q3TL[2].Pattern(), QStringLiteral("4-1-1-3"));
  QCOMPARE(Globals::nx->Q3TL[3].Pattern(), QStringLiteral("2-1-1-3"));
}

void TestThroughlineConstruction::changeProblem_data() {
  // The concern given to the three other throughlines. The changed problem lies under concern 2,
  // so 2 keeps the rule and 1 breaks it.
  QTest::addColumn<int>("otherConcerns");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("explanation");
  QTest::addColumn<MessageDialog::Icon>("icon");
  QTest::newRow("rule holds") << 2 << "The problem was changed."
                              << "Therefore, the problem for the Dynamic Pair of the Throughline "
                                 "has also been changed."
                              << MessageDialog::Icon::Information;
  QTest::newRow("rule broken") << 1 << kRuleBroken
                               << "Rule: For each throughline every concern must be in the same "
                                  "segment."
                               << MessageDialog::Icon::Caution;
}

void TestThroughlineConstruction::changeProblem() {
  QFETCH(int, otherConcerns);
  QFETCH(QString, message);
  QFETCH(QString, explanation);
  QFETCH(MessageDialog::Icon, icon);

  ShippedCatalogue catalogue;
  QVERIFY(catalogue.ok);
  RecordingMessages messages;
  // Indexes 1, 0 and 2 lead to the second concern, its first issue and that issue's third problem;
  // with Fixed Attitude as fourth domain this is 4-2-1-3.
  const QString concern = ShippedCatalogue::level(1, QStringLiteral("Fixed Attitude")).value(1);
  const QString problem =
      ShippedCatalogue::level(3, ShippedCatalogue::level(2, concern).value(0)).value(2);
  // Throughline 2 is left at 0-0-0-0, so that the fruitless first call can be told from the
  // second.
  for (int t : {0, 1, 3}) Globals::nx->Q3TL[std::size_t(t)].Concern = otherConcerns;

  Globals::nx->TLChangeProblem(2, QStringLiteral("Fixed Attitude"), problem.toUpper());

  // The element lookup compares exactly; the caption as the catalogue has it.
  QCOMPARE(messages.messages(), QStringList());
  QCOMPARE(Globals::nx->Q3TL[2].Pattern(), QStringLiteral("0-0-0-0"));
  Globals::nx->TLChangeProblem(2, QStringLiteral("Fixed Attitude"), problem);
  // Expected in both rows: a broken rule is reported, but the new position stays stored.
  QCOMPARE(Globals::nx->Q3TL[2].Pattern(), QStringLiteral("4-2-1-3"));
  QCOMPARE(messages.messages(), QStringList{message});
  QCOMPARE(messages.entries().first().explanation, explanation);
  QCOMPARE(messages.entries().first().icon, icon);
}

// A problem found by the element lookup but ranked past its quad is not stored as
// position 5: the throughline stays as it was and no rule is checked.
void TestThroughlineConstruction::positionPastTheQuadChangesNothing() {
  ModelTestDb fixture;
  RecordingMessages messages;
  QVERIFY2(ModelTestDb::db().exec(smallCatalogue()), qPrintable(ModelTestDb::db().errorText()));
  Globals::nx->Q3TL[0].setPattern(QStringLiteral("1-1-1-2"));

  Globals::nx->TLChangeProblem(0, QStringLiteral("Situation"), QStringLiteral("p5"));

  QCOMPARE(messages.messages(),
           QStringList{"Ooops - Error in TLConstruct: \"p5\" was not found in its quad!"});
  QCOMPARE(Globals::nx->Q3TL[0].Pattern(), QStringLiteral("1-1-1-2"));
}

// No GUI application is created, as the view and the messages are recorded. The moc include is
// needed because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestThroughlineConstruction)
#include "tst_throughlineconstruction.moc"
