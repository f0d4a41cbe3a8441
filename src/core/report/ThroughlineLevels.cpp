#include "core/report/ThroughlineLevels.h"

#include "core/model/Throughline.h"
#include "core/model/ThroughlineConstruction.h"

std::array<SegmentChoice, 4> ThroughlineLevels::read(Db& db, const Throughline& throughline,
                                                     QString& error) {
  const std::array<qint64, 4> stored{throughline.Domain, throughline.Concern, throughline.Issue,
                                     throughline.Problem};
  std::array<SegmentChoice, 4> levels;
  QString parent;
  for (int level = 0; level < 4; ++level) {
    if (level > 0 && !levels.at(level - 1).hasSelection()) break;
    QString failure;
    levels.at(level).captions = ThroughlineConstruction::levelCaptions(db, level, parent, &failure);
    if (!failure.isEmpty()) {
      error = failure;
      break;
    }
    const qint64 position = stored.at(level);
    if (position >= 1 && position <= levels.at(level).captions.size())
      levels.at(level).selected = int(position - 1);
    parent = levels.at(level).chosen();
  }
  return levels;
}
