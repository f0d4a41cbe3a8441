/*
 * Looks up a signpost order in the catalogue and turns the rows found into an HTML page. The work
 * runs in two steps joined by a Lookup value: lookup() asks the database for the patterns and then
 * for the example stories, and page() builds the text from that value without touching the
 * database. page() fills an outer paragraph for the pattern and an inner block for the examples,
 * then sets the block into the paragraph. Nothing is kept between calls, so page() needs the same
 * order that lookup() was given.
 */
#include "core/encoding/ActProgression.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/encoding/EncodingTexts.h"
#include "core/pages/PageTemplate.h"

namespace {
// The variation join matches both the pattern id and the VariationIdx; on the id alone, a pattern
// would come back once for each of its variations. As the joins are inner ones, an order whose
// variation has no caption row yields no row.
const QString kOrderLookup = QStringLiteral(
    "SELECT   \"PatternsBSPattern\".\"BSPattern\",\n"
    "         \"PatternsVariations\".\"VariationCaption\",\n"
    "         \"Patterns\".\"PatternName\",\n"
    "         \"PatternsBSPattern\".\"VariationIdx\",\n"
    "         \"Patterns\".\"PatternExplanation\",\n"
    "         \"Patterns\".\"id\"\n"
    "FROM     \"Patterns\" \n"
    "INNER JOIN \"PatternsBSPattern\"  ON \"Patterns\".\"id\" = "
    "\"PatternsBSPattern\".\"Patterns_id\" \n"
    "INNER JOIN \"PatternsVariations\"  ON \"PatternsVariations\".\"Patterns_id\" = "
    "\"PatternsBSPattern\".\"Patterns_id\" AND\n"
    "                                    \"PatternsVariations\".\"VariationIdx\" = "
    "\"PatternsBSPattern\".\"VariationIdx\" \n"
    "WHERE    ( \"PatternsBSPattern\".\"BSPattern\" =? )");
// RANDOM() shuffles the matching rows before LIMIT cuts them, so two calls for the same order can
// show different stories.
const QString kExampleLookup = QStringLiteral(
    "SELECT   \"PatternsExamplesTL\".\"BSPattern\",\n"
    "         \"PatternsExamplesTL\".\"Throughline_id\",\n"
    "         \"PatternsExamples\".\"StoryTitle\",\n"
    "         \"PatternsExamples\".\"StoryContent\",\n"
    "         \"Throughline\".\"caption\",\n"
    "         \"Throughline\".\"tlshort\"\n"
    "FROM     \"PatternsExamples\" \n"
    "INNER JOIN \"PatternsExamplesTL\"  ON \"PatternsExamples\".\"id\" = "
    "\"PatternsExamplesTL\".\"PatternsExamples_id\" \n"
    "INNER JOIN \"Throughline\"  ON \"Throughline\".\"id\" = "
    "\"PatternsExamplesTL\".\"Throughline_id\" \n"
    "WHERE    ( \"PatternsExamplesTL\".\"BSPattern\" = ?) AND ( "
    "\"PatternsExamplesTL\".\"Throughline_id\" = ? )\n"
    "ORDER BY RANDOM() LIMIT 3;");

}  // namespace

// The two queries are independent: an order without a pattern row is still looked up for examples,
// and a failure of the first does not stop the second.
ActProgression::Lookup ActProgression::lookup(Db& db, const QString& order, int throughline) {
  Lookup found;
  Query patterns = db.query(kOrderLookup, {order});
  while (patterns.next())
    found.patterns.append({patterns.value(QStringLiteral("PatternName")).toString(),
                           patterns.value(QStringLiteral("VariationCaption")).toString(),
                           patterns.value(QStringLiteral("PatternExplanation")).toString()});
  // The loop ends at the last row and on an error alike, so the error has to be asked for after
  // it.
  if (patterns.failed()) reportQueryError(patterns.error());

  Query examples = db.query(kExampleLookup, {order, throughline});
  while (examples.next()) {
    // Overwritten by each row without harm, since the WHERE clause ties the rows to one
    // throughline. With no example row it stays empty, and page() falls back to a general wording.
    found.throughlineCaption = examples.value(QStringLiteral("caption")).toString();
    found.examples.append({examples.value(QStringLiteral("StoryTitle")).toString(),
                           examples.value(QStringLiteral("StoryContent")).toString()});
  }
  if (examples.failed()) reportQueryError(examples.error());
  return found;
}

QString ActProgression::page(const QString& order, const Lookup& found) {
  PromptFiller paragraph(
      QStringLiteral("<p><strong>@patternname (variation: @patternvariation)</strong><br>\n"
                     "@patternexplanation</p>\n\n@exampleTL\n"));
  // Stays empty when no pattern was found; the examples block chosen below then has no @variation
  // to fill.
  QString variation;
  if (found.patterns.isEmpty()) {
    // An order the catalogue does not list: no name, no variation, no explanation to show.
    const QString text =
        order.isEmpty() || order == QLatin1String("0-0-0-0")
            ? QStringLiteral("No signposts are placed in the acts yet.")
            : QStringLiteral("The order ") + EncodingTexts::escaped(order) +
                  QStringLiteral(" is not one of the signpost patterns in the catalogue.");
    // Replaces the whole template instead of filling the pattern placeholders with blanks. It must
    // keep @exampleTL, because the examples are inserted the same way in both cases.
    paragraph = PromptFiller(QStringLiteral("<p>") + text +
                             QStringLiteral(" Choose a signpost for each of the four acts, each "
                                            "signpost once, to see its pattern.</p>\n\n"
                                            "@exampleTL\n"));
  } else {
    // The first row names the pattern; the examples heading takes the last row's variation.
    const Pattern& first = found.patterns.first();
    paragraph.replaceFirst(QStringLiteral("@patternname"), first.name)
        .replaceFirst(QStringLiteral("@patternvariation"), first.variation)
        .replaceFirst(QStringLiteral("@patternexplanation"), first.explanation);
    variation = found.patterns.last().variation;
  }

  const QString caption = found.throughlineCaption.isEmpty()
                              ? QStringLiteral("selected throughline")
                              : found.throughlineCaption;
  QString items;
  // Title and content are joined unescaped because they are catalogue HTML; project text put here
  // would need EncodingTexts::escaped first.
  for (const Example& example : found.examples)
    items += QStringLiteral("<li><strong>") + example.title + QStringLiteral("</strong>: ") +
             example.content + QStringLiteral("</li>");

  PromptFiller block(
      found.patterns.isEmpty()
          ? QStringLiteral("<p><strong>Examples in the @TLLong:</strong></p>\n@examples\n")
          : QStringLiteral(
                "<p><strong>Examples for the variation '@variation' in the @TLLong:</strong></p>\n"
                "@examples\n"));
  block.replaceFirst(QStringLiteral("@TLLong"), caption)
      .replaceFirst(QStringLiteral("@variation"), variation)
      .replaceFirst(QStringLiteral("@examples"),
                    items.isEmpty() ? QStringLiteral("<p>No examples found.</p>")
                                    : QStringLiteral("<ul>") + items + QStringLiteral("</ul>"));
  // The block goes in already filled, so its own placeholders must be replaced before this step.
  paragraph.replaceFirst(QStringLiteral("@exampleTL"), block.result());
  return PageTemplate::FillPage(QStringLiteral("Act progression for ") + caption,
                                paragraph.result());
}
