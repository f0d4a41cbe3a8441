/*
 * Builds two report sections from catalogue rows. NXGetCombination() walks through the stored
 * combinations once, has answerPattern() turn the current answers into the form the rows use, and
 * keeps the formulations whose pattern is equal. NXGetSceneInstructions() makes a heading and body
 * from a Dictionary article. Both report an error after the loop and still return what was read.
 */
#include "core/report/StaticStoryPoints.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/report/ReportTexts.h"

#include <QStringList>

namespace {}  // namespace

QString StaticStoryPoints::answerPattern(const QString& idQuestion, Group group,
                                         const std::array<SegmentChoice, 4>& answers) {
  const int first = group == Group::MainCharacter ? 1 : 5;
  QString pattern;
  for (const QString& part : idQuestion.split(QLatin1Char('-'))) {
    bool ok = false;
    const int id = part.toInt(&ok);
    // The length test also refuses forms that toInt() accepts, such as "05". An empty list splits
    // into one empty part and fails here too.
    if (!ok || part.size() != 1 || id < first || id > first + 3) return {};
    const SegmentChoice& answer = answers.at(id - first);
    // For the list "5-7" with segment 1 chosen in question 5 and question 7 unanswered, the
    // pattern is "1x".
    pattern += answer.hasSelection() ? QString::number(answer.selected) : QStringLiteral("x");
  }
  return pattern;
}

QString StaticStoryPoints::NXGetCombination(Db& db, Group group,
                                            const std::array<SegmentChoice, 4>& answers) {
  // One pass over the combinations, the shorter question lists first and each list's
  // rows in stored order. A list that names a question of the other group gives no
  // pattern and is passed over; the pattern of each list is worked out once.
  Query query =
      db.query(QStringLiteral("SELECT idQuestion, pattern, formulation FROM NXAnswerCombination "
                              "ORDER BY length(idQuestion), idQuestion, rowid"));
  QString paragraphs;
  QString list;
  QString pattern;
  bool first = true;
  while (query.next()) {
    const QString rowList = query.value(0).toString();
    // Working the pattern out once per list relies on the ORDER BY, which keeps rows of the same
    // list together.
    if (first || rowList != list) {
      list = rowList;
      pattern = answerPattern(list, group, answers);
      first = false;
    }
    if (pattern.isEmpty() || query.value(1).toString() != pattern) continue;
    paragraphs += QLatin1String("<p>") + query.value(2).toString() + QLatin1String("</p>");
  }
  if (query.failed()) reportQueryError(query.error());
  if (paragraphs.isEmpty()) return {};
  return QLatin1String("<h3>Information combined</h3>") + paragraphs;
}

QString StaticStoryPoints::NXGetSceneInstructions(Db& db) {
  QString text;
  Query query =
      db.query(QStringLiteral("SELECT caption, note FROM Dictionary WHERE fld=? ORDER BY id"),
               {QStringLiteral("SceneStructure")});
  while (query.next()) {
    // The caption is put in upper case before it is escaped, since the other order would change
    // the entity names as well.
    text = QLatin1String("<hr><h2>") + query.value(0).toString().toUpper().toHtmlEscaped() +
           QLatin1String("</h2>") + ReportTexts::closeOpenParagraph(query.value(1).toString());
  }
  if (query.failed()) reportQueryError(query.error());
  return text;
}
