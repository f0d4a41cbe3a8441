#pragma once

#include "core/app/OpResult.h"
#include "core/model/NarvexView.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Db;
class Throughline;

// The derivation of the other throughlines from the Main Character or the Overall Story
// throughline, and the catalogue lookups it needs. The Narvex methods TLConstructMC,
// TLConstructOS and TLChangeProblem read the window and show the messages; everything
// here works on captions and indices only.
namespace ThroughlineConstruction {

// The throughline the construction starts from.
enum class Source { MainCharacter = 0, OverallStory = 1 };

// What the construction reads from the window.
struct Inputs {
  QString resolve;        // "Change" or "Steadfast"
  QString growth;         // "Start" or "Stop"
  SegmentChoice domain;   // the source's Domain level: the four domains, one selected
  SegmentChoice problem;  // the source's Problem level: the four problems of its issue
};

// One throughline to set: the problem and the domain its story points are found by.
struct Target {
  int throughline = 0;
  QString problem;
  QString domain;
};

// The throughlines to set, in the order they are written (partner, dynamic pair of the
// source, dynamic pair of the partner). A message (a "Ooops - " text) instead when the
// inputs cannot be derived from; neither when there is nothing to construct from.
struct Plan {
  QString message;
  QList<Target> targets;
};

// Works out the three targets from the window's inputs; dp is the dynamic-pair table.
Plan plan(Source source, const Inputs& inputs, const std::array<qint64, 4>& dp);

// The statement that lists the story points of a level in position order, each row with
// "caption" and "dictionary": level 0 the four domains; 1 the concerns of the domain,
// 2 the issues of the concern, 3 the problems of the issue whose caption is bound to "?".
QString levelStatement(int level);
// The captions of a level's statement in position order; parent is ignored for level 0.
// A failing statement gives the database's message and leaves captions empty.
OpResult levelCaptions(Db& db, int level, const QString& parent, QStringList& captions);

// The element lookup: Domain, Concern, Issue and Problem captions of every row that
// holds the problem within the domain (four entries per row). A failing statement gives
// the database's message; the entries read before stay.
OpResult elements(Db& db, const QString& problem, const QString& domain, QStringList& captions);

// The 1-based position of caption (letter case ignored) among the rows of the level's
// statement; nothing when no row within a quad carries the caption. A failing statement
// gives the database's message and leaves found empty.
OpResult position(Db& db, int level, const QString& parent, const QString& caption,
                  std::optional<qint64>& found);

// A message with its explanation.
struct Outcome {
  QString message;
  QString explanation;
  // A report of what was done rather than a warning.
  bool success = false;
};

// The concern rule: throughlines 1, 2 and 3 each have the Concern of throughline 0. The
// message to show for the mode ("ConstructTL" or "ChangeProblem"); nothing when the rule
// holds and the mode asks for no message.
std::optional<Outcome> concernRule(const std::array<Throughline, 4>& throughlines,
                                   const QString& mode);

}  // namespace ThroughlineConstruction
