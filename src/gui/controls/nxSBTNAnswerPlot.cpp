/*
 * Links an answer button to the model's Overall Story questions.
 */
#include "gui/controls/nxSBTNAnswerPlot.h"

#include "core/controls/ModelBinding.h"

nxSBTNAnswerPlot::nxSBTNAnswerPlot(int index, QWidget* parent) : AnswerButton(index, parent) {
  // Index 0 loads question 5, while its answer goes to QStory[0].
  arrFormulation = ModelBinding::loadFormulations(Index() + 5);
}

void nxSBTNAnswerPlot::handlePress(int index) {
  ModelBinding::storeStoryAnswer(Index(), index);
  AnswerButton::handlePress(index);
}
