#pragma once

#include "model/NarvexView.h"

#include <QStringList>

// The window view for tests: answers the model's questions with the values the test
// set and counts them. Installs itself on construction, restores the previous view
// when destroyed.
class RecordingNarvexView final : public NarvexView {
public:
  RecordingNarvexView();
  ~RecordingNarvexView() override;

  QString premiseText() const override;
  // Hands out the queued files in order; empty (cancelled) when none is left.
  QString chooseImportFile() override;

  QString premise;
  QStringList files;
  mutable int premiseReads = 0;
  int fileRequests = 0;

private:
  NarvexView* m_previous = nullptr;
};
