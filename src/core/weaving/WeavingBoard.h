#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The weaving of a story's cards: each of the four throughlines has seven cards (signposts
// at even indexes, journeys at odd ones) that are laid out in story order on a board of four
// rows by seven columns. Everything here is free of the database and the widgets.
namespace Weaving {
inline constexpr int throughlineCount = 4;
inline constexpr int cardCount = 7;
inline constexpr int boardRows = 4;
inline constexpr int boardColumns = 7;
inline constexpr int boardCells = boardRows * boardColumns;

// Separates the throughline and the card name inside a label.
inline constexpr QChar labelBreak = QLatin1Char('\n');

// The fourteen card text columns of StoryDevelopment: 2n headline, 2n+1 notes of card n.
// The only column names the weaving ever puts into a statement.
const QStringList& cardColumns();
// "sp1Headline" for card 0 ... "sp4Headline" for card 6; empty outside 0 to 6.
QString headlineColumn(int card);
QString notesColumn(int card);
// "Signpost 1" ... "Signpost 4"; empty outside 0 to 6.
QString cardName(int card);
// "MC", "OS", "IC", "RS" for throughlines 1 to 4; empty otherwise.
QString throughlineLabel(int throughline);
// The throughline's id for its label, 0 for any other text.
int throughlineFor(const QString& label);
// "MC", line break, "Signpost 1".
QString cardLabel(int throughline, int card);
// A label on one line: its first line break becomes ": ".
QString oneLine(const QString& label);

// One card: its StoryDevelopment row, throughline (1 to 4) and card index (0 to 6).
struct Card {
  qint64 rowId = 0;
  int throughline = 0;
  int index = 0;
  bool operator==(const Card&) const = default;
};

// "12:2:3" for row 12, throughline 2, card 3.
QString token(const Card& card);
// The card of a stored token; nullopt unless it is three decimal whole numbers with a row id
// of 1 or more, a throughline 1 to 4 and a card index 0 to 6.
std::optional<Card> parseToken(const QString& token);

// The placement rule. positions holds the deck position (the index of the card it offers
// next, 7 when all are placed) of throughlines 1 to 4; true when throughline t may place its
// current card now: a journey always, a signpost only when every other deck is past the
// same act's journey (odd and greater) or at the same or the next signpost. A throughline
// outside 1 to 4 or a deck with nothing left is never allowed.
bool CheckCardAllowed(const std::array<int, throughlineCount>& positions, int throughline);
// The other throughlines whose decks make the rule refuse throughline t's current signpost,
// in throughline order; empty when the rule allows the card or it cannot be placed at all.
QList<int> blockingDecks(const std::array<int, throughlineCount>& positions, int throughline);

// What the writer is told when a placement waits for decks whose throughlines were never
// encoded (they have no card row, so their cards cannot be added): both texts name those
// decks.
struct Refusal {
  QString message;
  QString explanation;
};
Refusal unencodedRefusal(const QList<int>& throughlines);

// A board position: column counted from 1 (1 to 7), row from 0 (0 to 3).
struct Position {
  int column = 0;
  int row = 0;
  int cell() const { return row * boardColumns + column - 1; }
  bool operator==(const Position&) const = default;
};
// The free position after last (the top-left one when there is none); nullopt beyond the
// fourth row.
std::optional<Position> nextFreeCell(const std::optional<Position>& last);
Position positionOfCell(int cell);

// The board's cards in cell order and the decks' positions.
class Board final {
public:
  const QList<Card>& cards() const { return m_cards; }
  const std::array<int, throughlineCount>& positions() const { return m_positions; }
  // The position of throughline t's deck; 0 for one outside 1 to 4.
  int position(int throughline) const;
  std::optional<Position> last() const;
  bool isFull() const { return m_cards.size() >= boardCells; }

  // Puts the card into the next free cell and moves its deck on. False (nothing changes)
  // when the board is full or the throughline is not 1 to 4.
  bool place(const Card& card);
  // The stored form: the cards' tokens in cell order joined by "-".
  QString pattern() const;

  // The board a stored pattern describes. Tokens that do not parse, that name a row outside
  // projectRows (the StoryDevelopment ids of the open project by throughline 1 to 4) or a
  // row of another throughline are skipped; tokens beyond the 28th are dropped.
  // The board without the card in the given cell and every card after it: the first `cell`
  // cards (all when there are fewer; none for a cell below 1).
  Board cutAt(int cell) const;

  static Board fromPattern(const QString& pattern,
                           const std::array<qint64, throughlineCount>& projectRows);

private:
  QList<Card> m_cards;
  std::array<int, throughlineCount> m_positions{};
};

}  // namespace Weaving
