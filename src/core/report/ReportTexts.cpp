/*
 * Supplies the report's fixed wording and turns typed text into HTML. projectText() hands over to
 * appendProjectText(), which splits the text at its line ends and lets appendLine() escape each
 * piece. The caption tables are indexed by position: answer() turns a stored number into an index
 * into answerCaptions(), so the order of the entries carries meaning. Numbers outside a table give
 * an empty result.
 */
#include "core/report/ReportTexts.h"

#include "core/model/ModelValue.h"
#include "core/model/Narvex.h"
#include "core/text/OneLine.h"

#include <array>

QString ReportTexts::noData() { return QStringLiteral("No data yet - be creative :)"); }
QString ReportTexts::noSelection() { return QStringLiteral("No selection - please select!"); }
QString ReportTexts::noTeam() { return QStringLiteral("Please select team."); }
QString ReportTexts::noDataShort() { return QStringLiteral("No data!"); }

QString ReportTexts::projectText(const QString& text) {
  QString html;
  // Leaves an eighth more room than the text needs, so that a few escapes and line breaks do not
  // make the string grow again and again.
  html.reserve(text.size() + text.size() / 8);
  appendProjectText(html, text);
  return html;
}

namespace {
bool isLineEnd(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// One line of a writer's text, escaped; a right-to-left line set apart (OneLine::isolated).
void appendLine(QString& html, QStringView line) {
  // The direction is taken from the typed line before escaping. Each line gets its own pair of
  // marks, so no isolate runs on across a "<br>".
  const bool isolated = OneLine::direction(line) == Qt::RightToLeft;
  if (isolated) html += OneLine::kRightToLeftIsolate;
  // Runs of plain characters go in as one piece; only the characters that need it are
  // replaced.
  qsizetype plain = 0;
  // plain is the start of the run not yet copied. For a<b, the "<" at index 1 appends "a" and
  // "&lt;" and sets plain to 2; the "b" follows after the loop.
  for (qsizetype i = 0; i < line.size(); ++i) {
    QLatin1String replacement;
    switch (line[i].unicode()) {
      case u'<':
        replacement = QLatin1String("&lt;");
        break;
      case u'>':
        replacement = QLatin1String("&gt;");
        break;
      case u'&':
        replacement = QLatin1String("&amp;");
        break;
      case u'"':
        replacement = QLatin1String("&quot;");
        break;
      default:
        // Goes on with the next character of the for loop, skipping the copying below, so the run
        // keeps growing.
        continue;
    }
    html += line.sliced(plain, i - plain);
    html += replacement;
    plain = i + 1;
  }
  html += line.sliced(plain);
  if (isolated) html += OneLine::kIsolateEnd;
}
}  // namespace

void ReportTexts::appendProjectText(QString& html, const QString& text) {
  const QStringView all(text);
  qsizetype start = 0;
  // The last line has no line end after it and leaves through the return. An empty text is thus
  // one empty line and adds nothing, while a text that ends in a line end ends in "<br>".
  for (;;) {
    qsizetype end = start;
    while (end < all.size() && !isLineEnd(all[end].unicode())) ++end;
    appendLine(html, all.sliced(start, end - start));
    if (end == all.size()) return;
    html += QLatin1String("<br>");
    // CR and LF together count as one line end. In "a\r\nb" the line ends at 1 and the next one
    // starts at 3; a single step would give a second "<br>".
    const bool crlf = all[end] == u'\r' && end + 1 < all.size() && all[end + 1] == u'\n';
    start = end + (crlf ? 2 : 1);
  }
}

QString ReportTexts::oneLineValue(const QString& value) {
  return OneLine::cut(value, kOneLineShown);
}

QString ReportTexts::closeOpenParagraph(const QString& html) {
  // Compares the last opening tag with the last closing one, each -1 when absent. In
  // "<p>a</p><p>b" they stand at 8 and 4, so a "</p>" is added. "</p>" itself never counts as an
  // opening, because of its slash.
  const qsizetype open = html.lastIndexOf(QLatin1String("<p"), -1, Qt::CaseInsensitive);
  const qsizetype close = html.lastIndexOf(QLatin1String("</p>"), -1, Qt::CaseInsensitive);
  // "<p" also starts "<pre"; a paragraph tag is "<p>" or "<p " followed by attributes.
  const bool isParagraph =
      open >= 0 && open + 2 < html.size() &&
      (html.at(open + 2) == u'>' || html.at(open + 2) == u' ' || html.at(open + 2) == u'\n');
  return isParagraph && open > close ? html + QLatin1String("</p>") : html;
}

QStringList ReportTexts::answerCaptions(int question) {
  // The position of a caption is the segment index that answer() selects and that
  // StaticStoryPoints::answerPattern() writes into its pattern. Swapping two captions would change
  // what stored answers mean.
  static const std::array<QStringList, 8> captions{{
      {QStringLiteral("Change"), QStringLiteral("Steadfast")},
      {QStringLiteral("Start"), QStringLiteral("Stop")},
      {QStringLiteral("Externally (Do'er)"), QStringLiteral("Internally (Be'er)")},
      {QStringLiteral("Logical"), QStringLiteral("Intuitive")},
      {QStringLiteral("Actions"), QStringLiteral("Decisions")},
      {QStringLiteral("Timelock"), QStringLiteral("Optionlock")},
      {QStringLiteral("Success"), QStringLiteral("Failure")},
      {QStringLiteral("Good"), QStringLiteral("Bad")},
  }};
  return question >= 1 && question <= 8 ? captions.at(question - 1) : QStringList();
}

SegmentChoice ReportTexts::answer(const Narvex& nx, int question) {
  SegmentChoice choice;
  choice.captions = answerCaptions(question);
  if (choice.captions.isEmpty()) return choice;
  // Questions 1 to 4 lie in QMainCharacter and 5 to 8 in QStory, both counted from 0. The return
  // above keeps other numbers from reaching at().
  const QVariant& value =
      question <= 4 ? nx.QMainCharacter.at(question - 1) : nx.QStory.at(question - 5);
  const qint64 stored = ModelValue::intValue(value);
  // A stored 2 for question 6 selects index 1, "Optionlock". Zero or a number past the captions
  // leaves the choice as it was made, and the range is checked before the value is narrowed to
  // int.
  if (stored >= 1 && stored <= choice.captions.size()) choice.selected = int(stored - 1);
  return choice;
}

// The rows follow the same throughline order as throughlineName(), and the columns go from Domain
// to Problem; both tables must keep that order together.
QString ReportTexts::levelQuestion(int throughline, int level) {
  static const std::array<std::array<const char*, 4>, 4> questions{{
      {"Domain (Class): What kind of problem does the Main Character face personally?",
       "Concern (Type): What is the Main Character most concerned with?",
       "Issue (Variation): What is the Main Character's internal conflict?",
       "Problem (Element): What does your Main Character experience that they must solve?"},
      {"Domain (Class): What kind of problem brings your characters together?",
       "Concern (Type): What is most important to the characters in your story?",
       "Issue (Variation): What is your story trying to say?",
       "Problem (Element): What drives your characters?"},
      {"Domain (Class): What kind of problem does your Impact Character have?",
       "Concern (Type): What is the Impact Character most concerned with?",
       "Issue (Variation): What is the Impact Character's core belief or principle?",
       "Problem (Element): What drives your Impact Character?"},
      {"Domain (Class): What kind of problem defines the relationship between MC and IC?",
       "Concern (Type): What is the main concern in the relationship between MC and IC?",
       "Issue (Variation): What defines the relationship between the MC and the IC?",
       "Problem (Element): What drives the conflict in the relationship between the MC and IC?"},
  }};
  if (throughline < 0 || throughline > 3 || level < 0 || level > 3) return {};
  return QString::fromUtf8(questions.at(throughline).at(level));
}

QString ReportTexts::throughlineName(int throughline) {
  static const std::array<const char*, 4> names{"Main Character", "Overall Story",
                                                "Impact Character", "Relationship Story"};
  return throughline >= 0 && throughline < 4 ? QString::fromLatin1(names.at(throughline))
                                             : QString();
}
