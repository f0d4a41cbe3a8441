#pragma once

#include "gui/controls/Page.h"

#include <QList>
#include <QString>
#include <QWidget>

class PendingSave;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class ctWeaving;
class nxGroupBox;

// The "Weaving" page: the scene board with its card decks and, below it, the group in
// which the card last chosen is shown and edited. Every change of the card's headline or
// notes is written into the card's row of the open story once typing pauses (see
// PendingSave); the button adds a deck card to the board or removes a board card with every
// card after it.
class WeavingPage final : public Page {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(WeavingPage)
public:
  explicit WeavingPage(QWidget* page);

  ctWeaving* ctWeaving1 = nullptr;
  nxGroupBox* gbWeavingInfo = nullptr;
  QLabel* Label21 = nullptr;
  QLineEdit* whatHeadline = nullptr;
  QLabel* Label24 = nullptr;
  QPushButton* btnAction = nullptr;
  QTextEdit* whatNotes = nullptr;
  // Shown under the notes while the chosen card has nothing stored to edit.
  QLabel* lblCardHint = nullptr;

  // The write guard: the two fields are written only while it is true. The main window
  // hands in its own flag (which the encoding board turns off as well); until then the
  // page keeps one of its own.
  void setWriteGuard(bool* guard);
  bool writeGuard() const { return *m_updateFld; }

  // Shows the chosen card: cell -1 for a deck card, the board cell for a placed one.
  void ctWeaving1_ParentInfo(const QString& label, const QString& headlineColumn,
                             const QString& notesColumn, qint64 rowId, qint64 throughline,
                             qint64 card, qint64 cell);
  void whatHeadline_TextChanged();
  void whatNotes_TextChanged();
  void btnAction_Pressed();

  // Back to the group without a card: caption "Information", empty read-only fields (not
  // written), no held card and the button reading "Add to Sceneboard!", disabled. The guard
  // stays off.
  void ClearInfo();

  // Lets go of the card shown, its fields emptied unwritten, and empties the board and
  // the decks: typing now reaches no story's row.
  void clear(bool forOpen) override;
  // The decks are dealt afresh from the open project each time the page is shown, and the
  // card shown shows what is stored now (see refreshInfo).
  void activated() override;

private:
  // The card shown shows its stored texts, but where typing waits for its write.
  void refreshInfo();
  void WeavingUpdateFld(QWidget* control);
  void addHeldCard();
  // The decks that keep throughline t's card back and whose throughlines have no card row
  // (never encoded), in throughline order.
  QList<int> unencodedBlockingDecks(qint64 throughline) const;
  void releaseHeldCard();
  // The fields take typing only while a card with stored texts is shown: what they hold then
  // is written, and nothing typed anywhere else is dropped unseen. Read-only, they look it.
  void setFieldsEditable(bool editable);

  // The change of each field not written yet.
  PendingSave* m_headlineSave = nullptr;
  PendingSave* m_notesSave = nullptr;
  bool m_ownUpdateFld = false;
  bool* m_updateFld = &m_ownUpdateFld;
};
