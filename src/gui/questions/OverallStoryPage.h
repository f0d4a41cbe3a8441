#pragma once

#include "gui/controls/Page.h"

#include <QWidget>

#include <array>

class BigScreenLabel;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class RectangleFrame;
class nxBtnStoryExamples;
class nxSBTNAnswerPlot;

// The "Overall Story" page: questions 5 to 8 with their answer buttons, the notes, the
// prompt button and the story-examples button.
class OverallStoryPage final : public Page {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(OverallStoryPage)
public:
  explicit OverallStoryPage(QWidget* page);

  QGroupBox* GroupBox2 = nullptr;
  RectangleFrame* Rectangle3 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label13 = nullptr;
  QPlainTextEdit* QStoryNotes = nullptr;
  std::array<nxSBTNAnswerPlot*, 4> sbtnPlot{};
  // Element 4 of the window's lblBigScreen array.
  BigScreenLabel* lblBigScreen4 = nullptr;
  QPushButton* btnPromptDynamicsOS = nullptr;
  nxBtnStoryExamples* btnExamplesOSDynamics = nullptr;

  // The notes go to the model on every change.
  void QStoryNotes_TextChanged();
  // After the button stored the answer: the premise story point, the question's help
  // and the examples check.
  void sbtnPlot_Pressed(int index, int segment);
  void btnPromptDynamicsOS_Pressed();

  void clear(bool forOpen) override;
  bool load(const ProjectStore::ProjectRecord* record) override;
};
