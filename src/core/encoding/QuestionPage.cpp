/*
 * Finds the catalogue question for a throughline and a story point, and builds the HTML page that
 * presents it. The lookup matches both identifiers against fixed lists before it composes the
 * statement, and reports a failed query itself. The page builder uses no database: it takes the
 * question as an argument and places it between the act's text and the request for a title.
 */
#include "core/encoding/QuestionPage.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/SqlIdentifier.h"
#include "core/encoding/EncodingTexts.h"
#include "core/pages/PageTemplate.h"

namespace {
// The name in the allow-list's spelling, empty when it is not on the list.
QString allowed(const QString& name, const QStringList& list) {
  // Returns the list's own entry rather than the argument, so the statement holds fixed spellings
  // only: "qmc" becomes "QMC".
  for (const QString& entry : list)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
  return {};
}

QString heading(const QString& column) {
  if (column == QLatin1String("QMC")) return QStringLiteral("Main Character Throughline: ");
  if (column == QLatin1String("QOS")) return QStringLiteral("Overall Story Throughline: ");
  if (column == QLatin1String("QIC")) return QStringLiteral("Impact Character Throughline: ");
  if (column == QLatin1String("QRS")) return QStringLiteral("Relationship Story Throughline: ");
  return {};
}
}  // namespace

QString QuestionPage::question(Db& db, const QString& column, const QString& table,
                               const QString& caption, bool* ok) {
  if (ok) *ok = true;
  const QString col = allowed(column, {QStringLiteral("QMC"), QStringLiteral("QOS"),
                                       QStringLiteral("QIC"), QStringLiteral("QRS")});
  const QString tab =
      allowed(table, {QStringLiteral("StoryConcern"), QStringLiteral("StoryIssue")});
  // Leaves with ok still true: the caller tells an unknown name from a failed query by ok, not by
  // the empty text. Identifiers cannot be bound as parameters, which is why they need the lists,
  // while the caption is bound.
  if (col.isEmpty() || tab.isEmpty()) return {};
  // Kept in memory once read (a press on a signpost shows it): another program's lock stops it
  // no more.
  const CatalogueRows read =
      db.catalogue(QStringLiteral("SELECT ") + quoteIdentifier(col) + QStringLiteral(" FROM ") +
                       quoteIdentifier(tab) + QStringLiteral(" WHERE caption=?"),
                   {caption});
  if (!read.ok) {
    reportQueryError(read.error);
    if (ok) *ok = false;
    return {};
  }
  QString found;
  if (!read.rows.isEmpty()) found = read.rows.constLast().value(0).toString();
  return found;
}

QString QuestionPage::page(const QString& column, const QString& caption, const QString& actCaption,
                           const QString& actText, const QString& question, bool signpost) {
  const QString request =
      signpost ? QStringLiteral("<p>What could be a concise title for this signpost?</p>")
               : QStringLiteral("<p>What could be a concise title for this event?</p>");
  const QString kind =
      signpost ? QStringLiteral(" (signpost)") : QStringLiteral(" (item of Plot Sequence)");
  // heading() compares exact case, hence toUpper(); an unknown column simply adds no heading. For
  // "QOS" the parts join as "<act>, Overall Story Throughline: <caption> (signpost)".
  const QString pageCaption = EncodingTexts::escaped(actCaption + QStringLiteral(", ") +
                                                     heading(column.toUpper()) + caption + kind);
  return PageTemplate::FillPage(pageCaption, actText + question + request);
}
