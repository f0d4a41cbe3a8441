#pragma once

#include <QWidget>

#include <array>

class BigScreenLabel;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class RectangleFrame;
class nxBtnStoryExamples;
class nxSBTNAnswerProblem;

// The "Throughlines" page: the throughline chooser, questions 9 to 12 on the four level
// buttons, the notes with their template, the hint area and the explain, construct,
// prompt and story-examples buttons.
class ThroughlinesPage final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ThroughlinesPage)
public:
  explicit ThroughlinesPage(QWidget* page);

  // The initial text of QProblemNotes: four blocks of a heading and the four levels.
  static QString notesTemplate();

  // The controls' own opening code, run once every control of the window exists.
  void runOpening();

  QGroupBox* GroupBox3 = nullptr;
  RectangleFrame* Rectangle4 = nullptr;
  std::array<QLabel*, 4> lblOverall{};
  std::array<nxSBTNAnswerProblem*, 4> sbtnOverall{};
  QLabel* Label18 = nullptr;
  QPlainTextEdit* QProblemNotes = nullptr;
  QComboBox* popThroughline = nullptr;
  QPlainTextEdit* taHint = nullptr;
  // Element 5 of the window's lblBigScreen array.
  BigScreenLabel* lblBigScreen5 = nullptr;
  std::array<QPushButton*, 4> btnExplain{};
  QPushButton* btnConstructTL = nullptr;
  QPushButton* btnPromptTL = nullptr;
  nxBtnStoryExamples* btnExamplesTL = nullptr;

  void sbtnOverall_Pressed(int /*index*/, int /*segment*/) {}
  void sbtnOverall_Opening(int /*index*/) {}
  void QProblemNotes_TextChanged() {}
  void QProblemNotes_FocusReceived() {}
  void popThroughline_SelectionChanged() {}
  // Each row's tag names the throughline that forms its pair.
  void popThroughline_Opening();
  void btnExplain_Pressed(int /*index*/) {}
  void btnConstructTL_Pressed() {}
  void btnPromptTL_Pressed() {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
