/*
 * Builds the help page for choosing an inner perspective. question() words one question from the
 * throughline, its domain and the signpost as plain text, and page() escapes that text and sets it
 * into a fixed HTML body. Nothing is read from the database or kept between calls.
 */
#include "core/encoding/InnerPerspectiveHelp.h"

#include "core/encoding/EncodingTexts.h"
#include "core/pages/PageTemplate.h"

namespace {
// This text is HTML already and goes in unescaped, so apostrophes are written as entities here.
// @VariableText is its one placeholder.
const QString kContent = QStringLiteral(
    "<p><strong>What would the world look from inside the story?</strong></p>\n"
    "\n"
    "<p>@VariableText<a href=\"\"></a></p>\n"
    "\n"
    "<p>The Journeys used to explore the selected Throughlines consist of the Issues of a "
    "particular Concern in a particular Domain. As we are looking at the story from the inside "
    "out, these themes do not necessarily have to be related to the Domain of the chosen "
    "Throughline.</p>\n"
    "\n"
    "<p>Select the <strong>Domain</strong>:</p>\n"
    "\n"
    "<ul>\n"
    "<li><strong>Situation</strong>: What external conditions are affecting the characters? How "
    "do past, present, and future circumstances shape their actions?</li>\n"
    "<li><strong>Activity</strong>: What are the characters doing? What are their goals, and "
    "what actions do they take to achieve them?</li>\n"
    "<li><strong>Fixed Attitude</strong>: What are the characters&#39; mental states and "
    "attitudes? How do their memories, conscious thoughts, and subconscious drives influence "
    "their behavior?</li>\n"
    "<li><strong>Manipulation</strong>: How are characters manipulating themselves and others? "
    "What internal changes and plans are they making?</li>\n"
    "</ul>\n"
    "\n"
    "<p>Now select the <strong>Concern</strong>. The events of the Journey to explore the "
    "Signpost are filled in automatically.</p>\n");
}  // namespace

// Throughline 1 with domain 1 starts the text with "Your Main Character is in a certain
// Situation."
QString InnerPerspectiveHelp::question(int throughline, int domain, const QString& signpost) {
  static const char* const names[4] = {"Main Character", "Overall Story characters",
                                       "Impact Character", "Relationship Story characters"};
  // Runs in step with names: the entries for throughlines 2 and 4 are plural and take "are".
  static const char* const verbs[4] = {" is ", " are ", " is ", " are "};
  // Indexed by domain - 1, so 3 is Manipulation and 4 is Fixed Attitude. The list in kContent has
  // these two the other way round, so its order cannot serve as the index.
  static const char* const states[4] = {" in a certain Situation.", " doing a certain Activity.",
                                        " in a certain state of Manipulation.",
                                        " in a specific state of Fixed Attitude."};
  const bool known = throughline >= 1 && throughline <= 4;
  const QString name = known ? QString::fromLatin1(names[throughline - 1]) : QString();
  QString state = QStringLiteral("Your ") + name +
                  (known ? QString::fromLatin1(verbs[throughline - 1]) : QStringLiteral(" "));
  // The verb ends in a blank already: the state goes on without its own leading one.
  if (domain >= 1 && domain <= 4) state += QString::fromLatin1(states[domain - 1]).mid(1);
  // The empty caption is tested before the cut, as signpostName() would return it unchanged and
  // the question would show empty quotes.
  const QString shown =
      signpost.isEmpty() ? EncodingTexts::noSelection : EncodingTexts::signpostName(signpost);
  PromptFiller q(QStringLiteral(
      "@StateTL From the perspective of the @WhatTL: How would the Signpost '@Signpost' be "
      "explored?"));
  // The values go in unescaped because the result is plain text; a caller that puts it into HTML
  // has to escape it.
  q.replaceFirst(QStringLiteral("@StateTL"), state)
      .replaceFirst(QStringLiteral("@WhatTL"), name)
      .replaceFirst(QStringLiteral("@Signpost"), shown);
  return q.result();
}

QString InnerPerspectiveHelp::page(int throughline, int domain, const QString& signpost) {
  PromptFiller content(kContent);
  // Escapes the whole question at once, including the quotes around the signpost. Escaping the
  // signpost earlier as well would show its entities as text.
  content.replaceFirst(QStringLiteral("@VariableText"),
                       EncodingTexts::escaped(question(throughline, domain, signpost)));
  return PageTemplate::FillPage(QStringLiteral("Choose the inner perspective"), content.result());
}
