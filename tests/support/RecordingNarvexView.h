#pragma once

#include "core/model/NarvexView.h"

#include <QList>
#include <QString>

#include <array>

// The window view for tests: answers the model's questions with the values the test
// set. Installs itself on construction, restores the previous view when destroyed.
// The level buttons show the throughline of the chooser's row, as the window's do.
class RecordingNarvexView final : public NarvexView {
public:
  RecordingNarvexView();
  ~RecordingNarvexView() override;

  QString premiseText() const override;
  QString storyDataText(int index) const override;
  SegmentChoice mainCharacterAnswer(int k) const override;
  SegmentChoice plotAnswer(int k) const override;
  SegmentChoice throughlineLevel(int k) const override;
  int throughlineRow() const override;
  void selectThroughlineRow(int row) override;

  // Sets level k of a throughline: its four captions and the selected index.
  void setLevel(int throughline, int k, const QStringList& captions, int selected);

  QString premise;
  // Title, idea, Main Character, Impact Character.
  std::array<QString, 4> storyData;
  std::array<SegmentChoice, 4> mainCharacter;
  std::array<SegmentChoice, 4> plot;
  // The level buttons per chooser row: Domain, Concern, Issue, Problem.
  std::array<std::array<SegmentChoice, 4>, 4> throughlines;
  // The chooser's row, and every row selected through the view, in order.
  int row = 0;
  QList<int> selectedRows;

private:
  NarvexView* m_previous = nullptr;
};
