/*
 * Builds an HTML prompt for one throughline by filling the placeholders of a fixed template.
 * currentInputs collects the window's state into an Inputs, promptText turns that into the
 * fragment, and promptPage puts the fragment into the page template. Texts such as the
 * counterpoint or the solution are not chosen by the user: their captions are derived from the
 * chosen segment through three index tables. The ability, focus and benchmark blocks differ by
 * throughline, so they are expanded into the template first and their own placeholders filled
 * afterwards.
 */
#include "core/questions/ThroughlinePrompt.h"

#include "core/pages/PageTemplate.h"

#include <QStringList>

namespace ThroughlinePrompt {
namespace {

// Each of the three tables leads from one segment of a group of four to another, and applying the
// same table twice leads back. Together with the start they cover all four positions: from 1 they
// give 2, 0 and 3. The index must be 0 to 3, which selected() sees to.
constexpr int kDynamicPair[4] = {3, 2, 1, 0};
constexpr int kCompanion[4] = {1, 0, 3, 2};
constexpr int kDependent[4] = {2, 3, 0, 1};

// "@TL" occurs three times and the other placeholders once each, which decides between
// replaceEvery and replaceFirst in promptText. The full stop after "@ChangeSteadfast" belongs to
// the template, so the sentence put there carries none.
const QString& promptTemplate() {
  static const QString text = QStringLiteral(
      "<p><strong>Domain</strong>: @Domain.<br> \n"
      "How will this drive the story forward?</p>\n"
      "\n"
      "<p><strong>Concern</strong>: @Concern.<br> \n"
      "What are the pivotal moments, how will this influence the narrative?</p>\n"
      "\n"
      "<p><strong>Issue</strong>: @Issue.<br> \n"
      "How does this manifest in the arc of the @TL? Explore the thematic counterpoint '@CP' "
      "and how it creates tension and drives the narrative.</p>\n"
      "\n"
      "<p><strong>Problem element</strong>: @Problem.<br>\n"
      "@ChangeSteadfast. How are the problem and the solution element manifested in the @TL? "
      "What are the consequences?</p>\n"
      "\n"
      "<p><strong>Focus and Direction</strong><br>\n"
      "@FocusDirection</p>\n"
      "\n"
      "<p><strong>Benchmark</strong>: @benchmark.<br>\n"
      "@QuestionBenchmark</p>\n"
      "\n"
      "<p>@AbilityFlaw</p>\n"
      "\n"
      "<p>Please also explore <strong>the impact of the @TL on the other "
      "Throughlines</strong>.</p>\n"
      "\n"
      "<p>Finally, summarize all the information in a short and concise summary for the Story "
      "Bible.</p>\n");
  return text;
}

// A text of four parts joined by a line feed, "|" and a line feed; split at the "|" only,
// so the line feeds stay with the parts.
QString part(const QString& parts, int row) { return parts.split(QLatin1Char('|')).value(row); }

// The parts stand in the order of the chooser's rows, because part() picks one by row number. A
// "|" inside a part would split it and shift the rows after it.
const QString& abilityParts() {
  static const QString text = QStringLiteral(
      "<!-- Unique Ability and Critical Flaw: Main Character -->\n"
      "<strong>Unique Ability and Critical Flaw</strong>:<br>\n"
      "What should be the MC's unique ability - \"@issue1\" or \"@issue2\"? And depending on "
      "your recommendation: What would be the MC's Critical Flaw?\n|\n"
      "<!-- Unique Ability and Critical Flaw: Overall Story -->\n"
      "<strong>Catalyst and Inhibitor</strong>:<br>\n"
      "What should be the OS's catalyst - \"@issue1\" or \"@issue2\"? And depending on your "
      "recommendation: What would be the OS's Inhibitor?\n|\n"
      "<!-- Unique Ability and Critical Flaw: Impact Character -->\n"
      "<strong>Unique Ability and Critical Flaw</strong>:<br>\n"
      "What should be the IC's unique ability - \"@issue1\" or \"@issue2\"? And depending on "
      "your recommendation: What would be the IC's Critical Flaw?\n|\n"
      "<!-- Unique Ability and Critical Flaw: Relationship Story -->\n"
      "<strong>Catalyst and Inhibitor</strong>:<br>\n"
      "What should be the RS's catalyst - \"@issue1\" or \"@issue2\"? And depending on your "
      "recommendation: What would be the RS's Inhibitor?");
  return text;
}

// Laid out like abilityParts. The text holds the apostrophe U+2019, so its bytes are decoded as
// UTF-8; read as Latin-1, that one character would turn into three.
const QString& focusDirectionParts() {
  static const QString text = QString::fromUtf8(
      "<!-- Main Character -->\n"
      "<ul>\n"
      "<li><strong>Focus: @focus.</strong> What symptom does your Main Character believe is the "
      "core issue driving their conflict? Consider how this Focus shapes their interactions and "
      "decisions throughout the story.</li>\n"
      "<li><strong>Direction: @direction.</strong> What solution does your Main Character believe "
      "will address the core issue they have identified? Decide how this Direction influences "
      "the actions and growth of the Main Character.</li>\n"
      "</ul>\n|\n"
      "<!-- Overall Story -->\n"
      "<ul>\n"
      "<li><strong>Focus: @focus.</strong> How does the primary symptom of the overall conflict "
      "manifest among the different characters? Consider how this collective Focus creates "
      "tension and drives the narrative forward.</li>\n"
      "<li><strong>Direction: @direction.</strong> What actions or decisions do the characters "
      "believe will resolve the overall conflict? Decide how this Direction sets the pace and "
      "rhythm of the plot\u2019s progression.</li>\n"
      "</ul>\n|\n"
      "<!-- Impact Character -->\n"
      "<ul>\n"
      "<li><strong>Focus: @focus.</strong> What does the Impact Character perceive as the main "
      "issue in their interactions with the Main Character? Consider how this Focus influences "
      "the IC\u2019s role and impact on the MC.</li>\n"
      "<li><strong>Direction: @direction.</strong> What solution or course of action does the "
      "Impact Character believe will resolve the conflict with the Main Character? Decide how "
      "this Direction enhances or challenges the Main Character&#39;s journey.</li>\n"
      "</ul>\n|\n"
      "<!-- Relationship Story -->\n"
      "<ul>\n"
      "<li><strong>Focus: @focus.</strong> What symptom or issue is at the heart of the conflict "
      "between the Main Character and Impact Character? Consider how this Focus highlights the "
      "thematic conflict in their relationship.</li>\n"
      "<li><strong>Direction: @direction.</strong> What actions or changes do the characters "
      "believe will resolve their relationship conflict? Decide how this Direction shapes the "
      "dynamics and resolution of the relationship story.</li>\n"
      "</ul>");
  return text;
}

const QString& benchmarkParts() {
  static const QString text = QStringLiteral(
      "<!-- Benchmark: Main Character -->\n"
      "How does the Main Character's progress in dealing with their personal issues get "
      "measured in terms of @benchmark?\n|\n"
      "<!-- Benchmark: Overall Story -->\n"
      "How is the overall story's progress measured in terms of @benchmark?\n|\n"
      "<!-- Benchmark: Impact Character -->\n"
      "How is the Impact Character's influence measured in terms of @benchmark?\n|\n"
      "<!-- Benchmark: Relationship Story -->\n"
      "How is the progress in the relationship story measured in terms of @benchmark?");
  return text;
}

// The caption of segment j of a level, escaped for the page.
QString cap(const Inputs& in, int level, int j) {
  return in.levels[std::size_t(level)].caption(j).toHtmlEscaped();
}
// Gives the chosen segment, or -1 when there is none. A selection of 4 or more counts as none too,
// because the result indexes four-entry tables; promptText tests for a negative value before it
// looks anything up.
int selected(const Inputs& in, int level) {
  const SegmentChoice& choice = in.levels[std::size_t(level)];
  return choice.hasSelection() && choice.selected < 4 ? choice.selected : -1;
}

}  // namespace

QString rowText(int row) {
  static const char* const kRows[4] = {"Main Character Throughline", "Overall Story Throughline",
                                       "Impact Character Throughline",
                                       "Relationship Story Throughline"};
  return row >= 0 && row < 4 ? QString::fromLatin1(kRows[row]) : QString();
}

QString promptText(const Inputs& in) {
  // A row outside 0 to 3 falls back to the Main Character, so part() finds a block and "@TL" gets
  // a name.
  const int t = in.row >= 0 && in.row < 4 ? in.row : 0;
  PromptFiller filler(promptTemplate());

  const int domain = selected(in, 0);
  filler.replaceFirst(
      QStringLiteral("@Domain"),
      domain < 0 ? QStringLiteral("No data! Please select Domain") : cap(in, 0, domain));
  const int concern = selected(in, 1);
  filler.replaceFirst(
      QStringLiteral("@Concern"),
      concern < 0 ? QStringLiteral("No data! Please select Concern") : cap(in, 1, concern));
  const int issue = selected(in, 2);
  // Without an Issue the ability block is not expanded at all, so no "@issue1" or "@issue2" comes
  // into the page that would need filling.
  if (issue < 0) {
    filler.replaceFirst(QStringLiteral("@Issue"), QStringLiteral("No data! Please select Issue"))
        .replaceFirst(QStringLiteral("@CP"), QStringLiteral("No data!"))
        .replaceFirst(
            QStringLiteral("@AbilityFlaw"),
            QStringLiteral("Ability/Flaw or Catalyst/Inhibitor: No data! Please select Issue."));
  } else {
    // With issue 1 the counterpoint is caption 2, "@issue1" becomes caption 0 and "@issue2"
    // caption 3, so the four Issue captions appear once each.
    filler.replaceFirst(QStringLiteral("@Issue"), cap(in, 2, issue))
        .replaceFirst(QStringLiteral("@CP"), cap(in, 2, kDynamicPair[issue]))
        .expandFirst(QStringLiteral("@AbilityFlaw"), part(abilityParts(), t))
        .replaceFirst(QStringLiteral("@issue1"), cap(in, 2, kCompanion[issue]))
        .replaceFirst(QStringLiteral("@issue2"), cap(in, 2, kDependent[issue]));
  }
  const int problem = selected(in, 3);
  const QString noProblem = QStringLiteral("No data! Please select Problem");
  filler.replaceFirst(QStringLiteral("@Problem"), problem < 0 ? noProblem : cap(in, 3, problem));

  // Without a Resolve answer the full stop and the space go together with the placeholder;
  // otherwise the line would begin with a stray ". ".
  if (in.resolve != 0 && in.resolve != 1) {
    filler.replaceFirst(QStringLiteral("@ChangeSteadfast. "), QString());
  } else {
    // Without a Problem there is no solution element to name.
    const QString solution = problem < 0 ? noProblem : cap(in, 3, kDynamicPair[problem]);
    QString sentence;
    // For the other three throughlines it only counts that Resolve is answered: 0 and 1 lead to
    // the same sentence.
    if (t != 0) {
      sentence = QStringLiteral("The solution will lie in '") + solution + QLatin1Char('\'');
    } else {
      // With "Steadfast" the roles swap: the chosen Problem element is called the solution, and
      // the derived caption is named as the problem.
      sentence = in.resolve == 0 ? QStringLiteral(
                                       "Since the Main Character will change at the end of the "
                                       "story, the solution lies in '@ProbSol'")
                                 : QStringLiteral(
                                       "Since the Main Character will keep steadfast throughout "
                                       "the story, the selected Problem element is the solution "
                                       "and the problem lies in '@ProbSol'");
      // The sentence gets a filler of its own before it goes into the page: text put in by
      // replaceFirst is not searched again, so "@ProbSol" would stay visible there.
      sentence = PromptFiller(sentence).replaceFirst(QStringLiteral("@ProbSol"), solution).result();
    }
    filler.replaceFirst(QStringLiteral("@ChangeSteadfast"), sentence);
  }

  if (problem < 0) {
    filler.replaceFirst(QStringLiteral("@FocusDirection"),
                        QStringLiteral("No data! Please select Problem."));
  } else {
    // With problem 0 the Focus is caption 2 (kDynamicPair[0] is 3, kCompanion[3] is 2), the
    // Direction is caption 1, and the solution above was caption 3. The block must be expanded
    // first, since "@focus" and "@direction" occur in it and not in the template.
    filler.expandFirst(QStringLiteral("@FocusDirection"), part(focusDirectionParts(), t))
        .replaceFirst(QStringLiteral("@focus"), cap(in, 3, kCompanion[kDynamicPair[problem]]))
        .replaceFirst(QStringLiteral("@direction"), cap(in, 3, kCompanion[problem]));
  }

  // Here the question is removed instead of expanded, so the template's own "@benchmark" is the
  // only one to fill.
  if (concern < 0) {
    filler
        .replaceFirst(QStringLiteral("@benchmark"),
                      QStringLiteral("No data! Please select Concern"))
        .replaceFirst(QStringLiteral("@QuestionBenchmark"), QString());
  } else {
    // Expanding the question first lets replaceEvery reach both the "@benchmark" inside it and the
    // one in the template. For concern 1 both become caption 2 of the Concern level.
    filler.expandFirst(QStringLiteral("@QuestionBenchmark"), part(benchmarkParts(), t))
        .replaceEvery(QStringLiteral("@benchmark"), cap(in, 1, kDynamicPair[concern]));
  }

  filler.replaceEvery(QStringLiteral("@TL"), rowText(t));
  return filler.result();
}

// Limits the row in the same way as promptText, so that the caption and the prompt name the same
// throughline.
QString promptPage(const Inputs& in) {
  const int t = in.row >= 0 && in.row < 4 ? in.row : 0;
  return PageTemplate::FillPage(QStringLiteral("Explore the ") + rowText(t), promptText(in));
}

// Without a view the default Inputs go back, with row 0 and no Resolve answer.
Inputs currentInputs() {
  Inputs in;
  const NarvexView* view = NarvexView::current();
  if (!view) return in;
  in.row = view->throughlineRow() < 0 ? 0 : view->throughlineRow();
  for (int k = 0; k < 4; ++k) in.levels[std::size_t(k)] = view->throughlineLevel(k);
  // Needs no check here: promptText treats a value other than 0 and 1 as no answer.
  in.resolve = view->mainCharacterAnswer(0).selected;
  return in;
}

}  // namespace ThroughlinePrompt
