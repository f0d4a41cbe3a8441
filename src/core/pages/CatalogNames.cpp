#include "core/pages/CatalogNames.h"

namespace {
QString find(const QString& name, const QStringList& list) {
  for (const QString& known : list) {
    if (known.compare(name, Qt::CaseInsensitive) == 0) return known;
  }
  return {};
}
}  // namespace

QStringList CatalogNames::storyPointTables() {
  return {QStringLiteral("StoryProblemClass"), QStringLiteral("StoryConcern"),
          QStringLiteral("StoryIssue"), QStringLiteral("StoryProblem")};
}

QStringList CatalogNames::helpTables() {
  return storyPointTables() << QStringLiteral("ModeOfExpression")
                            << QStringLiteral("ThroughlineMOE");
}

QStringList CatalogNames::textColumns() {
  return {QStringLiteral("content"), QStringLiteral("dictionary"), QStringLiteral("note")};
}

QString CatalogNames::storyPointTable(const QString& name) {
  return find(name, storyPointTables());
}

QString CatalogNames::helpTable(const QString& name) { return find(name, helpTables()); }

QString CatalogNames::textColumn(const QString& name) { return find(name, textColumns()); }
