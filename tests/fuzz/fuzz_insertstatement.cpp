// Feeds arbitrary bytes to the export file's statement reader. Besides crashes and
// undefined behaviour it checks one property: whatever the reader accepts, written out
// again and read back, gives the same statements (the key id becomes NULL).
#include "core/model/InsertStatement.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
bool sameValue(const QVariant& a, const QVariant& b) {
  if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
  if (a.typeId() != b.typeId()) return false;
  if (a.typeId() == QMetaType::Double) {
    const double x = a.toDouble(), y = b.toDouble();
    return x == y || (std::isnan(x) && std::isnan(y));
  }
  return a == b;
}

bool isKeyNumber(const QString& column, const QVariant& value) {
  return column.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 && value.isValid() &&
         value.typeId() != QMetaType::QString;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QList<InsertStatement::Parsed> parsed;
  if (!InsertStatement::parse(text, parsed)) return 0;

  QString again;
  for (const auto& p : parsed) {
    if (p.columns.size() != p.values.size()) std::abort();
    InsertStatement::Row row;
    for (qsizetype i = 0; i < p.columns.size(); ++i) row.append({p.columns[i], p.values[i]});
    again += InsertStatement::write(p.table, row);
  }
  QList<InsertStatement::Parsed> reparsed;
  if (!InsertStatement::parse(again, reparsed)) std::abort();
  if (reparsed.size() != parsed.size()) std::abort();
  for (qsizetype s = 0; s < parsed.size(); ++s) {
    const auto& a = parsed[s];
    const auto& b = reparsed[s];
    if (a.table != b.table || a.columns != b.columns) std::abort();
    for (qsizetype i = 0; i < a.values.size(); ++i) {
      const QVariant expected = isKeyNumber(a.columns[i], a.values[i]) ? QVariant() : a.values[i];
      if (!sameValue(expected, b.values[i])) std::abort();
    }
  }
  return 0;
}
