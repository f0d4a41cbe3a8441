// The throughline construction of the model: the Narvex methods that read the window and
// the catalogue and write the derived throughlines.
#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexView.h"
#include "core/model/ThroughlineConstruction.h"

namespace TC = ThroughlineConstruction;

namespace {
const QString kNotOpen = QStringLiteral("database is not open");
}  // namespace

// The source travels as an int and TLConstruct casts it back, so only values of TC::Source may be
// passed.
void Narvex::TLConstructMC() { TLConstruct(int(TC::Source::MainCharacter)); }

void Narvex::TLConstructOS() { TLConstruct(int(TC::Source::OverallStory)); }

// Gathers the window's answers, lets TC::plan work out a problem and domain for each target, then
// looks up and stores one target at a time. There is no undo across targets: if the second fails,
// the first keeps its new positions and the concern rule is not checked.
void Narvex::TLConstruct(int source) {
  TC::Inputs inputs;
  // Without a view the inputs keep their initial values and TC::plan decides what follows.
  if (const NarvexView* view = NarvexView::current()) {
    inputs.resolve = view->mainCharacterAnswer(0).chosen();
    inputs.growth = view->mainCharacterAnswer(1).chosen();
    inputs.domain = view->throughlineLevel(0);
    inputs.problem = view->throughlineLevel(3);
  }
  const TC::Plan plan = TC::plan(TC::Source(source), inputs, dp);
  if (!plan.message.isEmpty()) {
    Dialogs::plain(plan.message);
    return;
  }
  // A plan with neither message nor targets ends silently, leaving the throughlines as they are.
  if (plan.targets.isEmpty()) return;
  for (const TC::Target& target : plan.targets) {
    const QStringList captions = TLGetElements(target.problem, target.domain);
    if (captions.size() < 4) return;
    if (!TLGetPattern(captions, target.throughline)) return;
  }
  TCCheck(QStringLiteral("ConstructTL"));
}

void Narvex::TLChangeProblem(int throughline, const QString& domain, const QString& problem) {
  // Q3TL is indexed unchecked further down, so a number outside 0 to 3 is dropped here without a
  // message.
  if (throughline < 0 || throughline > 3) return;
  const QStringList captions = TLGetElements(problem, domain);
  if (captions.size() < 4) return;
  if (!TLGetPattern(captions, throughline)) return;
  TCCheck(QStringLiteral("ChangeProblem"));
}

QStringList Narvex::TLGetElements(const QString& problem, const QString& domain) {
  QStringList captions;
  Db* db = Globals::openDb();
  const OpResult found =
      db ? TC::elements(*db, problem, domain, captions) : OpResult::failure(kNotOpen);
  if (!found)
    Dialogs::plain(QStringLiteral("Error TLConstruct (TLGetElements): ") + found.message());
  // Returned after a failure too, so callers judge by the count: TLGetPattern reads entries 0 to 3
  // and needs all four.
  return captions;
}

bool Narvex::TLGetPattern(const QStringList& captions, int throughline) {
  // Every position is looked up before any is stored: a throughline is changed whole.
  std::array<qint64, 4> positions{};
  for (int level = 0; level < 4; ++level) {
    // Each caption is sought under the one a level above: level 2 looks for captions[2], the
    // Issue, under captions[1], the Concern. Level 0 has no parent and passes an empty string.
    const std::optional<qint64> p = TLGetPatternElement(
        level, level > 0 ? captions.at(level - 1) : QString(), captions.at(level));
    if (!p) return false;
    positions[level] = *p;
  }
  Throughline& tl = Q3TL[throughline];
  tl.Domain = positions[0];
  tl.Concern = positions[1];
  tl.Issue = positions[2];
  tl.Problem = positions[3];
  return true;
}

std::optional<qint64> Narvex::TLGetPatternElement(int level, const QString& parent,
                                                  const QString& caption) {
  std::optional<qint64> p;
  Db* db = Globals::openDb();
  const OpResult looked =
      db ? TC::position(*db, level, parent, caption, p) : OpResult::failure(kNotOpen);
  // A failed query and a caption without a row get different messages, but both end TLGetPattern
  // at that level.
  if (!looked) {
    reportQueryError(looked.message());
  } else if (!p) {
    Dialogs::plain(QStringLiteral("Ooops - Error in TLConstruct: \"") + caption +
                   QStringLiteral("\" was not found in its quad!"));
  }
  return p;
}

void Narvex::TCCheck(const QString& mode) {
  // Reads all four throughlines as stored, so it has to run after TLGetPattern. No outcome means
  // nothing is shown.
  const auto outcome = TC::concernRule(Q3TL, mode);
  if (!outcome) return;
  if (outcome->success)
    Dialogs::success(outcome->message, outcome->explanation);
  else
    Globals::MsgBox(outcome->message, outcome->explanation);
}
