#include "gui/characters/ctCharacter.h"

#include "gui/characters/dlgSwitchCharacterTrait.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/Widgets.h"
#include "gui/controls/nxCharacterButton.h"
#include "gui/document/OpenDocument.h"
#include "gui/placement/Anchors.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/text/LimitedTextEdit.h"
#include "gui/text/SpellCheck.h"
#include "gui/text/TextAreas.h"
#include "gui/text/UnreadMark.h"

#include "core/app/DbReads.h"
#include "core/app/Globals.h"
#include "core/characters/CharacterPrompt.h"
#include "core/characters/CharacterRecord.h"
#include "core/document/ProjectDocument.h"
#include "core/model/Narvex.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <utility>

namespace {
QColor teamColour(int team) {
  switch (team) {
    case 0:
      return QColor(0, 144, 81);
    case 1:
      return QColor(0xFF, 0, 0);
    case 2:
      return QColor(0, 0, 0xFF);
    default:
      return QColor(0, 0, 0);
  }
}

// Emptying a text area rebuilds its document even when it holds nothing; an empty one is
// left as it is, unless it keeps an edit history, which must not reach the next character.
void clearText(QPlainTextEdit* area) {
  const QTextDocument* doc = area->document();
  if (!doc->isEmpty() || doc->isUndoAvailable() || doc->isRedoAvailable())
    TextAreas::setPlainText(area, QString());
}

// Loads a text into an area. An area that already holds it, untouched since it was set (no
// edit history, not modified, cursor at the start, not scrolled), is kept: setting it again
// would only rebuild and lay out the same document.
void loadText(QPlainTextEdit* area, const QString& text) {
  const QTextDocument* doc = area->document();
  const QTextCursor cursor = area->textCursor();
  if (!doc->isModified() && !doc->isUndoAvailable() && !doc->isRedoAvailable() &&
      cursor.position() == 0 && !cursor.hasSelection() && area->verticalScrollBar()->value() == 0 &&
      area->horizontalScrollBar()->value() == 0 && TextAreas::plainText(area) == text)
    return;
  TextAreas::setPlainText(area, text);
}

void setTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  widget->setPalette(palette);
}
}  // namespace

ctCharacter::ctCharacter(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ctCharacter"));
  resize(758, 450);
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  white.setColor(QPalette::Base, Qt::white);
  white.setColor(QPalette::Text, Qt::black);
  white.setColor(QPalette::ButtonText, Qt::black);
  setPalette(white);

  lblCharacter = Widgets::label(this, QStringLiteral("lblCharacter"),
                                QStringLiteral("Character (Dynamic Pair: DP)"), {20, 15, 605, 20},
                                Widgets::Weight::Bold);
  QFont header = lblCharacter->font();
  header.setPointSize(16);
  lblCharacter->setFont(header);
  Widgets::growToText(lblCharacter);
  setTextColour(lblCharacter, teamColour(-1));

  Button1 = new QPushButton(QStringLiteral("Create prompt!"), this);
  Button1->setGeometry(628, 15, 110, 20);
  Button1->setObjectName(QStringLiteral("Button1"));

  Label19 = Widgets::label(this, QStringLiteral("Label19"), QStringLiteral("Name:"),
                           {20, 52, 56, 20}, Widgets::Weight::Bold);
  txtCharacterName = new QLineEdit(this);
  txtCharacterName->setAccessibleName(QStringLiteral("Name"));
  txtCharacterName->setGeometry(77, 52, 199, 22);
  txtCharacterName->setObjectName(QStringLiteral("txtCharacterName"));

  cbSex = new QComboBox(this);
  cbSex->setGeometry(288, 52, 103, 20);
  cbSex->setObjectName(QStringLiteral("cbSex"));
  cbSex->addItems({QStringLiteral("He / Him"), QStringLiteral("She / Her"), QStringLiteral("It"),
                   QStringLiteral("They")});
  cbSex->setCurrentIndex(0);

  lblTeam = Widgets::label(this, QStringLiteral("lblTeam"), QStringLiteral("Team:"),
                           {403, 52, 46, 20}, Widgets::Weight::Bold);
  rgTeam = new RadioGroup(this);
  rgTeam->setGeometry(455, 52, 283, 22);
  rgTeam->setObjectName(QStringLiteral("rgTeam"));
  Widgets::sideBySide(rgTeam);
  rgTeam->setItems(
      {QStringLiteral("Protagonist"), QStringLiteral("Antagonist"), QStringLiteral("Other")});

  gbCharacterTraits = new QGroupBox(QStringLiteral("Character Traits"), this);
  gbCharacterTraits->setGeometry(20, 89, 718, 159);
  gbCharacterTraits->setObjectName(QStringLiteral("gbCharacterTraits"));
  gbCharacterTraits->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
  // The rows are laid out in panel coordinates; the group box starts at (20, 89).
  const QPoint box(20, 89);
  const QStringList rows{QStringLiteral("Motivation"), QStringLiteral("Purpose"),
                         QStringLiteral("Evaluation"), QStringLiteral("Methodology")};
  for (int k = 0; k < 4; ++k)
    rowLabels[k] = Widgets::label(gbCharacterTraits, QStringLiteral("Label%1").arg(k + 1),
                                  rows.at(k), QRect(QPoint(31, 118 + 32 * k) - box, QSize(95, 20)));
  for (int i = 0; i < kCharacterTraitCount; ++i) {
    const int top = 118 + 32 * (i / 2);
    auto* button = new nxCharacterButton(gbCharacterTraits);
    button->setGeometry(QRect(QPoint(i % 2 == 0 ? 129 : 291, top) - box, QSize(150, 20)));
    button->setObjectName(QStringLiteral("btnCharacterTrait%1").arg(i));
    btnCharacterTrait[i] = button;
    auto* label = new QLabel(QStringLiteral("..."), gbCharacterTraits);
    label->setGeometry(QRect(QPoint(i % 2 == 0 ? 259 : 421, top) - box, QSize(20, 20)));
    label->setObjectName(QStringLiteral("lblSwitch%1").arg(i));
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(QStringLiteral("Switch selected character trait"));
    setTextColour(label, QColor(0x42, 0x42, 0x42));
    label->setCursor(Qt::PointingHandCursor);
    label->setVisible(false);
    label->installEventFilter(this);
    lblSwitch[i] = label;
  }
  taDescription = new QPlainTextEdit(gbCharacterTraits);
  taDescription->setGeometry(QRect(QPoint(453, 118) - box, QSize(273, 116)));
  taDescription->setObjectName(QStringLiteral("taDescription"));
  taDescription->setFrameShape(QFrame::NoFrame);
  taDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  SpellCheck::attach(taDescription);
  Anchors::lock(taDescription, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
  Anchors::lock(gbCharacterTraits, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);

  Label20 = Widgets::label(this, QStringLiteral("Label20"), QStringLiteral("Notes:"),
                           {20, 260, 100, 20}, Widgets::Weight::Bold);
  tpDimension = new QTabWidget(this);
  tpDimension->setGeometry(20, 281, 718, 149);
  tpDimension->setObjectName(QStringLiteral("tpDimension"));
  const QStringList tabs{QStringLiteral("Motivation (Need)"), QStringLiteral("Purpose (Want)"),
                         QStringLiteral("Evaluation (Think)"), QStringLiteral("Methodology (How)")};
  for (int k = 0; k < 4; ++k) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(18, 10, 18, 10);
    layout->setSpacing(10);
    lblSelection[k] = new QLabel(QStringLiteral("Your selection: "), page);
    lblSelection[k]->setObjectName(QStringLiteral("lblSelection%1").arg(k));
    lblSelection[k]->setFixedHeight(20);
    taCharacterNotes[k] = new LimitedPlainTextEdit(page);
    taCharacterNotes[k]->setAccessibleName(QStringLiteral("Notes"));
    taCharacterNotes[k]->setObjectName(QStringLiteral("taCharacterNotes%1").arg(k));
    taCharacterNotes[k]->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    taCharacterNotes[k]->setMinimumHeight(40);
    SpellCheck::attach(taCharacterNotes[k]);
    layout->addWidget(lblSelection[k]);
    layout->addWidget(taCharacterNotes[k], 1);
    tpDimension->addTab(page, tabs.at(k));
  }
  taCharacterNotes[0]->setToolTip(QStringLiteral("Your notes"));
  tpDimension->setCurrentIndex(0);
  Anchors::lock(tpDimension, Anchors::All);
  m_saveLock.setControls({txtCharacterName, taCharacterNotes[0], taCharacterNotes[1],
                          taCharacterNotes[2], taCharacterNotes[3], cbSex, rgTeam});
  // A write that failed for a lasting cause: nothing more is taken until the next load.
  connect(&OpenDocument::instance(), &OpenDocument::locked, this, [this] { m_saveLock.lock(); });
  // A change from elsewhere (dropped unwritten, the trait switch): the panel shows the
  // document's character.
  connect(&OpenDocument::instance(), &OpenDocument::characterChanged, this,
          &ctCharacter::documentChanged);

  connect(rgTeam, &RadioGroup::SelectionChanged, this, &ctCharacter::rgTeam_SelectionChanged);
  connect(txtCharacterName, &QLineEdit::textChanged, this,
          &ctCharacter::txtCharacterName_TextChanged);
  connect(cbSex, qOverload<int>(&QComboBox::currentIndexChanged), this,
          &ctCharacter::cbSex_SelectionChanged);
  OpenDocument::storeOnLeaving(txtCharacterName);
  for (QPlainTextEdit* area : taCharacterNotes) {
    connect(area, &QPlainTextEdit::textChanged, this, &ctCharacter::taCharacterNotes_TextChanged);
    OpenDocument::storeOnLeaving(area);
  }
  for (nxCharacterButton* button : btnCharacterTrait)
    connect(button, &QPushButton::clicked, this,
            [this, button] { btnCharacterTrait_Pressed(button); });
  connect(Button1, &QPushButton::clicked, this, &ctCharacter::Button1_Pressed);
}

void ctCharacter::setIdx(qint64 value) {
  midx = value;
  // What waited to be read is another slot's, or none's, now.
  clearUnread();
  if (value == -1) {
    // midx is -1 already, so the saves these changes set off write nothing.
    TextAreas::setPlainText(txtCharacterName, QString());
    cbSex->setCurrentIndex(0);
    rgTeam->setSelectedIndex(-1);
    // Notes kept for a load that follows are settled by that load.
    if (KeepNotesForLoad)
      m_notesPending = true;
    else
      for (QPlainTextEdit* area : taCharacterNotes) clearText(area);
    KeepNotesForLoad = false;
    tpDimension->setCurrentIndex(0);
    ClearButtons();
  }
  if (isStartup) {
    isStartup = false;
    return;
  }
  GetCharacter();
}

void ctCharacter::GetCharacter() {
  // Loaded anew: a character not read before may be read now.
  clearUnread();
  bool failed = false;
  if (openProjectId() < 1) {
    failed = !GetArchetypeStandards();
  } else if (ResetAT) {
    failed = !GetArchetypeStandards();
    ResetAT = false;
  } else {
    const bool found = LoadArchetype(failed);
    if (!found) failed = !GetArchetypeStandards();
  }
  // Notes kept for this load that it did not replace belong to the previous character.
  // Emptying them stores nothing.
  if (m_notesPending && midx != -1) {
    isStartup = true;
    for (QPlainTextEdit* area : taCharacterNotes) clearText(area);
    isStartup = false;
    m_notesPending = false;
  }
  // At -1 the buttons keep whatever they held; nothing can be saved there anyway.
  m_loadFailed = failed;
  // A fresh load may be saved again; the team's group is set just below.
  m_saveLock.unlock();
  YouSelected();
  isStartup = true;
  if (midx < 2) {
    rgTeam->setSelectedIndex(static_cast<int>(midx));
    rgTeam->setEnabled(false);
  } else {
    rgTeam->setEnabled(true);
  }
  isStartup = false;
  if (m_unread) markUnread();
}

QList<QWidget*> ctCharacter::readControls() const {
  return {txtCharacterName,
          cbSex,
          rgTeam,
          gbCharacterTraits,
          taCharacterNotes[0],
          taCharacterNotes[1],
          taCharacterNotes[2],
          taCharacterNotes[3]};
}

void ctCharacter::markUnread() {
  m_unread = true;
  // Nothing of what the panel showed before stays; emptying stores nothing.
  const bool was = std::exchange(isStartup, true);
  rgTeam->setSelectedIndex(-1);
  for (QWidget* control : readControls()) UnreadMark::set(control);
  isStartup = was;
  // Another program's lock stopped the read: loaded again once it ends. Any other failure is
  // read again at the next load.
  if (!DbReads::instance().locked() || std::exchange(m_rereadWaits, true)) return;
  DbReads::instance().whenReadable(this, [this] {
    m_rereadWaits = false;
    if (m_unread && midx >= 0) GetCharacter();
  });
}

void ctCharacter::clearUnread() {
  if (!std::exchange(m_unread, false)) return;
  for (QWidget* control : readControls()) UnreadMark::clear(control);
}

bool ctCharacter::GetArchetypeStandards() {
  if (midx == -1) return true;
  const CharacterRecord::Defaults defaults =
      CharacterRecord::LoadDefaults(Globals::db.get(), static_cast<int>(midx));
  for (int i = 0; i < defaults.traits.size(); ++i)
    SetTrait(btnCharacterTrait[i], defaults.traits[i]);
  lblCharacter->setText(defaults.header);
  if (ResetAT) ClearButtons();
  return !defaults.failed;
}

bool ctCharacter::LoadArchetype(bool& failed) {
  failed = false;
  ProjectDocument* document = OpenDocument::document();
  if (!document) return false;
  const std::optional<CharacterRow> shown = document->character(static_cast<int>(midx), &failed);
  if (failed) {
    // Unknown, not empty: GetCharacter marks it so.
    m_unread = true;
    return true;
  }
  if (!shown) return false;
  const CharacterRow& row = *shown;
  isStartup = true;
  TextAreas::setPlainText(txtCharacterName, row.name);
  for (int k = 0; k < 4; ++k) {
    if (row.notes[k].isEmpty())
      clearText(taCharacterNotes[k]);
    else
      loadText(taCharacterNotes[k], row.notes[k]);
  }
  m_notesPending = false;
  cbSex->setCurrentIndex(row.sex >= 0 && row.sex < cbSex->count() ? row.sex : -1);
  rgTeam->setSelectedIndex(row.team);
  isStartup = false;
  const QList<std::optional<qint64>> ids = CharacterRecord::DecodeTraitIds(row.traitIds);
  for (int i = 0; i < ids.size(); ++i) {
    if (!ids[i]) continue;
    bool traitFailed = false;
    const std::optional<CharacterTrait> trait =
        CharacterRecord::LoadTrait(Globals::db.get(), *ids[i], traitFailed);
    failed = failed || traitFailed;
    if (trait) SetTrait(btnCharacterTrait[i], *trait);
  }
  return true;
}

void ctCharacter::SaveArchetype() { saveArchetype(true); }

void ctCharacter::saveArchetype(bool now, const QWidget* typed) {
  if (openProjectId() < 1 || ResetAT || midx == -1 || isStartup || m_loadFailed || m_unread ||
      m_saveLock.isLocked())
    return;
  if (midx < 0 || midx >= kCharacterTraitCount) return;
  ProjectDocument* document = OpenDocument::document();
  if (!document) return;
  const int slot = static_cast<int>(midx);
  if (!typed) {
    // The document holds the character as the panel shows it; a choice is stored at once.
    document->setCharacter(slot, shownRow(), this);
    if (now) OpenDocument::storeNow();
    return;
  }
  // Typing puts the character as the panel shows it into the document once it is handed over
  // (a note's when it pauses, the note is left or the document is read), and is stored once
  // typing pauses. Of the notes only the one typed in is read: a key copies no other.
  auto* control = const_cast<QWidget*>(typed);
  OpenDocument::typed(control, [this, owner = QPointer<ProjectDocument>(document), slot,
                                text = QPointer<QWidget>(control)] {
    if (!owner || !text) return;
    bool failed = false;
    const std::optional<CharacterRow> held = owner->character(slot, &failed);
    if (failed) return;
    // The notes the document holds are those the areas show, but for the one typed in.
    CharacterRow row = held ? shownRow(&held->notes) : shownRow();
    for (int k = 0; k < 4; ++k)
      if (text == taCharacterNotes[k]) row.notes[k] = TextAreas::plainText(text);
    owner->setCharacter(slot, row, text);
  });
}

void ctCharacter::documentChanged(int slot, const QObject* source) {
  if (slot != midx || isStartup || openProjectId() < 1) return;
  // Its own change (the panel or one of its fields) shows already.
  if (const auto* from = qobject_cast<const QWidget*>(source);
      from && (from == this || isAncestorOf(from)))
    return;
  GetCharacter();
}

CharacterRow ctCharacter::shownRow(const std::array<QString, 4>* notes) const {
  std::array<qint64, kCharacterTraitCount> ids{};
  for (int i = 0; i < kCharacterTraitCount; ++i) ids[i] = btnCharacterTrait[i]->CharacterTreatID;
  CharacterRow row;
  row.name = TextAreas::plainText(txtCharacterName);
  for (int k = 0; k < 4; ++k)
    row.notes[k] = notes ? notes->at(k) : TextAreas::plainText(taCharacterNotes[k]);
  row.sex = cbSex->currentIndex();
  row.traitIds = CharacterRecord::EncodeTraitIds(ids);
  row.team = rgTeam->selectedIndex();
  return row;
}

void ctCharacter::rgTeam_SelectionChanged(int index) {
  setTextColour(lblCharacter, teamColour(index));
  SaveArchetype();
}

void ctCharacter::txtCharacterName_TextChanged() {
  if (openProjectId() > 0) saveArchetype(false, txtCharacterName);
}

void ctCharacter::cbSex_SelectionChanged(int) { SaveArchetype(); }

void ctCharacter::taCharacterNotes_TextChanged() {
  if (openProjectId() > 0) saveArchetype(false, qobject_cast<const QWidget*>(sender()));
}

void ctCharacter::ClearButtons() {
  for (int i = 0; i < kCharacterTraitCount; ++i) {
    // Setting the font again costs a style pass per button; a button whose own font is
    // already plain keeps it.
    const QFont current = btnCharacterTrait[i]->font();
    if (!btnCharacterTrait[i]->testAttribute(Qt::WA_SetFont) || current.bold() ||
        !(current.resolveMask() & QFont::WeightResolved)) {
      QFont font = current;
      font.setBold(false);
      btnCharacterTrait[i]->setFont(font);
    }
    lblSwitch[i]->setVisible(false);
    btnCharacterTrait[i]->resize(150, btnCharacterTrait[i]->height());
  }
  clearText(taDescription);
}

void ctCharacter::YouSelected() {
  for (int k = 0; k < 4; ++k)
    lblSelection[k]->setText(QStringLiteral("You selected: ") + btnCharacterTrait[2 * k]->text() +
                             QStringLiteral(", ") + btnCharacterTrait[2 * k + 1]->text());
}

void ctCharacter::btnCharacterTrait_Pressed(nxCharacterButton* button) {
  const int i = traitIndex(button);
  if (i < 0) return;
  ClearButtons();
  button->resize(125, button->height());
  QFont font = button->font();
  font.setBold(true);
  button->setFont(font);
  lblSwitch[i]->setVisible(true);
  taDescription->setPlainText(button->CharacterTreatDictionary);
}

void ctCharacter::Button1_Pressed() {
  // A panel without a character has no archetype to write a prompt for.
  if (midx < 0 || midx >= kCharacterTraitCount) return;
  CharacterPrompt::Input input;
  input.slot = static_cast<int>(midx);
  input.name = TextAreas::plainText(txtCharacterName);
  input.team = rgTeam->selectedIndex();
  if (QRadioButton* radio = rgTeam->button(input.team)) input.teamCaption = radio->text();
  for (int i = 0; i < kCharacterTraitCount; ++i) input.traits[i] = btnCharacterTrait[i]->text();
  // The character's notes the answer goes into stay in view, and the button.
  openPagePopover<wSPJInfo>(Button1, PopoverPlacements::Character, CharacterPrompt::Page(input), {},
                            {{Button1, tpDimension}, {}});
}

bool ctCharacter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    for (int i = 0; i < kCharacterTraitCount; ++i)
      if (watched == lblSwitch[i]) {
        lblSwitch_MouseDown(i);
        return true;
      }
  }
  return QWidget::eventFilter(watched, event);
}

bool ctCharacter::lblSwitch_MouseDown(int index) {
  if (index < 0 || index >= kCharacterTraitCount || m_saveLock.isLocked() || m_unread) return false;
  // The slot and the eight panels come from the archetype tab panel that holds this one.
  std::array<ctCharacter*, 8> panels{};
  int slot = midx >= 0 && midx < 8 ? static_cast<int>(midx) : 0;
  QTabWidget* tabs = nullptr;
  for (QWidget* w = parentWidget(); w && !tabs; w = w->parentWidget())
    tabs = qobject_cast<QTabWidget*>(w);
  // The page of the tab panel that holds this panel (the panel itself or an ancestor).
  QWidget* page = this;
  while (tabs && page && tabs->indexOf(page) < 0) page = page->parentWidget();
  if (tabs && page) {
    slot = tabs->indexOf(page);
    for (int j = 0; j < std::min(8, static_cast<int>(tabs->count())); ++j) {
      QWidget* w = tabs->widget(j);
      panels[j] = qobject_cast<ctCharacter*>(w);
      if (!panels[j] && w) panels[j] = w->findChild<ctCharacter*>();
    }
  }
  if (slot < 0 || slot >= 8) return false;
  panels[slot] = this;

  auto* dialog = new dlgSwitchCharacterTrait(window());
  dialog->setPanels(panels);
  dialog->setPairButton(slot, btnCharacterTrait[index]);
  connect(dialog, &dlgSwitchCharacterTrait::Closing, this,
          [this, dialog] { CloseSwitchTrait(dialog); });
  dialog->show();
  emit SwitchDialogOpened(dialog);
  return false;
}

void ctCharacter::CloseSwitchTrait(dlgSwitchCharacterTrait* dialog) {
  SaveArchetype();
  disconnect(dialog, &dlgSwitchCharacterTrait::Closing, this, nullptr);
}

int ctCharacter::traitIndex(const QObject* button) const {
  for (int i = 0; i < kCharacterTraitCount; ++i)
    if (btnCharacterTrait[i] == button) return i;
  return -1;
}

CharacterTrait ctCharacter::TraitOf(const nxCharacterButton* button) {
  CharacterTrait t;
  t.caption = button->text();
  t.treatId = button->CharacterTreatID;
  t.dictionary = button->CharacterTreatDictionary;
  t.characterId = button->CharacterID;
  t.characterIdDP = button->CharacterIDDP;
  t.archetypeName = button->CharacterArchetypeName;
  t.archetypeDPName = button->CharacterArchetypeDPName;
  t.quad = button->CharacterQuad;
  t.dimension = button->CharacterTraitDimension;
  return t;
}

void ctCharacter::SetTrait(nxCharacterButton* button, const CharacterTrait& trait) {
  button->setText(trait.caption);
  button->CharacterTreatID = trait.treatId;
  button->CharacterTreatDictionary = trait.dictionary;
  button->CharacterID = trait.characterId;
  button->CharacterIDDP = trait.characterIdDP;
  button->CharacterArchetypeName = trait.archetypeName;
  button->CharacterArchetypeDPName = trait.archetypeDPName;
  button->CharacterQuad = trait.quad;
  button->CharacterTraitDimension = trait.dimension;
}
