#include "core/pages/CatalogNames.h"

#include <initializer_list>

namespace {
QString find(const QString& name, std::initializer_list<const char*> list) {
  for (const char* entry : list) {
    const QString known = QLatin1String(entry);
    if (known.compare(name, Qt::CaseInsensitive) == 0) return known;
  }
  return {};
}
}  // namespace

QString CatalogNames::storyPointTable(const QString& name) {
  return find(name, {"StoryProblemClass", "StoryConcern", "StoryIssue", "StoryProblem"});
}

QString CatalogNames::helpTable(const QString& name) {
  const QString storyPoint = storyPointTable(name);
  if (!storyPoint.isEmpty()) return storyPoint;
  return find(name, {"ModeOfExpression", "ThroughlineMOE"});
}

QString CatalogNames::textColumn(const QString& name) {
  return find(name, {"content", "dictionary", "note"});
}
