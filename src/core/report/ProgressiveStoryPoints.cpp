/*
 * Builds two HTML lists from a level's captions and the index of the chosen one. The list of
 * concerns asks the catalogue for each concern's issues and fills them into a sentence. The list
 * of issue pairs needs no database: sequenceEntries() writes and sorts the pairs, and
 * IssueGetThematicSequences() takes each entry apart again, so both must agree on the leading "_"
 * and the "/" between captions. Captions go in unescaped, being HTML already.
 */
#include "core/report/ProgressiveStoryPoints.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/pages/PageTemplate.h"

#include <algorithm>

QString ProgressiveStoryPoints::ActGetContentIssues(Db& db, const SegmentChoice& concerns) {
  const QString statement = QStringLiteral(
      "SELECT   StoryConcern.caption,\n"
      "         StoryIssue.caption AS Issue\n"
      "FROM     StoryConcern \n"
      "INNER JOIN StoryIssue  ON StoryConcern.id = StoryIssue.StoryConcern_id \n"
      "WHERE    ( StoryConcern.caption = ? )\n"
      "ORDER BY StoryIssue.id");
  // One statement serves every concern; after a failure the next concern prepares it anew.
  Query query;
  QString items;
  for (int i = 0; i < concerns.captions.size(); ++i) {
    const QString& concern = concerns.captions.at(i);
    if (!items.isEmpty()) items += QLatin1Char('\n');
    items += QLatin1String("<li>");
    items += i == concerns.selected
                 ? QLatin1String("<strong>") + concern + QLatin1String("</strong>: ")
                 : concern + QLatin1String(": ");

    PromptFiller sentence(QStringLiteral(
        "Examine how %ISSUE1%, %ISSUE2%, %ISSUE3%, and %ISSUE4% determine the outcome of "
        "%CONCERN%."));
    // The tests run left to right, so the statement is reset before the next caption is bound to
    // it. The first test that fails leads to a new query below.
    const bool reused =
        query.isValid() && !query.hasError() && query.reset() && query.bind({concern});
    if (!reused) query = db.query(statement, {concern});
    int n = 0;
    while (query.next()) {
      ++n;
      // Rows are numbered from 1 in the order of StoryIssue.id, so the second row fills %ISSUE2%.
      // A fifth row would look for %ISSUE5%, which the sentence does not have.
      sentence.replaceFirst(QLatin1String("%ISSUE") + QString::number(n) + QLatin1Char('%'),
                            query.value(QStringLiteral("Issue")).toString());
    }
    // next() also ends the loop on an error, so only this check tells a failure from the last row.
    // The item is closed either way, which keeps the list well formed.
    if (query.failed()) {
      reportQueryError(query.error());
    } else {
      sentence.replaceFirst(QStringLiteral("%CONCERN%"), concern);
      items += sentence.result();
    }
    items += QLatin1String("</li>");
  }
  return QLatin1String("<ul>") + items + QLatin1String("</ul>");
}

QStringList ProgressiveStoryPoints::sequenceEntries(const SegmentChoice& issues) {
  const QStringList& captions = issues.captions;
  const int chosen = issues.hasSelection() ? issues.selected : 0;
  QStringList entries;
  for (int j = 0; j < captions.size(); ++j) {
    for (int k = j + 1; k < captions.size(); ++k) {
      // With captions A, B, C, D and B chosen (index 1), the loops give B/A, _C/A, _D/A, B/C, B/D
      // and _D/C: each pair once, the chosen issue always in front.
      if (j == chosen)
        entries << captions.at(j) + QLatin1Char('/') + captions.at(k);
      else if (k == chosen)
        entries << captions.at(k) + QLatin1Char('/') + captions.at(j);
      else
        entries << QLatin1Char('_') + captions.at(k) + QLatin1Char('/') + captions.at(j);
    }
  }
  // QString's operator< compares code units: the same order on every machine.
  std::stable_sort(entries.begin(), entries.end());
  return entries;
}

QString ProgressiveStoryPoints::IssueGetThematicSequences(const SegmentChoice& issues) {
  QString text = QStringLiteral("<ul>\n");
  for (const QString& entry : sequenceEntries(issues)) {
    const bool withChosen = !entry.startsWith(QLatin1Char('_'));
    const QString pair = withChosen ? entry : entry.mid(1);
    const QStringList pieces = pair.split(QLatin1Char('/'));
    PromptFiller question(QStringLiteral(
        "If %ITEM1%  is the issue, how do we evaluate the %ITEM2% of those who advocate "
        "%ITEM1%?"));
    // %ITEM1% stands twice in the question and %ITEM2% once, hence the two different calls.
    question.replaceEvery(QStringLiteral("%ITEM1%"), pieces.value(0));
    question.replaceFirst(QStringLiteral("%ITEM2%"), pieces.value(1));
    text += QLatin1String("\n<li>");
    text += withChosen ? QLatin1String("<b>") + pair + QLatin1String("</b>") : pair;
    text += QLatin1String(": ") + question.result() + QLatin1String("</li>");
  }
  return text + QLatin1String("</ul>");
}
