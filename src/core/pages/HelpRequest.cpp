/*
 * Keeps the request's entries in a short list that indexOf searches in order, ignoring letter
 * case; the other methods find their key through it.
 */
#include "core/pages/HelpRequest.h"

HelpRequest::HelpRequest(std::initializer_list<std::pair<QString, QVariant>> values) {
  // Going through insert merges repeated keys: "Fld" then "fld" leaves one entry, spelt "Fld",
  // with the second value.
  for (const auto& [key, v] : values) insert(key, v);
}

qsizetype HelpRequest::indexOf(const QString& key) const {
  for (qsizetype i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].first.compare(key, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

bool HelpRequest::contains(const QString& key) const { return indexOf(key) >= 0; }

QVariant HelpRequest::value(const QString& key) const {
  const qsizetype i = indexOf(key);
  return i < 0 ? QVariant() : m_entries[i].second;
}

void HelpRequest::insert(const QString& key, const QVariant& v) {
  const qsizetype i = indexOf(key);
  if (i < 0)
    m_entries.append({key, v});
  else
    m_entries[i].second = v;
}

void HelpRequest::remove(const QString& key) {
  const qsizetype i = indexOf(key);
  if (i >= 0) m_entries.removeAt(i);
}

bool HelpRequest::isKind(const QString& kind) const {
  return What().compare(kind, Qt::CaseInsensitive) == 0;
}
