/*
 * Collects the text values of every catalogue table into one list, table by table, going by each
 * value's stored type, so numbers and nulls are left out.
 */
#include "core/pages/CatalogTexts.h"

#include "core/app/Db.h"
#include "core/app/SqlIdentifier.h"
#include "core/pages/CatalogNames.h"

QStringList CatalogTexts::all(Db& db) {
  QStringList texts;
  for (const QString& table : CatalogNames::catalogueTables()) {
    Query rows = db.query(QStringLiteral("SELECT * FROM %1").arg(quoteIdentifier(table)));
    while (rows.next()) {
      for (int column = 0; column < rows.columnCount(); ++column)
        if (rows.valueType(column) == QLatin1String("text")) texts << rows.value(column).toString();
    }
  }
  return texts;
}
