#pragma once

#include <QStringList>

class Db;

namespace CatalogTexts {
// Every text of the catalogue's tables (names, descriptions, help texts, examples), as it
// is stored; a table that cannot be read gives none.
QStringList all(Db& db);
}  // namespace CatalogTexts
