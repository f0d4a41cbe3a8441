#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The columns that data-bound controls may read and write: the only table and column
// names a binding can put into a statement's text.
namespace BoundColumns {
struct Table {
  QString name;
  QString keyColumn;
  QStringList columns;
};
// Each bound table with its key column and bound columns.
const QList<Table>& tables();
}  // namespace BoundColumns
