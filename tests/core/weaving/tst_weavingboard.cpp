// The placement rule, the free cells of the board and the stored tokens: pure rules that the
// scene board and its storage follow.
#include "core/weaving/WeavingBoard.h"

#include <QSet>
#include <QTest>

using Positions = std::array<int, Weaving::throughlineCount>;
// Lets QTest hold the type in a data column. The macro needs the alias, because the comma in
// std::array<int, N> would split its argument in two.
Q_DECLARE_METATYPE(Positions)

namespace {
// One value for each throughline 1 to 4, at index throughline - 1. It counts the cards placed, 0
// to 7, and so is also the index of the next card: even for a signpost, odd for a journey, 7 for a
// finished deck.
Positions positions(int mc, int os, int ic, int rs) { return Positions{mc, os, ic, rs}; }
}  // namespace

class TestWeavingBoard : public QObject {
  Q_OBJECT
private slots:
  void placementRule_data();
  void placementRule();
  void ruleNeverGetsStuck();
  void freeCellsFillRowByRow();
  void tokens_data();
  void tokens();
  void cardNamesAndColumns();
  void rebuildSkipsForeignAndMalformedTokens();
  void cutKeepsTheCardsBefore();
};

// A journey may always follow. A signpost with index n waits for every unfinished deck that is
// below n or too far ahead: for n = 2, decks at 0, 1 and 6 block, while 2, 3 and 4 do not.
void TestWeavingBoard::placementRule_data() {
  QTest::addColumn<Positions>("decks");
  QTest::addColumn<int>("throughline");
  QTest::addColumn<bool>("allowed");
  QTest::addColumn<QList<int>>("blocking");  // the decks that keep a refused card back
  QTest::newRow("every first signpost") << positions(0, 0, 0, 0) << 3 << true << QList<int>{};
  QTest::newRow("second signpost before others finish act 1")
      << positions(2, 0, 0, 0) << 1 << false << QList<int>{2, 3, 4};
  QTest::newRow("others may open act 1 while one is at act 2")
      << positions(2, 0, 0, 0) << 2 << true << QList<int>{};
  QTest::newRow("other deck inside its journey")
      << positions(2, 1, 2, 2) << 1 << false << QList<int>{2};
  QTest::newRow("all others finished act 1") << positions(2, 2, 3, 2) << 1 << true << QList<int>{};
  QTest::newRow("journey whatever the others show")
      << positions(1, 0, 0, 0) << 1 << true << QList<int>{};
  QTest::newRow("other already at the next signpost")
      << positions(2, 4, 3, 3) << 1 << true << QList<int>{};
  QTest::newRow("other two signposts ahead")
      << positions(2, 6, 3, 3) << 1 << false << QList<int>{2};
  QTest::newRow("signpost 4 with others at 6 or 7")
      << positions(6, 7, 6, 7) << 1 << true << QList<int>{};
  QTest::newRow("signpost 4 while another is in act 3")
      << positions(6, 7, 5, 7) << 1 << false << QList<int>{3};
  // Deck 1 is three cards past index 4, yet 7 is exempt from the limit on being ahead.
  QTest::newRow("a finished deck never blocks")
      << positions(7, 4, 4, 4) << 2 << true << QList<int>{};
  // Refused with an empty blocking list: no other deck is the reason. A caller must not take an
  // empty list to mean that the card is allowed.
  QTest::newRow("a finished deck has nothing to place")
      << positions(7, 0, 0, 0) << 1 << false << QList<int>{};
  QTest::newRow("throughline 0") << positions(0, 0, 0, 0) << 0 << false << QList<int>{};
  QTest::newRow("throughline 5") << positions(0, 0, 0, 0) << 5 << false << QList<int>{};
}

void TestWeavingBoard::placementRule() {
  QFETCH(Positions, decks);
  QFETCH(int, throughline);
  QFETCH(bool, allowed);
  QFETCH(QList<int>, blocking);
  QCOMPARE(Weaving::CheckCardAllowed(decks, throughline), allowed);
  QCOMPARE(Weaving::blockingDecks(decks, throughline), blocking);
}

// Every deck position a writer can reach under the rule leaves some card to place until all
// 28 are on the board.
void TestWeavingBoard::ruleNeverGetsStuck() {
  // Each position is below 8, so the four form one number in base 8 without collisions: 2, 1, 0, 1
  // gives 1089.
  auto key = [](const Positions& p) { return ((p[0] * 8 + p[1]) * 8 + p[2]) * 8 + p[3]; };
  QList<Positions> todo{positions(0, 0, 0, 0)};
  QSet<int> seen{key(todo.first())};
  bool finished = false;
  while (!todo.isEmpty()) {
    const Positions p = todo.takeLast();
    // The full board allows no card, so it has to leave the loop before the check for being stuck.
    if (p == positions(7, 7, 7, 7)) {
      finished = true;
      continue;
    }
    bool any = false;
    for (int t = 1; t <= 4; ++t) {
      if (!Weaving::CheckCardAllowed(p, t)) continue;
      // Set before the look into seen: a move to a position already visited is still a move.
      any = true;
      Positions next = p;
      ++next[static_cast<std::size_t>(t - 1)];
      // Positions are marked when they are queued, not when they are taken, so none is queued
      // twice and the search ends after at most 8 * 8 * 8 * 8 of them.
      if (!seen.contains(key(next))) {
        seen.insert(key(next));
        todo.append(next);
      }
    }
    QVERIFY2(
        any,
        qPrintable(QStringLiteral("stuck at %1 %2 %3 %4").arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3])));
  }
  QVERIFY(finished);
}

void TestWeavingBoard::freeCellsFillRowByRow() {
  Weaving::Board board;
  // An empty board has no last card, and the first cell is then 1, 0. The first number is the
  // place in the row, from 1 to 7, the second the row, from 0 to 3.
  QCOMPARE(Weaving::nextFreeCell(board.last()), (Weaving::Position{1, 0}));
  for (int i = 0; i < Weaving::boardCells; ++i) {
    const auto next = Weaving::nextFreeCell(board.last());
    QVERIFY(next);
    QCOMPARE(next->cell(), i);
    // Deals one card to each throughline before the next index: i = 5 gives throughline 2, card 1.
    // The eighth card, i = 7, opens the second row.
    QVERIFY(board.place(Weaving::Card{1, 1 + i % 4, i / 4}));
    if (i == 7) QCOMPARE(*board.last(), (Weaving::Position{1, 1}));
  }
  QCOMPARE(*board.last(), (Weaving::Position{7, 3}));
  QVERIFY(!Weaving::nextFreeCell(board.last()));
  // A full board refuses the card and stays as it was, which the size and positions below confirm.
  QVERIFY(!board.place(Weaving::Card{1, 1, 0}));
  QCOMPARE(board.cards().size(), Weaving::boardCells);
  QCOMPARE(board.positions(), positions(7, 7, 7, 7));
}

// A token is row id, throughline and card index: the id above 0, the throughline 1 to 4, the index
// 0 to 6. Anything else is refused whole, and a fourth part is not ignored.
void TestWeavingBoard::tokens_data() {
  QTest::addColumn<QString>("token");
  QTest::addColumn<bool>("valid");
  QTest::newRow("card") << "12:2:3" << true;
  QTest::newRow("last card") << "5:4:6" << true;
  QTest::newRow("card index 7") << "12:2:7" << false;
  QTest::newRow("throughline 0") << "12:0:3" << false;
  QTest::newRow("throughline 5") << "12:5:3" << false;
  QTest::newRow("row 0") << "0:1:0" << false;
  QTest::newRow("negative") << "-3:1:0" << false;
  QTest::newRow("two parts") << "12:2" << false;
  QTest::newRow("four parts") << "12:2:3:4" << false;
  QTest::newRow("letters") << "x:1:0" << false;
  QTest::newRow("fraction") << "1.5:1:0" << false;
  QTest::newRow("empty") << "" << false;
  // Twenty digits do not fit in 64 bits; the number must be refused, not wrapped or cut.
  QTest::newRow("huge") << "99999999999999999999:1:0" << false;
}

void TestWeavingBoard::tokens() {
  QFETCH(QString, token);
  QFETCH(bool, valid);
  const auto card = Weaving::parseToken(token);
  QCOMPARE(card.has_value(), valid);
  // Only a valid token has a card to read, and writing it must give back the same text.
  if (valid) QCOMPARE(Weaving::token(*card), token);
}

void TestWeavingBoard::cardNamesAndColumns() {
  // Throughlines count from 1, card indexes from 0.
  QCOMPARE(Weaving::cardLabel(2, 0), QStringLiteral("OS\nSignpost 1"));
  QCOMPARE(Weaving::oneLine(Weaving::cardLabel(4, 3)), QStringLiteral("RS: Journey 2"));
  QCOMPARE(Weaving::headlineColumn(3), QStringLiteral("jo2Headline"));
  QCOMPARE(Weaving::notesColumn(3), QStringLiteral("jo2Notes"));
  QCOMPARE(Weaving::notesColumn(6), QStringLiteral("sp4Notes"));
  QVERIFY(Weaving::headlineColumn(7).isEmpty());
  QVERIFY(Weaving::headlineColumn(-1).isEmpty());
  // Seven cards with a headline and a notes column each.
  QCOMPARE(Weaving::cardColumns().size(), 14);
  QCOMPARE(Weaving::throughlineFor(QStringLiteral("IC")), 3);
  QCOMPARE(Weaving::throughlineFor(QStringLiteral("XX")), 0);
}

void TestWeavingBoard::rebuildSkipsForeignAndMalformedTokens() {
  // The card row of each throughline, in order; 0 means that throughline 3 has none.
  const std::array<qint64, 4> rows{31, 32, 0, 34};
  // A card stays only if its row is the one of its own throughline. 99 is no row here, 31 belongs
  // to throughline 1 and not 3, index 9 is too high, and the double hyphen leaves an empty part.
  const QString pattern =
      QStringLiteral("31:1:0-garbage-32:2:0-99:1:1-31:3:0-31:1:9--33:3:0-31:1:1-34:4:0");
  const Weaving::Board board = Weaving::Board::fromPattern(pattern, rows);
  const QList<Weaving::Card> expected{{31, 1, 0}, {32, 2, 0}, {31, 1, 1}, {34, 4, 0}};
  QCOMPARE(board.cards(), expected);
  // Dropped tokens count for nothing: throughline 1 has two cards, and 3 has none.
  QCOMPARE(board.positions(), positions(2, 1, 0, 1));
  QCOMPARE(board.pattern(), QStringLiteral("31:1:0-32:2:0-31:1:1-34:4:0"));
  QVERIFY(Weaving::Board::fromPattern(QString(), rows).cards().isEmpty());
}

void TestWeavingBoard::cutKeepsTheCardsBefore() {
  const std::array<qint64, 4> rows{31, 32, 33, 34};
  const Weaving::Board board =
      Weaving::Board::fromPattern(QStringLiteral("31:1:0-32:2:0-31:1:1"), rows);
  QCOMPARE(board.cutAt(1).pattern(), QStringLiteral("31:1:0"));
  // The positions follow the shorter board: throughline 1 goes back from 2 to 1, throughline 2
  // from 1 to 0.
  QCOMPARE(board.cutAt(1).positions(), positions(1, 0, 0, 0));
  QVERIFY(board.cutAt(0).cards().isEmpty());
  // A cut beyond the three cards keeps them all.
  QCOMPARE(board.cutAt(10).pattern(), board.pattern());
}

QTEST_GUILESS_MAIN(TestWeavingBoard)
#include "tst_weavingboard.moc"
