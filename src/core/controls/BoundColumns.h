#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The columns that data-bound controls show and the open project's document stores: the
// only table and column names a binding or the document's fields put into a statement's text.
namespace BoundColumns {
struct Table {
  QString name;
  QString keyColumn;
  QStringList columns;
};
// Each bound table with its key column and bound columns.
const QList<Table>& tables();
}  // namespace BoundColumns
