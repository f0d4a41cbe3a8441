#pragma once

#include <QPushButton>

// A push button for one character trait; its caption is the trait's caption. The
// panels that place it keep the rest of the trait here.
class nxCharacterButton final : public QPushButton {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(nxCharacterButton)
public:
  explicit nxCharacterButton(QWidget* parent = nullptr) : QPushButton(parent) {}

  qint64 CharacterTreatID = 0;       // CharacterTreats.id
  QString CharacterTreatDictionary;  // CharacterTreats.dictionary
  qint64 CharacterIDDP = 0;          // Characters.idCharacterDP
  QString CharacterArchetypeName;    // Characters.Character
  QString CharacterArchetypeDPName;  // Character of the dynamic-pair archetype
  QString CharacterQuad;             // "Driver" or "Passenger"
  QString CharacterTraitDimension;   // CharacterDimension.dimension
  qint64 CharacterID = 0;            // CharacterTreats.Characters_id, 1 to 8
};
