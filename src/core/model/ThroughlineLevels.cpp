/*
 * Supplies the fixed texts of the four throughline levels and rebuilds the choices that a stored
 * throughline holds. Two countings meet here: stored positions start at 1, with 0 for no choice,
 * while selected segments start at 0. read() goes from the top level down, and the caption chosen
 * on one level is the parent for the captions of the next, so the order of the levels matters.
 */
#include "core/model/ThroughlineLevels.h"

#include "core/model/Throughline.h"
#include "core/model/ThroughlineConstruction.h"

#include <algorithm>

namespace ThroughlineLevels {

QString table(int level) {
  switch (level) {
    case 0:
      return QStringLiteral("StoryProblemClass");
    case 1:
      return QStringLiteral("StoryConcern");
    case 2:
      return QStringLiteral("StoryIssue");
    case 3:
      return QStringLiteral("StoryProblem");
    default:
      return {};
  }
}

QStringList waitingCaptions(int level) {
  static const char* const words[] = {"problem class", "concern", "issue"};
  // Level 0 has no parent to wait for, and level - 1 indexes words, so the range starts at 1.
  // Level 2 gives "Please", "select", "concern", "above".
  if (level < 1 || level > 3) return {};
  return {QStringLiteral("Please"), QStringLiteral("select"), QLatin1String(words[level - 1]),
          QStringLiteral("above")};
}

QString questionLabel(int row, int level) {
  static const char* const labels[4][4] = {
      {"9. Domain (Class): What kind of problem does the Main Character face personally?",
       "10. Concern (Type): What is the Main Character most concerned with?",
       "11. Issue (Variation): What is the Main Character's internal conflict?",
       "12. Problem (Element): What does your Main Character experience that they must solve?"},
      {"9. Domain (Class): What kind of problem brings your characters together?",
       "10. Concern (Type): What is most important to the characters in your story?",
       "11. Issue (Variation): What is your story trying to say?",
       "12. Problem (Element): What drives your characters?"},
      {"9. Domain (Class): What kind of problem does your Impact Character have?",
       "10. Concern (Type): What is the Impact Character most concerned with?",
       "11. Issue (Variation): What is the Impact Character's core belief or principle?",
       "12. Problem (Element): What drives your Impact Character?"},
      {"9. Domain (Class): What kind of problem defines the relationship between MC and IC?",
       "10. Concern (Type): What is the main concern in the relationship between MC and IC?",
       "11. Issue (Variation): What defines the relationship between the MC and the IC?",
       "12. Problem (Element): What drives the conflict in the relationship between the MC and "
       "IC?"}};
  // Both indexes are checked before the array is touched. The rows run Main Character, the
  // characters together, Impact Character, relationship, and the chooser's rows must keep that
  // order.
  if (row < 0 || row > 3 || level < 0 || level > 3) return {};
  return QString::fromLatin1(labels[row][level]);
}

QString domainHint(const QString& pairCaption, const QString& pairThroughline) {
  return QStringLiteral("With this selection you should use the dynamic pair '") + pairCaption +
         QStringLiteral("' as class for the ") + pairThroughline + QStringLiteral(".");
}

std::array<int, 4> positions(const std::array<int, 4>& selected) {
  std::array<int, 4> out{};
  // A selection of {2, -1, 0, 3} becomes {3, 0, 1, 4}.
  for (int k = 0; k < 4; ++k) out[k] = selected[k] >= 0 ? selected[k] + 1 : 0;
  return out;
}

QList<int> patternPositions(const QString& pattern) {
  QList<int> out;
  for (const QString& part : pattern.split(QLatin1Char('-'))) {
    bool ok = false;
    const int v = part.trimmed().toInt(&ok);
    // Each part keeps its place in the list, so "1-x-7-4" gives 1, 0, 0, 4 and an empty pattern
    // gives a single 0.
    out << (ok && v >= 1 && v <= 4 ? v : 0);
  }
  return out;
}

}  // namespace ThroughlineLevels

OpResult ThroughlineLevels::read(Db& db, const Throughline& throughline,
                                 std::array<SegmentChoice, 4>& levels, int depth) {
  const std::array<qint64, 4> stored{throughline.Domain, throughline.Concern, throughline.Issue,
                                     throughline.Problem};
  // Cleared before the first statement, so that levels the loop doesn't reach hold nothing from an
  // earlier read.
  levels = {};
  QString parent;
  for (int level = 0; level < std::min(depth, 4); ++level) {
    // A missing choice above ends the reading as a success, since there is no parent caption to
    // look up.
    if (level > 0 && !levels.at(level - 1).hasSelection()) break;
    const OpResult found =
        ThroughlineConstruction::levelCaptions(db, level, parent, levels.at(level).captions);
    if (!found) return found;
    const qint64 position = stored.at(level);
    // A stored 3 among four captions selects index 2. A 0, or a position past the captions,
    // selects nothing.
    if (position >= 1 && position <= levels.at(level).captions.size())
      levels.at(level).selected = int(position - 1);
    // Taken after the selection is set, because the next pass looks up its captions under this
    // one.
    parent = levels.at(level).chosen();
  }
  return OpResult::success();
}
