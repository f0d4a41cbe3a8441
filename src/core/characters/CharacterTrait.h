#pragma once

#include <QString>

#include <array>

// One character trait with the archetype that owns it in the catalogue. A trait button
// carries exactly these values, and they always move together.
struct CharacterTrait {
  QString caption;           // CharacterTreats.caption
  qint64 treatId = 0;        // CharacterTreats.id
  QString dictionary;        // CharacterTreats.dictionary
  qint64 characterId = 0;    // CharacterTreats.Characters_id
  qint64 characterIdDP = 0;  // Characters.idCharacterDP of the owner
  QString archetypeName;     // Characters.Character of the owner
  QString archetypeDPName;   // Character of the owner's dynamic pair
  QString quad;              // "Driver" or "Passenger"
  QString dimension;         // CharacterDimension.dimension

  bool operator==(const CharacterTrait&) const = default;
};

// The eight traits of one panel, by button index: 2k the action and 2k+1 the decision side
// of dimension k (0 Motivation, 1 Purpose, 2 Evaluation, 3 Methodology).
inline constexpr int kCharacterTraitCount = 8;
using PanelTraits = std::array<CharacterTrait, kCharacterTraitCount>;
