#pragma once

#include "gui/controls/AnswerButton.h"

// The answer button of Overall Story question Index + 5: loads that question's formulations when
// created; a press by the user stores segment + 1 in Globals::nx->QStory[Index]
// and then emits Pressed(segment).
class nxSBTNAnswerPlot final : public AnswerButton {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(nxSBTNAnswerPlot)
public:
  explicit nxSBTNAnswerPlot(int index, QWidget* parent = nullptr);

protected:
  void handlePress(int index) override;
};
