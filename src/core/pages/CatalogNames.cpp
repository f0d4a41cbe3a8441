/*
 * Holds the lists of catalogue names and matches given names against them. The lookups share one
 * search that returns the list's own string and not the caller's, so the text that reaches a
 * statement is always one written here. The help tables are built from the story-point tables, so
 * a table added to the latter counts in both.
 */
#include "core/pages/CatalogNames.h"

namespace {
// The whole name is compared: "storyconcern" gives "StoryConcern", while a name with a blank in
// front gives an empty string.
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

// CatalogTexts::all reads the tables in this order, so it also sets the order of the texts there.
QStringList CatalogNames::catalogueTables() {
  return {QStringLiteral("Dictionary"),
          QStringLiteral("Question"),
          QStringLiteral("NXAnswer"),
          QStringLiteral("NXAnswerCombination"),
          QStringLiteral("Throughline"),
          QStringLiteral("ThroughlineDomain"),
          QStringLiteral("ThroughlineMOE"),
          QStringLiteral("ModeOfExpression"),
          QStringLiteral("StoryProblemClass"),
          QStringLiteral("StoryConcern"),
          QStringLiteral("StoryIssue"),
          QStringLiteral("StoryProblem"),
          QStringLiteral("Characters"),
          QStringLiteral("CharacterTreats"),
          QStringLiteral("CharacterDimension"),
          QStringLiteral("NXAnalyses"),
          QStringLiteral("SGGenre"),
          QStringLiteral("SGGenreSub"),
          QStringLiteral("SGGenreTLQuestion"),
          QStringLiteral("Patterns"),
          QStringLiteral("PatternsBSPattern"),
          QStringLiteral("PatternsVariations"),
          QStringLiteral("PatternsExamples"),
          QStringLiteral("PatternsExamplesTL")};
}

QString CatalogNames::storyPointTable(const QString& name) {
  return find(name, storyPointTables());
}

// "ThroughlineMOE" is accepted here but not by storyPointTable.
QString CatalogNames::helpTable(const QString& name) { return find(name, helpTables()); }

QString CatalogNames::textColumn(const QString& name) { return find(name, textColumns()); }
