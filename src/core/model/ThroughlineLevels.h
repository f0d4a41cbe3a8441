#pragma once

#include "core/app/OpResult.h"
#include "core/model/NarvexView.h"

#include <QString>
#include <QStringList>

#include <array>

class Db;
class Throughline;

// A throughline's four levels (0 Domain, 1 Concern, 2 Issue, 3 Problem) as the Throughlines
// page shows them: the fixed texts of its level buttons (catalogue tables, the waiting
// captions, the question labels of each throughline and the hints a choice shows), and
// the captions a throughline's stored choices offer.
namespace ThroughlineLevels {

// The catalogue table of a level ("StoryProblemClass" ... "StoryProblem"); empty outside.
QString table(int level);
// The four captions of a level that waits for its parent ("Please", "select", word,
// "above"); empty for level 0 and outside 1 to 3.
QStringList waitingCaptions(int level);
// The question label of a level for the chooser's row; empty outside 0 to 3.
QString questionLabel(int row, int level);
// The hint of a Domain choice: the dynamic-pair domain for the paired throughline.
QString domainHint(const QString& pairCaption, const QString& pairThroughline);
// The four values of an examples check: selected segment + 1, 0 where none.
std::array<int, 4> positions(const std::array<int, 4>& selected);
// The parts of a stored pattern as positions (0 where a part is not a number 1 to 4).
QList<int> patternPositions(const QString& pattern);

// Reads the captions of the throughline's levels from the catalogue into levels, the
// first depth levels only (those below stay empty): each level offers the story points
// under the choice of the level above (the four domains at the top) with the stored
// choice selected; a level under one without a choice offers nothing. A failing statement
// gives the database's message; the levels read before it stay.
OpResult read(Db& db, const Throughline& throughline, std::array<SegmentChoice, 4>& levels,
              int depth = 4);

}  // namespace ThroughlineLevels
