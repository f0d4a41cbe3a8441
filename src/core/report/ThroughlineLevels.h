#pragma once

#include "core/app/OpResult.h"
#include "core/model/NarvexView.h"

#include <QString>

#include <array>

class Db;
class Throughline;

// A throughline's four levels as the Throughlines page shows them: each level offers the
// story points under the choice of the level above (the four domains at the top) with
// the stored choice selected. A level under one without a choice offers nothing.
namespace ThroughlineLevels {
// Reads the captions from the catalogue into levels, the first depth levels only (those
// below stay empty). A failing statement gives the database's message; the levels read
// before it stay.
OpResult read(Db& db, const Throughline& throughline, std::array<SegmentChoice, 4>& levels,
              int depth = 4);
}  // namespace ThroughlineLevels
