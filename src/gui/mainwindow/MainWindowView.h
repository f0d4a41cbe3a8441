#pragma once

#include "core/model/NarvexView.h"

#include <QPointer>

class wStart;

// The model's view of the main window: what the model reads from the window's controls
// comes from here. The window installs it while it exists.
class MainWindowView final : public NarvexView {
public:
  explicit MainWindowView(wStart* window);
  ~MainWindowView() override;

  QString premiseText() const override;
  QString storyDataText(int index) const override;
  SegmentChoice mainCharacterAnswer(int k) const override;
  SegmentChoice plotAnswer(int k) const override;
  SegmentChoice throughlineLevel(int k) const override;
  int throughlineRow() const override;
  void selectThroughlineRow(int row) override;

private:
  QPointer<wStart> m_window;
};
