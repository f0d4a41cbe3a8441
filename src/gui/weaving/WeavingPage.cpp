#include "gui/weaving/WeavingPage.h"

#include "gui/controls/nxGroupBox.h"
#include "gui/document/OpenDocument.h"
#include "gui/document/SaveLock.h"
#include "gui/placement/WindowPlace.h"
#include "gui/text/LimitedTextEdit.h"
#include "gui/text/TextAreas.h"
#include "gui/text/UnreadMark.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"

#include "core/app/Db.h"
#include "core/app/DbReads.h"
#include "core/app/Globals.h"
#include "core/document/ProjectDocument.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "core/weaving/WeavingStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

#include <optional>
#include <utility>

using namespace WindowPlace;

namespace {
const QString kAdd = QStringLiteral("Add to Sceneboard!");
const QString kRemove = QStringLiteral("Remove from Sceneboard!");
const QString kInformation = QStringLiteral("Information");
const QString kOoops = QStringLiteral("Ooops - an error occurred!");

// The held card's entries: row id, label, throughline id, card index, headline column,
// notes column and, for a card chosen on the board, its cell.
constexpr int kRowId = 0;
constexpr int kThroughline = 2;
constexpr int kCardIndex = 3;
constexpr int kHeadlineColumn = 4;
constexpr int kNotesColumn = 5;
constexpr int kCell = 6;

Weaving::Card heldCard(const QVariantList& held) {
  return Weaving::Card{held.at(kRowId).toLongLong(), held.at(kThroughline).toInt(),
                       held.at(kCardIndex).toInt()};
}
}  // namespace

WeavingPage::WeavingPage(QWidget* page) : Page(page, PageNavigation::Weaving) {
  fillParent(this, QStringLiteral("WeavingPage"));

  ctWeaving1 = new ctWeaving(this);
  place(ctWeaving1, QStringLiteral("ctWeaving1"), QRect(38, 120, 800, 320), L | T);
  ctWeaving1->setAutoFillBackground(true);
  setBackground(ctWeaving1, kWhite);

  gbWeavingInfo = new nxGroupBox(this);
  gbWeavingInfo->setTitle(QStringLiteral("Information"));
  place(gbWeavingInfo, QStringLiteral("gbWeavingInfo"), QRect(40, 452, 796, 483), L | T | B);
  setBold(gbWeavingInfo);

  Label21 = addLabel(gbWeavingInfo, QStringLiteral("Label21"), QStringLiteral("Headline"),
                     QRect(60, 490, 67, 20));
  whatHeadline = new QLineEdit(gbWeavingInfo);
  whatHeadline->setAccessibleName(QStringLiteral("Headline"));
  place(whatHeadline, QStringLiteral("whatHeadline"), QRect(139, 488, 677, 22), L | T);
  setBackground(whatHeadline, kWhite);
  setTextColor(whatHeadline, kBlack);
  Label24 = addLabel(gbWeavingInfo, QStringLiteral("Label24"), QStringLiteral("Notes"),
                     QRect(60, 522, 67, 20));
  btnAction = addButton(gbWeavingInfo, QStringLiteral("btnAction"),
                        QStringLiteral("Add to Sceneboard!"), QRect(626, 895, 190, 20), L | B);
  btnAction->setDefault(true);
  btnAction->setEnabled(false);
  whatNotes = new LimitedTextEdit(gbWeavingInfo);
  whatNotes->setAccessibleName(QStringLiteral("Notes"));
  place(whatNotes, QStringLiteral("whatNotes"), QRect(139, 522, 677, 361), L | T | B);
  textAreaDefaults(whatNotes);
  whatNotes->setAcceptRichText(true);
  setBackground(whatNotes, kWhite);
  setTextColor(whatNotes, kBlack);

  lblCardHint = addLabel(
      gbWeavingInfo, QStringLiteral("lblCardHint"),
      QStringLiteral("Nothing is stored for this card yet - write it on the Encoding page first."),
      QRect(139, 895, 475, 20), L | B);
  lblCardHint->hide();
  setFieldsEditable(false);

  tabOrder({whatHeadline, btnAction, whatNotes});

  // A failure whose cause lasts has been told: the fields take no more typing until a card is
  // shown again, and keep what was typed.
  OpenDocument& document = OpenDocument::instance();
  connect(&document, &OpenDocument::locked, this, [this] { setFieldsEditable(false); });
  connect(&document, &OpenDocument::valueChanged, this, &WeavingPage::documentChanged);

  connect(ctWeaving1, &ctWeaving::ParentInfo, this, &WeavingPage::ctWeaving1_ParentInfo);
  // Space or Return again on the card chosen by the keys: what the button does with it, as if
  // it were pressed (nothing while it takes no press).
  connect(ctWeaving1, &ctWeaving::ActOnChosen, this, [this] {
    if (btnAction->isEnabled() && !gbWeavingInfo->arrID.isEmpty()) btnAction->click();
  });
  connect(whatHeadline, &QLineEdit::textChanged, this, &WeavingPage::whatHeadline_TextChanged);
  connect(btnAction, &QPushButton::clicked, this, &WeavingPage::btnAction_Pressed);
  connect(whatNotes, &QTextEdit::textChanged, this, &WeavingPage::whatNotes_TextChanged);
  OpenDocument::storeOnLeaving(whatHeadline);
  OpenDocument::storeOnLeaving(whatNotes);
}

void WeavingPage::setWriteGuard(bool* guard) {
  if (!guard) guard = &m_ownUpdateFld;
  *guard = *m_updateFld;
  m_updateFld = guard;
}

void WeavingPage::ctWeaving1_ParentInfo(const QString& label, const QString& headlineColumn,
                                        const QString& notesColumn, qint64 rowId,
                                        qint64 throughline, qint64 card, qint64 cell) {
  // What was typed for the card before is stored now (fields locked after a failure whose
  // cause lasts take typing again once it is).
  OpenDocument::storeNow();
  btnAction->setText(kAdd);
  *m_updateFld = false;
  QVariantList held;

  // Only the card's own two columns of the fixed list, and only a row of the open story.
  const int index = static_cast<int>(card);
  const bool ownColumns = !headlineColumn.isEmpty() &&
                          headlineColumn == Weaving::headlineColumn(index) &&
                          notesColumn == Weaving::notesColumn(index);
  const Weaving::Card chosen{rowId, static_cast<int>(throughline), index};
  bool unread = false;
  const std::optional<CardTexts> texts = ownColumns ? cardTexts(chosen, &unread) : std::nullopt;
  clearUnread();

  if (openProjectId() >= 1) {
    QString twoLines = label;
    const qsizetype at = twoLines.indexOf(QStringLiteral(": "));
    if (at >= 0) twoLines.replace(at, 2, Weaving::labelBreak);
    held << rowId << twoLines << throughline << card;
  }
  btnAction->setEnabled(texts.has_value());
  if (texts) {
    TextAreas::setPlainText(whatHeadline, texts->headline);
    TextAreas::setPlainText(whatNotes, texts->notes);
    held << headlineColumn << notesColumn;
  } else {
    // No stored row to write into: the previous card's texts go, and the fields take nothing.
    TextAreas::setPlainText(whatHeadline, QString());
    TextAreas::setPlainText(whatNotes, QString());
  }
  setFieldsEditable(texts.has_value());
  // A card whose texts could not be read has them, unknown: the fields say so.
  lblCardHint->setVisible(!texts.has_value() && !unread);
  if (unread)
    markUnread([this, label, headlineColumn, notesColumn, rowId, throughline, card, cell] {
      // A deck's card looks its row up again as it is pressed (the lock may have stopped
      // that too); a card on the board has its row.
      if (ctCardDeck* deck = ctWeaving1->deck(static_cast<int>(throughline));
          cell == -1 && deck && deck->idx() == card)
        deck->press();
      else
        ctWeaving1_ParentInfo(label, headlineColumn, notesColumn, rowId, throughline, card, cell);
    });

  if (cell != -1) {
    btnAction->setText(kRemove);
    btnAction->setDefault(false);
    // The cell keeps its place after the two columns; a card without them is never acted on.
    if (held.size() == kCell) held << cell;
  } else {
    btnAction->setText(kAdd);
    btnAction->setDefault(true);
  }

  gbWeavingInfo->setTitle(label);
  gbWeavingInfo->arrID = held;
  *m_updateFld = true;
}

std::optional<WeavingPage::CardTexts> WeavingPage::cardTexts(const Weaving::Card& card,
                                                             bool* unread) {
  const QString headline = Weaving::headlineColumn(card.index);
  const QString notes = Weaving::notesColumn(card.index);
  ProjectDocument* document = OpenDocument::document();
  if (headline.isEmpty() || !document) return std::nullopt;
  if (!document->load(card.throughline)) {
    if (unread) *unread = true;
    return std::nullopt;
  }
  // Only a card of the open story's own row of its throughline has texts to edit.
  if (card.rowId < 1 || document->rowId(card.throughline) != card.rowId) return std::nullopt;
  return CardTexts{document->value(card.throughline, headline).toString(),
                   document->value(card.throughline, notes).toString()};
}

void WeavingPage::refreshInfo() {
  m_stale = false;
  const QVariantList& held = gbWeavingInfo->arrID;
  if (held.size() <= kNotesColumn) return;
  const std::optional<CardTexts> texts = cardTexts(heldCard(held));
  if (!texts) return;
  const bool guard = std::exchange(*m_updateFld, false);
  const std::pair<QWidget*, const QString*> fields[] = {{whatHeadline, &texts->headline},
                                                        {whatNotes, &texts->notes}};
  // A text that shows the value already is not set again, so that its cursor and scrolling
  // stay where the writer left them.
  for (const auto& [field, value] : fields)
    if (TextAreas::plainText(field) != *value) TextAreas::setPlainText(field, *value);
  *m_updateFld = guard;
}

void WeavingPage::documentChanged(int throughline, const QString& column, const QObject* source) {
  const QVariantList& held = gbWeavingInfo->arrID;
  if (held.size() <= kNotesColumn || held.at(kThroughline).toInt() != throughline ||
      source == whatHeadline || source == whatNotes ||
      (column != held.at(kHeadlineColumn).toString() && column != held.at(kNotesColumn).toString()))
    return;
  // A long note typed on Encoding is not copied here at every key while nobody sees it.
  if (isVisible())
    refreshInfo();
  else
    m_stale = true;
}

void WeavingPage::whatHeadline_TextChanged() { WeavingUpdateFld(whatHeadline); }

void WeavingPage::whatNotes_TextChanged() { WeavingUpdateFld(whatNotes); }

void WeavingPage::WeavingUpdateFld(QWidget* control) {
  const QVariantList& held = gbWeavingInfo->arrID;
  if (!*m_updateFld || m_unread || held.size() <= kNotesColumn) return;
  ProjectDocument* document = OpenDocument::document();
  if (!document) return;
  const bool headline = control == whatHeadline;
  // Only the card's own column of its row: the fields take typing only for such a card. The
  // notes' typing goes in once it is handed over (when it pauses, the notes are left or the
  // document is read).
  OpenDocument::typed(
      control,
      [owner = QPointer<ProjectDocument>(document), throughline = heldCard(held).throughline,
       column = held.at(headline ? kHeadlineColumn : kNotesColumn).toString(),
       text = QPointer<QWidget>(control)] {
        if (owner && text) owner->setValue(throughline, column, TextAreas::plainText(text), text);
      });
}

void WeavingPage::btnAction_Pressed() {
  *m_updateFld = false;
  const QVariantList held = gbWeavingInfo->arrID;
  if (held.isEmpty()) {
    // Nothing held (the press came after the card was let go): nothing to act on.
  } else if (btnAction->text() == kAdd) {
    addHeldCard();
  } else if (held.size() > kCell) {
    ctWeaving1->DBRemoveCard(held.at(kCell).toLongLong());
  } else {
    Globals::MsgBox(kOoops, QStringLiteral("\u2192 wStart.btnAction.pressed (Remove)"));
  }
  // Whatever happened, the card is let go: a second press never acts on it again.
  ClearInfo();
}

void WeavingPage::addHeldCard() {
  const QVariantList held = gbWeavingInfo->arrID;
  if (held.size() <= kNotesColumn) {
    Globals::MsgBox(kOoops, QStringLiteral("\u2192 wStart.btnAction.pressed (Add)"));
    return;
  }
  const qint64 throughline = held.at(kThroughline).toLongLong();
  // A board whose order was not read takes no card: it shows again once it is read.
  if (ctWeaving1->isUnread()) return;
  if (!ctWeaving1->CheckCardAllowed(throughline)) {
    // A deck whose throughline was never encoded cannot be used: it is named.
    if (const QList<int> unencoded = unencodedBlockingDecks(throughline); !unencoded.isEmpty()) {
      const Weaving::Refusal refusal = Weaving::unencodedRefusal(unencoded);
      Globals::MsgBox(refusal.message, refusal.explanation);
      return;
    }
    Globals::MsgBox(
        QStringLiteral("Please use the other card decks to complete the act."),
        QStringLiteral(
            "The act must be fully completed with the other cards before using this card"));
    return;
  }
  // A full board says so itself and places nothing.
  if (const auto position = ctWeaving1->SetPosTable()) {
    ctWeaving1->arrID = held.mid(0, kCell);
    ctWeaving1->setLbXY(position);
  }
  for (int t = 1; t <= Weaving::throughlineCount; ++t) ctWeaving1->deck(t)->setFrameVisible(false);
}

QList<int> WeavingPage::unencodedBlockingDecks(qint64 throughline) const {
  QList<int> unencoded;
  const QList<int> blocking = ctWeaving1->blockingDecks(throughline);
  if (blocking.isEmpty() || !Globals::db) return unencoded;
  const auto rows = WeavingStore::projectRows(*Globals::db, openProjectId());
  if (!rows) return unencoded;
  for (const int t : blocking)
    if (rows->at(static_cast<std::size_t>(t - 1)) < 1) unencoded << t;
  return unencoded;
}

void WeavingPage::markUnread(std::function<void()> showAgain) {
  m_unread = true;
  // Emptying writes nothing: the write guard is off.
  UnreadMark::set(whatHeadline);
  UnreadMark::set(whatNotes);
  // Another program's lock stopped the read: the card is shown again once it ends, unless
  // another card (or none) is shown by then. Any other failure is read again when the card is
  // chosen again.
  if (!DbReads::instance().locked()) return;
  const quint64 shown = ++m_unreadShown;
  DbReads::instance().whenReadable(this, [this, shown, showAgain = std::move(showAgain)] {
    if (m_unread && shown == m_unreadShown) showAgain();
  });
}

void WeavingPage::clearUnread() {
  if (!std::exchange(m_unread, false)) return;
  ++m_unreadShown;
  UnreadMark::clear(whatHeadline);
  UnreadMark::clear(whatNotes);
}

void WeavingPage::ClearInfo() {
  *m_updateFld = false;
  clearUnread();
  gbWeavingInfo->setTitle(kInformation);
  TextAreas::setPlainText(whatHeadline, QString());
  TextAreas::setPlainText(whatNotes, QString());
  setFieldsEditable(false);
  lblCardHint->hide();
  releaseHeldCard();
}

void WeavingPage::setFieldsEditable(bool editable) {
  ReadOnlyLook::set(whatHeadline, !editable);
  ReadOnlyLook::set(whatNotes, !editable);
}

void WeavingPage::releaseHeldCard() {
  gbWeavingInfo->arrID.clear();
  ctWeaving1->forgetChosen();
  btnAction->setText(kAdd);
  btnAction->setDefault(true);
  btnAction->setEnabled(false);
}

void WeavingPage::clear(bool /*forOpen*/) {
  ClearInfo();
  ctWeaving1->ClearTable();
  ctWeaving1->ClearCardDecks();
}

void WeavingPage::activated() {
  ctWeaving1->ClearCardDecks();
  ctWeaving1->DBShowCards();
  if (m_stale) refreshInfo();
}
