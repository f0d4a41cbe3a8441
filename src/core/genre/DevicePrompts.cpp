/*
 * Builds three HTML prompts by filling the marks of fixed templates, and reads the genre texts
 * that one of them needs. The genres come from the database with the main genre first; a main and
 * a supporting one then go into the Double Factor Problem prompt. The other two prompts work from
 * their arguments alone. Data texts are HTML-escaped before they are filled in, so characters such
 * as "<" in them show as text and the markup comes from the code here.
 */
#include "core/genre/DevicePrompts.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/model/StoryPremise.h"
#include "core/pages/PageTemplate.h"

#include <QStringList>

namespace {
QString esc(const QString& value) { return value.toHtmlEscaped(); }

// Makes a missing value visible: an empty outcome would otherwise leave just a pair of quotes in
// the prompt.
QString orNoData(const QString& value) {
  return value.isEmpty() ? QStringLiteral("No data!") : esc(value);
}

// first is the genre whose Core Need is fulfilled, second the one that bears the effects;
// dfpTemplate() calls this twice with the two swapped. The two-argument arg() replaces both places
// in one pass, so a "%" in an inserted text is not taken for a place.
QString decisionList(const QString& first, const QString& second) {
  return QStringLiteral(
             "<ol>\n"
             "<li>What consequence will result on the Core Need of the %2 if the protagonist "
             "<strong>decides</strong> to fulfill the Core Need of the %1?</li>\n"
             "<li>What is the <strong>verb</strong> that best describes the fulfillment of the "
             "Core Need of the %1?</li>\n"
             "<li>What <strong>effects</strong> will result on the Core Values of the %2 if the "
             "protagonist decides to fulfill the Core Need of the %1?</li>\n"
             "</ol>\n")
      .arg(first, second);
}

// The decision lists get the fixed labels "Main Genre" and "Supporting Genre", not the captions of
// the chosen genres. So the marks that begin with "@" are the only ones left for DFPPrompt() to
// fill.
QString dfpTemplate() {
  const QString main = QStringLiteral("Main Genre");
  const QString sup = QStringLiteral("Supporting Genre");
  return QStringLiteral(
             "<p><strong>Develop the Double Factor Problem</strong> based on the two selected "
             "genres of the Overall Story:</p>\n\n"
             "<p><strong>Main Genre</strong>: @GenreMain<br>\n"
             "Core Need: @NeedMain<br>\n"
             "Core Value: @ValueMain<br>\n"
             "Subgenre: @SubgenreMain</p>\n\n"
             "<p><strong>Supporting Genre</strong>: @GenreSup<br>\n"
             "Core Need: @NeedSup<br>\n"
             "Core Value: @ValueSup<br>\n"
             "Subgenre: @SubgenreSup</p>\n\n"
             "<p>Analyze the <strong>decisions</strong> and <strong>effects</strong> of the two "
             "genres on basis of the StoryOutcome '@StoryOutcome' and Story Judgement "
             "'@StoryJudgement': </p>\n\n"
             "<p><strong>Decision and Effect regarding the Main Genre</strong></p>\n\n") +
         decisionList(main, sup) +
         QStringLiteral(
             "\n<p><strong>Decision and Effect regarding the Supporting "
             "Genre</strong></p>\n\n") +
         decisionList(sup, main) +
         QStringLiteral(
             "\n<p>Construct the <strong>Double Factor Problem</strong> using the "
             "verbs you have identified.</p>\n");
}

// Joins the two poles into one phrase; "Death" and "Life" would give "From Death (negative) to
// Life (positive)".
QString coreValue(const DevicePrompts::GenreTexts& g) {
  return QStringLiteral("From ") + esc(g.valneg) + QStringLiteral(" (negative) to ") +
         esc(g.valpos) + QStringLiteral(" (positive)");
}

QString subgenreLine(const DevicePrompts::GenreTexts& g) {
  // The subgenre decides for all three texts: without it, the explanation and example are not
  // shown either. This is the usual case for a genre whose row names no subgenre, as the outer
  // join then yields nulls, which read as empty texts.
  if (g.subgenre.isEmpty()) return QStringLiteral("No data!");
  return esc(g.subgenre) + QStringLiteral(". ") + esc(g.explanation) +
         QStringLiteral(" Examples: ") + esc(g.example);
}
}  // namespace

std::optional<QList<DevicePrompts::GenreTexts>> DevicePrompts::OverallStoryGenres(qint64 storyId) {
  // nullopt stands for a failure that has been reported, whereas an empty list means that the
  // story has no genres for this throughline.
  if (!Globals::db) {
    reportQueryError(QStringLiteral("database is not open"));
    return std::nullopt;
  }
  // The inner join limits the result to genres assigned to the story, and the outer join keeps a
  // genre that has no subgenre. Throughline 2 is the Overall Story. The descending sort on
  // maingenre puts the row with the higher flag first, so code that takes the first entry as the
  // main genre depends on it.
  Query q = Globals::db->query(
      QStringLiteral(
          "SELECT \"SGGenre\".*, \"SGGenreSub\".\"subgenre\", \"SGGenreSub\".\"explanation\", "
          "\"SGGenreSub\".\"example\" FROM \"SGGenre\" INNER JOIN \"StorySGGenres\" ON "
          "\"SGGenre\".\"id\" = \"StorySGGenres\".\"SGGenre_id\" LEFT OUTER JOIN \"SGGenreSub\" "
          "ON \"SGGenreSub\".\"id\" = \"StorySGGenres\".\"SGGenreSub_id\" WHERE ( "
          "\"StorySGGenres\".\"Narvex_id\" = ? ) AND ( \"StorySGGenres\".\"Throughline_id\" = 2 "
          ") ORDER BY \"StorySGGenres\".\"maingenre\" DESC"),
      {storyId});
  QList<GenreTexts> genres;
  while (q.next()) {
    // The texts are passed by position, and all seven are strings, so two swapped entries would
    // still compile and only show up as wrong text in the prompt. The values are read by column
    // name, which makes them independent of the column order that the "*" gives.
    genres.append(
        {q.value(QStringLiteral("caption")).toString(), q.value(QStringLiteral("need")).toString(),
         q.value(QStringLiteral("valneg")).toString(), q.value(QStringLiteral("valpos")).toString(),
         q.value(QStringLiteral("subgenre")).toString(),
         q.value(QStringLiteral("explanation")).toString(),
         q.value(QStringLiteral("example")).toString()});
  }
  // The loop also ends when a fetch fails, so this check comes after it; the genres read so far
  // are then dropped rather than returned as a complete list.
  if (q.failed()) {
    reportQueryError(q.error());
    return std::nullopt;
  }
  return genres;
}

QString DevicePrompts::DFPPrompt(const GenreTexts& main, const GenreTexts& supporting,
                                 const QString& outcome, const QString& judgement) {
  PromptFiller f(dfpTemplate());
  // Each mark stands once in the template, so one replacement per mark is enough. coreValue() and
  // subgenreLine() return texts whose parts are already escaped; escaping them again would show
  // entities such as "&amp;" to the reader.
  f.replaceFirst(QStringLiteral("@GenreMain"), esc(main.caption))
      .replaceFirst(QStringLiteral("@NeedMain"), esc(main.need))
      .replaceFirst(QStringLiteral("@ValueMain"), coreValue(main))
      .replaceFirst(QStringLiteral("@SubgenreMain"), subgenreLine(main))
      .replaceFirst(QStringLiteral("@GenreSup"), esc(supporting.caption))
      .replaceFirst(QStringLiteral("@NeedSup"), esc(supporting.need))
      .replaceFirst(QStringLiteral("@ValueSup"), coreValue(supporting))
      .replaceFirst(QStringLiteral("@SubgenreSup"), subgenreLine(supporting))
      .replaceFirst(QStringLiteral("@StoryOutcome"), orNoData(outcome))
      .replaceFirst(QStringLiteral("@StoryJudgement"), orNoData(judgement));
  return f.result();
}

QString DevicePrompts::SAMPrompt(const SamInputs& in) {
  static const QStringList asking = {QStringLiteral("he asks"), QStringLiteral("she asks"),
                                     QStringLiteral("they ask")};
  static const QStringList being = {QStringLiteral("He is"), QStringLiteral("She is"),
                                    QStringLiteral("They are")};
  // A position outside the three (no row chosen) takes the neutral forms.
  const int sex = in.sexIndex >= 0 && in.sexIndex < 3 ? in.sexIndex : 2;
  // Any likeIndex other than 1 takes the protagonist wording. With sexIndex 1, likeIndex 0 and the
  // text "brave", the sentence is "She is like the protagonist: brave."
  QString like = being.at(sex) +
                 (in.likeIndex == 1 ? QStringLiteral(" like a character other than the protagonist")
                                    : QStringLiteral(" like the protagonist"));
  if (!in.like.isEmpty()) like += QStringLiteral(": ") + esc(in.like);
  like += QLatin1Char('.');

  // The closing "%" belongs to each mark: it keeps "%SEX%" from matching the start of "%SEXYOU%".
  // The marks are filled by name, so their order in the template need not be that of the calls
  // below.
  PromptFiller f(QStringLiteral(
      "<p>The Single Audience Member SAM  is a %AGE% old %SEX% %WHAT%, %WATER%. %SAMLike%<br><br>\n"
      "The Double Factor Problem for SAM is: %DFP%<br><br>\n"
      "Develop the specific problem for SAM as a question, that %SEXYOU% the Author. Use the "
      "first person perspective \"I\" to develop this question.</p>"));
  // Sex and kind are put in lower case because they stand in the middle of a sentence. The article
  // before the water text follows from the chosen row, not from the word itself, so waterIndex and
  // water must come from the same entry. An empty DFP is replaced by a visible request to develop
  // it.
  f.replaceFirst(QStringLiteral("%SEX%"), esc(in.sex.toLower()))
      .replaceFirst(
          QStringLiteral("%WATER%"),
          (in.waterIndex == 1 ? QStringLiteral("an ") : QStringLiteral("a ")) + esc(in.water))
      .replaceFirst(QStringLiteral("%WHAT%"), esc(in.kind.toLower()))
      .replaceFirst(QStringLiteral("%AGE%"), esc(in.age) + QLatin1Char(' ') + esc(in.ageUnit))
      .replaceFirst(QStringLiteral("%SEXYOU%"), asking.at(sex))
      .replaceFirst(QStringLiteral("%SAMLike%"), like)
      .replaceFirst(
          QStringLiteral("%DFP%"),
          in.dfp.isEmpty() ? QStringLiteral("NO DATA - please develop the DFP!") : esc(in.dfp));
  return f.result();
}

QString DevicePrompts::AuthorPrompt(const QString& roleCaption, const StoryPremise& p) {
  // The square brackets around most marks are part of the mark and vanish with it, so "[%Growth%]"
  // leaves only the value. "%AUTHOR%" has no brackets and needs none in its replacement.
  PromptFiller f(QStringLiteral(
      "<p>The Author is someone who is capable to shed light on SAM&#39;s specific problem by "
      "telling a story.</p>\n\n"
      "<p>Regardless of point of view and time, the Author is telling the story from the "
      "subjective view of the Main Character. Therefore, we should consider the Main Character "
      "Dynamics to understand how the story should be told:</p>\n\n"
      "<ol>\n<li>Resolve: [%Resolve%]</li>\n<li>Growth: [%Growth%]</li>\n"
      "<li>Approach: [%Approach%]</li>\n"
      "<li>Problem Solving Style: [%ProblemSolvingStyle%]</li>\n</ol>\n\n"
      "<p>Also, the Overall Story Dynamics give helpful hints as to how the story would be "
      "told:</p>\n\n"
      "<ol>\n<li>Story Driver: [%Driver%]</li>\n<li>Story Limit: [%Limit%]</li>\n"
      "<li>Story Outcome: [%Outcome%]</li>\n<li>Story Judgement: [%Judgement%]</li>\n</ol>\n\n"
      "<p>[%AuthorCharacter%]</p>\n\n"
      "<p>Finally, the Author shall be %AUTHOR%. </p>\n\n"
      "<p>How would the Author tell the story to SAM?</p>\n"));
  // mid(2) drops the first two characters of the caption, and "a " takes their place: "A Friend"
  // becomes "a Friend". A caption of two characters or fewer leaves just the article. The premise
  // values below have no fallback text, so an empty one leaves its label with nothing after it.
  f.replaceFirst(QStringLiteral("%AUTHOR%"), QStringLiteral("a ") + esc(roleCaption.mid(2)))
      .replaceFirst(QStringLiteral("[%Resolve%]"), esc(p.Resolve))
      .replaceFirst(QStringLiteral("[%Growth%]"), esc(p.Growth))
      .replaceFirst(QStringLiteral("[%Approach%]"), esc(p.Approach))
      .replaceFirst(QStringLiteral("[%ProblemSolvingStyle%]"), esc(p.ProblemSolvingStyle))
      .replaceFirst(QStringLiteral("[%Driver%]"), esc(p.Driver))
      .replaceFirst(QStringLiteral("[%Limit%]"), esc(p.Limit))
      .replaceFirst(QStringLiteral("[%Outcome%]"), esc(p.Outcome))
      .replaceFirst(QStringLiteral("[%Judgement%]"), esc(p.Judgement))
      .replaceFirst(QStringLiteral("[%AuthorCharacter%]"), esc(p.AuthorMC));
  return f.result();
}
