/*
 * Builds the HTML text of a character-development prompt by filling "@" placeholders in a fixed
 * template. Content turns the slot into an archetype name, then fills in the name and team clauses
 * and the eight trait captions. Page puts that result into the general page template together with
 * the style sheet and a caption. An unknown slot yields an empty string at the first step, and
 * both functions pass that on.
 */
#include "core/characters/CharacterPrompt.h"

#include "core/pages/PageTemplate.h"

#include <QStringList>

// The position in the list is the slot number, so reordering the names would give panels the wrong
// archetype. The range check covers -1, the default slot of Input.
QString CharacterPrompt::ArchetypeName(int slot) {
  static const QStringList names{QStringLiteral("Protagonist"), QStringLiteral("Antagonist"),
                                 QStringLiteral("Guardian"),    QStringLiteral("Distraction"),
                                 QStringLiteral("Reason"),      QStringLiteral("Emotion"),
                                 QStringLiteral("Sidekick"),    QStringLiteral("Sceptic")};
  return slot >= 0 && slot < names.size() ? names.at(slot) : QString();
}

// The text is built on the first call and the reference stays valid afterwards. "@character"
// occurs in every paragraph, while each other placeholder occurs once; Content chooses between
// replaceEvery and replaceFirst accordingly.
const QString& CharacterPrompt::PromptTemplate() {
  static const QString text = QStringLiteral(
      "<p>Please help me to develop the <strong>@character</strong>@name@team:</p>\n"
      "\n"
      "<p><strong>Motivation</strong>: @motivation1, @motivation2. <br>Describe: What does the "
      "@character NEED? What are their inner needs - which they may not even be aware of? What "
      "would bring them peace? What drives them? What makes them tick? Imagine an event in the "
      "character's backstory, the event that shaped them for life.</p>\n"
      "\n"
      "<p><strong>Purpose</strong>: @purpose1, @purpose2. <br>Describe: What does the "
      "@character WANT? What are their desires? What are their secret plans? What do they say "
      "when asked what they want to do with their life? Imagine the character writing a list of "
      "New Year's resolutions or telling another person in a bar about their life plans.</p>\n"
      "\n"
      "<p><strong>Evaluation</strong>: @evaluation1, @evaluation2. <br>How does the @character "
      "DO things? What are their limitations? What is their special talent? Can you define "
      "their approach? Can you define \"their way\"? Imagine the character is doing an "
      "extraordinary task, something they've never done before, and it puts them under "
      "unusual stress.</p>\n"
      "\n"
      "<p><strong>Methodology</strong>: @methodology1, @methodology2. <br>How does the "
      "@character THINK? What are their standards? What are their principles? What are their "
      "values? How much is \"too much\" for them? Imagine the character making a decision "
      "under extreme pressure from peers and love interests.</p>");
  return text;
}

// For slot 2, name "Ann", team 0 and team caption "Blue", the opening line becomes "Guardian" in
// bold, followed by " called Ann who belongs to team 'Blue':". With no name and team -1 both
// clauses vanish and the colon follows the archetype directly.
QString CharacterPrompt::Content(const Input& input) {
  const QString archetype = ArchetypeName(input.slot);
  if (archetype.isEmpty()) return {};
  PromptFiller filler(PromptTemplate());
  filler.replaceEvery(QStringLiteral("@character"), archetype);
  // The leading space belongs to the clause, because the template has none before "@name"; an
  // empty name therefore leaves no stray blank.
  filler.replaceFirst(
      QStringLiteral("@name"),
      input.name.isEmpty() ? QString() : QStringLiteral(" called ") + input.name.toHtmlEscaped());
  // The Protagonist and the Antagonist carry their own team: no clause for them.
  const bool teamClause = input.slot > 1 && (input.team == 0 || input.team == 1);
  filler.replaceFirst(QStringLiteral("@team"),
                      teamClause ? QStringLiteral(" who belongs to team '") +
                                       input.teamCaption.toHtmlEscaped() + QStringLiteral("'")
                                 : QString());
  // The order must match the button index of input.traits: "@purpose1" is entry 2 and takes
  // traits[2], the action side of dimension 1, and "@purpose2" takes traits[3].
  static const char* const tokens[] = {"@motivation1",  "@motivation2", "@purpose1",
                                       "@purpose2",     "@evaluation1", "@evaluation2",
                                       "@methodology1", "@methodology2"};
  for (int i = 0; i < 8; ++i)
    filler.replaceFirst(QLatin1String(tokens[i]), input.traits[i].toHtmlEscaped());
  return filler.result();
}

QString CharacterPrompt::Page(const Input& input) {
  // The content goes into the page unescaped because it is already HTML, with the user's texts
  // escaped by Content. Escaping it again would show the tags as text.
  const QString content = Content(input);
  if (content.isEmpty()) return {};
  PromptFiller page(PageTemplate::pageTemplate());
  page.replaceFirst(QStringLiteral("@css"), PageTemplate::styleSheet())
      .replaceFirst(QStringLiteral("@content"), content)
      .replaceFirst(QStringLiteral("@caption"), QStringLiteral("Character Development"));
  return page.result();
}
