#include "core/model/StoryPremise.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/model/AuthorIdentification.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexView.h"
#include "core/model/PremiseItems.h"
#include "core/model/ThroughlineLevels.h"

#include <array>

namespace {

// The live model's relation and narrative-family tables; a fresh model's when none is
// live (they are the same).
const Narvex& model() {
  static const Narvex fresh;
  return Globals::nx ? *Globals::nx : fresh;
}

// A throughline's levels as the Throughlines page shows them once its row is chosen, the
// first depth of them: read from the model's stored choices and the catalogue, so that no
// row of the window's chooser has to be replayed. A failing lookup is reported; the levels
// read before it stay.
std::array<SegmentChoice, 4> storedLevels(qint64 row, int depth) {
  std::array<SegmentChoice, 4> levels{};
  Db* db = Globals::openDb();
  if (!Globals::nx || row < 0 || row > 3 || !db) return levels;
  if (const OpResult read =
          ThroughlineLevels::read(*db, Globals::nx->Q3TL[std::size_t(row)], levels, depth);
      !read)
    reportQueryError(read.message());
  return levels;
}

}  // namespace

QString StoryPremise::GetNeighbour(const SegmentChoice& button) const {
  return PremiseItems::neighbour(button);
}

void StoryPremise::CollectItems() {
  NarvexView* view = NarvexView::current();
  QString* const answers[8] = {&Resolve, &Growth, &Approach, &ProblemSolvingStyle,
                               &Driver,  &Limit,  &Outcome,  &Judgement};
  for (int k = 0; k < 8; ++k) {
    *answers[k] = !view   ? QString()
                  : k < 4 ? view->mainCharacterAnswer(k).chosen()
                          : view->plotAnswer(k - 4).chosen();
  }
  const std::array<qint64, 4>& dp = model().dp;

  const std::array<SegmentChoice, 4> mainCharacter = storedLevels(0, 4);
  CrucialElement = mainCharacter[3].chosen();
  const SegmentChoice& mcConcern = mainCharacter[1];
  NarrativeFamily = mcConcern.hasSelection() && mcConcern.selected < 4
                        ? model().nf[std::size_t(mcConcern.selected)]
                        : QString();

  const std::array<SegmentChoice, 4> goalLevels = storedLevels(idxGoalTL, 2);
  const SegmentChoice& goal = goalLevels[1];
  const qint64 g = goal.hasSelection() ? goal.selected : -1;
  Goal = goal.chosen();
  Requirements = PremiseItems::requirements(goal, dp);
  // Without a goal there is nothing to forewarn of.
  GetForewarnings(PremiseItems::partner(dp, g));
  const SegmentChoice& domain = goalLevels[0];
  Consequence = domain.hasSelection()
                    ? SQLTypeDomain(g, domain.caption(PremiseItems::partner(dp, domain.selected)))
                    : QString();
  ConstructPremisePrompt();
}

void StoryPremise::GetForewarnings(qint64 position) {
  Forewarnings.clear();
  // Without a goal (a negative position) there is nothing to look up.
  const SegmentChoice domain = position >= 0 ? storedLevels(idxGoalTL, 1)[0] : SegmentChoice();
  if (domain.hasSelection()) {
    const QString nearby = SQLTypeDomain(position, GetNeighbour(domain));
    if (!nearby.isEmpty()) Forewarnings << nearby;
    const QString opposite =
        SQLTypeDomain(position, domain.caption(PremiseItems::partner(model().dp, domain.selected)));
    if (!opposite.isEmpty()) Forewarnings << opposite;
  }
  if (Forewarnings.isEmpty()) Forewarnings << QString();
}

QString StoryPremise::SQLTypeDomain(qint64 position, const QString& domain) const {
  if (position < 0) return {};
  Db* db = Globals::openDb();
  QString caption;
  const OpResult found = db ? PremiseItems::concernAt(*db, position, domain, caption)
                            : OpResult::failure(QStringLiteral("database is not open"));
  if (!found) reportQueryError(found.message());
  return caption;
}

void StoryPremise::ConstructPremisePrompt() {
  std::array<QString, 4> storyData;
  if (const NarvexView* view = NarvexView::current())
    for (int i = 0; i < 4; ++i) storyData[std::size_t(i)] = view->storyDataText(i);
  PremisePrompt = PremiseItems::premisePrompt(storyData, *this);
}

void StoryPremise::dbMCCharacter() {
  if (CrucialElement.isEmpty()) {
    AuthorMC = AuthorIdentification::noDataText();
    return;
  }
  Db* db = Globals::openDb();
  if (!db) {
    reportQueryError(QStringLiteral("database is not open"));
    AuthorMC = AuthorIdentification::prefix() + AuthorIdentification::explanation();
    return;
  }
  AuthorMC = AuthorIdentification::text(*db, openProjectId(), CrucialElement);
}
