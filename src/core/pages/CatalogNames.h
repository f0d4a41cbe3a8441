#pragma once

#include <QString>
#include <QStringList>

// The catalogue tables and columns whose names may be put into the text of a help or
// edit statement. A name is taken in any letter case and comes back in the spelling of
// the list; a name not on the list comes back empty.
namespace CatalogNames {
// The four story-point tables.
QString storyPointTable(const QString& name);
// The story-point tables and the two mode-of-expression tables.
QString helpTable(const QString& name);
// The text columns of those tables: content, dictionary, note.
QString textColumn(const QString& name);

// Every table of the catalogue (the tables that are neither a project's nor the editor's
// notes), whose texts are the program's own.
QStringList catalogueTables();

// The lists themselves.
QStringList storyPointTables();
QStringList helpTables();
QStringList textColumns();
}  // namespace CatalogNames
