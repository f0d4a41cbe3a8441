#pragma once

#include "core/weaving/WeavingBoard.h"

#include <QVariantList>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QTableWidget;
class ctCardDeck;

// The scene board: four decks of cards at the left, a board of 4 x 7 cells on which the
// story's cards lie in story order, and the stored order of the placed cards.
// By the keys: Tab reaches each deck and then the board; the arrows move among the decks and
// among the board's cells (the cell that has the keyboard is framed). Space or Return chooses
// the deck's card or the cell's card as a click does; on the card chosen so, once more, it
// asks for what the button below does with it (ActOnChosen): placed, or taken back.
class ctWeaving final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctWeaving)
public:
  explicit ctWeaving(QWidget* parent = nullptr);

  // Empties the board and forgets the stored row (the decks and last position stay).
  void ClearTable();
  // Sets every deck back to its first card and hides the selection frames.
  void ClearCardDecks();
  // True when the current card of throughline t's deck may be placed now.
  bool CheckCardAllowed(qint64 throughline) const;
  // The other throughlines whose decks make the rule refuse that card (none when allowed).
  QList<int> blockingDecks(qint64 throughline) const;
  // The free position after the last one; none (with a message) when the board is full.
  std::optional<Weaving::Position> SetPosTable();
  // Rebuilds the board and the decks from the open story's stored pattern.
  void DBShowCards();
  // Removes the card in the cell with every card after it, in storage and on the board.
  void DBRemoveCard(qint64 cell);

  // The card to place next: row id, label, throughline id, card index, headline column,
  // notes column. Setting lbXY places it.
  QVariantList arrID;
  std::optional<Weaving::Position> lbXY() const { return mlbXY; }
  void setLbXY(const std::optional<Weaving::Position>& position);

  // Places a card of the open story through the rule and the next free cell; false when
  // the rule refuses it, the board is full, no saved story is open or the card has no row.
  bool addCard(const Weaving::Card& card);

  const Weaving::Board& board() const { return m_board; }
  ctCardDeck* deck(int throughline) const;
  QTableWidget* lbSceneBoard() const { return m_table; }
  // True while the board's stored order could not be read: the board says so, places and
  // removes no card, and is shown again by itself once another program's lock ends.
  bool isUnread() const { return m_unread; }

  // The card chosen is let go: the next Space or Return chooses again.
  void forgetChosen();

signals:
  // Space or Return again on the card chosen by the last press.
  void ActOnChosen();
  void ParentInfo(const QString& label, const QString& headlineColumn, const QString& notesColumn,
                  qint64 rowId, qint64 throughline, qint64 card, qint64 cell);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Space or Return on a deck or on a board cell.
  void keyPressDeck(int throughline);
  void keyPressCell(int row, int column);
  // Up or Down on a deck: the deck above or below takes the keyboard.
  void focusDeck(int throughline);
  // The decks' positions for throughlines 1 to 4.
  std::array<int, Weaving::throughlineCount> deckPositions() const;
  void cellPressed(int row, int column);
  void deckChosen(int throughline, const QString& label, const QString& headlineColumn,
                  const QString& notesColumn, qint64 rowId, qint64 card);
  // Puts the board into the open project's document and stores it at once.
  void storeBoard(const Weaving::Board& board);
  void setUnread(bool unread);

  QTableWidget* m_table = nullptr;
  std::array<ctCardDeck*, Weaving::throughlineCount> m_decks{};
  Weaving::Board m_board;
  std::optional<Weaving::Position> mlbXY;
  // What the last press chose: a deck's throughline (0 for none) or a board cell (-1 for none).
  int m_chosenDeck = 0;
  int m_chosenCell = -1;
  bool startup = true;
  bool m_unread = false;
  bool m_rereadWaits = false;
  QLabel* m_unreadNote = nullptr;
};
