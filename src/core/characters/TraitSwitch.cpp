/*
 * Finds the traits that may be exchanged with an origin trait. The origin's dimension text gives
 * the button row, the dimension filter picks one or both sides of it, and those buttons are
 * examined in each panel present. A trait becomes a candidate when it passes both the character
 * filter and the exchange rules. Nothing is changed here; the result names slots and button
 * indexes.
 */
#include "core/characters/TraitSwitch.h"

#include <QStringList>

// Expects an index of 0 or more: 4 gives 5 and 5 gives 4.
int TraitSwitch::PartnerIndex(int index) { return index % 2 == 0 ? index + 1 : index - 1; }

// "Purpose: Knowledge" gives "Purpose"; a colon without a following space does not split the text.
QString TraitSwitch::RowName(const QString& dimension) {
  const qsizetype at = dimension.indexOf(QStringLiteral(": "));
  return at < 0 ? dimension : dimension.left(at);
}

// The order of the names fixes the button layout: "Evaluation" is entry 2, so its action button is
// 4.
std::optional<int> TraitSwitch::RowStart(const QString& dimension) {
  static const QStringList rows{QStringLiteral("Motivation"), QStringLiteral("Purpose"),
                                QStringLiteral("Evaluation"), QStringLiteral("Methodology")};
  const QString name = RowName(dimension);
  for (int k = 0; k < rows.size(); ++k)
    if (name.compare(rows.at(k), Qt::CaseInsensitive) == 0) return 2 * k;
  return std::nullopt;
}

bool TraitSwitch::CheckDisplayCharacter(const CharacterTrait& trait, const CharacterTrait& origin,
                                        int characterFilter) {
  switch (characterFilter) {
    case AllCharacters:
      return true;
    case OnlyDynamicPair:
      return trait.characterId == origin.characterIdDP;
    case WithoutDynamicPair:
      return trait.characterId != origin.characterIdDP;
    case Drivers:
      return trait.quad.compare(QStringLiteral("Driver"), Qt::CaseInsensitive) == 0;
    case Passengers:
      return trait.quad.compare(QStringLiteral("Passenger"), Qt::CaseInsensitive) == 0;
    default:
      return false;
  }
}

// The origin itself sits in one of the panels, and the caption test keeps it from being offered as
// its own replacement.
bool TraitSwitch::CheckSwitchButton(const CharacterTrait& trait, const CharacterTrait& origin,
                                    const QString& partnerCaption) {
  if (trait.caption.compare(origin.caption, Qt::CaseInsensitive) == 0) return false;
  if (trait.caption.compare(partnerCaption, Qt::CaseInsensitive) == 0) return false;
  if (trait.characterId == origin.characterIdDP &&
      trait.dimension.compare(origin.dimension, Qt::CaseInsensitive) != 0)
    return false;
  return true;
}

// For an origin in Purpose the row starts at 2, so Action looks at button 2, Decision at 3 and
// AllDimensions at both. An unknown dimension name or filter value gives an empty list.
QList<TraitSwitch::Candidate> TraitSwitch::PossibleCharacterTraits(const Panels& panels,
                                                                   const CharacterTrait& origin,
                                                                   const QString& partnerCaption,
                                                                   int characterFilter,
                                                                   int dimensionFilter) {
  QList<Candidate> list;
  const std::optional<int> start = RowStart(origin.dimension);
  if (!start) return list;
  QList<int> sides;
  if (dimensionFilter == AllDimensions || dimensionFilter == Action) sides << *start;
  if (dimensionFilter == AllDimensions || dimensionFilter == Decision) sides << *start + 1;
  for (int slot = 0; slot < static_cast<int>(panels.size()); ++slot) {
    if (!panels[slot]) continue;
    for (const int index : sides) {
      const CharacterTrait& trait = (*panels[slot])[index];
      if (CheckDisplayCharacter(trait, origin, characterFilter) &&
          CheckSwitchButton(trait, origin, partnerCaption))
        list << Candidate{slot, index};
    }
  }
  return list;
}
