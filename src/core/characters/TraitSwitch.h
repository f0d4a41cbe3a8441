#pragma once

#include "core/characters/CharacterTrait.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The rules of the trait switch: which traits of the eight panels can take the place of
// an origin trait, under the character filter and the dimension filter.
namespace TraitSwitch {
// Character filter items, by position.
enum CharacterFilter {
  AllCharacters = 0,
  OnlyDynamicPair,
  WithoutDynamicPair,
  Drivers,
  Passengers
};
// Dimension filter items, by position.
enum DimensionFilter { AllDimensions = 0, Action, Decision };

// The other button of the same dimension row: 0 with 1, 2 with 3, ...
int PartnerIndex(int index);
// The name of a dimension text: the part before the first ": " (the whole text without it).
QString RowName(const QString& dimension);
// The index of the action button of the row a dimension text names; empty for an unknown name.
std::optional<int> RowStart(const QString& dimension);

// Whether the character filter keeps a trait; it reads the trait's own archetype values.
// A position outside the items keeps nothing.
bool CheckDisplayCharacter(const CharacterTrait& trait, const CharacterTrait& origin,
                           int characterFilter);
// Whether a trait may be exchanged with the origin: not the origin's caption nor its
// partner's, and a trait of the origin's dynamic pair only in exactly the origin's dimension.
bool CheckSwitchButton(const CharacterTrait& trait, const CharacterTrait& origin,
                       const QString& partnerCaption);

struct Candidate {
  int slot = 0;
  int index = 0;
  bool operator==(const Candidate&) const = default;
};
// The panels by slot; a missing panel offers nothing.
using Panels = std::array<std::optional<PanelTraits>, 8>;
// The candidates in slot order, the action side before the decision side.
QList<Candidate> PossibleCharacterTraits(const Panels& panels, const CharacterTrait& origin,
                                         const QString& partnerCaption, int characterFilter,
                                         int dimensionFilter);
}  // namespace TraitSwitch
