/*
 * Supplies the fixed wording of the four acts and builds the line that describes a journey from
 * one act's signpost to the next. Acts are counted from 0 to 3 throughout. The lists are
 * function-local statics, built on first use and then returned by reference, while the lookups by
 * index give an empty string outside the range. The journey line depends only on its arguments, so
 * it has to be asked for again when a choice changes.
 */
#include "core/encoding/ActCard.h"

#include "core/encoding/EncodingTexts.h"

// ProjectDocument::waiting passes half the card number: cards 4 and 5 both give 2, "Middle Break
// Down".
QString ActCard::actCaption(int idx) {
  static const QStringList captions{
      QStringLiteral("Beginning Hook"), QStringLiteral("Middle Build Up"),
      QStringLiteral("Middle Break Down"), QStringLiteral("Ending Payoff")};
  return idx >= 0 && idx < captions.size() ? captions.at(idx) : QString();
}

const QStringList& ActCard::actDescriptions() {
  // The bar separates the acts, so no text may contain one: an extra bar would shift every later
  // description to the wrong index.
  static const QStringList descriptions =
      QStringLiteral(
          "<p><b>Beginning Hook:</b> meet the characters in their world and their everyday lives, "
          "and the conflict that sets the story going: what is at stake and what each of them "
          "wants.</p>|"
          "<p><b>Middle Build Up:</b> the characters have left their element and try to master an "
          "extraordinary world with what served them in the ordinary one. Things grow worse up "
          "to the midpoint; by the end of this quarter, the point of no return, they have made "
          "sense of the precipitating event.</p>|"
          "<p><b>Middle Break-Down:</b> the characters learn what the inciting incident "
          "<i>means</i>, see the dilemma it puts them in and what they <i>must</i> do about "
          "it.</p>|"
          "<p><b>Ending Payoff:</b> the promises of the beginning hook are kept in ways nobody "
          "expected. The characters act on their <i>new view</i> of the world and face the real "
          "problem behind their situation; the protagonist tries new ways to solve it, up to "
          "sacrificing themself for the good of others.</p>")
          .split(QLatin1Char('|'));
  return descriptions;
}

QString ActCard::actDescription(int idx) {
  const QStringList& all = actDescriptions();
  return idx >= 0 && idx < all.size() ? all.at(idx) : QString();
}

const QStringList& ActCard::placeholderSignposts() {
  static const QStringList captions{QStringLiteral("Please"), QStringLiteral("select"),
                                    QStringLiteral("throughline (TL)"), QStringLiteral("above")};
  return captions;
}

const QStringList& ActCard::placeholderPlotSequence() {
  static const QStringList captions{QStringLiteral("Select"), QStringLiteral("domain"),
                                    QStringLiteral("and"), QStringLiteral("concern")};
  return captions;
}

// Any index but 3, even one out of range, gets the ordinary empty line.
QString ActCard::emptyLine(int idx) { return idx == 3 ? lastActNotice : emptyJourneyLine; }

QString ActCard::journeyHeadline(const QStringList& captions, int selected, int idx,
                                 const std::array<qint64, 4>& pattern) {
  // No act follows the last one, so no journey leads anywhere from it.
  if (idx == 3) return lastActNotice;
  // selected counts from 0; a negative value, meaning no choice, yields the prompt instead.
  QString line = selected >= 0 && selected < captions.size()
                     ? QStringLiteral("Journey: From '") +
                           EncodingTexts::signpostName(captions.at(selected)) + QLatin1Char('\'')
                     : QStringLiteral("Journey: From (select signpost above)");
  // Pattern entries count from 1, unlike selected. With idx 1 and pattern {2, 4, 1, 3}, next is 1,
  // which names captions.at(0). An entry of 0 falls through to the prompt.
  const qint64 next = idx >= 0 && idx < 3 ? pattern.at(static_cast<size_t>(idx) + 1) : 0;
  if (next >= 1 && next <= captions.size())
    line += QStringLiteral(" to '") +
            EncodingTexts::signpostName(captions.at(static_cast<int>(next) - 1)) +
            QLatin1Char('\'');
  else
    line += QStringLiteral(" to (select signpost of next act)");
  return line;
}
