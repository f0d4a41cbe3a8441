/*
 * Holds two fixed lists, the project tables and the editable catalogue texts, and hands them out
 * as spans over static storage, so callers may keep a span but cannot change its entries. The name
 * lookups walk the same lists, so a table added there is picked up by them too.
 */
#include "core/app/StoryTables.h"

#include <QList>

namespace {
// The order is part of the contract: the project's own row comes first, and projectTableNames()
// passes the order on. The export key and the table name can differ, as with "Encoding" and
// "StoryDevelopment", so one cannot stand in for the other.
constexpr StoryTables::ProjectTable kProjectTables[] = {
    {"Narvex", "Narvex", true, "Import seems to be corrupt."},
    {"Encoding", "StoryDevelopment", false, "Import for table 'Encoding' seems to be corrupt."},
    {"Weaving", "StoryWeaving", true, "Import for table 'Weaving' seems to be corrupt."},
    {"Genre", "StorySGGenres", false, "Import for table 'StorySGGenres' seems to be corrupt."},
    {"SGNarrative", "StorySGNarrative", true,
     "Import for table 'StorySGNarrative' seems to be corrupt."},
    {"TLMOE", "StorySGTLMOE", false, "Import for table 'StorySGTLMOE' seems to be corrupt."},
    {"Characters", "NXCharacters", false, "Import for table 'Characters' seems to be corrupt."},
};

// Built on the first call, since its string lists need construction at run time, and kept until
// the program ends.
const QList<StoryTables::EditableText>& editableList() {
  static const QList<StoryTables::EditableText> list{
      {"Dictionary",
       {QStringLiteral("id"), QStringLiteral("fld")},
       {QStringLiteral("caption"), QStringLiteral("note")}},
      {"Question",
       {QStringLiteral("id"), QStringLiteral("fld")},
       {QStringLiteral("caption"), QStringLiteral("note")}},
      {"Throughline", {QStringLiteral("id"), QStringLiteral("caption")}, {QStringLiteral("note")}},
      {"CharacterTreats",
       {QStringLiteral("id"), QStringLiteral("caption")},
       {QStringLiteral("dictionary")}},
      {"StoryProblemClass", {QStringLiteral("caption")}, {QStringLiteral("dictionary")}},
      {"StoryConcern", {QStringLiteral("caption")}, {QStringLiteral("dictionary")}},
      {"StoryIssue", {QStringLiteral("caption")}, {QStringLiteral("dictionary")}},
      {"StoryProblem", {QStringLiteral("caption")}, {QStringLiteral("dictionary")}},
  };
  return list;
}
}  // namespace

std::span<const StoryTables::ProjectTable> StoryTables::projectTables() { return kProjectTables; }

QStringList StoryTables::projectTableNames() {
  QStringList names;
  for (const ProjectTable& t : kProjectTables) names << QLatin1String(t.table);
  return names;
}

std::span<const StoryTables::EditableText> StoryTables::editableTexts() {
  const QList<EditableText>& list = editableList();
  // Points into the static list without copying it; this holds because the list is const and so is
  // not reallocated.
  return {list.constData(), static_cast<std::size_t>(list.size())};
}

// Returns the list's own spelling, not the caller's: "question" gives "Question", and an unlisted
// name gives an empty string.
QString StoryTables::editableTable(const QString& name) {
  for (const EditableText& t : editableList()) {
    const QString table = QLatin1String(t.table);
    if (table.compare(name, Qt::CaseInsensitive) == 0) return table;
  }
  return {};
}
