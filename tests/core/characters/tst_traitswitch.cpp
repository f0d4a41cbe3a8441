/*
 * Checks which traits TraitSwitch offers in exchange for an origin trait under a character filter
 * and a dimension filter. A data row starts from the same default panels, alters them through a
 * short text script, and only then picks the origin and its partner from them. The candidates are
 * flattened to "slot:index" text, so one comparison covers which traits are offered and in what
 * order. The index helpers, and a panel that is absent, are checked apart from the table.
 */
#include "support/ProcessState.h"

#include "core/characters/TraitSwitch.h"

#include <QTest>

#include <optional>

namespace {
// The panels as the fixture catalogue fills them: trait k of archetype s+1 on button k of
// slot s, caption "T<s><k>"; dynamic pairs 1-2, 3-4, 5-6, 7-8; slots 0-3 drive.
TraitSwitch::Panels defaultPanels() {
  // The order fixes the button pairs: rows.at(k / 2) puts Purpose on buttons 2 and 3, and RowStart
  // is expected to give the same 2.
  static const QStringList rows{QStringLiteral("Motivation"), QStringLiteral("Purpose"),
                                QStringLiteral("Evaluation"), QStringLiteral("Methodology")};
  TraitSwitch::Panels panels;
  for (int s = 0; s < 8; ++s) {
    PanelTraits traits;
    for (int k = 0; k < 8; ++k) {
      CharacterTrait& t = traits[k];
      t.caption = QStringLiteral("T%1%2").arg(s).arg(k);
      t.treatId = 8 * s + k + 1;
      t.characterId = s + 1;
      // Pairs neighbouring archetypes both ways: slot 2 holds archetype 3 with pair 4, slot 3
      // holds archetype 4 with pair 3.
      t.characterIdDP = s % 2 == 0 ? s + 2 : s;
      t.quad = s < 4 ? QStringLiteral("Driver") : QStringLiteral("Passenger");
      t.dimension =
          rows.at(k / 2) + (k % 2 == 0 ? QStringLiteral(": Action") : QStringLiteral(": Decision"));
    }
    panels[s] = traits;
  }
  return panels;
}

// Keeps the list's order, so a candidate in the wrong place fails a test as a missing one does.
// Slot 3, index 5 becomes "3:5"; an empty list gives an empty text.
QString describe(const QList<TraitSwitch::Candidate>& list) {
  QStringList parts;
  for (const auto& c : list) parts << QStringLiteral("%1:%2").arg(c.slot).arg(c.index);
  return parts.join(QLatin1Char(' '));
}
}  // namespace

class TestTraitSwitch : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void candidates_data();
  void candidates();
  void partnerAndRows();

private:
  // Optional so that init() and cleanup() can build and destroy it around every data row, not once
  // for the whole class.
  std::optional<ProcessState> m_state;
};

void TestTraitSwitch::candidates_data() {
  // 0 offers all archetypes, 1 only the origin's dynamic pair, 2 all but that pair, 3 the drivers,
  // 4 the passengers.
  QTest::addColumn<int>("characters");
  // 0 offers both sides of the origin's row, 1 the action side (even index), 2 the decision side
  // (odd index).
  QTest::addColumn<int>("dimensions");
  QTest::addColumn<int>("originSlot");
  QTest::addColumn<int>("originIndex");
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("expected");

  // Origin: the Guardian's (slot 2) Evaluation decision trait; its dynamic pair is slot 3.
  QTest::newRow("all, all") << 0 << 0 << 2 << 5 << ""
                            << "0:4 0:5 1:4 1:5 3:5 4:4 4:5 5:4 5:5 6:4 6:5 7:4 7:5";
  QTest::newRow("all, action") << 0 << 1 << 2 << 5 << ""
                               << "0:4 1:4 4:4 5:4 6:4 7:4";
  QTest::newRow("all, decision") << 0 << 2 << 2 << 5 << ""
                                 << "0:5 1:5 3:5 4:5 5:5 6:5 7:5";
  // A filter with nothing chosen offers nothing; it does not fall back to "all".
  QTest::newRow("no dimension item") << 0 << -1 << 2 << 5 << ""
                                     << "";
  QTest::newRow("only pair, all") << 1 << 0 << 2 << 5 << ""
                                  << "3:5";
  // Empty because the pair offers only the side the origin is on: index 5 is a decision trait, so
  // 3:4 is out even before the filter asks for action.
  QTest::newRow("only pair, action") << 1 << 1 << 2 << 5 << ""
                                     << "";
  QTest::newRow("only pair, decision") << 1 << 2 << 2 << 5 << ""
                                       << "3:5";
  QTest::newRow("without pair, all") << 2 << 0 << 2 << 5 << ""
                                     << "0:4 0:5 1:4 1:5 4:4 4:5 5:4 5:5 6:4 6:5 7:4 7:5";
  QTest::newRow("without pair, action") << 2 << 1 << 2 << 5 << ""
                                        << "0:4 1:4 4:4 5:4 6:4 7:4";
  QTest::newRow("without pair, decision") << 2 << 2 << 2 << 5 << ""
                                          << "0:5 1:5 4:5 5:5 6:5 7:5";
  QTest::newRow("drivers, all") << 3 << 0 << 2 << 5 << ""
                                << "0:4 0:5 1:4 1:5 3:5";
  QTest::newRow("drivers, action") << 3 << 1 << 2 << 5 << ""
                                   << "0:4 1:4";
  QTest::newRow("drivers, decision") << 3 << 2 << 2 << 5 << ""
                                     << "0:5 1:5 3:5";
  QTest::newRow("passengers, all") << 4 << 0 << 2 << 5 << ""
                                   << "4:4 4:5 5:4 5:5 6:4 6:5 7:4 7:5";
  QTest::newRow("passengers, action") << 4 << 1 << 2 << 5 << ""
                                      << "4:4 5:4 6:4 7:4";
  QTest::newRow("passengers, decision") << 4 << 2 << 2 << 5 << ""
                                        << "4:5 5:5 6:5 7:5";
  QTest::newRow("unknown character item") << 5 << 0 << 2 << 5 << ""
                                          << "";
  QTest::newRow("no character item") << -1 << 0 << 2 << 5 << ""
                                     << "";
  // Protagonist's Motivation action trait: the Antagonist offers only its action side.
  QTest::newRow("protagonist row 0") << 0 << 0 << 0 << 0 << ""
                                     << "1:0 2:0 2:1 3:0 3:1 4:0 4:1 5:0 5:1 6:0 6:1 7:0 7:1";
  // The filters read the trait's own archetype, wherever it sits now: the Distraction's
  // (pair) decision trait moved to the Sceptic's panel and the Sceptic's to slot 3.
  QTest::newRow("moved pair trait, only pair") << 1 << 0 << 2 << 5 << "swap 3:5 7:5"
                                               << "7:5";
  // The pair's trait, now at 7:5, still counts as a driver's, and the Sceptic's at 3:5 does not.
  // 3:4 stays out, being the pair's action side.
  QTest::newRow("moved pair trait, drivers") << 3 << 0 << 2 << 5 << "swap 3:5 7:5"
                                             << "0:4 0:5 1:4 1:5 7:5";
  QTest::newRow("moved pair trait, passengers") << 4 << 0 << 2 << 5 << "swap 3:5 7:5"
                                                << "3:5 4:4 4:5 5:4 5:5 6:4 6:5 7:4";
  // Captions equal to the origin's or its partner's, letter case aside, are never offered.
  QTest::newRow("same captions") << 0 << 0 << 2 << 5 << "caption 0:4 t25; caption 6:5 T24"
                                 << "0:5 1:4 1:5 3:5 4:4 4:5 5:4 5:5 6:4 7:4 7:5";
  QTest::newRow("unknown row name") << 0 << 0 << 2 << 5 << "dimension 2:5 Mood"
                                    << "";
}

void TestTraitSwitch::candidates() {
  QFETCH(int, characters);
  QFETCH(int, dimensions);
  QFETCH(int, originSlot);
  QFETCH(int, originIndex);
  QFETCH(QString, change);
  QFETCH(QString, expected);
  TraitSwitch::Panels panels = defaultPanels();
  // Returns a reference into panels, so a step changes the fixture in place. The place must name a
  // filled panel and a button from 0 to 7.
  auto at = [&panels](const QString& place) -> CharacterTrait& {
    const QStringList p = place.split(QLatin1Char(':'));
    return (*panels[p[0].toInt()])[p[1].toInt()];
  };
  // Steps run from left to right, and an empty script gives none. Words are split at blanks, so a
  // new caption or dimension can be one word only.
  for (const QString& step : change.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
    const QStringList w = step.split(QLatin1Char(' '));
    if (w[0] == QLatin1String("swap"))
      std::swap(at(w[1]), at(w[2]));
    else if (w[0] == QLatin1String("caption"))
      at(w[1]).caption = w[2];
    else if (w[0] == QLatin1String("dimension"))
      at(w[1]).dimension = w[2];
  }
  // Taken after the steps, so a script can alter the origin too: "dimension 2:5 Mood" gives it a
  // row name that matches no row.
  const CharacterTrait origin = (*panels[originSlot])[originIndex];
  const QString partner = (*panels[originSlot])[TraitSwitch::PartnerIndex(originIndex)].caption;
  QCOMPARE(describe(TraitSwitch::PossibleCharacterTraits(panels, origin, partner, characters,
                                                         dimensions)),
           expected);
}

void TestTraitSwitch::partnerAndRows() {
  QCOMPARE(TraitSwitch::PartnerIndex(0), 1);
  // Partners are the two buttons of one row, so the step goes down from an odd index and up from
  // an even one.
  QCOMPARE(TraitSwitch::PartnerIndex(5), 4);
  QCOMPARE(TraitSwitch::PartnerIndex(6), 7);
  QCOMPARE(TraitSwitch::RowStart(QStringLiteral("Methodology: Decision")), std::optional<int>(6));
  // Letter case does not matter, and the side may be left out.
  QCOMPARE(TraitSwitch::RowStart(QStringLiteral("purpose")), std::optional<int>(2));
  // The colon needs a blank after it; without one the text names no row.
  QCOMPARE(TraitSwitch::RowStart(QStringLiteral("Motivation:Action")), std::nullopt);
  // A panel that is missing offers nothing.
  TraitSwitch::Panels panels = defaultPanels();
  panels[4].reset();
  // The origin is now the action trait T24, so its partner is T25. The same filters give 4:4 5:4
  // 6:4 7:4 in the table; only 4:4 goes with its panel.
  const CharacterTrait origin = (*panels[2])[4];
  QCOMPARE(
      describe(TraitSwitch::PossibleCharacterTraits(panels, origin, QStringLiteral("T25"), 4, 1)),
      QStringLiteral("5:4 6:4 7:4"));
}

QTEST_GUILESS_MAIN(TestTraitSwitch)
#include "tst_traitswitch.moc"
