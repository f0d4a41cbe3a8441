#include "core/model/ExportContent.h"

#include "core/model/InsertStatement.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

bool ExportContent::contains(const QString& key) const {
  for (const auto& part : parts) {
    if (part.first == key) return true;
  }
  return false;
}

QString ExportContent::value(const QString& key) const {
  for (const auto& part : parts) {
    if (part.first == key) return part.second;
  }
  return QString();
}

namespace {
// The characters of a text written at a time: a stop is asked for between them.
constexpr qsizetype kChunk = 1 << 16;

// The text as JSON writes it between its quotes.
QByteArray escaped(QStringView text) {
  const QByteArray array =
      QJsonDocument(QJsonArray{text.toString()}).toJson(QJsonDocument::Compact);
  // ["..."]
  return array.sliced(2, array.size() - 4);
}
}  // namespace

QByteArray ExportContent::toJson(const std::function<bool()>& stop) const {
  // As the toolkit writes the object of the parts (in its order of the keys, a later part
  // taking the place of an earlier one of the same key), a piece of a text at a time, so that
  // a stop comes soon. A piece never ends between the two halves of a character, which JSON
  // writes as one.
  QJsonObject order;
  QHash<QString, QString> values;
  for (const auto& part : parts) {
    order.insert(part.first, QJsonValue());
    values.insert(part.first, part.second);
  }
  QByteArray out = "{";
  for (const QString& key : order.keys()) {
    if (out.size() > 1) out += ',';
    out += '"' + escaped(key) + "\":\"";
    const QString& value = values.value(key);
    for (qsizetype from = 0; from < value.size();) {
      if (stop && stop()) return {};
      qsizetype to = std::min(value.size(), from + kChunk);
      if (to < value.size() && value.at(to - 1).isHighSurrogate() && value.at(to).isLowSurrogate())
        --to;
      out += escaped(QStringView(value).sliced(from, to - from));
      from = to;
    }
    out += '"';
  }
  out += '}';
  return out + InsertStatement::lineEnd().toUtf8();
}
