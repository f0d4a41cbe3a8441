/*
 * Turns cards, labels and board cells into one another and keeps the board itself. A stored
 * pattern is split into tokens, each token is parsed into a card, and accepted cards are replayed
 * through Board::place, which advances the deck counters together with the card list. Those
 * counters are the positions that the placement rule reads to decide whether a deck may offer its
 * next card. The functions outside Board hold no changing state, and out-of-range input to the
 * name and label lookups gives empty text.
 */
#include "core/weaving/WeavingBoard.h"

#include "core/encoding/EncodingTexts.h"

namespace {
const QStringList kNames{QStringLiteral("Signpost 1"), QStringLiteral("Journey 1"),
                         QStringLiteral("Signpost 2"), QStringLiteral("Journey 2"),
                         QStringLiteral("Signpost 3"), QStringLiteral("Journey 3"),
                         QStringLiteral("Signpost 4")};
const QStringList kLabels{QStringLiteral("MC"), QStringLiteral("OS"), QStringLiteral("IC"),
                          QStringLiteral("RS")};
// Both separators are part of the stored pattern, so changing either makes existing patterns
// unreadable. Tokens are read back as digits only, so neither character can occur inside a number.
const QChar kTokenSep = QLatin1Char(':');
const QChar kPatternSep = QLatin1Char('-');

bool validCard(int card) { return card >= 0 && card < Weaving::cardCount; }
bool validThroughline(int t) { return t >= 1 && t <= Weaving::throughlineCount; }

// A decimal whole number of digits only (no sign, no spaces).
std::optional<qint64> wholeNumber(const QString& text) {
  // Eighteen digits always fit a qint64, so the conversion below cannot overflow.
  if (text.isEmpty() || text.size() > 18) return std::nullopt;
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  return text.toLongLong();
}
}  // namespace

const QStringList& Weaving::cardColumns() {
  static const QStringList columns{
      QStringLiteral("sp1Headline"), QStringLiteral("sp1Notes"),    QStringLiteral("jo1Headline"),
      QStringLiteral("jo1Notes"),    QStringLiteral("sp2Headline"), QStringLiteral("sp2Notes"),
      QStringLiteral("jo2Headline"), QStringLiteral("jo2Notes"),    QStringLiteral("sp3Headline"),
      QStringLiteral("sp3Notes"),    QStringLiteral("jo3Headline"), QStringLiteral("jo3Notes"),
      QStringLiteral("sp4Headline"), QStringLiteral("sp4Notes")};
  return columns;
}

QString Weaving::headlineColumn(int card) {
  // Card 3, for example, takes columns 6 and 7, jo2Headline and jo2Notes. The check comes first
  // because at() requires an index inside the list.
  return validCard(card) ? cardColumns().at(2 * card) : QString();
}

QString Weaving::notesColumn(int card) {
  return validCard(card) ? cardColumns().at(2 * card + 1) : QString();
}

QString Weaving::cardName(int card) { return validCard(card) ? kNames.at(card) : QString(); }

QString Weaving::throughlineLabel(int throughline) {
  return validThroughline(throughline) ? kLabels.at(throughline - 1) : QString();
}

int Weaving::throughlineFor(const QString& label) {
  // indexOf gives -1 for an unknown label, which the added 1 turns into 0, the value for no
  // throughline.
  return static_cast<int>(kLabels.indexOf(label)) + 1;
}

QString Weaving::cardLabel(int throughline, int card) {
  return throughlineLabel(throughline) + labelBreak + cardName(card);
}

QString Weaving::oneLine(const QString& label) {
  QString text = label;
  const qsizetype at = text.indexOf(labelBreak);
  if (at >= 0) text.replace(at, 1, QStringLiteral(": "));
  return text;
}

QString Weaving::token(const Card& card) {
  return QString::number(card.rowId) + kTokenSep + QString::number(card.throughline) + kTokenSep +
         QString::number(card.index);
}

std::optional<Weaving::Card> Weaving::parseToken(const QString& token) {
  const QStringList parts = token.split(kTokenSep);
  if (parts.size() != 3) return std::nullopt;
  const auto row = wholeNumber(parts.at(0));
  const auto tl = wholeNumber(parts.at(1));
  const auto idx = wholeNumber(parts.at(2));
  // The casts can wrap a large number into the valid range: 4294967298 becomes 2 as an int. The
  // comparisons on the full 64-bit values refuse such a token.
  if (!row || !tl || !idx || *row < 1 || !validThroughline(static_cast<int>(*tl)) ||
      *tl > throughlineCount || !validCard(static_cast<int>(*idx)) || *idx >= cardCount)
    return std::nullopt;
  return Card{*row, static_cast<int>(*tl), static_cast<int>(*idx)};
}

namespace {
// Whether throughline t's current card may be placed, and the decks that keep it back.
bool placementRule(const std::array<int, Weaving::throughlineCount>& positions, int throughline,
                   QList<int>* blocking) {
  if (!validThroughline(throughline)) return false;
  const int b = positions[static_cast<std::size_t>(throughline - 1)];
  // A finished deck stands at 7, which is odd, so this must come before the journey test or it
  // would be allowed to place an eighth card.
  if (b < 0 || b >= Weaving::cardCount) return false;
  if (b % 2 == 1) return true;
  bool allowed = true;
  for (int other = 1; other <= Weaving::throughlineCount; ++other) {
    if (other == throughline) continue;
    const int g = positions[static_cast<std::size_t>(other - 1)];
    // With b = 2, a deck at 3, 5 or 7 passes as odd and greater, and one at 2 or 4 passes as the
    // same or next signpost. Decks at 0, 1 or 6 hold the card back. A finished deck, at 7, never
    // blocks.
    const bool passes = g % 2 == 1 ? g > b : (g == b || g == b + 2);
    if (passes) continue;
    allowed = false;
    // Without a list to fill, the first blocking deck settles the answer; with one, the loop goes
    // on to collect them all.
    if (!blocking) break;
    blocking->append(other);
  }
  return allowed;
}

// "IC", "IC and RS", "MC, IC and RS".
QString listed(const QStringList& items) {
  // value(0) gives empty text for an empty list, where last() would need an item.
  if (items.size() < 2) return items.value(0);
  return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) +
         QStringLiteral(" and ") + items.last();
}
}  // namespace

bool Weaving::CheckCardAllowed(const std::array<int, throughlineCount>& positions,
                               int throughline) {
  return placementRule(positions, throughline, nullptr);
}

QList<int> Weaving::blockingDecks(const std::array<int, throughlineCount>& positions,
                                  int throughline) {
  QList<int> blocking;
  if (placementRule(positions, throughline, &blocking)) return {};
  return blocking;
}

Weaving::Refusal Weaving::unencodedRefusal(const QList<int>& throughlines) {
  QStringList names;
  QStringList decks;
  for (const int t : throughlines) {
    names << EncodingTexts::throughlineName(t);
    decks << throughlineLabel(t);
  }
  // Singular wording is for exactly one throughline. For 3 and 4 the message speaks of "the IC and
  // RS decks have no cards yet"; an empty list would give the plural with blank names.
  const bool one = throughlines.size() == 1;
  Refusal refusal;
  refusal.message = QStringLiteral(
                        "Please encode the %1 throughline%2 first: the %3 deck%4 no "
                        "cards yet.")
                        .arg(listed(names), one ? QString() : QStringLiteral("s"), listed(decks),
                             one ? QStringLiteral(" has") : QStringLiteral("s have"));
  refusal.explanation = QStringLiteral(
                            "The act must be fully completed with the other cards "
                            "before using this card. Write the cards of the %1 "
                            "deck%2 on the Encoding page.")
                            .arg(listed(decks), one ? QString() : QStringLiteral("s"));
  return refusal;
}

std::optional<Weaving::Position> Weaving::nextFreeCell(const std::optional<Position>& last) {
  // Column 0 of row 0 stands just before the first cell, so an empty board takes the same step as
  // any other and arrives at column 1.
  Position p = last.value_or(Position{0, 0});
  if (p.column >= boardColumns) {
    p.column = 1;
    ++p.row;
  } else {
    ++p.column;
  }
  // The row is checked after the step: from column 7 of row 0 the result is column 1 of row 1,
  // while from column 7 of row 3 it would be row 4, off the board.
  if (p.row >= boardRows || p.row < 0) return std::nullopt;
  return p;
}

Weaving::Position Weaving::positionOfCell(int cell) {
  // Inverse of Position::cell(): cell 9 is column 3 of row 1, and 1 * 7 + 3 - 1 gives 9 again.
  return Position{cell % boardColumns + 1, cell / boardColumns};
}

int Weaving::Board::position(int throughline) const {
  return validThroughline(throughline) ? m_positions[static_cast<std::size_t>(throughline - 1)] : 0;
}

std::optional<Weaving::Position> Weaving::Board::last() const {
  if (m_cards.isEmpty()) return std::nullopt;
  return positionOfCell(static_cast<int>(m_cards.size()) - 1);
}

bool Weaving::Board::place(const Card& card) {
  // Both conditions are tested before anything changes, so the list and the counters stay in step.
  // The placement rule is not consulted here; CheckCardAllowed answers that separately.
  if (isFull() || !validThroughline(card.throughline)) return false;
  m_cards.append(card);
  ++m_positions[static_cast<std::size_t>(card.throughline - 1)];
  return true;
}

QString Weaving::Board::pattern() const {
  QStringList tokens;
  tokens.reserve(m_cards.size());
  for (const Card& card : m_cards) tokens << token(card);
  return tokens.join(kPatternSep);
}

Weaving::Board Weaving::Board::fromPattern(
    const QString& pattern, const std::array<qint64, throughlineCount>& projectRows) {
  Board board;
  if (pattern.isEmpty()) return board;
  for (const QString& text : pattern.split(kPatternSep)) {
    const auto card = parseToken(text.trimmed());
    if (!card) continue;
    // Throughlines without a row have id 0 here, which no parsed token can match because its row
    // id is at least 1. The index is in range because parseToken has checked the throughline.
    if (projectRows[static_cast<std::size_t>(card->throughline - 1)] != card->rowId) continue;
    // The throughline is already known to be valid, so a refusal can only mean a full board and no
    // later token could fit.
    if (!board.place(*card)) break;
  }
  return board;
}

Weaving::Board Weaving::Board::cutAt(int cell) const {
  Board board;
  // Replaying the kept cards recounts the decks: cutting after two cards of throughline 1 leaves
  // its position at 2 and the others at 0.
  for (int i = 0; i < cell && i < m_cards.size(); ++i) board.place(m_cards.at(i));
  return board;
}
