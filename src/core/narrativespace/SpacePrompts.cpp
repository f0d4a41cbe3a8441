/*
 * Builds the prompt pages as HTML and fills the point-of-view template with the author's text.
 * Each fixed page is a function-local static, put together on the first call and handed out by
 * reference afterwards, so it is built once and lasts until the program ends. Two of the pages
 * share one request sentence, and three get their lists from a common helper. The filled prompt
 * depends on its argument and is therefore built anew on each call.
 */
#include "core/narrativespace/SpacePrompts.h"

#include "core/pages/PageTemplate.h"

#include <QStringList>

namespace {
// The entries go in unescaped, so they must already be valid HTML, with ampersands and apostrophes
// written as entities where needed. The opening tag, each entry and the closing tag end with a
// line feed; an empty list gives just the two tags.
QString items(const char* open, const QStringList& list, const char* close) {
  QString text = QString::fromLatin1(open) + QLatin1Char('\n');
  for (const QString& item : list)
    text += QStringLiteral("<li>") + item + QStringLiteral("</li>\n");
  return text + QString::fromLatin1(close) + QLatin1Char('\n');
}

// This is set up during static initialisation, and the order of that between source files is not
// fixed. The pages using it must therefore not be asked for from another file's initialiser. It
// ends with one line feed, and the pages add a second to get a blank line before the list.
const QString kDescribe =
    QStringLiteral("<p>Based on what you have already learned from the story, describe:</p>\n");
}  // namespace

const QString& SpacePrompts::AlternateWorld() {
  // The list is numbered, so the order of the entries is visible to the reader: "Place" is 1 and
  // the emotional landscape is 13. An entry put in between shifts the numbers after it.
  static const QString text =
      QStringLiteral(
          "<p>The <strong>Alternate World</strong> is where the story events unfold. It is the "
          "entire system setting for the story, which can be a single room, an entire nation, or "
          "a completely different world.</p>\n\n") +
      kDescribe + QLatin1Char('\n') +
      items(
          "<ol>",
          {QStringLiteral("Place"), QStringLiteral("Time "), QStringLiteral("Power hierarchies"),
           QStringLiteral("Growth hierarchies "), QStringLiteral("Big social problem"),
           QStringLiteral("Physical Environment"), QStringLiteral("Cultural &amp; Social Norms"),
           QStringLiteral("Technology &amp; Resources"), QStringLiteral("Politics &amp; Economics"),
           QStringLiteral("Historical Background"), QStringLiteral("Ethics, Morality, and Law"),
           QStringLiteral("Natural Laws &amp; Mystical Elements"),
           QStringLiteral("Emotional and Psychological Landscape")},
          "</ol>");
  return text;
}

const QString& SpacePrompts::IncitingIncident() {
  // The list comes last and items() ends with a line feed, which gives the page the closing line
  // feed the header promises.
  static const QString text =
      QStringLiteral(
          "<p>The <strong>Inciting Incident</strong> sets the story in motion and introduces the "
          "reader to the global conflict in a compelling way. It <strong>throws the protagonist "
          "off balance</strong> - in response, the protagonist forms a <strong>goal</strong> and "
          "begins to pursue it. The <strong>reader&#39;s expectations</strong> are set by the "
          "Inciting Incident, which draws the audience into the flow of the narrative.</p>\n\n") +
      kDescribe + QLatin1Char('\n') +
      items("<ul>",
            {QStringLiteral("What would be the Inciting Incident?"),
             QStringLiteral("Would the Inciting Incident be causal or coincidental?"),
             QStringLiteral("Would the Inciting Incident be immediate, delayed, or off-page?"),
             QStringLiteral("Who or what would be the antagonist?"),
             QStringLiteral("Would the antagonistic force be internal or external?"),
             QStringLiteral("What levels or hierarchies of antagonism would be involved?"),
             QStringLiteral("What would be the antagonist&#39;s tactics?")},
            "</ul>");
  return text;
}

const QString& SpacePrompts::ModesOfExpression() {
  // This page has its own closing request instead of the shared sentence, as it asks for one mode
  // per throughline. The line feed that opens the last part follows the one from items() and makes
  // a blank line.
  static const QString text =
      QStringLiteral(
          "<p>The four <strong>Modes of Expression</strong> - Information, Drama, Comedy, and "
          "Entertainment - represent different approaches or &quot;styles&quot; by which a story "
          "can be told. Each mode emphasizes a particular way of engaging the audience, which "
          "determines the tone, delivery, and focus of the narrative:</p>\n\n") +
      items("<ul>",
            {QStringLiteral(
                 "Drama: Creates emotional involvement by developing conflict and suspense."),
             QStringLiteral("Comedy: Entertains primarily through humor."),
             QStringLiteral("Information: Conveys facts, concepts, or logical progression."),
             QStringLiteral(
                 "Entertainment: Engages the audience purely for enjoyment and spectacle.")},
            "</ul>") +
      QStringLiteral(
          "\n<p>All four Throughlines (MC, OS, IC, RS) may have the same mode of "
          "expression, or they may be a mixture.</p>\n\n"
          "<p>Based on what you have already learned from the story, describe which "
          "Mode of Expression you would choose for which Throughline.</p>\n");
  return text;
}

const QString& SpacePrompts::POVTemplate() {
  // "@Author" must stay spelled as in POVPrompt, which looks for exactly this text. It should also
  // stay the first occurrence, since only the first one is replaced.
  static const QString text = QStringLiteral(
      "<p>@Author</p>\n\n"
      "<p>Based on this information and the information you&#39;ve already gathered, how would "
      "you construct the Point Of View?</p>\n\n"
      "<ol>\n"
      "<li>Person: First Person / Second Person / Third Person</li>\n"
      "<li>Tense: Past tense / Present tense / Future tense</li>\n"
      "<li>Storytelling Mode: Showing (like being present and observing the events of the "
      "story) / Telling (as if someone is collecting, collating, and sharing the events of the "
      "story)</li>\n"
      "<li>POV experience: Limited / Multiple / Omniscient</li>\n"
      "</ol>\n");
  return text;
}

QString SpacePrompts::POVPrompt(const QString& authorText) {
  // The author text is escaped before it goes in, so a less-than sign or an ampersand shows as
  // typed. Escaping the finished prompt instead would also turn the template's own tags into
  // visible text. Line feeds in the author text are not converted, and an empty text leaves an
  // empty paragraph.
  return PromptFiller(POVTemplate())
      .replaceFirst(QStringLiteral("@Author"), authorText.toHtmlEscaped())
      .result();
}
