/*
 * Converts loosely typed model entries to text or to an integer, giving an empty text or 0 for an
 * entry that holds nothing.
 */
#include "core/model/ModelValue.h"

#include "core/app/VariantKinds.h"

#include <QStringList>

bool ModelValue::isNothing(const QVariant& value) { return !value.isValid() || value.isNull(); }

QString ModelValue::textForm(const QVariant& value) {
  if (isNothing(value)) return QString();
  if (VariantKinds::isInteger(value)) return QString::number(value.toLongLong());
  if (value.typeId() == QMetaType::QStringList) {
    return value.toStringList().join(QLatin1Char('-'));
  }
  return value.toString();
}

qint64 ModelValue::intValue(const QVariant& value) {
  if (isNothing(value)) return 0;
  if (VariantKinds::isInteger(value)) return value.toLongLong();
  if (value.typeId() != QMetaType::QString) return 0;
  bool ok = false;
  const qint64 n = value.toString().toLongLong(&ok);
  // Text that is not wholly an integer counts as 0: "12" gives 12, "3.5" gives 0.
  return ok ? n : 0;
}
