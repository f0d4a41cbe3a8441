#include "core/model/ExportContent.h"

#include "core/model/InsertStatement.h"

#include <QJsonDocument>
#include <QJsonObject>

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

QByteArray ExportContent::toJson() const {
  QJsonObject object;
  for (const auto& part : parts) object.insert(part.first, part.second);
  return QJsonDocument(object).toJson(QJsonDocument::Compact) + InsertStatement::lineEnd().toUtf8();
}
