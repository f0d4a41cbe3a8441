#pragma once

#include "gui/controls/Page.h"

#include <QWidget>

#include <array>
#include <optional>

class BigScreenLabel;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class RectangleFrame;
class nxBtnStoryExamples;
class nxSBTNAnswerProblem;

// The "Throughlines" page: the throughline chooser, questions 9 to 12 on the four level
// buttons, the notes with their template, the hint area and the explain, construct,
// prompt and story-examples buttons.
class ThroughlinesPage final : public Page {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ThroughlinesPage)
public:
  explicit ThroughlinesPage(QWidget* page);

  // The controls' own opening code, run once every control of the window exists.
  void runOpening();
  // The word of a level's question whose first letter, with Alt, reaches its answers.
  static QString answerKey(int level);

  QGroupBox* GroupBox3 = nullptr;
  RectangleFrame* Rectangle4 = nullptr;
  std::array<QLabel*, 4> lblOverall{};
  std::array<nxSBTNAnswerProblem*, 4> sbtnOverall{};
  QLabel* Label18 = nullptr;
  QPlainTextEdit* QProblemNotes = nullptr;
  QComboBox* popThroughline = nullptr;
  QPlainTextEdit* taHint = nullptr;
  // Hides taHint a while after a hint showed (single shot).
  QTimer* timerHint = nullptr;
  // Element 5 of the window's lblBigScreen array.
  BigScreenLabel* lblBigScreen5 = nullptr;
  std::array<QPushButton*, 4> btnExplain{};
  QPushButton* btnConstructTL = nullptr;
  QPushButton* btnPromptTL = nullptr;
  nxBtnStoryExamples* btnExamplesTL = nullptr;

  // A press on a level: resets the levels below, checks the Main Character's Domain
  // against the approach answer and carries out the choice.
  void sbtnOverall_Pressed(int index, int segment);
  void sbtnOverall_Opening(int index);
  void QProblemNotes_TextChanged();
  void QProblemNotes_FocusReceived();
  // Hides the hint area.
  void timerHint_Action();
  // Shows the selected throughline: resets the levels and replays its stored choices.
  // Also the entry point for code that needs the current throughline's buttons rebuilt
  // from the model (opening a project): TLReplay() does the same.
  void popThroughline_SelectionChanged();
  void TLReplay() { popThroughline_SelectionChanged(); }
  // Each row's tag names the throughline that forms its pair.
  void popThroughline_Opening();
  void btnExplain_Pressed(int index);
  void btnConstructTL_Pressed();
  void btnPromptTL_Pressed();

  // Fills the level's segments and formulations from the statement's rows ("caption",
  // "dictionary"); values are bound to the statement's markers. The formulations are
  // emptied first.
  void OSGetItem(const QString& statement, int level, const QVariantList& values = {});
  // Resets the levels from first (1 to 4) down to their waiting state.
  void ClearSBTNOverall(int first);
  // Everything a choice on the level does, for the segment the button shows.
  void TLAction(int level);
  // Puts the stored choices of a throughline on the level buttons, up to the first level
  // without a choice, and sets the four question labels.
  void TLShowElements(int row);
  void DBShowHelpThroughline();

  void clear(bool forOpen) override;
  // The throughlines into the model, the levels of the one shown, the premise items and
  // the notes.
  bool load(const ProjectStore::ProjectRecord* record) override;

protected:
  // The stored choices of the throughline shown are put on the levels again.
  void refreshForHelp() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Makes the hint area as tall as its text needs, at least its design height, ending above
  // the first question.
  void fitHint();
  // Where the hint area stands when its text leaves it the room.
  int m_hintTop = 0;
  // Counts the story-example checks TLAction has made, so a replay can tell whether its
  // last level checked the answers already.
  int m_examplesChecks = 0;
  // While a replay runs, the levels' hints wait here; only the last one is shown.
  bool m_holdHint = false;
  std::optional<QString> m_heldHint;
};
