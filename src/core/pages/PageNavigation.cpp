/*
 * Turns a page index into the key of its help text and the caption of the save button, from fixed
 * tables and comparisons, with no state kept between calls.
 */
#include "core/pages/PageNavigation.h"

#include <array>

namespace PageNavigation {

QString helpKey(int page, int narrativeSubPage) {
  // Indexed by the Page values; slot 4 is null because the Narrative branch below returns before
  // this table is read.
  static const std::array<const char*, 10> pageKeys = {
      "StoryData",    "QMainCharacter", "QPlot",         "QOverallStory", nullptr,
      "StoryPremise", "Archetypes",     "StoryEncoding", "StoryWeaving",  "Narvex"};
  static const std::array<const char*, 4> narrativeKeys = {"SGGenre", "SGNarrativeDevice",
                                                           "SGNarrativeSpace", "SGNarrativePOV"};
  if (page == Narrative) {
    if (narrativeSubPage < 0 || narrativeSubPage >= int(narrativeKeys.size())) return {};
    return QString::fromLatin1(narrativeKeys[size_t(narrativeSubPage)]);
  }
  if (page < 0 || page >= int(pageKeys.size())) return {};
  return QString::fromLatin1(pageKeys[size_t(page)]);
}

std::optional<QString> saveCaption(int page, qint64 projectId) {
  if (projectId < 1) return std::nullopt;
  return page == StoryData ? QStringLiteral("Update and close!") : QStringLiteral("Update!");
}

}  // namespace PageNavigation
