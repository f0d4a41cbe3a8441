#pragma once

#include "core/characters/CharacterRecord.h"
#include "core/characters/CharacterTrait.h"
#include "gui/document/SaveLock.h"

#include <QList>
#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class RadioGroup;
class dlgSwitchCharacterTrait;
class nxCharacterButton;

// The panel of one archetypal character: name, pronoun, team, the eight trait buttons in
// four dimension rows, the explanation of the highlighted trait, notes per dimension and
// the character prompt. idx binds it to its archetype slot (0 Protagonist ... 7 Sceptic;
// -1 no character); while a saved project is open the panel shows the project's document
// (core/document/ProjectDocument) and every change goes into it, to be stored by its writer:
// typing once it pauses, a choice at once.
class ctCharacter final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ctCharacter)
public:
  explicit ctCharacter(QWidget* parent = nullptr);

  // The slot; assigning empties the panel for -1 and (after the first assignment) loads the
  // character of the slot, also when the value is the current one.
  qint64 idx() const { return midx; }
  void setIdx(qint64 value);
  // Asks the next load of a saved project for the archetype's default traits.
  bool ResetAT = false;
  // Lets the next assignment of -1 keep the notes for the load of a slot that follows,
  // which replaces them or, when it finds no stored character, empties them. Used once.
  bool KeepNotesForLoad = false;
  // True until the first assignment of idx, which only ends this start state.
  bool isStartup = true;

  QLabel* lblCharacter = nullptr;
  QPushButton* Button1 = nullptr;
  QLineEdit* txtCharacterName = nullptr;
  QComboBox* cbSex = nullptr;
  RadioGroup* rgTeam = nullptr;
  std::array<nxCharacterButton*, kCharacterTraitCount> btnCharacterTrait{};
  std::array<QLabel*, kCharacterTraitCount> lblSwitch{};
  QPlainTextEdit* taDescription = nullptr;
  QTabWidget* tpDimension = nullptr;
  std::array<QLabel*, 4> lblSelection{};
  std::array<QPlainTextEdit*, 4> taCharacterNotes{};

  void rgTeam_SelectionChanged(int index);
  void txtCharacterName_TextChanged();
  void btnCharacterTrait_Pressed(nxCharacterButton* button);
  // Opens the trait switch for the trait beside the label; returns false.
  bool lblSwitch_MouseDown(int index);
  void cbSex_SelectionChanged(int index);
  void taCharacterNotes_TextChanged();
  void Button1_Pressed();

  // Rewrites the four "You selected: " lines from the trait captions.
  void YouSelected();
  // Stores the character in the open project's row of the slot at once, inserting it when
  // there is none; writes nothing without a saved project, while reset or loading, at -1, or
  // after a load that failed (until a load succeeds). After a save that failed for a lasting
  // cause (and said so) the panel cannot be edited until the next load; any other failure
  // is tried again with the next change.
  void SaveArchetype();
  // Puts the character as the panel shows it into the project's document without storing it
  // yet: a change of two characters (the trait switch) is then stored by one write.
  void NoteArchetype() { saveArchetype(false); }

  // The trait a button carries, and putting a trait (caption and values) on a button.
  static CharacterTrait TraitOf(const nxCharacterButton* button);
  static void SetTrait(nxCharacterButton* button, const CharacterTrait& trait);
  // The index of a button of this panel; -1 for another button.
  int traitIndex(const QObject* button) const;

signals:
  // A trait switch dialog was opened from this panel.
  void SwitchDialogOpened(dlgSwitchCharacterTrait* dialog);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void GetCharacter();
  void ClearButtons();
  // True when the load did not fail.
  bool GetArchetypeStandards();
  // False when the project has no row for the slot; failed tells of a database failure.
  bool LoadArchetype(bool& failed);
  void CloseSwitchTrait(dlgSwitchCharacterTrait* dialog);
  // SaveArchetype at once, or for typing (in the control typed) once it pauses.
  void saveArchetype(bool now, const QWidget* typed = nullptr);
  // The row as the panel shows it; with notes given, those (that the areas show) are not read
  // from the areas.
  CharacterRow shownRow(const std::array<QString, 4>* notes = nullptr) const;
  // The open project's character of a slot changed: shown anew unless this panel changed it.
  void documentChanged(int slot, const QObject* source);
  // The character could not be read: its controls say so and take no change (UnreadMark) and,
  // once another program's lock lets reads through, it is loaded again.
  void markUnread();
  void clearUnread();
  QList<QWidget*> readControls() const;

  QLabel* Label19 = nullptr;
  QLabel* lblTeam = nullptr;
  QGroupBox* gbCharacterTraits = nullptr;
  std::array<QLabel*, 4> rowLabels{};  // Label1..Label4
  QLabel* Label20 = nullptr;

  qint64 midx = -1;
  // Set when a load met a database failure: the buttons may still hold another project's
  // traits, so nothing is saved until a load succeeds.
  bool m_loadFailed = false;
  // Notes kept at -1 that the next load of a slot must settle.
  bool m_notesPending = false;
  // The character of the slot could not be read (its controls are marked), and a load waits
  // for reads to get through.
  bool m_unread = false;
  bool m_rereadWaits = false;
  // Locked when a save failed for a lasting cause: nothing is saved or edited until the next
  // load.
  SaveLock m_saveLock;
};
