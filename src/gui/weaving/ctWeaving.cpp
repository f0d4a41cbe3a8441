/*
 * Runs the scene board: a table of placed cards, the decks that feed it, and the mouse and
 * keyboard choices made on both. Choosing a deck or a placed card sends its details out in
 * ParentInfo. A card is added by filling arrID and then calling setLbXY, which draws it, records
 * it in m_board, stores the order and moves its deck on. Showing a project replays the document's
 * order through that same path with startup set, so nothing is written back. While m_unread is set
 * the order is unknown, and adding, removing and storing do nothing.
 */
#include "gui/weaving/ctWeaving.h"

#include "core/app/DbReads.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/document/ProjectDocument.h"
#include "core/model/Narvex.h"
#include "core/weaving/WeavingStore.h"
#include "gui/document/OpenDocument.h"
#include "gui/text/UnreadMark.h"
#include "gui/weaving/ctCardDeck.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <utility>

namespace {
// Holds a placed card's tag: row id, label, throughline, card index, headline column, notes column
// and, last, the token setLbXY appends. An empty cell has no tag.
constexpr int kCardRole = Qt::UserRole + 1;

QColor cardColour(int throughline) {
  switch (throughline) {
    case 1:
      return QColor(0x00, 0x00, 0xFF);
    case 2:
      return QColor(0x55, 0x55, 0x55);
    case 3:
      return QColor(0xFF, 0x00, 0x00);
    case 4:
      return QColor(0x80, 0x00, 0x80);
    default:
      return Qt::white;
  }
}

// Draws a cell in its card's colour with the label centred and the cell number at the top
// right (white, so it shows only on a card).
class CellPainter final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QRect r = option.rect;
    if (r.width() < 1 || r.height() < 1) return;
    const QVariantList tag = index.data(kCardRole).toList();
    const int throughline = tag.size() > 2 ? tag.at(2).toInt() : 0;
    painter->save();
    painter->fillRect(r, tag.isEmpty() ? QColor(Qt::white) : cardColour(throughline));
    painter->setPen(Qt::white);
    QFont font = option.font;
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setPointSize(12);
    painter->setFont(font);
    const QFontMetrics fm(font);
    int baseline = r.top() + fm.ascent() + 22;
    for (const QString& line : index.data(Qt::DisplayRole).toString().split(Weaving::labelBreak)) {
      const int x = r.left() + (r.width() - fm.horizontalAdvance(line)) / 2;
      painter->drawText(x, baseline, line);
      baseline += 16;
    }
    font.setPointSize(10);
    painter->setFont(font);
    // Drawn from 1, while the cell sent in ParentInfo and held in m_chosenCell counts from 0: the
    // first cell shows 1 and is cell 0.
    const QString number =
        QString::number(index.row() * Weaving::boardColumns + index.column() + 1);
    const QFontMetrics small(font);
    painter->drawText(r.right() - 10 - small.horizontalAdvance(number), r.top() + 15, number);
    // The cell that has the keyboard: black and white, seen on a card of any colour and on an
    // empty cell alike.
    if (option.state & QStyle::State_HasFocus) {
      painter->setBrush(Qt::NoBrush);
      painter->setPen(QPen(Qt::black, 3));
      painter->drawRect(QRectF(r).adjusted(2.5, 2.5, -2.5, -2.5));
      painter->setPen(QPen(Qt::white, 2));
      painter->drawRect(QRectF(r).adjusted(5, 5, -5, -5));
    }
    painter->restore();
  }
};
}  // namespace

ctWeaving::ctWeaving(QWidget* parent) : QWidget(parent) {
  setMinimumSize(800, 320);
  setAttribute(Qt::WA_StyledBackground, true);
  setObjectName(QStringLiteral("ctWeaving"));
  setStyleSheet(QStringLiteral("#ctWeaving { background: #E6E6E7; }"));

  m_table = new QTableWidget(Weaving::boardRows, Weaving::boardColumns, this);
  m_table->setObjectName(QStringLiteral("lbSceneBoard"));
  m_table->setGeometry(92, 2, 706, 316);
  m_table->horizontalHeader()->hide();
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_table->verticalHeader()->setDefaultSectionSize(79);
  m_table->setFrameShape(QFrame::NoFrame);
  m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_table->setShowGrid(true);
  m_table->setSelectionMode(QAbstractItemView::NoSelection);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab reaches the board; a press of the mouse leaves the keyboard where it was.
  m_table->setFocusPolicy(Qt::TabFocus);
  // Otherwise Tab would walk from cell to cell instead of leaving the board.
  m_table->setTabKeyNavigation(false);
  m_table->installEventFilter(this);
  m_table->setItemDelegate(new CellPainter(m_table));
  connect(m_table, &QTableWidget::cellPressed, this, &ctWeaving::cellPressed);
  // Across the board while its order waits to be read.
  m_unreadNote = new QLabel(UnreadMark::words(), this);
  m_unreadNote->setObjectName(QStringLiteral("lblBoardUnread"));
  m_unreadNote->setGeometry(132, 120, 626, 80);
  m_unreadNote->setAlignment(Qt::AlignCenter);
  m_unreadNote->setWordWrap(true);
  m_unreadNote->setStyleSheet(QStringLiteral("background: #FFFFFF; color: #303030;"));
  m_unreadNote->hide();

  for (int t = 1; t <= Weaving::throughlineCount; ++t) {
    auto* d = new ctCardDeck(this);
    d->setObjectName(QStringLiteral("ctCardDeck%1").arg(t));
    d->move(4, 5 + (t - 1) * 80);
    d->setThroughline(Weaving::throughlineLabel(t));
    connect(
        d, &ctCardDeck::ShowInfo, this,
        [this, t](const QString& label, const QString& headline, const QString& notes, qint64 rowId,
                  qint64, qint64 card) { deckChosen(t, label, headline, notes, rowId, card); });
    m_decks[static_cast<std::size_t>(t - 1)] = d;
    d->installEventFilter(this);
  }
  // The decks from the top, then the board.
  for (int t = 2; t <= Weaving::throughlineCount; ++t) setTabOrder(deck(t - 1), deck(t));
  setTabOrder(deck(Weaving::throughlineCount), m_table);
  ClearTable();
}

// Null outside 1 to throughlineCount; focusDeck relies on that when Up or Down is pressed at
// either end.
ctCardDeck* ctWeaving::deck(int throughline) const {
  if (throughline < 1 || throughline > Weaving::throughlineCount) return nullptr;
  return m_decks[static_cast<std::size_t>(throughline - 1)];
}

// Gives every cell a fresh blank item, because setLbXY draws only into an item that exists. The
// last position, mlbXY, is left alone: DBShowCards resets it separately. Nothing is stored.
void ctWeaving::ClearTable() {
  forgetChosen();
  m_table->clearContents();
  for (int row = 0; row < Weaving::boardRows; ++row)
    for (int column = 0; column < Weaving::boardColumns; ++column)
      m_table->setItem(row, column, new QTableWidgetItem());
  m_board = Weaving::Board{};
}

void ctWeaving::ClearCardDecks() {
  forgetChosen();
  for (ctCardDeck* d : m_decks) d->setIdx(0);
  for (ctCardDeck* d : m_decks) d->setFrameVisible(false);
}

// A deck's index doubles as its count of placed cards, since it starts at 0 and setLbXY raises it
// by one per card: after two cards it is 2, and the deck offers card 2, its third.
std::array<int, Weaving::throughlineCount> ctWeaving::deckPositions() const {
  std::array<int, Weaving::throughlineCount> positions{};
  for (int t = 1; t <= Weaving::throughlineCount; ++t)
    positions[static_cast<std::size_t>(t - 1)] = static_cast<int>(deck(t)->idx());
  return positions;
}

bool ctWeaving::CheckCardAllowed(qint64 throughline) const {
  return Weaving::CheckCardAllowed(deckPositions(), static_cast<int>(throughline));
}

QList<int> ctWeaving::blockingDecks(qint64 throughline) const {
  return Weaving::blockingDecks(deckPositions(), static_cast<int>(throughline));
}

// Works out the next cell from mlbXY without claiming it; setLbXY does that. On a full board it
// tells the user and returns nothing.
std::optional<Weaving::Position> ctWeaving::SetPosTable() {
  const auto next = Weaving::nextFreeCell(mlbXY);
  if (!next) Dialogs::plain(QStringLiteral("Ooops - too many rows :("));
  return next;
}

// Takes the position as the last one used and places there the card the caller has put in arrID.
// Without a position it only resets mlbXY, which is how DBShowCards starts over.
void ctWeaving::setLbXY(const std::optional<Weaving::Position>& position) {
  mlbXY = position;
  if (!position || arrID.size() < 6) return;
  const Weaving::Card card{arrID.at(0).toLongLong(), arrID.at(2).toInt(), arrID.at(3).toInt()};
  if (card.throughline < 1 || card.throughline > Weaving::throughlineCount) return;
  QVariantList tag = arrID.mid(0, 6);
  tag.append(Weaving::token(card));
  arrID = tag;
  // Position columns count from 1 but table columns from 0; rows are used as they are.
  QTableWidgetItem* item = m_table->item(position->row, position->column - 1);
  if (!item) return;
  item->setText(tag.at(1).toString());
  item->setData(kCardRole, tag);
  m_board.place(card);
  // Stored at once with whatever else waits; a failure keeps it waiting, with the notice.
  if (!startup) {
    forgetChosen();
    storeBoard(m_board);
  }
  ctCardDeck* d = deck(card.throughline);
  d->setIdx(d->idx() + 1);
}

void ctWeaving::storeBoard(const Weaving::Board& board) {
  // A board whose order was not read shows none of it: what it would store is not the board.
  if (m_unread) return;
  // No row is made for a story that is not saved.
  if (ProjectDocument* document = OpenDocument::document()) {
    document->setWeaving(board.pattern());
    OpenDocument::storeNow();
  }
}

// Places a card in the next free cell and returns whether it did. The deck rule is checked before
// SetPosTable, since that shows a notice when the board is full; the other refusals here show
// nothing.
bool ctWeaving::addCard(const Weaving::Card& card) {
  // A card belongs to a saved story's row: with none there is nothing to place or store.
  if (openProjectId() < 1 || card.rowId < 1 || m_unread) return false;
  if (!CheckCardAllowed(card.throughline)) return false;
  const auto position = SetPosTable();
  if (!position) return false;
  arrID = {card.rowId,
           Weaving::cardLabel(card.throughline, card.index),
           card.throughline,
           card.index,
           Weaving::headlineColumn(card.index),
           Weaving::notesColumn(card.index)};
  setLbXY(position);
  for (ctCardDeck* d : m_decks) d->setFrameVisible(false);
  return true;
}

// Rebuilds board and decks from the document. Decks go back to 0 first, because each replayed card
// raises its deck by one: left at 3, a deck with three stored cards would end at 6. Without a
// document the board is simply empty; with one, an order or rows that cannot be read mark it
// unread.
void ctWeaving::DBShowCards() {
  ClearTable();
  ClearCardDecks();
  setLbXY(std::nullopt);
  setUnread(false);
  // Keeps setLbXY from storing a half-replayed board: with five stored cards, the first step would
  // otherwise save an order of one.
  startup = true;
  // The board as the document holds it, with the cards of the project's rows.
  std::optional<Weaving::Board> stored;
  ProjectDocument* document = OpenDocument::document();
  if (const std::optional<QString> pattern = document ? document->weaving() : std::nullopt;
      pattern && Globals::db) {
    if (pattern->isEmpty()) {
      stored = Weaving::Board{};
    } else if (const auto rows = WeavingStore::projectRows(*Globals::db, openProjectId())) {
      stored = Weaving::Board::fromPattern(*pattern, *rows);
    }
  }
  if (stored) {
    for (const Weaving::Card& card : stored->cards()) {
      arrID = {card.rowId,
               Weaving::cardLabel(card.throughline, card.index),
               card.throughline,
               card.index,
               Weaving::headlineColumn(card.index),
               Weaving::notesColumn(card.index)};
      const auto position = SetPosTable();
      if (!position) break;
      setLbXY(position);
    }
  } else if (document) {
    // (The failure has been reported.) The order is unknown, not an empty board.
    setUnread(true);
  }
  startup = false;
}

void ctWeaving::setUnread(bool unread) {
  m_unread = unread;
  m_unreadNote->setVisible(unread);
  if (!unread) {
    UnreadMark::clear(m_table);
    return;
  }
  UnreadMark::set(m_table);
  m_unreadNote->raise();
  // Another program's lock stopped the read: the board is shown again once it ends. Any other
  // failure is read again when the page is shown again.
  if (!DbReads::instance().locked() || std::exchange(m_rereadWaits, true)) return;
  DbReads::instance().whenReadable(this, [this] {
    // Cleared before the reread, so that DBShowCards can wait again if it meets another lock.
    m_rereadWaits = false;
    if (m_unread) DBShowCards();
  });
}

// Stores the shortened order first and then redraws, as DBShowCards reads the order back from the
// document. The replay also sets each deck to the number of its cards still placed, so a removed
// card is offered again.
void ctWeaving::DBRemoveCard(qint64 cell) {
  if (!OpenDocument::document() || m_unread) return;
  storeBoard(m_board.cutAt(static_cast<int>(cell)));
  ClearCardDecks();
  DBShowCards();
}

void ctWeaving::cellPressed(int row, int column) {
  const QTableWidgetItem* item = m_table->item(row, column);
  const QVariantList tag = item ? item->data(kCardRole).toList() : QVariantList();
  // The tag setLbXY makes has seven entries, so pressing an empty cell changes nothing, not even
  // the present choice.
  if (tag.size() < 7) return;
  for (ctCardDeck* d : m_decks) d->setFrameVisible(false);
  forgetChosen();
  m_chosenCell = row * Weaving::boardColumns + column;
  emit ParentInfo(Weaving::oneLine(tag.at(1).toString()), tag.at(4).toString(),
                  tag.at(5).toString(), tag.at(0).toLongLong(), tag.at(2).toLongLong(),
                  tag.at(3).toLongLong(), row * Weaving::boardColumns + column);
}

void ctWeaving::deckChosen(int throughline, const QString& label, const QString& headlineColumn,
                           const QString& notesColumn, qint64 rowId, qint64 card) {
  for (int t = 1; t <= Weaving::throughlineCount; ++t) deck(t)->setFrameVisible(t == throughline);
  forgetChosen();
  m_chosenDeck = throughline;
  emit ParentInfo(label, headlineColumn, notesColumn, rowId, throughline, card, -1);
}

// 0 and -1 mean none, as decks count from 1 and cells from 0. Both choosing paths call this first,
// so at most one of a deck and a cell is chosen.
void ctWeaving::forgetChosen() {
  m_chosenDeck = 0;
  m_chosenCell = -1;
}

// Sees the keys of the table and the decks before they do. Returning true swallows a key; one not
// handled here goes on to its widget, so the arrows still move within the board.
bool ctWeaving::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Enter on the number pad carries KeypadModifier, which must not count as a held modifier;
  // Shift, Ctrl and Alt do.
  const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const bool press = plain && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                               key->key() == Qt::Key_Enter);
  if (watched == m_table) {
    if (!press) return QWidget::eventFilter(watched, event);
    // A key held down chooses once; it never goes on to take the card back.
    if (const QModelIndex at = m_table->currentIndex(); at.isValid() && !key->isAutoRepeat())
      keyPressCell(at.row(), at.column());
    return true;
  }
  for (int t = 1; t <= Weaving::throughlineCount; ++t) {
    if (watched != deck(t)) continue;
    if (press) {
      if (!key->isAutoRepeat()) keyPressDeck(t);
      return true;
    }
    if (plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
      focusDeck(key->key() == Qt::Key_Up ? t - 1 : t + 1);
      return true;
    }
    break;
  }
  return QWidget::eventFilter(watched, event);
}

// The first press goes through press() and comes back in deckChosen, which sets m_chosenDeck; the
// next one acts. A mouse press counts as the first step too. A deck with no cards left sends
// nothing from press(), so the key does not choose it.
void ctWeaving::keyPressDeck(int throughline) {
  if (m_chosenDeck == throughline) {
    // Forgotten before the signal, so that the next press chooses again instead of acting twice,
    // and a choice made by a receiver is not wiped.
    forgetChosen();
    emit ActOnChosen();
    return;
  }
  deck(throughline)->press();
}

// Chooses and then acts as keyPressDeck does; an empty cell has no tag, so cellPressed returns
// before choosing it.
void ctWeaving::keyPressCell(int row, int column) {
  if (m_chosenCell == row * Weaving::boardColumns + column) {
    forgetChosen();
    emit ActOnChosen();
    return;
  }
  cellPressed(row, column);
}

void ctWeaving::focusDeck(int throughline) {
  if (ctCardDeck* d = deck(throughline)) d->setFocus(Qt::TabFocusReason);
}
