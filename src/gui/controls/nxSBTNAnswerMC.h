#pragma once

#include "gui/controls/AnswerButton.h"

// The answer button of Main Character question Index + 1: loads that question's formulations when
// created; a press by the user stores segment + 1 in Globals::nx->QMainCharacter[Index]
// and then emits Pressed(segment).
class nxSBTNAnswerMC final : public AnswerButton {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(nxSBTNAnswerMC)
public:
  explicit nxSBTNAnswerMC(int index, QWidget* parent = nullptr);

protected:
  void handlePress(int index) override;
};
