/*
 * Derives three throughlines from the fourth by moving between paired problems and domains, then
 * translates captions to and from the story catalogue. The plan is pure caption work and touches
 * no database. Its problem and domain captions have the form the element lookup takes, and that
 * lookup yields a full path of captions from domain to problem. The position lookup turns such a
 * caption into the 1-based number a throughline stores, given the caption of the level above. The
 * concern rule then judges four finished throughlines.
 */
#include "core/model/ThroughlineConstruction.h"

#include "core/app/Db.h"
#include "core/model/PatternPart.h"
#include "core/model/Throughline.h"

namespace ThroughlineConstruction {

namespace {

// The pair of domains the partner's domain is taken from, searched by the Growth answer:
// "Start" the first two entries, "Stop" the last two.
const char* const kDomainPairs[4] = {"Situation/Manipulation", "Activity/Fixed Attitude",
                                     "Manipulation/Fixed Attitude", "Situation/Activity"};

bool same(const QString& a, const char* b) {
  return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The index of the first caption equal to text (letter case ignored); -1 when none.
int indexOf(const QStringList& captions, const QString& text) {
  for (int i = 0; i < captions.size(); ++i)
    if (captions.at(i).compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The selected index of a level button that holds a full quad; -1 otherwise.
int quadSelection(const SegmentChoice& choice) {
  // A selection that passes here can index both the captions and the four-entry pair table without
  // further checks.
  if (choice.captions.size() < 4 || choice.selected < 0 || choice.selected > 3) return -1;
  return choice.selected;
}

// The partner's domain for the source domain; empty when no pair of the answer holds it.
QString partnerDomain(const QString& domain, bool start) {
  if (domain.isEmpty()) return {};
  // Each half of the table names all four domains exactly once, so the Growth answer alone decides
  // the partner. "Manipulation" gives "Situation" for Start, from entry 0, and "Fixed Attitude"
  // for Stop, from entry 2.
  const int first = start ? 0 : 2;
  for (int e = first; e < first + 2; ++e) {
    const QString pair = QLatin1String(kDomainPairs[e]);
    if (!pair.contains(domain, Qt::CaseInsensitive)) continue;
    const QStringList parts = pair.split(QLatin1Char('/'));
    return parts.at(0).compare(domain, Qt::CaseInsensitive) == 0 ? parts.at(1) : parts.at(0);
  }
  return {};
}

}  // namespace

Plan plan(Source source, const Inputs& inputs, const std::array<qint64, 4>& dp) {
  Plan out;
  // Both answers are checked in each direction, so an empty or unknown text stops with a message
  // instead of counting as the opposite answer.
  const bool change = same(inputs.resolve, "Change");
  if (!change && !same(inputs.resolve, "Steadfast")) {
    out.message = QStringLiteral("Ooops - Error in TLConstruct: ChangeSteadfast!");
    return out;
  }
  const bool start = same(inputs.growth, "Start");
  if (!start && !same(inputs.growth, "Stop")) {
    out.message = QStringLiteral("Ooops - Error in TLConstruct: StartStop!");
    return out;
  }
  const int h = quadSelection(inputs.problem);
  const int d = quadSelection(inputs.domain);
  // An unselected or incomplete level is no error: the plan goes back with neither message nor
  // targets.
  if (h < 0 || d < 0) return out;

  const QString P = inputs.problem.chosen();
  const QString Pdp = inputs.problem.caption(dp[h]);
  // With Change the partner shares the source's problem; with Steadfast it takes the dynamic pair.
  // For problem 1 and dp[1] = 2, N is caption 1 or caption 2 respectively.
  const QString N = change ? P : Pdp;
  const QString D = inputs.domain.chosen();
  const QString Ddp = inputs.domain.caption(dp[d]);

  const QString M = partnerDomain(D, start);
  if (M.isEmpty()) {
    out.message = QStringLiteral("Ooops - Error in TLConstruct: DomainPair!");
    return out;
  }
  const int m = indexOf(inputs.domain.captions, M);
  // The domain button may hold more than four captions, and an index above 3 would read past the
  // end of dp below.
  if (m < 0 || m > 3) {
    out.message = QStringLiteral("Ooops - Error in TLConstruct: PartnerDomain!");
    return out;
  }
  const QString Mdp = inputs.domain.caption(dp[m]);
  // N is the chosen problem or its dynamic pair, so the first match lies in the quad.
  const QString Ndp = inputs.problem.caption(dp[indexOf(inputs.problem.captions, N)]);

  const bool fromMC = source == Source::MainCharacter;
  // From the Main Character (0) the targets are written as 1, 2, 3; from the Overall Story (1) as
  // 0, 3, 2. The source itself is never a target.
  out.targets = {{fromMC ? 1 : 0, N, M}, {fromMC ? 2 : 3, Pdp, Ddp}, {fromMC ? 3 : 2, Ndp, Mdp}};
  return out;
}

// Level 0 has no placeholder and the other three have exactly one, which is why callers bind the
// parent only above level 0. A level outside 0 to 3 gives an empty statement.
QString levelStatement(int level) {
  switch (level) {
    case 0:
      return QStringLiteral("SELECT * FROM StoryProblemClass ORDER BY id");
    case 1:
      return QStringLiteral(
          "SELECT   \"StoryConcern\".\"caption\", \"StoryConcern\".\"dictionary\" \n"
          "FROM     \"StoryProblemClass\" \n"
          "INNER JOIN \"StoryConcern\"  ON \"StoryProblemClass\".\"id\" = "
          "\"StoryConcern\".\"StoryProblemClass_id\" \n"
          "WHERE    ( \"StoryProblemClass\".\"caption\" = ?  )\n"
          "ORDER BY \"StoryConcern\".\"id\"");
    case 2:
      return QStringLiteral(
          "SELECT   \"StoryIssue\".\"caption\", \"StoryIssue\".\"dictionary\" \n"
          "FROM     \"StoryConcern\" \n"
          "INNER JOIN \"StoryIssue\"  ON \"StoryConcern\".\"id\" = "
          "\"StoryIssue\".\"StoryConcern_id\" \n"
          "WHERE    ( \"StoryConcern\".\"caption\" = ? )\n"
          "ORDER BY \"StoryIssue\".\"id\"");
    case 3:
      return QStringLiteral(
          "SELECT   \"StoryProblem\".\"caption\", \"StoryProblem\".\"dictionary\" \n"
          "FROM     \"StoryIssue\" \n"
          "INNER JOIN \"StoryProblem\"  ON \"StoryIssue\".\"id\" = "
          "\"StoryProblem\".\"StoryIssue_id\" \n"
          "WHERE    ( \"StoryIssue\".\"caption\" = ? )\n"
          "ORDER BY \"StoryProblem\".\"id\"");
    default:
      return {};
  }
}

namespace {
Query levelQuery(Db& db, int level, const QString& parent) {
  return level == 0 ? db.query(levelStatement(level)) : db.query(levelStatement(level), {parent});
}
}  // namespace

OpResult levelCaptions(Db& db, int level, const QString& parent, QStringList& captions) {
  // The catalogue kept in memory: showing a page again reads nothing another program's lock
  // could stop.
  const CatalogueRows read = level == 0 ? db.catalogue(levelStatement(level))
                                        : db.catalogue(levelStatement(level), {parent});
  // Cleared before the error check, so a failed read cannot leave the captions of an earlier call
  // behind.
  captions.clear();
  if (!read.ok) return OpResult::failure(read.error);
  for (qsizetype i = 0; i < read.rows.size(); ++i)
    captions << read.value(i, QStringLiteral("caption")).toString();
  return OpResult::success();
}

OpResult elements(Db& db, const QString& problem, const QString& domain, QStringList& captions) {
  // All four tables name their column "caption", so each gets an alias to be read by. The domain
  // condition narrows the match, since a problem caption alone need not identify one path.
  Query q = db.query(
      QStringLiteral("SELECT   StoryProblem.caption AS Problem,\n"
                     "         StoryIssue.caption AS Issue,\n"
                     "         StoryConcern.caption AS Concern,\n"
                     "         StoryProblemClass.caption AS Domain\n"
                     "FROM     StoryIssue \n"
                     "INNER JOIN StoryProblem  ON StoryIssue.id = StoryProblem.StoryIssue_id \n"
                     "INNER JOIN StoryConcern  ON StoryConcern.id = StoryIssue.StoryConcern_id \n"
                     "INNER JOIN StoryProblemClass  ON StoryProblemClass.id = "
                     "StoryConcern.StoryProblemClass_id \n"
                     "WHERE    ( StoryProblem.caption = ? ) AND ( StoryProblemClass.caption = ? )"),
      {problem, domain});
  captions.clear();
  while (q.next()) {
    // The entries are appended flat in this order, so row r starts at index 4 * r and its Problem
    // is at 4 * r + 3.
    for (const char* column : {"Domain", "Concern", "Issue", "Problem"})
      captions << q.value(QLatin1String(column)).toString();
  }
  if (q.failed()) return OpResult::failure(q.error());
  return OpResult::success();
}

OpResult position(Db& db, int level, const QString& parent, const QString& caption,
                  std::optional<qint64>& found) {
  // Reads through a live query rather than the kept catalogue that levelCaptions uses.
  Query q = levelQuery(db, level, parent);
  found.reset();
  qint64 passed = 0;
  while (q.next()) {
    // The first match ends the search. A match in the third row has passed = 2 and gives 3; one in
    // the fifth row leaves found empty, yet still counts as a success.
    if (q.value(QStringLiteral("caption")).toString().compare(caption, Qt::CaseInsensitive) == 0) {
      // A rank beyond the quad cannot be stored as a throughline's position.
      if (passed + 1 <= PatternPart::maxPosition) found = passed + 1;
      return OpResult::success();
    }
    ++passed;
  }
  if (q.failed()) return OpResult::failure(q.error());
  return OpResult::success();
}

std::optional<Outcome> concernRule(const std::array<Throughline, 4>& throughlines,
                                   const QString& mode) {
  // The rule is tested before the mode, so a violation is reported in place of a success message,
  // and for modes without a message too. Four throughlines without a Concern are all 0 and satisfy
  // it.
  const qint64 reference = throughlines[0].Concern;
  if (throughlines[1].Concern != reference || throughlines[2].Concern != reference ||
      throughlines[3].Concern != reference)
    return Outcome{QStringLiteral("Ooops - one rule was not followed!"),
                   QStringLiteral("Rule: For each throughline every concern must be in the "
                                  "same segment.")};
  if (mode == QLatin1String("ConstructTL"))
    return Outcome{QStringLiteral("Your throughlines have been constructed."),
                   QStringLiteral("Examine them and make your notes."), true};
  if (mode == QLatin1String("ChangeProblem"))
    return Outcome{QStringLiteral("The problem was changed."),
                   QStringLiteral("Therefore, the problem for the Dynamic Pair of the Throughline "
                                  "has also been changed."),
                   true};
  return std::nullopt;
}

}  // namespace ThroughlineConstruction
