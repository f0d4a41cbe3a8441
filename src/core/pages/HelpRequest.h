#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

// A help request: a small dictionary whose keys are matched without regard to letter
// case. "What" names the kind ("Item", "MOE", "Knowledge", "Question", "Throughline";
// the editor also knows "Archetype"), "FieldVal" the value looked up, "Table" and "Fld"
// the table and column of the kinds "Item" and "MOE"; the editor adds "id". The request
// is shared: the help panel and the editor hold the very same object.
class HelpRequest final {
public:
  HelpRequest() = default;
  HelpRequest(std::initializer_list<std::pair<QString, QVariant>> values);

  bool contains(const QString& key) const;
  // The value of key; invalid when absent.
  QVariant value(const QString& key) const;
  // The value as text; empty when absent.
  QString text(const QString& key) const { return value(key).toString(); }
  // Sets key, replacing a key spelt in another letter case.
  void insert(const QString& key, const QVariant& value);
  void remove(const QString& key);

  // The kind ("What").
  QString What() const { return text(QStringLiteral("What")); }
  // True when the kind is the given one, letter case ignored.
  bool isKind(const QString& kind) const;

private:
  qsizetype indexOf(const QString& key) const;
  QList<std::pair<QString, QVariant>> m_entries;
};

using HelpRequestPtr = std::shared_ptr<HelpRequest>;

inline HelpRequestPtr makeHelpRequest(std::initializer_list<std::pair<QString, QVariant>> values) {
  return std::make_shared<HelpRequest>(values);
}
// A request of the three usual keys, in this order: "What", "Table" and "FieldVal".
inline HelpRequestPtr makeHelpRequest(const QString& what, const QString& table,
                                      const QString& value) {
  return makeHelpRequest({{QStringLiteral("What"), what},
                          {QStringLiteral("Table"), table},
                          {QStringLiteral("FieldVal"), value}});
}
// The help text of a Dictionary key: "What" "Knowledge", an empty "Table", "FieldVal" key.
inline HelpRequestPtr knowledgeHelpRequest(const QString& key) {
  return makeHelpRequest(QStringLiteral("Knowledge"), QString(), key);
}
