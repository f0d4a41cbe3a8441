/*
 * Finds the example stories whose stored pattern equals the one built from the user's answers.
 * Lookup holds the state of one button: CheckPattern tests the answers, builds Pattern and calls
 * dbGetExamples, which fills arrResults through the free function lookup. The result list starts
 * with its caption, which is why count() subtracts one. Column names reach the SQL text only
 * through allowedColumn. detailUrl stands apart and builds the web address of one example.
 */
#include "core/questions/StoryExamples.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/WebLinks.h"
#include "core/model/Narvex.h"

#include <QVariantMap>

#include <vector>

namespace StoryExamples {

const QStringList& columns() {
  // The order matters: throughlineColumn counts from index 2, and columnLabel uses the index to
  // pick its label.
  static const QStringList list{QStringLiteral("Q1MC"),   QStringLiteral("Q2Story"),
                                QStringLiteral("Q3TLMC"), QStringLiteral("Q3TLOS"),
                                QStringLiteral("Q3TLIC"), QStringLiteral("Q3TLRS")};
  return list;
}

QString allowedColumn(const QString& name) {
  for (const QString& column : columns())
    if (column.compare(name, Qt::CaseInsensitive) == 0) return column;
  return {};
}

// The first two columns are not throughlines, hence the offset: row 0 gives Q3TLMC at index 2, row
// 3 gives Q3TLRS at index 5.
QString throughlineColumn(qint64 row) {
  return row >= 0 && row < 4 ? columns().at(int(row) + 2) : QString();
}

QString columnLabel(const QString& column) {
  static const char* const kLabels[6] = {"Main Character Story Dynamics",
                                         "Overall Story Dynamics",
                                         "MC Throughline",
                                         "OS Throughline",
                                         "IC Throughline",
                                         "RS Throughline"};
  // An unlisted name becomes an empty text, which is not in the list, so the index is -1 and the
  // label stays empty.
  const qsizetype index = columns().indexOf(allowedColumn(column));
  return index < 0 ? QString() : QString::fromLatin1(kLabels[index]);
}

QString listCaption(const QString& column) {
  return QStringLiteral("Stories with this pattern for the ") + columnLabel(column);
}

QString buttonCaption(qint64 n) {
  return QString::number(n) +
         (n == 1 ? QStringLiteral(" story example ...") : QStringLiteral(" story examples ..."));
}

bool allAnswered(std::span<const QVariant> answers) {
  for (const QVariant& answer : answers) {
    if (answer.toString().isEmpty()) return false;
    // The text "0" counts as unset like the number 0, while text that is no number counts as an
    // answer.
    bool isNumber = false;
    const qint64 value = answer.toLongLong(&isNumber);
    if (isNumber && value == 0) return false;
  }
  return true;
}

QVariantList lookup(Db& db, const QString& column, const QString& pattern) {
  QVariantList results;
  const QString listed = allowedColumn(column);
  if (!listed.isEmpty()) {
    // The column name comes from the fixed list above; only the pattern is bound.
    Query q = db.query(QStringLiteral("SELECT * FROM NXAnalyses WHERE ") + listed +
                           QStringLiteral("=? ORDER BY Caption"),
                       {pattern});
    while (q.next()) {
      QVariantMap record;
      record.insert(QStringLiteral("id"), q.value(QStringLiteral("id")).toLongLong());
      record.insert(QStringLiteral("Caption"), q.value(QStringLiteral("Caption")).toString());
      record.insert(QStringLiteral("Synopsis"),
                    q.value(QStringLiteral("StorySynopsis")).toString());
      record.insert(QStringLiteral("URL"), q.value(QStringLiteral("URLDetails")).toString());
      results.append(record);
    }
    if (q.hasError()) reportQueryError(q.error());
  }
  // Added after the query, and also when it failed or never ran, so that element 0 is the caption
  // in each case.
  results.prepend(listCaption(listed));
  return results;
}

// An unlisted name falls back to Q1MC. As setDbField refuses such names too, m_dbField always
// holds a listed column.
Lookup::Lookup(const QString& column) : m_dbField(allowedColumn(column)) {
  if (m_dbField.isEmpty()) m_dbField = columns().first();
}

bool Lookup::setDbField(const QString& column) {
  const QString listed = allowedColumn(column);
  if (listed.isEmpty()) return false;
  m_dbField = listed;
  return true;
}

void Lookup::dbGetExamples(qint64 row, bool followsThroughline) {
  arrResults.clear();
  // A row above 3 gives an empty column name, which setDbField refuses; the lookup then goes on
  // with the column it had.
  if (row >= 0 && followsThroughline) setDbField(throughlineColumn(row));
  if (!Globals::db) {
    arrResults.prepend(listCaption(m_dbField));
    return;
  }
  arrResults = lookup(*Globals::db, m_dbField, Pattern);
}

bool Lookup::CheckPattern(std::span<const QVariant> answers, qint64 row, bool followsThroughline) {
  // At an unset answer, Pattern and arrResults still hold the previous check, so caption() and
  // count() then describe the old answers.
  if (!allAnswered(answers)) return false;
  std::vector<QVariant> values(answers.begin(), answers.end());
  Pattern = Narvex::ConstructPattern(values);
  dbGetExamples(row, followsThroughline);
  return count() > 0;
}

}  // namespace StoryExamples

namespace StoryExamples {
QUrl detailUrl(const QString& baseAddress, const QString& detailPath) {
  const QUrl base = WebLinks::fromText(baseAddress);
  // The two texts are joined before parsing, so a base without a closing slash lets the path run
  // on into the host name or port. That is why host and port of the result are compared with those
  // of the base, and why an address with user info, where the real host follows an at sign, is
  // refused.
  const QUrl url = WebLinks::fromText(baseAddress + detailPath);
  if (!WebLinks::isWebUrl(base) || !WebLinks::isWebUrl(url)) return {};
  if (url.host().compare(base.host(), Qt::CaseInsensitive) != 0 || url.port() != base.port() ||
      !url.userInfo().isEmpty())
    return {};
  return url;
}
}  // namespace StoryExamples
