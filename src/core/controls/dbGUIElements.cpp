#include "core/controls/dbGUIElements.h"

#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/ProjectRows.h"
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

QString findColumn(const BoundTable& table, const QString& column) {
  for (const QString& bound : table.columns) {
    if (bound.compare(column, Qt::CaseInsensitive) == 0) return bound;
  }
  return {};
}

QString unknownBinding(const QString& table, const QString& column) {
  return QStringLiteral("no bound column %1.%2").arg(table, column);
}
}  // namespace

bool dbGUIElements::ExecuteDB() {
  const BoundTable* table = findTable(dbTable, dbWhereFieldName);
  const QString column = table ? findColumn(*table, dbFieldName) : QString();
  if (column.isEmpty()) {
    reportChangeError(unknownBinding(dbTable, dbFieldName));
    return false;
  }
  if (!Globals::db) {
    reportChangeError(QStringLiteral("database is not open"));
    return false;
  }
  // A failed existence test has been reported and writes nothing: an insert after it
  // could add a second row for the key.
  const QString action = CheckInsertUpdate(table->name, table->keyColumn);
  if (action == QLatin1String("UPDATE")) return dbUpdate(table->name, column, table->keyColumn);
  if (action == QLatin1String("INSERT")) return dbInsert(table->name, column, table->keyColumn);
  return false;
}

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

QString dbGUIElements::CheckInsertUpdate(const QString& table, const QString& keyColumn) {
  Query select =
      Globals::db->query(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") +
                             keyColumn + QStringLiteral("=?"),
                         {dbWhereFieldValue});
  int rows = 0;
  while (select.next()) ++rows;
  if (select.failed()) {
    reportQueryError(select.error());
    return {};
  }
  return rows > 0 ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
}

namespace {
// The key of a bound table is the id of the project the row belongs to.
bool writeProjectRow(const QString& sql, const QVariantList& values, const QVariant& project) {
  return ProjectRows::change(*Globals::db, project.toLongLong(), sql, values).reported().ok();
}
}  // namespace

bool dbGUIElements::dbUpdate(const QString& table, const QString& column,
                             const QString& keyColumn) {
  return writeProjectRow(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                             QStringLiteral("=? WHERE ") + keyColumn + QStringLiteral("=?"),
                         {dbFieldValue, dbWhereFieldValue}, dbWhereFieldValue);
}

bool dbGUIElements::dbInsert(const QString& table, const QString& column,
                             const QString& keyColumn) {
  return writeProjectRow(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" ( ") + column +
                             QStringLiteral(", ") + keyColumn + QStringLiteral(" ) VALUES (?, ?)"),
                         {dbFieldValue, dbWhereFieldValue}, dbWhereFieldValue);
}
