/*
 * Looks up top-level rows by index and turns a failed lookup into words. The text and data readers
 * both go through at(), and on null they return the sentence from missing() in parentheses, so a
 * comparison fails with the reason in it.
 */
#include "support/TreeRows.h"

#include <QStringList>
#include <QTreeWidget>

QTreeWidgetItem* TreeRows::at(const QTreeWidget* list, int index) {
  if (!list || index < 0 || index >= list->topLevelItemCount()) return nullptr;
  return list->topLevelItem(index);
}

QString TreeRows::missing(const QTreeWidget* list, int index) {
  if (!list) return QStringLiteral("no list to find row %1 in").arg(index);
  const QString name =
      list->objectName().isEmpty() ? QStringLiteral("the list") : list->objectName();
  QStringList held;
  // At most ten names are listed; with 12 rows, held has 10 entries, 12 > 10 holds and "..."
  // follows them.
  for (int i = 0; i < list->topLevelItemCount() && i < 10; ++i)
    held << list->topLevelItem(i)->text(0);
  if (list->topLevelItemCount() > held.size()) held << QStringLiteral("...");
  return QStringLiteral("no row %1 in %2, which holds %3%4")
      .arg(index)
      .arg(name)
      .arg(list->topLevelItemCount())
      .arg(held.isEmpty() ? QString() : QStringLiteral(": ") + held.join(QStringLiteral(", ")));
}

QString TreeRows::text(const QTreeWidget* list, int index, int column) {
  const QTreeWidgetItem* row = at(list, index);
  return row ? row->text(column) : QStringLiteral("(%1)").arg(missing(list, index));
}

QVariant TreeRows::data(const QTreeWidget* list, int index, int column, int role) {
  const QTreeWidgetItem* row = at(list, index);
  // The fallback is a string whatever type the role normally holds.
  return row ? row->data(column, role) : QVariant(QStringLiteral("(%1)").arg(missing(list, index)));
}
