/*
 * Links an answer button to the model's Main Character questions.
 */
#include "gui/controls/nxSBTNAnswerMC.h"

#include "core/controls/ModelBinding.h"

nxSBTNAnswerMC::nxSBTNAnswerMC(int index, QWidget* parent) : AnswerButton(index, parent) {
  arrFormulation = ModelBinding::loadFormulations(Index() + 1);
}

void nxSBTNAnswerMC::handlePress(int index) {
  // Stored first, so that listeners to Pressed find the new answer.
  ModelBinding::storeMainCharacterAnswer(Index(), index);
  AnswerButton::handlePress(index);
}
