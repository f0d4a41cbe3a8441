#pragma once

#include <QString>
#include <QStringList>

class Db;

// The two prompts of an act card for the AI assistant: the signpost and plot-sequence prompt
// of one act, and the signpost-order prompt of the throughline. Every caption and label text
// goes into the page escaped and is never searched for placeholders again; the act's
// description and the catalogue's questions are HTML and go in as they are.
namespace ActPrompts {
// What the signpost and plot-sequence prompt reads of the act card.
struct ActState {
  int idx = 0;                // the act, 0 to 3
  int throughline = 0;        // 1 to 4
  QString actCaption;         // the act's tab caption
  QString actText;            // the act's description (HTML)
  QStringList signposts;      // the four signpost segment captions
  int selectedSignpost = -1;  // the selected segment, -1 for none
  QStringList plotSequence;   // the four plot-sequence segment captions
  QString journeyLabel;       // the journey line ("Journey: From 'A' to 'B'")
};

// The reminder of the throughline, filled with the domain's name and its questions for the
// throughline. Without a catalogue row (no domain chosen) the reminder says that the domain
// is not chosen yet; a failed query shows "Error: " and does the same.
QString GetTLDomain(Db& db, int throughline, int domain);

// The journey of a journey line: its text after the first "Journey: " (up to a further one);
// empty without one.
QString journeyOf(const QString& journeyLabel);

// The signpost and plot-sequence prompt page, with the reminder from GetTLDomain.
QString signpostAndPlotSequence(const ActState& act, const QString& reminder);
// The signpost-order prompt page of a throughline with its four signpost captions.
QString signpostOrder(int throughline, const QStringList& signposts);
}  // namespace ActPrompts
