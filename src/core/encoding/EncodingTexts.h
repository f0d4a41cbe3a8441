#pragma once

#include <QString>
#include <QStringList>

// Small texts shared by the act card's pages and prompts.
namespace EncodingTexts {
// What a page names in place of a signpost when no segment is selected.
inline const QString noSelection = QStringLiteral("No selection - please select!");

// A segment caption as it is shown, passed on and compared: the text before its first "*".
QString signpostName(const QString& caption);
// The name of the selected segment; noSelection when the index names no segment.
QString selectedName(const QStringList& captions, int index);

// "MC", "OS", "IC", "RS" for the throughlines 1 to 4; empty otherwise.
QString throughlineShort(int throughline);
// "Main Character", "Overall Story", "Impact Character", "Relationship Story"; empty otherwise.
QString throughlineName(int throughline);
// The catalogue column of a throughline's questions: "QMC", "QOS", "QIC", "QRS"; empty
// otherwise.
QString questionColumn(int throughline);

// The text of a catalogue caption or a project text for a page: HTML-escaped, apostrophes
// included.
QString escaped(const QString& text);
}  // namespace EncodingTexts
