#pragma once

#include "core/pages/HelpRequest.h"

#include <QDialog>
#include <QPointer>

#include <array>

class CloseMark;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class ctCharacter;
class dlgEdit;
class nxCharacterButton;

// The floating window in which one trait of a character (the origin) is exchanged with a
// trait that another character holds in the same dimension row. Its list offers the
// candidates of the eight panels under a character and a dimension filter; "Switch
// Character Trait!" exchanges as the window closes. A new dialog is made for every opening
// and deletes itself when closed.
class dlgSwitchCharacterTrait final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(dlgSwitchCharacterTrait)
public:
  explicit dlgSwitchCharacterTrait(QWidget* parent = nullptr);

  // How the dialog closes: 1 switch, 0 without a switch.
  qint64 action = 0;

  // The eight character panels by slot (set by the opener before the origin).
  void setPanels(const std::array<ctCharacter*, 8>& panels);
  // The origin: the opening panel's slot and the trait button whose switch label was
  // pressed. Shows the origin and fills the list.
  void setPairButton(int slot, nxCharacterButton* button);
  int PairButtonSlot() const { return m_originSlot; }
  nxCharacterButton* btnOrigin() const { return m_origin; }

  // Shows the description of the trait of (slot, button index) in the notes area when it is
  // the selected row's trait.
  void DisplayEditedButton(int slot, int index);

  QLabel* Label1 = nullptr;
  CloseMark* Label2 = nullptr;
  QFrame* Rectangle1 = nullptr;
  QLabel* lblOrigin = nullptr;
  QLabel* Label3 = nullptr;
  QTreeWidget* lbSwitch = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* lblCharacter = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* lblDimension = nullptr;
  QTextEdit* taNotes = nullptr;
  QPushButton* btnSwitch = nullptr;
  QComboBox* cbCharacters = nullptr;
  QComboBox* cbDimenion = nullptr;
  QPushButton* btnEdit = nullptr;

  void btnSwitch_Pressed();
  bool Label2_MouseDown();
  void btnEdit_Pressed();
  void lbSwitch_SelectionChanged();

signals:
  // Raised once at the end of the closing, after the switch when there is one.
  void Closing();
  // An editor was opened for the selected candidate (tests reach it here).
  void EditorOpened(dlgEdit* editor);

protected:
  void done(int result) override;

private:
  ctCharacter* GetCTCharacter(int slot) const;
  void ShowPossibleCharacterTraits();
  void SwitchButton();
  // The editor closed; its text is taken only when "Update!" stored it.
  void CloseEdit(dlgEdit* editor, bool saved);
  // The selected row's (slot, index); false without a selected row.
  bool selectedCandidate(int& slot, int& index) const;
  nxCharacterButton* buttonAt(int slot, int index) const;

  std::array<QPointer<ctCharacter>, 8> m_panels;
  QPointer<nxCharacterButton> m_origin;
  int m_originSlot = -1;
  int m_originIndex = -1;
  QPointer<nxCharacterButton> btnOriginPair;
  HelpRequestPtr d;
  // The project open when the dialog was opened: an exchange after a change of project
  // would mix two projects' traits.
  qint64 m_projectId = 0;
  bool m_closed = false;
};
