/*
 * Assembles the full and the compact story report as HTML from the model and the database. The
 * full report is built section by section into a Parts: markup in one string, and long texts set
 * aside with the position where they belong. Parts::page joins the two, so sections may only
 * append to the markup, or the stored positions would no longer fit. fullParts and compact hold a
 * Db::LockStop while they read and return a notice page when it has stopped a read. The overloads
 * without a Db use Globals::db and report an error when it is null.
 */
#include "core/report/NarvexReport.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/model/ModelValue.h"
#include "core/model/Narvex.h"
#include "core/model/ThroughlineLevels.h"
#include "core/pages/PageTemplate.h"
#include "core/report/CompactPage.h"
#include "core/report/ProgressiveStoryPoints.h"
#include "core/report/ReportCharacters.h"
#include "core/report/ReportTexts.h"
#include "core/report/StaticStoryPoints.h"

#include <QHash>

using namespace ReportTexts;

namespace {
constexpr int kOverallStory = 1;

const QString kAssumeOverallStory = QStringLiteral(
    "<p>We assume that the current selections regard the <b>Overall Story Throughline</b> - if "
    "this is not the case, please change your selections.</p>");

// The report is built into one string, piece by piece: its largest parts are the writer's
// notes, and a copy of each (or of the whole page) would cost as much as building it.
// A writer's text of this many characters or more is put into the page once it is made (see
// NarvexReport::Parts): escaping the long texts is most of what making the report costs.
constexpr qsizetype kPutInLaterFrom = 1000;

// A text of 999 characters is written into the markup at once; one of 1000 is stored with the
// current length of html as its position. Since html only grows, the positions come out in
// ascending order, which Parts::page relies on.
void appendText(NarvexReport::Parts& page, const QString& text) {
  if (text.size() < kPutInLaterFrom)
    appendProjectText(page.html, text);
  else
    page.texts.append({page.html.size(), text});
}

void appendOrNoData(NarvexReport::Parts& page, const QString& text) {
  if (text.isEmpty())
    page.html += noData();
  else
    appendText(page, text);
}

void appendStoryData(NarvexReport::Parts& page, const Narvex& nx) {
  QString& html = page.html;
  html += QLatin1String("<hr><h2>STORY DATA</h2>");
  const std::array<const char*, 4> labels{"Story Title", "Story Idea", "Main Character",
                                          "Impact Character"};
  for (int i = 0; i < 4; ++i) {
    html += QLatin1String("<p><strong>");
    html += QLatin1String(labels.at(i));
    html += QLatin1String(": </strong>");
    // The title is a one-line value; the others are texts of areas.
    const QString text = ModelValue::textForm(nx.StoryData.at(i));
    // A long text leaves only its position behind here; the closing tag added next still ends up
    // after it once page() has joined the two.
    appendOrNoData(page, i == 0 ? oneLineValue(text) : text);
    html += QLatin1String("</p>");
  }
}

// The formulations of the answers of questions 1 to 8, by question, in segment order.
QHash<qint64, QStringList> formulations(Db& db) {
  // Each list is later indexed by the selected segment. A row without a formulation therefore
  // still adds an empty string; leaving it out would move the later ones to the wrong answer. When
  // the query fails, the rows read so far are returned.
  QHash<qint64, QStringList> result;
  Query query = db.query(QStringLiteral(
      "SELECT Question_id, formulation FROM NXAnswer WHERE Question_id BETWEEN 1 AND 8 "
      "ORDER BY id"));
  while (query.next()) result[query.value(0).toLongLong()] << query.value(1).toString();
  if (query.failed()) reportQueryError(query.error());
  return result;
}

void appendNotes(NarvexReport::Parts& page, const QString& label, const QVariant& notes) {
  QString& html = page.html;
  const QString text = ModelValue::textForm(notes);
  if (text.isEmpty()) {
    html += QLatin1String("<p><strong>") + label + QLatin1String("</strong>: ") + noData() +
            QLatin1String("</p>");
  } else {
    html += QLatin1String("<p><strong>") + label + QLatin1String("</strong>: </p><p>");
    appendText(page, text);
    html += QLatin1String("</p>");
  }
}

// The questions of one group with their answers, what the answers mean together and the
// group's notes.
void appendQuestions(NarvexReport::Parts& page, Db& db, const Narvex& nx,
                     StaticStoryPoints::Group group,
                     const QHash<qint64, QStringList>& answerTexts) {
  QString& html = page.html;
  const bool mainCharacter = group == StaticStoryPoints::Group::MainCharacter;
  // The groups cover the question ids 1 to 4 and 5 to 8, so first + k is the id that belongs to
  // answers[k].
  const int first = mainCharacter ? 1 : 5;
  std::array<SegmentChoice, 4> answers;
  for (int k = 0; k < 4; ++k) answers.at(k) = answer(nx, first + k);

  Query query =
      db.query(QStringLiteral("SELECT id, caption, content FROM Question WHERE id BETWEEN ? AND ? "
                              "ORDER BY id"),
               {first, first + 3});
  while (query.next()) {
    const qint64 id = query.value(0).toLongLong();
    // The question's heading can be rewritten in the help panel: it stays plain text.
    html += QLatin1String("<h3>") + query.value(1).toString().toHtmlEscaped() +
            QLatin1String("</h3><p>") + query.value(2).toString() + QLatin1String("</p>");
    // The query keeps id between first and first + 3, so the index is 0 to 3: question 7 of the
    // Story group gives 7 - 5 = 2.
    const SegmentChoice& choice = answers.at(id - first);
    if (!choice.hasSelection()) {
      html += QLatin1String("<p>") + noSelection() + QLatin1String("</p>");
      continue;
    }
    html += QLatin1String("<p>Your selection: <strong>") + choice.chosen() +
            QLatin1String("</strong></p>");
    // value() gives an empty string when the question or the segment has no entry, and the
    // paragraph is then left out.
    const QString formulation = answerTexts.value(id).value(choice.selected);
    if (!formulation.isEmpty()) html += QLatin1String("<p>") + formulation + QLatin1String("</p>");
  }
  if (query.failed()) reportQueryError(query.error());

  // Takes the four answers together, so it stands after the loop; unanswered questions are still
  // in the array, as choices without a selection.
  html += StaticStoryPoints::NXGetCombination(db, group, answers);
  // QNotes holds the Main Character's notes at 0, the Story's at 1 and those of the thematic
  // argument at 2.
  appendNotes(page, QStringLiteral("Notes"), nx.QNotes.at(mainCharacter ? 0 : 1));
}

void appendThematicArgument(NarvexReport::Parts& page, const Narvex& nx,
                            const std::array<SegmentChoice, 4>& levels) {
  QString& html = page.html;
  html += QLatin1String(
      "<hr><h2>Information regarding the Thematic Argument</h2>"
      "<p><strong>Important</strong>: The <i>Story Goal</i> will share the same Type as the "
      "<i>Overall Story Concern</i>. It impacts all four Throughlines.</p>");
  html += kAssumeOverallStory;
  const std::array<const char*, 4> names{"Overall Problem Class", "Overall Story Concern",
                                         "Overall Story Issue", "Overall Story Problem"};
  for (int level = 0; level < 4; ++level) {
    html += QLatin1String("<h3>") + levelQuestion(kOverallStory, level) + QLatin1String("</h3>");
    const SegmentChoice& choice = levels.at(level);
    if (choice.hasSelection()) {
      html += QLatin1String("<p>") + QLatin1String(names.at(level)) + QLatin1String(": <strong>") +
              choice.chosen() + QLatin1String("</strong></p>");
    } else {
      html += QLatin1String("<p>") + noSelection() + QLatin1String("</p>");
    }
  }
  appendNotes(page,
              QStringLiteral("Notes and explanations for each Throughline: Overall, Main "
                             "Character, Impact Character, Relationship Story"),
              nx.QNotes.at(2));
}

// Takes the bare markup string because nothing in this section is set aside for later. It reads
// levels 1 and 2 only; the act contents and the thematic sequences both depend on a chosen Issue.
void appendProgressive(QString& html, Db& db, const std::array<SegmentChoice, 4>& levels) {
  const SegmentChoice& concerns = levels.at(1);
  const SegmentChoice& issues = levels.at(2);
  html += QLatin1String(
      "<hr><h2>PROGRESSIVE STORY POINTS</h2>"
      "<p>The Progressive Story Points tell us how a story unfolds. Taken together, the Static "
      "and Progressive Story Points convey a story's meaning.</p>");
  html += kAssumeOverallStory;
  html += QLatin1String(
      "<h2>Acts</h2>"
      "<p>The theory uses the concept of a <b>four act structure</b> of <b>three dynamic "
      "acts</b>. The dynamic acts represent a <b>journey</b>: From the starting first act to the "
      "second act (this is dynamic act number 1), from there to the third act (dynamic act "
      "number 2) and finally from there to the fourth act (dynamic act 3).</p>"
      "<p>The three dynamic Acts or Journeys in a throughline's plot represent the experience "
      "of traversing the road through the story's issues. The four structural Acts are more "
      "like a map of the terrain.</p>"
      "<p>Each type of the <i>Overall Story Concern</i> will be the subject matter for one of "
      "the four acts in your story. They can be explored in any order. Each different order, "
      "however, will create a different meaning.</p>"
      "<p><strong>You selected</strong>: ");
  if (concerns.hasSelection()) {
    QStringList captions;
    for (int i = 0; i < concerns.captions.size(); ++i) {
      // The captions keep their segment order and the selected one is set in bold: with selected =
      // 1, the second name in the list.
      captions << (i == concerns.selected ? QLatin1String("<strong>") + concerns.captions.at(i) +
                                                QLatin1String("</strong>")
                                          : concerns.captions.at(i));
    }
    html += captions.join(QLatin1String(", ")) + QLatin1String("</p>");
  } else {
    html += noSelection() + QLatin1String("</p>");
  }
  html += QLatin1String(
      "<p>Each of the act's subject matters can be examined by their "
      "underlying Issues: </p>");
  if (issues.hasSelection())
    html += ProgressiveStoryPoints::ActGetContentIssues(db, concerns);
  else
    html += QLatin1String("<p>You selected: ") + noSelection() + QLatin1String("</p>");

  html += QLatin1String(
      "<h2>Thematic Sequences</h2>"
      "<p>The <strong>thematic sequences</strong> are combinations of the Issues of the selected "
      "Overall Story Concern. They constitute an argument about the appropriateness of "
      "different value standards. </p>"
      "<p>Answer the questions arising from the thematic sequences in the <b>three dynamic "
      "acts</b> of your story.</p>");
  if (issues.hasSelection()) {
    html += ProgressiveStoryPoints::IssueGetThematicSequences(issues);
    html += QLatin1String(
        "<p>Use two sequences per dynamic act. The order in which the six thematic sequences "
        "occur does not affect the message of a story, but it does determine the thematic "
        "experience for the audience as the story unfolds. Make sure that one of the three "
        "pairs containing the Issue should appear in each of the three dynamic Acts.</p>"
        "<p>By answering each of these questions in a different thematic sequence, the absolute "
        "value of the chosen Issue compared to its Dynamic Pair will be completely argued.</p>");
  } else {
    html += QLatin1String("<p>") + noSelection() + QLatin1String(" (Issue)</p>");
  }
}

void appendCharacters(NarvexReport::Parts& page, Db& db, const Narvex& nx) {
  QString& html = page.html;
  html += QLatin1String("<hr><h2>CHARACTERS</h2>");
  // The callback captures page and html by reference, so it may only run while this function does.
  // Each character is written as it arrives, without a list being gathered here first.
  ReportCharacters::read(db, nx.id, [&page, &html](const ReportCharacters::Character& c) {
    html += QLatin1String("<hr><h3>") + c.header + QLatin1String("</h3><p>Character name: ");
    if (c.name.isEmpty()) {
      html += noData();
    } else {
      appendProjectText(html, oneLineValue(c.name));
      html += QLatin1String(" (") + ReportCharacters::pronounCaption(c.pronoun) + QLatin1Char(')');
    }
    html += QLatin1String("<br>Team: ") +
            (c.team < 0 ? noTeam() : ReportCharacters::teamCaption(c.team)) + QLatin1String("</p>");
    for (int j = 0; j < 4; ++j) {
      // Each dimension has two traits that lie side by side: dimension 3 shows traits 6 and 7.
      html += QLatin1String("<p><strong>") + ReportCharacters::dimensionCaption(j) +
              QLatin1String("</strong></p><p>You selected: ") + c.traits.at(2 * j).toHtmlEscaped() +
              QLatin1String(", ") + c.traits.at(2 * j + 1).toHtmlEscaped() +
              QLatin1String("<br>Notes: ");
      appendOrNoData(page, c.notes.at(j));
      html += QLatin1String("</p>");
    }
  });
}

// The report's page around its content. The page template takes the content as it is and
// its caption's placeholder lies before the content's, so every full report is this head,
// its content and this tail.
struct PageFrame {
  QString head;
  QString tail;
};

// Fills the template once with a private-use character as its content and cuts the page there. For
// a page of "ab", the marker and "cd", head is "ab" and tail is "cd". The marker must not occur
// earlier in the page, or the cut would fall in the wrong place.
const PageFrame& pageFrame() {
  static const PageFrame frame = [] {
    const QString marker(QChar(0xE000));
    const QString page = PageTemplate::FillPage(NarvexReport::caption(), marker);
    const qsizetype at = page.indexOf(marker);
    return PageFrame{page.left(at), page.mid(at + marker.size())};
  }();
  return frame;
}

// A failed read is reported, and the levels are returned with whatever they hold, so the report
// goes on.
std::array<SegmentChoice, 4> levelsOf(Db& db, const Throughline& throughline) {
  std::array<SegmentChoice, 4> levels;
  if (const OpResult read = ThroughlineLevels::read(db, throughline, levels); !read)
    reportQueryError(read.message());
  return levels;
}
}  // namespace

QString NarvexReport::caption() { return QStringLiteral("Your Narvex"); }

// A fragment that fullParts and compact show in place of a report they could not finish reading;
// it still needs the page around it.
QString NarvexReport::lockedContent() {
  return QStringLiteral(
      "<p><strong>The report could not be read now:</strong> another program is using the story "
      "file. Nothing is lost: the report shows here by itself as soon as the file is free.</p>");
}

namespace {
// Writes the sections without the page frame: fullParts puts head and tail around them, while
// fullContent takes them bare.
void appendFullContent(NarvexReport::Parts& page, const Narvex& nx, Db& db) {
  QString& html = page.html;
  appendStoryData(page, nx);

  // One query covers questions 1 to 8, so both calls of appendQuestions share its result.
  const QHash<qint64, QStringList> answerTexts = formulations(db);
  html += QLatin1String(
      "<hr><h2>STATIC STORY POINTS</h2>"
      "<p>The Static Story Points tell us what a story is about.</p>"
      "<h2>Information regarding the Main Character</h2>");
  appendQuestions(page, db, nx, StaticStoryPoints::Group::MainCharacter, answerTexts);
  html += QLatin1String("<hr><h2>Information regarding the Story</h2>");
  appendQuestions(page, db, nx, StaticStoryPoints::Group::Story, answerTexts);

  // The thematic argument and the progressive story points always describe the Overall
  // Story throughline, whichever throughline the Throughlines page shows.
  const auto levels = levelsOf(db, nx.Q3TL.at(kOverallStory));
  appendThematicArgument(page, nx, levels);
  appendProgressive(html, db, levels);
  appendCharacters(page, db, nx);
  html += StaticStoryPoints::NXGetSceneInstructions(db);
}

// The size of a filled project's report, in characters.
constexpr qsizetype kExpectedSize = 64 * 1024;
}  // namespace

// Walks html and texts side by side. With 500 characters of html and texts stored at 120 and 300,
// it copies 0 to 120, the first text, 120 to 300, the second text, then 300 to 500. Positions
// count in html, not in the string being made, so texts already inserted do not shift them.
QString NarvexReport::Parts::page() const {
  qsizetype size = html.size();
  // Allows an eighth more for what escaping adds: 8000 characters count as 9000. This only sizes
  // the buffer; a text that grows further costs another allocation.
  for (const auto& [at, text] : texts) size += text.size() + text.size() / 8;
  QString made;
  made.reserve(size);
  qsizetype from = 0;
  for (const auto& [at, text] : texts) {
    // The positions must not decrease, since sliced takes no negative length. Two texts at the
    // same position simply have an empty slice between them.
    made += QStringView(html).sliced(from, at - from);
    appendProjectText(made, text);
    from = at;
  }
  made += QStringView(html).sliced(from);
  return made;
}

QString NarvexReport::fullContent(const Narvex& nx, Db& db) {
  Parts content;
  content.html.reserve(kExpectedSize);
  appendFullContent(content, nx, db);
  return content.page();
}

NarvexReport::Parts NarvexReport::fullParts(const Narvex& nx, Db& db) {
  const PageFrame& frame = pageFrame();
  Parts page;
  page.html.reserve(kExpectedSize);
  // The head goes in before any text is set aside, so that positions count from the start of the
  // page. Put in front afterwards, it would shift the long texts to the wrong places.
  page.html += frame.head;
  {
    // A report that lacks what a lock kept from it would show it as missing: once a read is
    // stopped, none of the rest waits for the lock, and the page says what happened instead.
    const Db::LockStop stop(db);
    appendFullContent(page, nx, db);
    // Checked after all sections, because a read can be stopped in any of them. The half-built
    // page is dropped for a new Parts that holds the frame and the notice, with no texts set
    // aside.
    if (stop.stopped()) {
      Parts locked;
      locked.locked = true;
      locked.html = frame.head + lockedContent() + frame.tail;
      return locked;
    }
  }
  page.html += frame.tail;
  return page;
}

// Without an open database the error is reported and the caller still gets the page template, with
// empty content.
NarvexReport::Parts NarvexReport::fullParts(const Narvex& nx) {
  if (!Globals::db) {
    reportQueryError(QStringLiteral("database is not open"));
    return Parts{PageTemplate::FillPage(caption(), QString()), {}};
  }
  return fullParts(nx, *Globals::db);
}

QString NarvexReport::full(const Narvex& nx, Db& db) { return fullParts(nx, db).page(); }

QString NarvexReport::full(const Narvex& nx) { return fullParts(nx).page(); }

QString NarvexReport::compact(const Narvex& nx, Db& db, bool* locked) {
  std::array<std::array<SegmentChoice, 4>, 4> throughlines;
  const Db::LockStop stop(db);
  // A stop at t = 1 leaves throughlines 2 and 3 unread. The incomplete array is not shown, because
  // the notice is returned before CompactPage::build is reached.
  for (int t = 0; t < 4 && !stop.stopped(); ++t) throughlines.at(t) = levelsOf(db, nx.Q3TL.at(t));
  if (locked) *locked = stop.stopped();
  if (stop.stopped()) return PageTemplate::FillPage(caption(), lockedContent());
  return CompactPage::build(nx, throughlines);
}

QString NarvexReport::compact(const Narvex& nx, bool* locked) {
  // Set at the start because the return without a database does not pass through the other
  // overload.
  if (locked) *locked = false;
  if (!Globals::db) {
    reportQueryError(QStringLiteral("database is not open"));
    // The levels are default choices here, while the dynamics answers still come from nx.
    return CompactPage::build(nx, {});
  }
  return compact(nx, *Globals::db, locked);
}
