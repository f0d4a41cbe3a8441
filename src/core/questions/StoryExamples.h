#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>

#include <span>

class Db;

// The example stories (table NXAnalyses) whose answers equal the user's. A lookup
// compares one pattern column, always one of a fixed list, with the pattern built from
// the four answers behind an examples button.
namespace StoryExamples {

// The columns a lookup may compare, in this order: Q1MC, Q2Story, Q3TLMC, Q3TLOS,
// Q3TLIC, Q3TLRS.
const QStringList& columns();
// The listed column of that name (letter case ignored) in its listed spelling; empty for
// any other name.
QString allowedColumn(const QString& name);
// The throughline column of a chooser row (0 to 3); empty outside.
QString throughlineColumn(qint64 row);
// The list caption's label of a column ("Main Character Story Dynamics" ...).
QString columnLabel(const QString& column);
// "Stories with this pattern for the " + the column's label.
QString listCaption(const QString& column);
// The button caption for n examples: "1 story example ...", "n story examples ...".
QString buttonCaption(qint64 n);

// True when every answer is set (neither 0 nor empty).
bool allAnswered(std::span<const QVariant> answers);

// The result list for the pattern in the column: element 0 the list caption, then one
// map per example in the order of Caption with "id" (integer), "Caption", "Synopsis" and
// "URL". A failing statement shows "Error: " with the database's message; the records
// read before stay. A column outside the list runs no statement.
QVariantList lookup(Db& db, const QString& column, const QString& pattern);

// The state of one examples button and its check, without the widget.
class Lookup final {
public:
  explicit Lookup(const QString& column = QStringLiteral("Q1MC"));

  QString dbField() const { return m_dbField; }
  // Takes only a listed column; other names leave the column as it was (false).
  bool setDbField(const QString& column);
  QString Pattern;
  QVariantList arrResults;

  // The lookup of the button's pattern; with a row of 0 or more a button that follows the
  // throughline chooser first takes that throughline's column.
  void dbGetExamples(qint64 row, bool followsThroughline);

  // The check: false (button hidden, nothing else changed) at the first unset answer;
  // otherwise builds the pattern, looks up, and answers whether there is at least one
  // example (the caption then holds their count).
  bool CheckPattern(std::span<const QVariant> answers, qint64 row, bool followsThroughline);
  // The caption after a check that found examples.
  QString caption() const { return buttonCaption(count()); }
  // The number of examples in the result list (0 before any lookup).
  qint64 count() const { return arrResults.isEmpty() ? 0 : arrResults.size() - 1; }

private:
  QString m_dbField;
};

}  // namespace StoryExamples

namespace StoryExamples {
// The address of an example's analysis page: the base address (Examples/BaseAddress)
// followed by the example's detail path. Empty unless the result is an http or https
// address on the base address's host, so a detail path cannot lead elsewhere.
QUrl detailUrl(const QString& baseAddress, const QString& detailPath);
}  // namespace StoryExamples
