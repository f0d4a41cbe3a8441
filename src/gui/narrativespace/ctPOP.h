#pragma once

#include "gui/document/NarrativeBinding.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class dbDesktopPopupMenu;
class dbDesktopRadioGroup;
class dbDesktopTextArea;
class dbDesktopTextField;
class PendingSave;

// The Narrative Space sub-page: reader experience, alternate world and inciting incident
// bound to the story's narrative row, a mode of expression per throughline (rows of their
// own) and three fixed AI prompt pages.
class ctPOP final : public NarrativeBinding::Panel {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctPOP)
public:
  explicit ctPOP(QWidget* parent = nullptr);

  // Modes of expression per throughline.
  void ShowTLMOE();
  void DisplayHelp();
  void btnMOEAdd_Pressed();
  void lbTLMOE_SelectionChanged();

  void btnPromptAlternateWorld_Pressed();
  void btnPromptIncitingIncident_Pressed();
  void btnPromptMOE_Pressed();
  void taAlternateWorld_FocusLost();

  QGroupBox* GroupBox1 = nullptr;
  dbDesktopPopupMenu* cbReaderExperience = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QPushButton* btnPromptMOE = nullptr;
  QComboBox* cbMOE = nullptr;
  QComboBox* cbTLMOE = nullptr;
  QPushButton* btnMOEAdd = nullptr;
  QPushButton* btnMOEDelete = nullptr;
  QListWidget* lbTLMOE = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QPushButton* btnPromptAlternateWorld = nullptr;
  dbDesktopTextArea* taAlternateWorld = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QPushButton* btnPromptIncitingIncident = nullptr;
  QLabel* Label4 = nullptr;
  dbDesktopTextField* txtIncitingIncident = nullptr;
  QLabel* Label2 = nullptr;
  dbDesktopRadioGroup* rgIICategory = nullptr;
  QLabel* Label3 = nullptr;
  dbDesktopRadioGroup* rgIIAppearance = nullptr;
  QLabel* Label1 = nullptr;
  dbDesktopTextArea* taAntagonism = nullptr;

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildLayout();
  void connectHandlers();
  void LoadFields();
  void ClearControls();
  void placePromptButtons();
  // Gives the throughline of the story the mode: adds it, or changes the one it has after
  // asking (the writer may decline). Stopped: another program's lock stopped the read, and
  // nothing was done; Failed: a read or change failed otherwise, and said so.
  enum class Added { Done, Stopped, Failed };
  Added addMode(qint64 story, qint64 throughline, qint64 mode);
  // Add! pressed while a lock stopped the reads: done once reads get through, one per
  // throughline (the last choice pressed). It waits as the document's values do, with a
  // writer of its own (m_addSave): the question asked when the project or the program closes
  // names it, and its answers store or drop it.
  struct WaitingAdd {
    qint64 story = 0;
    qint64 throughline = 0;
    qint64 mode = 0;
  };
  void waitToAdd(const WaitingAdd& add);
  // The write of m_addSave: does every waiting Add! it can; true when none is left waiting.
  bool addWaiting();
  // Runs the writer once reads get through, while anything waits.
  void flushWhenReadable();
  QList<WaitingAdd> m_waitingAdds;
  PendingSave* m_addSave = nullptr;
  bool m_adding = false;
  bool m_readableWaits = false;
};
