/*
 * Runs the SELECT that loads a bound control: the record's names are looked up among the bound
 * tables, the statement is built from the entry found, and the key value goes in as a parameter.
 */
#include "core/controls/dbGUIElements.h"

#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/controls/BoundColumns.h"

#include <QStringList>

namespace {
using BoundTable = BoundColumns::Table;

const BoundTable* findTable(const QString& table, const QString& keyColumn) {
  for (const BoundTable& bound : BoundColumns::tables()) {
    if (bound.name.compare(table, Qt::CaseInsensitive) == 0 &&
        bound.keyColumn.compare(keyColumn, Qt::CaseInsensitive) == 0)
      return &bound;
  }
  return nullptr;
}

QString unknownBinding(const QString& table, const QString& column) {
  return QStringLiteral("no bound column %1.%2").arg(table, column);
}
}  // namespace

std::optional<Query> dbGUIElements::SelectDB() {
  const BoundTable* table = findTable(dbTable, dbWhereFieldName);
  if (!table) {
    reportQueryError(unknownBinding(dbTable, dbWhereFieldName));
    return std::nullopt;
  }
  if (!Globals::db) {
    reportQueryError(QStringLiteral("database is not open"));
    return std::nullopt;
  }
  // A placeholder can stand for a value but not for a name, so table and key column are joined
  // into the text, spelled as in the list and not as in the record.
  Query select =
      Globals::db->query(QStringLiteral("SELECT * FROM ") + table->name +
                             QStringLiteral(" WHERE ") + table->keyColumn + QStringLiteral(" =?"),
                         {dbWhereFieldValue});
  if (select.failed()) {
    reportQueryError(select.error());
    return std::nullopt;
  }
  return select;
}
