/*
 * Builds the HTML prompts that an act card hands to the AI assistant. For the prompt of one act,
 * GetTLDomain() first fills a throughline's reminder from the database; the caller passes that
 * text with an ActState to signpostAndPlotSequence(), which picks a template by act and fills it.
 * signpostOrder() stands apart and needs neither the database nor a reminder. Plain texts are cut
 * at their "*" where they are captions and escaped just before they go in, while the reminder and
 * the act's description are already HTML.
 */
#include "core/encoding/ActPrompts.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/encoding/EncodingTexts.h"
#include "core/pages/PageTemplate.h"

using EncodingTexts::escaped;

namespace {
// Throughline 1 reads texts[0] and 4 reads texts[3]. In each text '@Domain' stands before
// @DomainTL, and that order matters: "@Domain" is also the start of "@DomainTL", so a replacement
// of the first match would otherwise hit the wrong placeholder.
const QString& reminder(int throughline) {
  static const QString texts[4] = {
      QStringLiteral(
          "The Main Character Throughline represents the <strong>personal journey and inner "
          "conflict</strong> of the Main Character. It explores the MC’s perspectives, "
          "motivations, and emotional growth throughout the story. This throughline helps the "
          "audience to empathize with the MC, providing a subjective experience of the story's "
          "events. <strong>Key Focus</strong>: Inner conflict,  Personal growth, Emotional "
          "journey. Use the 'I'-perspective to develop the MC Throughline and to analyse its "
          "underlying Domain '@Domain': @DomainTL"),
      QStringLiteral(
          "The Overall Story Throughline encompasses <strong>the external conflict and plot that "
          "affects all characters within the story</strong>. It represents the objective view of "
          "the narrative, highlighting the broader issues, challenges, and stakes that drive the "
          "plot forward. This throughline provides the audience with an understanding of the "
          "story's main conflict and its impact on the world. <strong>Key Focus</strong>: External "
          "conflict, Plot dynamics, Collective stakes. Use the 'They'-perspective and identify the "
          "characters by the roles they play instead of their names, e. g. King, Queen, Ghost, "
          "Princess. Develop the OS Throughline and analyse its underlying Domain '@Domain': "
          "@DomainTL"),
      QStringLiteral(
          "The Impact Character Throughline explores <strong>the character who challenges the MC’s "
          "beliefs and behaviors</strong>. This character acts as a catalyst for change, pushing "
          "the MC to confront their own weaknesses and consider alternative perspectives. The IC’s "
          "role is crucial in highlighting the MC’s internal struggle and potential for "
          "transformation. <strong>Key Focus</strong>: Challenge to the MC, Alternative "
          "perspectives, Catalyst for change. Use the 'You'-perspective to develop the IC "
          "Throughline and to analyse its underlying Domain '@Domain': @DomainTL"),
      QStringLiteral(
          "The Relationship Story Throughline delves into <strong>the dynamics and evolution of "
          "the relationship between the MC and the IC</strong>. It examines the emotional and "
          "thematic conflicts within this relationship, showcasing how it affects both characters "
          "and contributes to their growth. This throughline offers insights into the deeper "
          "connections and interpersonal struggles within the narrative. <strong>Key "
          "Focus</strong>: Interpersonal conflict, Relationship dynamics, Mutual growth.Use the "
          "'We'-perspective and and look at the Main and Impact Characters by their relationship "
          "to each other, rather than by their names. For example: Husband and Wife, Doctor and "
          "Patient, Fugitive an Detective. Develop the RS Throughline and analyse its underlying "
          "Domain '@Domain': @DomainTL"),
  };
  // A static empty string, because the function returns a reference that has to outlive the call.
  // An unknown throughline thus gives a reminder with no text and nothing to fill.
  static const QString none;
  return throughline >= 1 && throughline <= 4 ? texts[throughline - 1] : none;
}

const QString kLackNote = QStringLiteral(
    "<p>Keep in mind that the Signpost and Plot Sequence can also be interpreted as a "
    "\"lack\" of what they say, so look at them from both sides.</p>");
// Starts in the middle of a paragraph and closes it: the opening <p> is in the template text
// placed just before it, so the two have to be changed together.
const QString kEvents = QStringLiteral(
    "Each event in the plot sequence shall be irreversible, shall change the characters' "
    "circumstances, shall give the characters new and more important purposes, and shall be "
    "meaningful to the characters. </p>");
// Three scenes take the four plot-sequence items: the first item, the step from the second to the
// third, and the fourth.
const QString kScenes = QStringLiteral(
    "<ol>\n"
    "<li>Scene: @scene1</li>\n"
    "<li>Scene: @scene2</li>\n"
    "<li>Scene: @scene3</li>\n"
    "</ol>\n"
    "\n");

// Acts 0 to 2: the signpost and the journey that follows it.
const QString& templateA() {
  // Joined once, on the first call, from constants of this file, which must be initialised by
  // then. @signpostStart stands here three times and @fromto twice, so both need replaceEvery; the
  // other placeholders occur once.
  static const QString text =
      QStringLiteral(
          "<p>@storygrid</p>\n"
          "\n"
          "<p>Reminder: @TLDomain</p>\n"
          "\n"
          "<p><strong>Signpost</strong>: '@signpostStart'<br>\n"
          "<strong>Journey</strong>: @fromto<br>\n"
          "<strong>Plot Sequence</strong>: @plotsequence</p>\n"
          "\n") +
      kLackNote +
      QStringLiteral(
          "\n\n"
          "<p>Describe the signpost '@signpostStart' (or lack of '@signpostStart') in a short "
          "summary, and develop a concise title.</p>\n"
          "\n"
          "<p>Then develop the Journey (@fromto) by using the events of the plot sequence. ") +
      kEvents + QStringLiteral("\n\n") + kScenes +
      QStringLiteral("<p>Describe the Journey in a summary, and develop a concise title.</p>");
  return text;
}

// The last act: no journey follows its signpost.
const QString& templateB() {
  // Has no @fromto, so the journey text is simply not used for this act. @signpostStart again
  // occurs three times.
  static const QString text =
      QStringLiteral(
          "<p>@storygrid</p>\n"
          "\n"
          "<p>Reminder: @TLDomain</p>\n"
          "\n"
          "<p><strong>Signpost</strong>: '@signpostStart'<br>\n"
          "<strong>Plot Sequence</strong>: @plotsequence</p>\n"
          "\n") +
      kLackNote +
      QStringLiteral(
          "\n\n"
          "<p>Describe the signpost '@signpostStart' (or lack of '@signpostStart') by using the "
          "events of the plot sequence. ") +
      kEvents + QStringLiteral("\n\n") + kScenes +
      QStringLiteral("<p>Develop a concise title for the final signpost.</p>");
  return text;
}

// For example, "Truth" becomes "Truth (or lack of Truth)". The item must be escaped already, as it
// is inserted twice as it stands.
QString orLack(const QString& item) {
  return item + QStringLiteral(" (or lack of ") + item + QStringLiteral(")");
}
}  // namespace

// The row is found by throughline and domain together, since the questions belong to the pair and
// not to the domain alone. The throughline also picks the reminder text, so both uses must get the
// same number.
QString ActPrompts::GetTLDomain(Db& db, int throughline, int domain) {
  PromptFiller text(reminder(throughline));
  Query q = db.query(
      QStringLiteral(
          "SELECT \"ThroughlineDomain\".*, \"StoryProblemClass\".\"caption\" AS \"Domain\" "
          "FROM \"StoryProblemClass\" INNER JOIN \"ThroughlineDomain\" ON "
          "\"StoryProblemClass\".\"id\" = \"ThroughlineDomain\".\"StoryProblemClass_id\" "
          "WHERE \"ThroughlineDomain\".\"Throughline_id\" = ? AND "
          "\"ThroughlineDomain\".\"StoryProblemClass_id\" = ?"),
      {throughline, domain});
  bool filled = false;
  while (q.next()) {
    // The first row fills the text; further rows are stepped over so that the loop still runs to
    // its end before failed() is asked.
    if (filled) continue;
    // "@Domain" must be replaced before "@DomainTL", as it is the beginning of the longer name.
    // The caption is plain text and gets escaped; the questions are HTML and do not.
    text.replaceFirst(QStringLiteral("@Domain"),
                      escaped(q.value(QStringLiteral("Domain")).toString()))
        .replaceFirst(QStringLiteral("@DomainTL"), q.value(QStringLiteral("questions")).toString());
    filled = true;
  }
  if (q.failed()) reportQueryError(q.error());
  // Covers an empty result and a failure before the first row. If the query fails after that row,
  // the error is shown but the filled text stays.
  if (!filled) {
    // No domain chosen: say so rather than hand raw placeholders to the assistant.
    text.replaceFirst(QStringLiteral("@Domain"), QStringLiteral("not chosen yet"))
        .replaceFirst(QStringLiteral("@DomainTL"),
                      QStringLiteral("Choose the domain of the throughline first."));
  }
  return text.result();
}

// The mark is nine characters long with its blank, so "Journey: From 'A' to 'B'" gives "From 'A'
// to 'B'". In "Journey: X Journey: Y" the second mark starts at 11, and mid(9, 2) gives "X " with
// its trailing blank.
QString ActPrompts::journeyOf(const QString& journeyLabel) {
  const QString mark = QStringLiteral("Journey: ");
  const qsizetype at = journeyLabel.indexOf(mark);
  if (at < 0) return {};
  const qsizetype from = at + mark.size();
  const qsizetype next = journeyLabel.indexOf(mark, from);
  return next < 0 ? journeyLabel.mid(from) : journeyLabel.mid(from, next - from);
}

QString ActPrompts::signpostAndPlotSequence(const ActState& act, const QString& reminderText) {
  const QString caption =
      escaped(act.actCaption + QStringLiteral(", ") +
              EncodingTexts::throughlineName(act.throughline) + QStringLiteral(" Throughline"));
  // Each item is cut at its "*" and escaped here, once; escaping again after the join or in
  // orLack() would turn "&amp;" into "&amp;amp;". The padding to four keeps at(0) to at(3) below
  // within range when the act has fewer captions.
  QStringList items;
  for (const QString& item : act.plotSequence) items << escaped(EncodingTexts::signpostName(item));
  while (items.size() < 4) items << QString();
  // With no valid selection this is the request to select a signpost, which then stands in the
  // prompt in place of a name.
  const QString signpost =
      escaped(EncodingTexts::selectedName(act.signposts, act.selectedSignpost));

  // Both templates go through the same chain of replacements; for the last act the one for @fromto
  // finds nothing to replace.
  PromptFiller content(act.idx == 3 ? templateB() : templateA());
  content.replaceFirst(QStringLiteral("@storygrid"), act.actText)
      .replaceFirst(QStringLiteral("@TLDomain"), reminderText)
      .replaceEvery(QStringLiteral("@fromto"), escaped(journeyOf(act.journeyLabel)))
      .replaceEvery(QStringLiteral("@signpostStart"), signpost)
      .replaceFirst(QStringLiteral("@plotsequence"), items.join(QStringLiteral(", ")))
      .replaceFirst(QStringLiteral("@scene1"), orLack(items.at(0)))
      .replaceFirst(QStringLiteral("@scene2"), QStringLiteral("From ") + orLack(items.at(1)) +
                                                   QStringLiteral(" to ") + orLack(items.at(2)))
      .replaceFirst(QStringLiteral("@scene3"), orLack(items.at(3)));
  return PageTemplate::FillPage(caption, content.result());
}

// The sentence says "four signposts" whatever the list holds, so the caller has to pass four
// captions.
QString ActPrompts::signpostOrder(int throughline, const QStringList& signposts) {
  QString list;
  for (int i = 0; i < signposts.size(); ++i) {
    // Four captions A to D give "A, B, C, and D"; a single caption gets no separator.
    if (i > 0) list += i == signposts.size() - 1 ? QStringLiteral(", and ") : QStringLiteral(", ");
    list += escaped(EncodingTexts::signpostName(signposts.at(i)));
  }
  PromptFiller content(QStringLiteral(
      "<p>To encode the @TL's story, I have four signposts: @Signposts. Which signpost would you "
      "suggest to assign to the \"Beginning Hook\", the \"Middle Build Up\", the \"Middle Break "
      "Down\" and the \"Ending Payoff\"?</p>"));
  // "@TL" would also match the start of any longer placeholder beginning with it, so a new one in
  // this template needs a different start.
  content.replaceFirst(QStringLiteral("@TL"), EncodingTexts::throughlineShort(throughline))
      .replaceFirst(QStringLiteral("@Signposts"), list);
  return PageTemplate::FillPage(
      QStringLiteral("Select of the order in which the signposts shall be treated"),
      content.result());
}
