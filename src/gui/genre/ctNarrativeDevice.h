#pragma once

#include "gui/document/NarrativeBinding.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class dbDesktopPopupMenu;
class dbDesktopRadioGroup;
class dbDesktopTextArea;
class dbDesktopTextField;

// The Narrative Device sub-page: the double factor problem, the single audience member
// (SAM) with SAM's question, and the author's role, each control bound to one column of
// the story's narrative row and saved on every change; three buttons open AI prompts.
class ctNarrativeDevice final : public NarrativeBinding::Panel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctNarrativeDevice)
public:
  explicit ctNarrativeDevice(QWidget* parent = nullptr);

  void ConstructPromptDFP();
  void btnPrompt_Pressed() { ConstructPromptDFP(); }
  void btnPromptSAM_Pressed();
  void btnPromptAuthor_Pressed();

  QGroupBox* GroupBox6 = nullptr;
  QGroupBox* GroupBox7 = nullptr;
  QGroupBox* GroupBox8 = nullptr;
  dbDesktopTextArea* taDFP = nullptr;
  QPushButton* btnPrompt = nullptr;
  QLabel* Label26 = nullptr;
  dbDesktopPopupMenu* cbSex = nullptr;
  dbDesktopPopupMenu* cbWhat = nullptr;
  QLabel* Label1 = nullptr;
  dbDesktopTextField* txtAge = nullptr;
  dbDesktopPopupMenu* cbAge = nullptr;
  dbDesktopRadioGroup* rgWater = nullptr;
  QLabel* Label2 = nullptr;
  dbDesktopRadioGroup* rgSAMLikeID = nullptr;
  dbDesktopTextField* txtSAMLike = nullptr;
  QLabel* Label25 = nullptr;
  QPushButton* btnPromptSAM = nullptr;
  dbDesktopTextArea* SAMQuestion = nullptr;
  QLabel* Label28 = nullptr;
  dbDesktopRadioGroup* rgAuthor = nullptr;
  QLabel* Label29 = nullptr;
  QPushButton* btnPromptAuthor = nullptr;
  dbDesktopTextArea* taAuthor = nullptr;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildLayout();
  void connectSaves();
  void LoadFields();
  void ClearControls();
  void placePromptButton();
};
