#pragma once

#include "core/model/NarvexView.h"

#include <QString>

// The window view for tests: answers the model's questions with the values the test
// set. Installs itself on construction, restores the previous view when destroyed.
class RecordingNarvexView final : public NarvexView {
public:
  RecordingNarvexView();
  ~RecordingNarvexView() override;

  QString premiseText() const override;

  QString premise;

private:
  NarvexView* m_previous = nullptr;
};
