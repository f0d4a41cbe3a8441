/*
 * Turns captions and quad positions into the texts of a story premise. The position helpers work
 * purely on the arguments they get, while the concern lookup walks the catalogue rows of one
 * domain in id order and counts them to reach a position. An index that leads nowhere ends as -1
 * or an empty text, so results can be chained without checks between them. The prompt builder
 * comes last, since it needs the premise's items already filled in.
 */
#include "core/model/PremiseItems.h"

#include "core/app/Db.h"
#include "core/model/StoryPremise.h"
#include "core/pages/PageTemplate.h"

namespace PremiseItems {

qint64 partner(const std::array<qint64, 4>& table, qint64 position) {
  // The range check comes before the cast, because a negative position cast to size_t would become
  // a huge index.
  return position >= 0 && position < 4 ? table[std::size_t(position)] : -1;
}

QString neighbour(const SegmentChoice& button) {
  if (!button.hasSelection()) return {};
  const int p = button.selected;
  // Segments pair up as 0 with 1 and 2 with 3, so an even index looks one ahead and an odd one
  // looks one back. A selection past 3 has no neighbour.
  if (p == 0 || p == 2) return button.caption(p + 1);
  if (p == 1 || p == 3) return button.caption(p - 1);
  return {};
}

QStringList requirements(const SegmentChoice& goal, const std::array<qint64, 4>& dp) {
  const qint64 g = goal.hasSelection() ? goal.selected : -1;
  const qint64 d = partner(dp, g);
  // Also reached when a segment beyond the quad is selected. The list still holds one entry, as it
  // does for a missing goal.
  if (d < 0) return {QString()};
  QStringList out{goal.caption(d)};
  // With g = 0 and dp[0] = 3 the list starts with caption 3 and continues with 1 and 2. The order
  // matters, because the prompt uses only the first requirement.
  for (qint64 i = 0; i < 4; ++i)
    if (i != d && i != g) out << goal.caption(i);
  return out;
}

OpResult concernAt(Db& db, qint64 position, const QString& domain, QString& caption) {
  caption.clear();
  if (position < 0) return OpResult::success();
  Query q =
      db.query(QStringLiteral("SELECT   \"StoryProblemClass\".\"caption\",\n"
                              "         \"StoryConcern\".\"id\",\n"
                              "         \"StoryConcern\".\"caption\"\n"
                              "FROM     \"StoryProblemClass\" \n"
                              "INNER JOIN \"StoryConcern\"  ON \"StoryProblemClass\".\"id\" = "
                              "\"StoryConcern\".\"StoryProblemClass_id\" \n"
                              "WHERE    ( \"StoryProblemClass\".\"caption\" = ? )\n"
                              "ORDER BY \"StoryConcern\".\"id\""),
               {domain});
  // Counts the rows already passed, so position 2 is answered by the third row in id order.
  qint64 count = 0;
  while (q.next()) {
    // Two columns are named "caption": the concern's is the third.
    if (count == position) {
      caption = q.value(2).toString();
      return OpResult::success();
    }
    ++count;
  }
  // The loop ends both when the rows run out and when reading fails, so the error is asked for
  // here. A position past the last row is a success with an empty caption.
  if (q.failed()) return OpResult::failure(q.error());
  return OpResult::success();
}

const QString& promptTemplate() {
  static const QString text = QStringLiteral(
      "@storytitle\n"
      "@storyidea\n"
      "\n"
      "@narrativefamily\n"
      "\n"
      "Main Character: @maincharacter\n"
      "\n"
      "Impact Character: @impactcharacter\n"
      "\n"
      "Act 1: Inciting Incident. Tell the beginning of the story and what compels the main "
      "character to act by blending the driver and the consequences:\n"
      "Driver = @driver, Consequence = @consequence\n"
      "\n"
      "Act 2: Progressive Complications and Turning Point. Tell the development of the story by "
      "linking the Goal and the Requirements:\n"
      "Goal = @goal, Requirements = @requirement\n"
      "\n"
      "Act 3: Crisis. Describe the critical moment that forces the main character to a decision "
      "by blending Forewarnings and the Limit:\n"
      "Forewarnings = @forewarning, Limit = @limit\n"
      "\n"
      "Transition: Climax. What is the character's choice that resolves the crisis?\n"
      "\n"
      "Act 4: Resolution. Tell how the story ends by blending another instance of the Driver and "
      "the Outcome:\n"
      "Driver = @driver, Outcome = @outcome, @judgement\n"
      "\n"
      "Consider how the story elements fit together, develop questions for the MC, OS, RS and IC "
      "Throughlines, and summarize a story premise.\n"
      "\n"
      "What would be the story's message?");
  return text;
}

namespace {
QString orElse(const QString& value, const QString& fallback) {
  return value.isEmpty() ? fallback : value;
}
}  // namespace

// The title, idea and family stand alone on their template lines, so their fallbacks carry their
// own label. The other placeholders follow a label or a value in the template and need only the
// plain fallback. The driver appears in both Act 1 and Act 4 and is therefore replaced everywhere.
// For the two lists, value(0) gives an empty text when the list is empty, which leads to the
// fallback as well.
QString premisePrompt(const std::array<QString, 4>& storyData, const StoryPremise& premise) {
  const QString noData = QStringLiteral("No data!");
  PromptFiller filler(promptTemplate());
  filler
      .replaceFirst(QStringLiteral("@storytitle"),
                    orElse(storyData[0], QStringLiteral("Story Title: No data!")))
      .replaceFirst(QStringLiteral("@storyidea"),
                    orElse(storyData[1], QStringLiteral("Story Idea: No data!")))
      .replaceFirst(QStringLiteral("@narrativefamily"),
                    orElse(premise.NarrativeFamily, QStringLiteral("Narrative Family: No data!")))
      .replaceFirst(QStringLiteral("@maincharacter"), orElse(storyData[2], noData))
      .replaceFirst(QStringLiteral("@impactcharacter"), orElse(storyData[3], noData))
      .replaceEvery(QStringLiteral("@driver"), orElse(premise.Driver, noData))
      .replaceFirst(QStringLiteral("@consequence"), orElse(premise.Consequence, noData))
      .replaceFirst(QStringLiteral("@goal"), orElse(premise.Goal, noData))
      .replaceFirst(QStringLiteral("@requirement"), orElse(premise.Requirements.value(0), noData))
      .replaceFirst(QStringLiteral("@forewarning"), orElse(premise.Forewarnings.value(0), noData))
      .replaceFirst(QStringLiteral("@limit"), orElse(premise.Limit, noData))
      .replaceFirst(QStringLiteral("@outcome"), orElse(premise.Outcome, noData))
      .replaceFirst(QStringLiteral("@judgement"), orElse(premise.Judgement, noData));
  return filler.result();
}

}  // namespace PremiseItems
