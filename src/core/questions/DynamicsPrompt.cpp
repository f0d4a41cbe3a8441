/*
 * Turns four dynamics answers and the story data into an HTML prompt, either for the Main
 * Character or for the Overall Story. currentInputs copies the window's state into an Inputs; a
 * prompt function then lays a PromptFiller over its fixed template, replaces the answer tokens,
 * lets fillStoryData replace the three story tokens and returns the result. The page functions
 * wrap that result in the page template. An empty answer or story text turns into a visible "No
 * data!" hint, so a prompt comes out whatever is missing.
 */
#include "core/questions/DynamicsPrompt.h"

#include "core/model/NarvexView.h"
#include "core/pages/PageTemplate.h"

#include <QStringList>

namespace DynamicsPrompt {
namespace {

// Lines within a block are joined by a line break, the blocks by an empty line. A block of a and b
// followed by a block of c gives a, b, an empty line, then c. Each inner list of a template is
// therefore one paragraph or one whole HTML list.
QString blocks(std::initializer_list<QStringList> parts) {
  QStringList out;
  for (const QStringList& block : parts) out << block.join(QLatin1Char('\n'));
  return out.join(QStringLiteral("\n\n"));
}

// Built on the first call and kept until the program ends, which is why a reference can be
// returned. Each token stands here exactly once, so mainCharacterPrompt only replaces first
// occurrences; a token used a second time in this text would stay visible in the prompt.
const QString& mcTemplate() {
  static const QString text = blocks(
      {{QStringLiteral("<p>To develop the Main Character thoroughly, explore specific dynamics "
                       "as guided by the story theory. Below are the details of the Main "
                       "Character&#39;s dynamics:</p>")},
       {QStringLiteral("<ol>"), QStringLiteral("<li><strong>Resolve</strong>: @Resolve</li>"),
        QStringLiteral("<li><strong>Growth</strong>: @Growth</li>"),
        QStringLiteral("<li><strong>Approach</strong>: @Approach</li>"),
        QStringLiteral("<li><strong>Problem-Solving Style</strong>: @ProblemSolvingStyle</li>"),
        QStringLiteral("</ol>")},
       {QStringLiteral("<p>Provide detailed suggestions on how to incorporate these dynamics "
                       "into the Main Character&#39;s development:</p>")},
       {QStringLiteral("<ol>"),
        QStringLiteral("<li>How the Main Character&#39;s <strong>Resolve</strong> (Change or "
                       "Steadfast) can be depicted through key actions and decisions.</li>"),
        QStringLiteral("<li>Ways to illustrate the Main Character&#39;s <strong>Growth</strong> "
                       "(Stop or Start) over the course of the story, emphasizing key moments "
                       "that highlight this progression.</li>"),
        QStringLiteral("<li>Examples of scenes or scenarios that showcase the Main "
                       "Character&#39;s <strong>Approach</strong> (Do-er or Be-er) in "
                       "problem-solving.</li>"),
        QStringLiteral("<li>How to effectively portray the Main Character&#39;s "
                       "<strong>Problem-Solving Style</strong> (Logical or Intuitive) in their "
                       "interactions with other characters and the story&#39;s central "
                       "conflict.</li>"),
        QStringLiteral("</ol>")},
       {QStringLiteral("<p>Take the following information into account:</p>")},
       {QStringLiteral("<ul>"), QStringLiteral("<li><strong>Story Idea</strong>: @StoryIdea</li>"),
        QStringLiteral("<li><strong>Main Character</strong>: @MainCharacter</li>"),
        QStringLiteral("<li><strong>Impact Character</strong>: @ImpactCharacter</li>"),
        QStringLiteral("</ul>")},
       {QStringLiteral("<p>Develop examples to help bring depth and clarity to the Main "
                       "Character&#39;s journey.</p>")}});
  return text;
}

// The four answer tokens stand here twice: once in the list of dynamics and once in quotes inside
// a question. overallStoryPrompt therefore has to replace every occurrence, while the three story
// data tokens occur once and can go through fillStoryData.
const QString& osTemplate() {
  static const QString text = blocks(
      {{QStringLiteral("<p>To develop the Overall Story thoroughly, explore specific dynamics "
                       "as guided by the story theory. Below are the details of the Overall "
                       "Story&#39;s dynamics:</p>")},
       {QStringLiteral("<ol>"), QStringLiteral("<li><strong>Story Driver</strong>: @Driver</li>"),
        QStringLiteral("<li><strong>Story Limit</strong>: @Limit</li>"),
        QStringLiteral("<li><strong>Story Outcome</strong>: @Outcome</li>"),
        QStringLiteral("<li><strong>Story Judgement</strong>: @Judgement</li>"),
        QStringLiteral("</ol>")},
       {QStringLiteral("<p>Provide detailed suggestions on how to incorporate these dynamics "
                       "into Overall Story&#39;s development:</p>")},
       {QStringLiteral("<ol>"),
        QStringLiteral("<li>How can the Story Driver '@Driver' be utilized to propel the plot "
                       "forward? Develop examples of key moments or events that illustrate the "
                       "impact of this driver.</li>"),
        QStringLiteral("<li>How can the Story Limit '@Limit' be implemented to create tension "
                       "and urgency? Develop strategies to ensure that the story feels "
                       "constrained by this limit, enhancing the narrative drive.</li>"),
        QStringLiteral("<li>How could the story be structured to achieve the Story Outcome "
                       "'@Outcome'? Identify ways to build toward this outcome and deliver it "
                       "satisfactorily.</li>"),
        QStringLiteral("<li>How can the Story Judgment of '@Judgement' be conveyed in order to "
                       "reflect the emotional or moral resolution of the story? Give examples "
                       "of scenes or character decisions that reinforce this judgment.</li>"),
        QStringLiteral("</ol>")},
       {QStringLiteral("<p>Take the following information into account:</p>")},
       {QStringLiteral("<ul>"), QStringLiteral("<li><strong>Story Idea</strong>: @StoryIdea</li>"),
        QStringLiteral("<li><strong>Main Character</strong>: @MainCharacter</li>"),
        QStringLiteral("<li><strong>Impact Character</strong>: @ImpactCharacter</li>"),
        QStringLiteral("</ul>")},
       {QStringLiteral("<p>Develop examples to help bring depth and clarity to the Overall "
                       "Story.</p>")}});
  return text;
}

// Needed for text that comes from the user: an ampersand or angle bracket in a story idea then
// shows as written instead of being read as HTML.
QString esc(const QString& text) { return text.toHtmlEscaped(); }

// Serves both prompts, because their templates share the same three story data tokens.
void fillStoryData(PromptFiller& filler, const Inputs& in) {
  QString idea;
  // The idea decides: a title without an idea is left out and the hint shows. With both, the title
  // "Harbour" and the idea "A keeper lies" give "Harbour: A keeper lies", joined first and then
  // escaped once as a whole.
  if (in.idea.isEmpty())
    idea = QStringLiteral("No data! Please add Story Idea.");
  else
    idea = esc(in.title.isEmpty() ? in.idea : in.title + QStringLiteral(": ") + in.idea);
  filler.replaceFirst(QStringLiteral("@StoryIdea"), idea);
  filler.replaceFirst(
      QStringLiteral("@MainCharacter"),
      in.mainCharacter.isEmpty()
          ? QStringLiteral("No data! Please add information about your Main Character.")
          : esc(in.mainCharacter));
  filler.replaceFirst(
      QStringLiteral("@ImpactCharacter"),
      in.impactCharacter.isEmpty()
          ? QStringLiteral("No data! Please add information about your Impact Character.")
          : esc(in.impactCharacter));
}

}  // namespace

// tokens, fallbacks and the answers run in parallel, so answers must arrive in the order resolve,
// growth, approach, problem-solving style. Reordering one of them means reordering the others and
// what currentInputs reads.
QString mainCharacterPrompt(const Inputs& inputs) {
  static const char* const tokens[] = {"@Resolve", "@Growth", "@Approach", "@ProblemSolvingStyle"};
  static const char* const fallbacks[] = {"No data! Please select the MC's resolve.",
                                          "No data! Please select the MC's growth.",
                                          "No data! Please select the MC's approach.",
                                          "No data! Please select the MC's problem-solving style."};
  PromptFiller filler(mcTemplate());
  for (std::size_t k = 0; k < 4; ++k) {
    const QString& answer = inputs.answers[k];
    filler.replaceFirst(QLatin1String(tokens[k]),
                        answer.isEmpty() ? QLatin1String(fallbacks[k]) : esc(answer));
  }
  fillStoryData(filler, inputs);
  return filler.result();
}

// The answers are expected in the order driver, limit, outcome, judgement, matching the two arrays
// below.
QString overallStoryPrompt(const Inputs& inputs) {
  static const char* const tokens[] = {"@Driver", "@Limit", "@Outcome", "@Judgement"};
  static const char* const fallbacks[] = {
      "No data! Please select the Story Driver.", "No data! Please select the Story Limit.",
      "No data! Please select the Story Outcome.", "No data! Please select the Story Judgement."};
  PromptFiller filler(osTemplate());
  for (std::size_t k = 0; k < 4; ++k) {
    const QString& answer = inputs.answers[k];
    if (!answer.isEmpty()) {
      filler.replaceEvery(QLatin1String(tokens[k]), esc(answer));
    } else {
      // The full hint must go in first, into the list entry, before the short form fills what is
      // left. With no driver selected the list says "No data! Please select the Story Driver." and
      // the later question just quotes "No data! " as the driver. The other way round, the short
      // form would take both places and the full hint would never show.
      filler.replaceFirst(QLatin1String(tokens[k]), QLatin1String(fallbacks[k]));
      filler.replaceEvery(QLatin1String(tokens[k]), QStringLiteral("No data! "));
    }
  }
  fillStoryData(filler, inputs);
  return filler.result();
}

QString mainCharacterPage(const Inputs& inputs) {
  return PageTemplate::FillPage(QStringLiteral("Main Character Dynamics"),
                                mainCharacterPrompt(inputs));
}

QString overallStoryPage(const Inputs& inputs) {
  return PageTemplate::FillPage(QStringLiteral("Overall Story Dynamics"),
                                overallStoryPrompt(inputs));
}

Inputs currentInputs(int page) {
  Inputs in;
  const NarvexView* view = NarvexView::current();
  // Without a view the empty Inputs go back, and a prompt made from them holds a hint in place of
  // each answer and text.
  if (!view) return in;
  // Page 0 reads the Main Character answers, any other number the plot answers. k is also the
  // index into the token arrays above, so the view must number its answers in the same order.
  for (int k = 0; k < 4; ++k)
    in.answers[std::size_t(k)] =
        (page == 0 ? view->mainCharacterAnswer(k) : view->plotAnswer(k)).chosen();
  in.title = view->storyDataText(0);
  in.idea = view->storyDataText(1);
  in.mainCharacter = view->storyDataText(2);
  in.impactCharacter = view->storyDataText(3);
  return in;
}

}  // namespace DynamicsPrompt
