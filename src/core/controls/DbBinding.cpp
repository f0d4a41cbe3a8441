/*
 * Runs the load that bound controls share and turns stored values into what a control can show:
 * loadValues fills the binding record and walks its rows, while the static helpers handle text,
 * indexes and tags.
 */
#include "core/controls/DbBinding.h"

#include "core/app/Dialogs.h"

#include <limits>

void DbBinding::loadValues(const QVariant& key, const std::function<void(const QVariant&)>& apply) {
  dbGUI.dbTable = dbTable;
  dbGUI.dbWhereFieldName = dbWhereFieldName;
  dbGUI.dbWhereFieldValue = key;
  std::optional<Query> rows = dbGUI.SelectDB();
  if (!rows) return;
  while (rows->next()) apply(rows->value(dbFieldName));
  if (rows->hasError()) reportQueryError(rows->error());
}

QString DbBinding::textOrStandard(const QVariant& value, const QString& standard) {
  const QString text = value.toString();
  return text.isEmpty() ? standard : text;
}

int DbBinding::storedIndex(const QVariant& value, int whenNull) {
  if (value.isNull()) return whenNull;
  const qint64 index = value.toLongLong();
  // The range is tested in 64 bits, before the cast: 3000000000 gives -1, not a wrapped int.
  if (index < -1 || index > std::numeric_limits<int>::max()) return -1;
  return static_cast<int>(index);
}

bool DbBinding::sameTag(const QVariant& tag, const QVariant& stored) {
  if (tag.typeId() == QMetaType::QString && stored.typeId() == QMetaType::QString)
    return tag.toString().compare(stored.toString(), Qt::CaseInsensitive) == 0;
  return tag == stored;
}
