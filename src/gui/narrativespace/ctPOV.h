#pragma once

#include "gui/document/NarrativeBinding.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;
class dbDesktopRadioGroup;
class dbDesktopTextArea;

// The Point of View sub-page: the author character (computed by the model, never
// stored, read-only), person, tense, storytelling mode and POV experience and the notes, each bound
// to a column of the story's narrative row; a button opens the point-of-view prompt.
class ctPOV final : public NarrativeBinding::Panel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctPOV)
public:
  explicit ctPOV(QWidget* parent = nullptr);

  void Button1_Pressed();

  // The hint shown while no author character is known.
  static QString AuthorHint();

  QPushButton* Button1 = nullptr;
  QGroupBox* gbAuthor = nullptr;
  QLabel* Label1 = nullptr;
  QTextEdit* taAuthor = nullptr;
  QGroupBox* gbPOV = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QGroupBox* GroupBox5 = nullptr;
  dbDesktopRadioGroup* rgPOVPerson = nullptr;
  dbDesktopRadioGroup* rgPOVTense = nullptr;
  dbDesktopRadioGroup* rgPOVMode = nullptr;
  dbDesktopRadioGroup* rgPOVExperience = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  dbDesktopTextArea* taPOVNotes = nullptr;

private:
  void buildLayout();
  void LoadFields();
  void ClearControls();
  void setAuthorText(const QString& text, bool italic);
};
