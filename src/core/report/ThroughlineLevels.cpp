/*
 * Walks down a throughline's levels, loading the captions under the choice made one level above
 * and turning the stored position into a selected index. It stops at the first level whose parent
 * has no choice.
 */
#include "core/report/ThroughlineLevels.h"

#include "core/model/Throughline.h"
#include "core/model/ThroughlineConstruction.h"

#include <algorithm>

OpResult ThroughlineLevels::read(Db& db, const Throughline& throughline,
                                 std::array<SegmentChoice, 4>& levels, int depth) {
  const std::array<qint64, 4> stored{throughline.Domain, throughline.Concern, throughline.Issue,
                                     throughline.Problem};
  levels = {};
  QString parent;
  for (int level = 0; level < std::min(depth, 4); ++level) {
    if (level > 0 && !levels.at(level - 1).hasSelection()) break;
    const OpResult found =
        ThroughlineConstruction::levelCaptions(db, level, parent, levels.at(level).captions);
    if (!found) return found;
    const qint64 position = stored.at(level);
    // Positions count from 1: a stored 3 selects index 2, and 0 selects nothing.
    if (position >= 1 && position <= levels.at(level).captions.size())
      levels.at(level).selected = int(position - 1);
    parent = levels.at(level).chosen();
  }
  return OpResult::success();
}
