#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class Db;

// Widget-free rules of the signpost board: the rows of its throughline list, the act page a
// list column opens, the signpost order of the four acts and the return to an act whose
// inner-perspective choice is not yet set.
namespace SignpostBoard {
inline constexpr int throughlineCount = 4;
inline constexpr int cardCount = 7;
// What a list cell shows for a card without a headline.
inline const QString noHeadline = QStringLiteral("?");

// "TL", "Signpost #1", "Journey #1", ... "Signpost #4".
const QStringList& headers();
// "Main Character (MC)" ... "Relationship Story (RS)" for the rows 0 to 3; empty otherwise.
QString longName(int row);
// The act page opened by a press on a list column: 1 and 2 give 0, 3 and 4 page 1, 5 and 6
// page 2, 7 page 3, anything else page 0.
int actPageForColumn(int column);

// One row of the list: its throughline (1 to 4), the id of its StoryDevelopment row (0 for
// none) and the seven cells. A row whose query failed is unusable: it shows its label and
// "?" cells but must not be bound to the act cards.
struct Row {
  int throughline = 0;
  qint64 id = 0;
  bool failed = false;
  std::array<QString, cardCount> cells;
};
// A headline as a cell: "?" for the empty text; spaces count as a headline; of a long one its
// start of StoryDevelopment::listedHeadline characters.
QString cellText(const QString& headline);

// The signpost order of the four acts from their selected segments (-1 for none):
// "2-0-4-1".
QString signpostOrder(const std::array<int, throughlineCount>& selectedSegments);

// The act page that a change of act tab must return to, given the page now shown and, per
// act, whether its "Set!" button is enabled; -1 when the writer may stay. The page shown is
// kept when it is itself such an act; otherwise the first such act is taken.
int returnPage(int shownPage, const std::array<bool, throughlineCount>& unsetChoice);
}  // namespace SignpostBoard
