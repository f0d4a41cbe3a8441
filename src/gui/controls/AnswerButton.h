#pragma once

#include "gui/controls/SegmentedButton.h"

#include <QStringList>

// The segmented button of one question on a page's control array: it knows its place
// in the array (Index, 0 to 3, given at creation) and carries the answers'
// formulations, entry k belonging to segment k.
class AnswerButton : public SegmentedButton {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(AnswerButton)
public:
  explicit AnswerButton(int index, QWidget* parent = nullptr)
      : SegmentedButton(parent), m_index(index) {}

  int Index() const { return m_index; }
  // The formulation of a segment; empty when the question has no entry for it.
  QString formulation(int segment) const { return arrFormulation.value(segment); }

  QStringList arrFormulation;

private:
  int m_index = 0;
};
