#pragma once

#include "core/model/NarvexView.h"

#include <QString>
#include <QStringList>

class Narvex;

// The fixed texts of the narvex report and the one way a writer's text goes into it.
namespace ReportTexts {
// "No data yet - be creative :)": an empty field or note.
QString noData();
// "No selection - please select!": a question or level without an answer.
QString noSelection();
// "Please select team.": a character without a team.
QString noTeam();
// "No data!": an empty value of the compact report.
QString noDataShort();

// A writer's text as report HTML: escaped, every line end (CRLF, CR, LF, U+2028, U+2029)
// a "<br>", and each line that reads right to left set apart from what stands around it
// (OneLine::isolated), so that it reads as typed after a label. Catalogue texts are HTML
// already and never pass through here.
QString projectText(const QString& text);
// The same, appended to html.
void appendProjectText(QString& html, const QString& text);

// The longest one-line value (a title, a name) the report shows whole, in characters (code
// units): far more than a title or a name needs, and laid out and printed in a moment.
inline constexpr qsizetype kOneLineShown = 1000;
// A one-line value as the report shows it: whole up to kOneLineShown characters, else its
// start within that, cut between two characters as the reader sees them, with "…" after it.
// Long texts of the text areas are never cut.
QString oneLineValue(const QString& value);
// The fragment with a closing "</p>" when it ends inside an open paragraph.
QString closeOpenParagraph(const QString& html);

// The two answer captions of dynamics question 1 to 8, in segment order; empty outside.
QStringList answerCaptions(int question);
// The answer of dynamics question 1 to 8 as the model holds it (segment + 1), as the
// question's answer button shows it.
SegmentChoice answer(const Narvex& nx, int question);

// The question of a level (0 Domain to 3 Problem) of a throughline (0 Main Character to
// 3 Relationship Story) as the Throughlines page asks it, without its number.
QString levelQuestion(int throughline, int level);
// The four throughline names: "Main Character", "Overall Story", "Impact Character",
// "Relationship Story".
QString throughlineName(int throughline);
}  // namespace ReportTexts
