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
class nxSBTNAnswerMC;

// The "Main Character" page: questions 1 to 4 with their answer buttons, the notes, the
// prompt button and the story-examples button.
class MainCharacterPage final : public Page {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(MainCharacterPage)
public:
  explicit MainCharacterPage(QWidget* page);

  QGroupBox* GroupBox1 = nullptr;
  RectangleFrame* Rectangle2 = nullptr;
  std::array<QLabel*, 4> lblQuestion{};
  QLabel* Label8 = nullptr;
  QPlainTextEdit* QMCNotes = nullptr;
  std::array<nxSBTNAnswerMC*, 4> sbtnMainCharacter{};
  // Element 3 of the window's lblBigScreen array.
  BigScreenLabel* lblBigScreen3 = nullptr;
  QPushButton* btnPromptDynamicsMC = nullptr;
  nxBtnStoryExamples* btnExamplesMCDynamics = nullptr;

  // The notes go to the model on every change.
  void QMCNotes_TextChanged();
  // After the button stored the answer: the premise story point, the approach check
  // against the Main Character's Domain, the question's help and the examples check.
  void sbtnMainCharacter_Pressed(int index, int segment);
  void btnPromptDynamicsMC_Pressed();

  void clear(bool forOpen) override;
  bool load(const ProjectStore::ProjectRecord* record) override;
};
