#pragma once

#include "gui/controls/Page.h"

#include "core/weaving/WeavingStore.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class ctWeaving;
class nxGroupBox;

// The "Weaving" page: the scene board with its card decks and, below it, the group in
// which the card last chosen is shown and edited. The card's headline and notes are values of
// the open project's document (the act's caption and notes on Encoding): the fields show them
// and write into it, and its writer stores them once typing pauses; the button adds a deck
// card to the board or removes a board card with every card after it.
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
  // card shown shows the document's values (see refreshInfo).
  void activated() override;

private:
  // The card shown shows the document's values of its headline and notes.
  void refreshInfo();
  // The headline and notes of the card in the document; none for a card that is not of the
  // open story's own row of its throughline.
  struct CardTexts {
    QString headline;
    QString notes;
  };
  // unread is set when the card's row could not be read.
  static std::optional<CardTexts> cardTexts(const Weaving::Card& card, bool* unread = nullptr);
  // The card's texts could not be read: the fields say so and take no typing (UnreadMark);
  // once another program's lock lets reads through, showAgain shows the card again.
  void markUnread(std::function<void()> showAgain);
  void clearUnread();
  // A value of the document changed: the card shown shows it, at once while the page shows.
  void documentChanged(int throughline, const QString& column, const QObject* source);
  void WeavingUpdateFld(QWidget* control);
  void addHeldCard();
  // The decks that keep throughline t's card back and whose throughlines have no card row
  // (never encoded), in throughline order.
  QList<int> unencodedBlockingDecks(qint64 throughline) const;
  void releaseHeldCard();
  // The fields take typing only while a card with stored texts is shown: what they hold then
  // is written, and nothing typed anywhere else is dropped unseen. Read-only, they look it.
  void setFieldsEditable(bool editable);

  // A value of the card shown changed while the page was hidden: shown when it shows.
  bool m_stale = false;
  // The card shown waits to be read; which showing of a card waits, so that only the last
  // one is shown again.
  bool m_unread = false;
  quint64 m_unreadShown = 0;
  bool m_ownUpdateFld = false;
  bool* m_updateFld = &m_ownUpdateFld;
};
