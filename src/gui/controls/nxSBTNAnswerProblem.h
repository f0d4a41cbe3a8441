#pragma once

#include "gui/controls/AnswerButton.h"

// The segmented button of one thematic level of a throughline. Its page fills the
// segments and the formulations and handles the presses itself.
class nxSBTNAnswerProblem final : public AnswerButton {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(nxSBTNAnswerProblem)
public:
  explicit nxSBTNAnswerProblem(int index, QWidget* parent = nullptr)
      : AnswerButton(index, parent) {}
};
