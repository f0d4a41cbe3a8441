/*
 * Lets the user exchange one trait between two character panels, from choosing a candidate to
 * storing the result. The opener hands over the panels and then the origin button; from these and
 * the two filter boxes the candidate list is built, each row remembering the slot and index of its
 * button. Selecting a row shows that button's description and enables the switch and the editor.
 * Nothing is exchanged before the dialog closes: btnSwitch_Pressed only sets action, and done
 * reads it, swaps the traits on the live buttons and has both characters stored.
 */
#include "gui/characters/dlgSwitchCharacterTrait.h"

#include "gui/characters/ctCharacter.h"
#include "gui/controls/CloseMark.h"
#include "gui/controls/Widgets.h"
#include "gui/controls/nxCharacterButton.h"
#include "gui/editors/dlgEdit.h"
#include "gui/placement/ScreenFit.h"
#include "gui/text/SpellCheck.h"

#include "core/app/OsVersion.h"
#include "core/characters/TraitSwitch.h"
#include "core/model/Narvex.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

namespace {
// Stored in column 0 of each row, the two roles lead from a selected row back to the live button,
// without relying on the texts shown.
constexpr int kSlotRole = Qt::UserRole;
constexpr int kIndexRole = Qt::UserRole + 1;
constexpr QSize kSize(500, 700);

}  // namespace

dlgSwitchCharacterTrait::dlgSwitchCharacterTrait(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("dlgSwitchCharacterTrait"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Switch Character Trait"));
  setModal(false);
  resize(kSize);
  // On a screen with less room the dialog becomes smaller and its controls scroll.
  QWidget* page = ScreenFit::scrollingPage(this);

  Label1 = Widgets::label(page, QStringLiteral("Label1"), QStringLiteral("Switch Character Trait"),
                          {20, 20, 400, 26}, Widgets::Weight::Bold, Widgets::Ink::BlackSheet);
  QFont heading = Label1->font();
  heading.setPointSize(16);
  Label1->setFont(heading);
  Widgets::growToText(Label1);
  Label2 = new CloseMark(page);
  Label2->setGeometry(458, 10, 32, 20);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setStyleSheet(QStringLiteral("color: black;"));

  Rectangle1 = new QFrame(page);
  Rectangle1->setGeometry(20, 84, 460, 565);
  Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
  Rectangle1->setStyleSheet(
      QStringLiteral("#Rectangle1 { background: white; border: 1px solid black; }"));

  lblOrigin =
      Widgets::label(page, QStringLiteral("lblOrigin"), QStringLiteral("Character Trait Origin"),
                     {125, 168, 335, 20}, Widgets::Weight::Inherited, Widgets::Ink::BlackSheet);
  Label3 = Widgets::label(page, QStringLiteral("Label3"), QStringLiteral("Origin:"),
                          {40, 168, 48, 20}, Widgets::Weight::Bold, Widgets::Ink::BlackSheet);
  lbSwitch = new QTreeWidget(page);
  lbSwitch->setGeometry(40, 227, 420, 290);
  lbSwitch->setObjectName(QStringLiteral("lbSwitch"));
  lbSwitch->setColumnCount(3);
  lbSwitch->setHeaderLabels(
      {QStringLiteral("Character"), QStringLiteral("Dimension"), QStringLiteral("Trait")});
  lbSwitch->setRootIsDecorated(false);
  lbSwitch->setUniformRowHeights(true);
  lbSwitch->setSelectionMode(QAbstractItemView::SingleSelection);
  lbSwitch->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lbSwitch->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The rows stay in the order in which TraitSwitch returns the candidates.
  lbSwitch->setSortingEnabled(false);
  QHeaderView* header = lbSwitch->header();
  header->setStretchLastSection(false);
  header->setSectionsMovable(false);
  header->setSectionResizeMode(0, QHeaderView::Fixed);
  // The outer columns keep 120 pixels each, so the middle one gets the rest of the 420: about 180,
  // less the frame and a vertical scroll bar.
  header->setSectionResizeMode(1, QHeaderView::Stretch);
  header->setSectionResizeMode(2, QHeaderView::Fixed);
  header->resizeSection(0, 120);
  header->resizeSection(2, 120);
  lbSwitch->setStyleSheet(QStringLiteral("QTreeWidget::item { height: 25px; }"));

  Label4 = Widgets::label(page, QStringLiteral("Label4"), QStringLiteral("Switch to:"),
                          {40, 200, 73, 20}, Widgets::Weight::Bold, Widgets::Ink::BlackSheet);
  Label5 = Widgets::label(page, QStringLiteral("Label5"), QStringLiteral("Character:"),
                          {40, 104, 73, 20}, Widgets::Weight::Bold, Widgets::Ink::BlackSheet);
  lblCharacter =
      Widgets::label(page, QStringLiteral("lblCharacter"), QStringLiteral("Character"),
                     {125, 104, 335, 20}, Widgets::Weight::Inherited, Widgets::Ink::BlackSheet);
  Label6 = Widgets::label(page, QStringLiteral("Label6"), QStringLiteral("Dimension:"),
                          {40, 136, 82, 20}, Widgets::Weight::Bold, Widgets::Ink::BlackSheet);
  lblDimension =
      Widgets::label(page, QStringLiteral("lblDimension"), QStringLiteral("Dimension"),
                     {125, 136, 335, 20}, Widgets::Weight::Inherited, Widgets::Ink::BlackSheet);

  taNotes = new QTextEdit(page);
  taNotes->setGeometry(40, 529, 420, 100);
  taNotes->setObjectName(QStringLiteral("taNotes"));
  taNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  taNotes->setStyleSheet(QStringLiteral("color: black; background: white;"));
  SpellCheck::attach(taNotes);

  btnSwitch = new QPushButton(QStringLiteral("Switch Character Trait!"), page);
  btnSwitch->setGeometry(300, 665, 180, 20);
  btnSwitch->setObjectName(QStringLiteral("btnSwitch"));
  btnSwitch->setDefault(true);
  btnSwitch->setEnabled(false);

  // Only the fixed items can be chosen, so the filter positions are always known ones.
  cbCharacters = new QComboBox(page);
  cbCharacters->setGeometry(20, 52, 160, 20);
  cbCharacters->setObjectName(QStringLiteral("cbCharacters"));
  cbCharacters->addItems({QStringLiteral("All Characters"), QStringLiteral("Only Dynamic Pair"),
                          QStringLiteral("Without Dynamic Pair"), QStringLiteral("Drivers"),
                          QStringLiteral("Passengers")});
  cbDimenion = new QComboBox(page);
  cbDimenion->setGeometry(192, 52, 160, 20);
  cbDimenion->setObjectName(QStringLiteral("cbDimenion"));
  cbDimenion->addItems(
      {QStringLiteral("All Dimensions"), QStringLiteral("Action"), QStringLiteral("Decision")});

  btnEdit = new QPushButton(QStringLiteral("Edit selected character trait"), page);
  btnEdit->setGeometry(20, 665, 201, 20);
  btnEdit->setObjectName(QStringLiteral("btnEdit"));
  // An auto-default button becomes the dialog's default while it has the focus; switched off here,
  // Enter stays with btnSwitch.
  btnEdit->setAutoDefault(false);
  btnEdit->setEnabled(false);

  d = std::make_shared<HelpRequest>();
  m_projectId = openProjectId();

  // The filters are connected only after their items are in: adding the first item to an empty box
  // changes its current index and would fill the list during construction.
  connect(cbCharacters, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { ShowPossibleCharacterTraits(); });
  connect(cbDimenion, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { ShowPossibleCharacterTraits(); });
  connect(lbSwitch, &QTreeWidget::itemSelectionChanged, this,
          &dlgSwitchCharacterTrait::lbSwitch_SelectionChanged);
  connect(btnSwitch, &QPushButton::clicked, this, &dlgSwitchCharacterTrait::btnSwitch_Pressed);
  connect(Label2, &CloseMark::MouseDown, this, [this] { Label2_MouseDown(); });
  connect(btnEdit, &QPushButton::clicked, this, &dlgSwitchCharacterTrait::btnEdit_Pressed);
  ScreenFit::attach(this, kSize, kSize, ScreenFit::Sizing::Fixed);
}

// Has to run before setPairButton, which looks up the origin and fills the list through m_panels.
// The panels are held by QPointer, so one that is destroyed while the dialog is open reads as
// null.
void dlgSwitchCharacterTrait::setPanels(const std::array<ctCharacter*, 8>& panels) {
  for (int s = 0; s < 8; ++s) m_panels[s] = panels[s];
}

// Null for a slot outside 0 to 7, which includes the start value -1 of m_originSlot, and for a
// panel that no longer exists.
ctCharacter* dlgSwitchCharacterTrait::GetCTCharacter(int slot) const {
  return slot >= 0 && slot < 8 ? m_panels[slot].data() : nullptr;
}

nxCharacterButton* dlgSwitchCharacterTrait::buttonAt(int slot, int index) const {
  ctCharacter* panel = GetCTCharacter(slot);
  return panel && index >= 0 && index < kCharacterTraitCount ? panel->btnCharacterTrait[index]
                                                             : nullptr;
}

// With no panel in the slot, or a button that is not the panel's own, the index becomes -1; there
// is then no partner, and SwitchButton finds no origin and exchanges nothing.
void dlgSwitchCharacterTrait::setPairButton(int slot, nxCharacterButton* button) {
  m_originSlot = slot;
  ctCharacter* panel = GetCTCharacter(slot);
  m_originIndex = panel ? panel->traitIndex(button) : -1;
  // The origin's partner: the other button of the origin's row in the opening panel.
  btnOriginPair =
      m_originIndex >= 0 ? buttonAt(slot, TraitSwitch::PartnerIndex(m_originIndex)) : nullptr;
  m_origin = button;
  if (button) {
    lblCharacter->setText(button->CharacterArchetypeName);
    lblDimension->setText(button->CharacterTraitDimension);
    lblOrigin->setText(button->text());
  }
  ShowPossibleCharacterTraits();
}

void dlgSwitchCharacterTrait::ShowPossibleCharacterTraits() {
  lbSwitch->clear();
  if (m_origin) {
    // A snapshot of what the buttons carry at this moment; both the choice of candidates and the
    // texts of the rows come from it. A slot whose panel is gone gets no traits.
    TraitSwitch::Panels panels;
    for (int s = 0; s < 8; ++s)
      if (ctCharacter* panel = GetCTCharacter(s)) {
        PanelTraits traits;
        for (int i = 0; i < kCharacterTraitCount; ++i)
          traits[i] = ctCharacter::TraitOf(panel->btnCharacterTrait[i]);
        panels[s] = traits;
      }
    CharacterTrait origin = ctCharacter::TraitOf(m_origin);
    // The origin's caption as the dialog shows it.
    origin.caption = lblOrigin->text();
    const QString partner = btnOriginPair ? btnOriginPair->text() : QString();
    // The filters go in as positions, not texts: "Drivers" is 3 and "Decision" is 2. The order of
    // the items in the constructor must therefore match what TraitSwitch expects.
    const QList<TraitSwitch::Candidate> list = TraitSwitch::PossibleCharacterTraits(
        panels, origin, partner, cbCharacters->currentIndex(), cbDimenion->currentIndex());
    for (const TraitSwitch::Candidate& c : list) {
      const CharacterTrait& t = (*panels[c.slot])[c.index];
      auto* item = new QTreeWidgetItem(lbSwitch, {t.archetypeName, t.dimension, t.caption});
      item->setData(0, kSlotRole, c.slot);
      item->setData(0, kIndexRole, c.index);
    }
  }
  // Clearing the list dropped the selection, so a change of filter turns the switch button off
  // until a row is chosen again. The two values are not used here, only the result.
  int slot = 0;
  int index = 0;
  btnSwitch->setEnabled(selectedCandidate(slot, index));
}

// Leaves slot and index untouched when it returns false, so callers must test the result before
// using them. Single selection makes the first row the only one.
bool dlgSwitchCharacterTrait::selectedCandidate(int& slot, int& index) const {
  const QList<QTreeWidgetItem*> selected = lbSwitch->selectedItems();
  if (selected.isEmpty()) return false;
  slot = selected.first()->data(0, kSlotRole).toInt();
  index = selected.first()->data(0, kIndexRole).toInt();
  return true;
}

void dlgSwitchCharacterTrait::lbSwitch_SelectionChanged() {
  int slot = 0;
  int index = 0;
  nxCharacterButton* candidate = selectedCandidate(slot, index) ? buttonAt(slot, index) : nullptr;
  // Covers both an empty selection and a row whose panel has gone since the list was filled.
  if (!candidate) {
    btnSwitch->setEnabled(false);
    btnEdit->setEnabled(false);
    taNotes->clear();
    return;
  }
  // Read from the button and not from the row, so a description edited meanwhile shows its new
  // text.
  taNotes->setPlainText(candidate->CharacterTreatDictionary);
  // One request serves the whole dialog, and each selection overwrites the same entries in it;
  // btnEdit_Pressed copies it for that reason.
  d->insert(QStringLiteral("What"), QStringLiteral("Archetype"));
  d->insert(QStringLiteral("FieldVal"), candidate->CharacterTreatID);
  d->insert(QStringLiteral("Table"), QString());
  btnSwitch->setEnabled(true);
  btnEdit->setEnabled(true);
}

// action must be set before accept, because accept calls done, which decides by it whether to
// exchange.
void dlgSwitchCharacterTrait::btnSwitch_Pressed() {
  action = 1;
  accept();
}

// Escape also ends in done through reject, with action still at its initial 0, so neither way
// exchanges anything.
bool dlgSwitchCharacterTrait::Label2_MouseDown() {
  action = 0;
  reject();
  return false;
}

void dlgSwitchCharacterTrait::btnEdit_Pressed() {
  int slot = 0;
  int index = 0;
  nxCharacterButton* candidate = selectedCandidate(slot, index) ? buttonAt(slot, index) : nullptr;
  if (!candidate) return;
  auto* editor = new dlgEdit(this);
  editor->setAttribute(Qt::WA_DeleteOnClose);
  editor->txtCaption->setEnabled(false);
  // The position is kept instead of a pointer: CloseEdit looks the button up again when the editor
  // closes, whatever row is selected by then.
  editor->PairButton = {slot, index};
  // A request of its own: a later selection must not change what this editor writes.
  editor->setD(std::make_shared<HelpRequest>(*d));
  connect(editor, &QDialog::finished, this,
          [this, editor](int result) { CloseEdit(editor, result == QDialog::Accepted); });
  // Emitted before the editor is shown, since exec returns only after it has closed. In both
  // branches the result arrives through the finished connection made above.
  emit EditorOpened(editor);
  if (OsVersion::showEditorsModally())
    editor->exec();
  else
    editor->show();
}

void dlgSwitchCharacterTrait::CloseEdit(dlgEdit* editor, bool saved) {
  disconnect(editor, &QDialog::finished, this, nullptr);
  // Closed with the "X" (or a failed write): the catalogue keeps the old text, and so do the
  // buttons.
  if (!saved) return;
  const int slot = editor->PairButton.first.toInt();
  const int index = editor->PairButton.second.toInt();
  nxCharacterButton* button = buttonAt(slot, index);
  if (!button) return;
  // The button must take the new text as well, or the notes area would go on showing the old one
  // at the next selection.
  button->CharacterTreatDictionary = editor->txtContent->toPlainText();
  DisplayEditedButton(slot, index);
}

// The selection may have moved while the editor was open: if the trait at slot 2, index 5 was
// edited and the row for slot 2, index 6 is now selected, the notes stay as they are.
void dlgSwitchCharacterTrait::DisplayEditedButton(int slot, int index) {
  int selectedSlot = 0;
  int selectedIndex = 0;
  if (!selectedCandidate(selectedSlot, selectedIndex) || selectedSlot != slot ||
      selectedIndex != index)
    return;
  if (nxCharacterButton* button = buttonAt(slot, index))
    taNotes->setPlainText(button->CharacterTreatDictionary);
}

// Works on the row still selected, so it has to run before the dialog is torn down. Both buttons
// are looked up by position, and a missing one, or the same one twice, ends it before anything is
// changed.
void dlgSwitchCharacterTrait::SwitchButton() {
  int slot = 0;
  int index = 0;
  if (!selectedCandidate(slot, index)) return;
  nxCharacterButton* chosen = buttonAt(slot, index);
  nxCharacterButton* origin = buttonAt(m_originSlot, m_originIndex);
  if (!chosen || !origin || chosen == origin) return;
  // The origin's values are kept before anything is overwritten.
  const CharacterTrait copy = ctCharacter::TraitOf(origin);
  ctCharacter::SetTrait(origin, ctCharacter::TraitOf(chosen));
  ctCharacter::SetTrait(chosen, copy);
  // The opening panel's description area has to follow the trait that its button now carries.
  if (ctCharacter* opener = GetCTCharacter(m_originSlot))
    opener->taDescription->setPlainText(origin->CharacterTreatDictionary);
  for (const QPointer<ctCharacter>& panel : m_panels)
    if (panel) panel->YouSelected();
  // Both characters go into one write.
  if (ctCharacter* opener = GetCTCharacter(m_originSlot)) opener->NoteArchetype();
  // Must come after NoteArchetype: this call does the storing, and the opener's change has to be
  // in the document by then.
  if (ctCharacter* other = GetCTCharacter(slot)) other->SaveArchetype();
}

// Accepting, rejecting and closing the window all pass through here. m_closed is set first, so a
// second call, for instance from a receiver of Closing, neither exchanges the traits back nor
// emits again. Closing goes out before QDialog::done, while the dialog is still open and its
// selection can be read.
void dlgSwitchCharacterTrait::done(int result) {
  if (!m_closed) {
    m_closed = true;
    // A dialog left open while another project was opened exchanges nothing: its list and
    // origin belong to the former project.
    if (action == 1 && openProjectId() == m_projectId) SwitchButton();
    emit Closing();
  }
  QDialog::done(result);
}
