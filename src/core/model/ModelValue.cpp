#include "ModelValue.h"

#include <QStringList>

bool ModelValue::isNothing(const QVariant& value) { return !value.isValid() || value.isNull(); }

QString ModelValue::textForm(const QVariant& value) {
  if (isNothing(value)) return QString();
  switch (value.typeId()) {
    case QMetaType::QStringList:
      return value.toStringList().join(QLatin1Char('-'));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
      return QString::number(value.toLongLong());
    default:
      return value.toString();
  }
}

qint64 ModelValue::intValue(const QVariant& value) {
  if (isNothing(value)) return 0;
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
      return value.toLongLong();
    case QMetaType::QString: {
      bool ok = false;
      const qint64 n = value.toString().toLongLong(&ok);
      return ok ? n : 0;
    }
    default:
      return 0;
  }
}
