#pragma once

#include <QString>
#include <QStringList>

#include <span>

// The tables of the story database that code names by list: the project tables (the
// user's own rows, which export, import, upgrade and deletion walk) and the catalogue
// texts the caption-and-text editor may change.
namespace StoryTables {
struct ProjectTable {
  const char* key;          // the part's name in an export file
  const char* table;        // the table
  bool oneRow;              // one row per project: the export writes one statement
  const char* importError;  // the import's explanation when this part is broken
};
// The seven project tables, the project row first, then its child tables (keyed by
// Narvex_id).
std::span<const ProjectTable> projectTables();
QStringList projectTableNames();

struct EditableText {
  const char* table;
  QStringList match;  // columns that name the same row in an older and a newer file
  QStringList texts;  // the columns the editor writes
};
// Every catalogue table whose texts the caption-and-text editor writes.
std::span<const EditableText> editableTexts();
// The listed spelling of an editable table (letter case ignored); empty when not listed.
QString editableTable(const QString& name);

// The table in which the editor notes each row it wrote (TableName, RowId). Files made
// before it existed lack it.
inline constexpr const char* EditedTexts = "EditedTexts";
}  // namespace StoryTables
