#pragma once

#include <QString>
#include <QStringList>

#include <array>

// Widget-free texts and rules of an act card: the captions and descriptions of the four acts
// and the journey line that names the act's signpost and the next act's.
namespace ActCard {
// "Beginning Hook", "Middle Build Up", "Middle Break Down", "Ending Payoff"; empty otherwise.
QString actCaption(int idx);
// The four act descriptions as HTML paragraphs, in act order.
const QStringList& actDescriptions();
// The description of one act; empty outside 0 to 3.
QString actDescription(int idx);

// The captions an act card shows while it has no throughline's signposts.
const QStringList& placeholderSignposts();
// The captions of the plot-sequence button before a concern is chosen.
const QStringList& placeholderPlotSequence();

inline const QString emptyJourneyLine =
    QStringLiteral("From (select signpost above) to (select signpost of next act)");
inline const QString lastActNotice =
    QStringLiteral("No more journey - use the inner perspective to develop the Ending Payoff.");
// The line of an act card that shows no throughline: the empty journey line, and on the last
// act (idx 3), which has no journey, its notice.
QString emptyLine(int idx);

// The journey line of act idx: the name of the selected segment (none when selected is -1),
// then the signpost chosen in the next act (position 1 to 4 in pattern, 0 for none), both
// named after the card's own captions without their "*". The last act (idx 3) has no
// journey: its line is lastActNotice.
QString journeyHeadline(const QStringList& captions, int selected, int idx,
                        const std::array<qint64, 4>& pattern);
}  // namespace ActCard
