#pragma once

#include <QVariant>

// What kind of value a QVariant holds, by its type (not by its text).
namespace VariantKinds {
inline bool isInteger(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

inline bool isNumber(const QVariant& value) {
  return isInteger(value) || value.typeId() == QMetaType::Double ||
         value.typeId() == QMetaType::Float;
}
}  // namespace VariantKinds
