/*
 * Edits the narrative space of the open project: bound fields for the reader experience, the
 * alternate world and the inciting incident, and a list that pairs throughlines with modes of
 * expression. The bound fields are shown together through m_fields, while the pairs go straight to
 * the ModesOfExpression functions when the writer presses Add. If the file is locked at that
 * moment, the choice joins m_waitingAdds and m_addSave runs it again once the database can be
 * read. Closing the project empties that queue. Prompt buttons lie over the group frames, so their
 * places are computed again on each resize.
 */
#include "gui/narrativespace/ctPOP.h"

#include "core/app/DbReads.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/controls/StandardTexts.h"
#include "core/model/Narvex.h"
#include "core/narrativespace/ModesOfExpression.h"
#include "core/narrativespace/SpacePrompts.h"
#include "core/pages/PageTemplate.h"
#include "gui/controls/Widgets.h"
#include "gui/controls/dbDesktopPopupMenu.h"
#include "gui/controls/dbDesktopRadioGroup.h"
#include "gui/document/NarrativeBinding.h"
#include "gui/document/PendingSave.h"
#include "gui/document/SaveQuestion.h"
#include "gui/popover/Popover.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/text/UnreadMark.h"
#include "gui/text/dbDesktopTextArea.h"
#include "gui/text/dbDesktopTextField.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

#include <utility>

namespace MOE = ModesOfExpression;

using NarrativeBinding::bound;

namespace {
using Widgets::named;

using Widgets::sideBySide;

// The group the answer goes into stays in view, and the button.
void showFixedPage(QWidget* anchor, QWidget* group, const QString& caption,
                   const QString& content) {
  openPagePopover<wSPJInfo>(anchor, PopoverPlacements::NarrativeSpace,
                            PageTemplate::FillPage(caption, content), {}, {{anchor, group}, {}});
}
}  // namespace

// Stores the load and clear steps as callbacks in m_protocol. buildLayout has to come before
// connectHandlers, which uses the widgets it creates.
ctPOP::ctPOP(QWidget* parent) : Panel(parent, QStringLiteral("SGNarrativeSpace")) {
  setObjectName(QStringLiteral("ctPOP"));
  m_protocol.load = [this] { LoadFields(); };
  m_protocol.clear = [this] { ClearControls(); };
  buildLayout();
  connectHandlers();
}

void ctPOP::buildLayout() {
  // The panel is still hidden here, so Qt holds the resize event back until it is shown;
  // placePromptButtons therefore doesn't run from resizeEvent before the buttons exist.
  resize(758, 612);
  setMinimumSize(758, 612);
  setStyleSheet(
      QStringLiteral("QGroupBox { font-weight: bold; }"
                     "QLineEdit, QPlainTextEdit { background: white; color: black; }"
                     "QLabel { color: black; }"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);

  GroupBox1 = named(new QGroupBox(QStringLiteral("Reader experience"), this), "GroupBox1");
  cbReaderExperience =
      bound<dbDesktopPopupMenu>(GroupBox1, "cbReaderExperience", "ReaderExperienceID");
  // Row 0 is the placeholder for no choice, and ClearControls returns to it.
  cbReaderExperience->addItems({QStringLiteral("-- Please select --"),
                                QStringLiteral("Flash Fiction (less than 1.000 words)"),
                                QStringLiteral("Short Story (up to 7.500 words)"),
                                QStringLiteral("Novelette (7.500 - 17.500 words)"),
                                QStringLiteral("Novella (17.500 - 40.000 words)"),
                                QStringLiteral("Novel (50.000 - 100.000 words)"),
                                QStringLiteral("Epic Novel (more than 100.000 words)")});
  auto* readerLayout = new QHBoxLayout(GroupBox1);
  readerLayout->addWidget(cbReaderExperience);
  readerLayout->addStretch();

  GroupBox4 =
      named(new QGroupBox(QStringLiteral("Mode of Expression and Throughline"), this), "GroupBox4");
  cbMOE = named(new QComboBox(GroupBox4), "cbMOE");
  // The row number is the mode id that is stored: Drama is 1, Comedy 2, Information 3,
  // Entertainment 4. Reordering or inserting rows would change the meaning of the pairs already in
  // the database. The same holds for the throughline rows below.
  cbMOE->addItems({QStringLiteral("-- Mode of Expression --"), QStringLiteral("Drama Mode"),
                   QStringLiteral("Comedy Mode"), QStringLiteral("Information Mode"),
                   QStringLiteral("Entertainment Mode")});
  cbTLMOE = named(new QComboBox(GroupBox4), "cbTLMOE");
  cbTLMOE->addItems(
      {QStringLiteral("-- Throughline --"), QStringLiteral("Main Character Throughline"),
       QStringLiteral("Overall Story Throughline"), QStringLiteral("Impact Character Throughline"),
       QStringLiteral("Relationship Story Throughline")});
  btnMOEAdd = named(new QPushButton(QStringLiteral("Add!"), GroupBox4), "btnMOEAdd");
  btnMOEDelete = named(new QPushButton(QStringLiteral("Delete!"), GroupBox4), "btnMOEDelete");
  btnMOEDelete->setEnabled(false);  // stored pairs are changed, not removed
  lbTLMOE = named(new QListWidget(GroupBox4), "lbTLMOE");
  lbTLMOE->setFrameShape(QFrame::NoFrame);
  lbTLMOE->setSelectionMode(QAbstractItemView::SingleSelection);
  lbTLMOE->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Room for four rows, one for each throughline, at the 22 pixels ShowTLMOE gives an item, plus 4
  // to spare: 92 in all.
  lbTLMOE->setFixedHeight(4 * 22 + 4);
  auto* moeLayout = new QVBoxLayout(GroupBox4);
  auto* pickers = new QHBoxLayout;
  pickers->addWidget(cbMOE);
  pickers->addWidget(cbTLMOE);
  pickers->addWidget(btnMOEAdd);
  pickers->addWidget(btnMOEDelete);
  pickers->addStretch();
  moeLayout->addLayout(pickers);
  moeLayout->addWidget(lbTLMOE);
  // A child of the panel and not of the group, and kept out of the layouts, so that
  // placePromptButtons can lay it over the group's frame. The other two prompt buttons are made
  // the same way.
  btnPromptMOE = named(new QPushButton(QStringLiteral("AI prompt for Modes of Expression"), this),
                       "btnPromptMOE");

  GroupBox2 = named(new QGroupBox(QStringLiteral("Alternate World"), this), "GroupBox2");
  taAlternateWorld = bound<dbDesktopTextArea>(GroupBox2, "taAlternateWorld", "AlternateWorld");
  taAlternateWorld->Standard = StandardTexts::AlternateWorld();
  // Standard keeps the template at hand: ClearControls restores it, and taAlternateWorld_FocusLost
  // puts it back when the writer leaves the field empty.
  TextAreas::setPlainText(taAlternateWorld, taAlternateWorld->Standard);
  taAlternateWorld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* worldLayout = new QVBoxLayout(GroupBox2);
  worldLayout->addWidget(taAlternateWorld);
  btnPromptAlternateWorld =
      named(new QPushButton(QStringLiteral("AI Prompt for Alternate World"), this),
            "btnPromptAlternateWorld");

  GroupBox3 = named(new QGroupBox(QStringLiteral("Inciting Incident"), this), "GroupBox3");
  Label4 = named(new QLabel(QStringLiteral("Inciting Incident:"), GroupBox3), "Label4");
  txtIncitingIncident =
      bound<dbDesktopTextField>(GroupBox3, "txtIncitingIncident", "IncitingIncident");
  Label2 = named(new QLabel(QStringLiteral("Category:"), GroupBox3), "Label2");
  rgIICategory = bound<dbDesktopRadioGroup>(GroupBox3, "rgIICategory", "IICategoryID");
  rgIICategory->setItems({QStringLiteral("Causal"), QStringLiteral("Coincidental")});
  rgIICategory->setSelectedIndex(0);
  sideBySide(rgIICategory);
  Label3 = named(new QLabel(QStringLiteral("Appearance:"), GroupBox3), "Label3");
  rgIIAppearance = bound<dbDesktopRadioGroup>(GroupBox3, "rgIIAppearance", "IIAppearanceID");
  rgIIAppearance->setItems(
      {QStringLiteral("Immediate"), QStringLiteral("Delayed"), QStringLiteral("Off-page")});
  rgIIAppearance->setSelectedIndex(0);
  sideBySide(rgIIAppearance);
  Label1 = named(new QLabel(QStringLiteral("Force of Antagonism"), GroupBox3), "Label1");
  taAntagonism = bound<dbDesktopTextArea>(GroupBox3, "taAntagonism", "IIAntagonism");
  taAntagonism->setAccessibleName(QStringLiteral("Force of Antagonism"));
  taAntagonism->Standard = StandardTexts::Antagonism();
  TextAreas::setPlainText(taAntagonism, taAntagonism->Standard);
  taAntagonism->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  taAntagonism->setFixedHeight(61);
  auto* incidentLayout = new QGridLayout(GroupBox3);
  incidentLayout->addWidget(Label4, 0, 0);
  incidentLayout->addWidget(txtIncitingIncident, 0, 1);
  incidentLayout->addWidget(Label2, 1, 0);
  incidentLayout->addWidget(rgIICategory, 1, 1, Qt::AlignLeft);
  incidentLayout->addWidget(Label3, 2, 0);
  incidentLayout->addWidget(rgIIAppearance, 2, 1, Qt::AlignLeft);
  incidentLayout->addWidget(Label1, 3, 0, Qt::AlignTop);
  incidentLayout->addWidget(taAntagonism, 3, 1);
  incidentLayout->setColumnStretch(1, 1);
  btnPromptIncitingIncident =
      named(new QPushButton(QStringLiteral("AI Prompt for Inciting Incident"), this),
            "btnPromptIncitingIncident");

  for (QPushButton* button : {btnPromptMOE, btnPromptAlternateWorld, btnPromptIncitingIncident})
    button->setFixedWidth(250);
  outer->addWidget(GroupBox1);
  outer->addWidget(GroupBox4);
  outer->addWidget(GroupBox2, 1);  // the alternate world takes the panel's growth
  outer->addWidget(GroupBox3);
  placePromptButtons();
}

void ctPOP::connectHandlers() {
  // The mode and throughline pickers and the list are left out on purpose: their values are stored
  // by addMode, not as fields of the project.
  m_fields->add(cbReaderExperience);
  m_fields->add(taAlternateWorld);
  m_fields->add(txtIncitingIncident);
  m_fields->add(rgIICategory);
  m_fields->add(rgIIAppearance);
  m_fields->add(taAntagonism);
  // Needed for eventFilter to see the focus leave the text area.
  taAlternateWorld->installEventFilter(this);

  connect(cbMOE, &QComboBox::currentIndexChanged, this, &ctPOP::DisplayHelp);
  connect(cbTLMOE, &QComboBox::currentIndexChanged, this, &ctPOP::DisplayHelp);
  connect(lbTLMOE, &QListWidget::itemSelectionChanged, this, &ctPOP::lbTLMOE_SelectionChanged);
  connect(btnMOEAdd, &QPushButton::clicked, this, &ctPOP::btnMOEAdd_Pressed);
  connect(btnPromptAlternateWorld, &QPushButton::clicked, this,
          &ctPOP::btnPromptAlternateWorld_Pressed);
  connect(btnPromptIncitingIncident, &QPushButton::clicked, this,
          &ctPOP::btnPromptIncitingIncident_Pressed);
  connect(btnPromptMOE, &QPushButton::clicked, this, &ctPOP::btnPromptMOE_Pressed);

  // A lasting failure (the file cannot be written) takes no more presses until the project is
  // opened again; what waits stays named in the question.
  m_addSave = new PendingSave(this, [this] { btnMOEAdd->setEnabled(false); });
  m_addSave->setObjectName(QStringLiteral("modeAddWriter"));
  m_addSave->setDescribe([this] {
    // Named where the writer chose it, with the choice itself: the pickers may show another.
    const QString where = SaveQuestion::placeOf(btnMOEAdd);
    QList<PendingSave::Described> values;
    for (const WaitingAdd& w : std::as_const(m_waitingAdds)) {
      // The stored ids are picker rows, so the row text gives the name: mode 2 with throughline 1
      // reads "Comedy Mode" for "Main Character Throughline".
      const QString mode = cbMOE->itemText(static_cast<int>(w.mode));
      const QString throughline = cbTLMOE->itemText(static_cast<int>(w.throughline));
      values.append({QStringLiteral("Add! %1 for %2 in %3").arg(mode, throughline, where),
                     throughline + QStringLiteral(": ") + mode});
    }
    return values;
  });
  // Done, dropped, or the project found gone: nothing of it waits any more.
  connect(m_addSave, &PendingSave::settled, this, [this] { m_waitingAdds.clear(); });
}

void ctPOP::LoadFields() {
  // Undoes the disabling that a lasting save failure leaves behind, so a newly loaded project can
  // take adds again.
  btnMOEAdd->setEnabled(true);
  m_fields->show();
  ShowTLMOE();
}

void ctPOP::ClearControls() {
  // The project closed, after the question about what waits: nothing of it waits any more.
  m_addSave->discard();
  m_waitingAdds.clear();
  cbReaderExperience->setCurrentIndex(0);
  cbMOE->setCurrentIndex(0);
  cbTLMOE->setCurrentIndex(0);
  lbTLMOE->clear();
  TextAreas::setPlainText(taAlternateWorld, taAlternateWorld->Standard);
  txtIncitingIncident->setText(QString());
  rgIICategory->setSelectedIndex(0);
  rgIIAppearance->setSelectedIndex(0);
  TextAreas::setPlainText(taAntagonism, taAntagonism->Standard);
}

// Only looks on: the base class result is returned, so the text area still handles its own focus
// event.
bool ctPOP::eventFilter(QObject* watched, QEvent* event) {
  if (watched == taAlternateWorld && event->type() == QEvent::FocusOut)
    taAlternateWorld_FocusLost();
  return QWidget::eventFilter(watched, event);
}

void ctPOP::taAlternateWorld_FocusLost() {
  // A text not read yet is unknown, not empty: it takes no template.
  if (!TextAreas::plainText(taAlternateWorld).isEmpty() || UnreadMark::isSet(taAlternateWorld))
    return;
  setIsStartup(true);
  TextAreas::setPlainText(taAlternateWorld, taAlternateWorld->Standard);
  setIsStartup(false);
}

// Rebuilds the whole list from the database. Each item carries its row id under Qt::UserRole,
// which lbTLMOE_SelectionChanged uses to read the pair back, so nothing depends on the text shown.
void ctPOP::ShowTLMOE() {
  lbTLMOE->clear();
  for (const MOE::ListRow& row : MOE::ListTLMOE(openProjectId())) {
    auto* item = new QListWidgetItem(row.text, lbTLMOE);
    item->setData(Qt::UserRole, row.id);
    item->setSizeHint(QSize(item->sizeHint().width(), 22));
  }
}

// Copies the selected pair into the pickers, which lets the writer choose another mode and press
// Add to change it. With no selection both pickers return to their placeholders.
void ctPOP::lbTLMOE_SelectionChanged() {
  const QList<QListWidgetItem*> selected = lbTLMOE->selectedItems();
  if (selected.isEmpty()) {
    cbMOE->setCurrentIndex(0);
    cbTLMOE->setCurrentIndex(0);
    return;
  }
  const auto pair = MOE::ReadTLMOE(selected.first()->data(Qt::UserRole).toLongLong());
  // No pair could be read for the id, so the pickers keep what they show.
  if (!pair) return;
  // A stored id outside the pickers' rows is ignored.
  if (pair->first >= 0 && pair->first < cbMOE->count())
    cbMOE->setCurrentIndex(static_cast<int>(pair->first));
  if (pair->second >= 0 && pair->second < cbTLMOE->count())
    cbTLMOE->setCurrentIndex(static_cast<int>(pair->second));
}

// Runs for a change in either picker, including changes made by code, and passes on both the row
// and its text. The help callback is optional and is tested before the call.
void ctPOP::DisplayHelp() {
  if (m_protocol.help)
    m_protocol.help(MOE::HelpFor(cbMOE->currentIndex(), cbMOE->currentText(),
                                 cbTLMOE->currentIndex(), cbTLMOE->currentText()));
}

// Checks that a project is open and both choices are made, then tries the add at once. Only a
// Stopped result is queued; Done and Failed end here.
void ctPOP::btnMOEAdd_Pressed() {
  const qint64 story = openProjectId();
  if (story == 0) {
    Globals::MsgBox(QStringLiteral("Please select a story!"),
                    QStringLiteral("A story is needed if you want to insert Throughlines and "
                                   "Modes Of Expressions."));
    return;
  }
  // Below 1 covers the placeholder in row 0 and also -1, which Qt gives when a combo box has no
  // current row.
  if (cbMOE->currentIndex() < 1 || cbTLMOE->currentIndex() < 1) {
    Dialogs::plain(QStringLiteral("Please select Throughline and Mode Of Expression!"));
    return;
  }
  const qint64 throughline = cbTLMOE->currentIndex();
  const qint64 mode = cbMOE->currentIndex();
  // Another program holds the file: the notice says that the choice waits, and it does.
  if (addMode(story, throughline, mode) == Added::Stopped) waitToAdd({story, throughline, mode});
}

// Adds or changes the mode of one throughline and tells the caller whether to try again. Stopped
// means the in-use test met a lock, Failed means the test or a write did not succeed, and Done
// means there is nothing left to do, even if the writer cancelled. Example: throughline 2 is
// stored with mode 1 and the call brings mode 3. The test gives kOtherMode, the writer is asked,
// and UpdateTLMOE gives throughline 2 mode 3.
ctPOP::Added ctPOP::addMode(qint64 story, qint64 t, qint64 m) {
  // A failed in-use test adds nothing: an insert could give the throughline a second mode.
  bool locked = false;
  // An empty result is no answer at all, and the locked flag then tells a busy file from another
  // failure. It must be ruled out before *inUse is read.
  const std::optional<qint64> inUse = MOE::InUseTLMOE(story, t, m, &locked);
  if (!inUse) return locked ? Added::Stopped : Added::Failed;
  if (*inUse == MOE::kFree) {
    // A failed insert says so and leaves the writer's choice in the pickers.
    if (!MOE::InsertTLMOE(story, t, m)) return Added::Failed;
  } else if (*inUse == MOE::kOtherMode) {
    MessageDialog dialog;
    const DialogButton* pressed =
        Globals::mf->MsgDlg(dialog, QStringLiteral("Update Throughline"), QString(),
                            QStringLiteral("Do you want to update the Throughline?"),
                            QStringLiteral("The Throughline is already in use with a different "
                                           "Mode of Expression."));
    // A refusal counts as Done so that a waiting add leaves the queue and the question isn't put
    // again. The list and the pickers stay as they are, since nothing changed.
    if (pressed == &dialog.CancelButton) return Added::Done;
    if (!MOE::UpdateTLMOE(story, t, m)) return Added::Failed;
  } else {
    Globals::MsgBox(QStringLiteral("The Throughline is already in use with the same Mode Of "
                                   "Expression!"),
                    QStringLiteral("The Throughline was NOT updated!"));
  }
  ShowTLMOE();
  // A press done later leaves pickers the writer has moved on since as they are.
  if (cbMOE->currentIndex() != m || cbTLMOE->currentIndex() != t) return Added::Done;
  cbMOE->setCurrentIndex(0);
  cbTLMOE->setCurrentIndex(0);
  return Added::Done;
}

void ctPOP::waitToAdd(const WaitingAdd& add) {
  // A second press for the throughline replaces the first: the throughline has one mode.
  m_waitingAdds.removeIf([&add](const WaitingAdd& w) { return w.throughline == add.throughline; });
  m_waitingAdds.append(add);
  // It waits with the program's other pending writes: tried again after the pause and when
  // they are flushed, asked about when the project or the program closes. Run on the window's
  // thread: the add may ask.
  m_addSave->changed([this] {
    return PendingSave::Write{[this](Db&) { return addWaiting(); }, false};
  });
  flushWhenReadable();
}

void ctPOP::flushWhenReadable() {
  // One registered callback is enough for the whole queue, so further calls do nothing until it
  // has run.
  if (m_readableWaits) return;
  m_readableWaits = true;
  DbReads::instance().whenReadable(this, [this] {
    // Lowered before the flush, because the flush can lead through addWaiting back to this method.
    // If the file is locked again, that call must be able to register a new callback.
    m_readableWaits = false;
    m_addSave->flush();
  });
}

// Tries each queued add once and returns true only when the queue is empty. False leaves the
// remaining entries for a later try.
bool ctPOP::addWaiting() {
  // A try that comes while one asks the writer (a timer under its question) leaves the adds
  // to that one.
  if (m_adding) return false;
  const QScopedValueRollback<bool> adding(m_adding, true);
  // Walks a copy, because entries are removed inside the loop and a new press may change the queue
  // while addMode asks its question.
  for (const WaitingAdd& w : QList<WaitingAdd>(m_waitingAdds)) {
    // A story closed meanwhile takes nothing; one stopped again, or failed (which the write
    // reports), waits again.
    if (w.story == openProjectId() && addMode(w.story, w.throughline, w.mode) != Added::Done)
      continue;
    // Compares all three values, so only the add just handled goes. If mode 1 for throughline 2
    // was being handled and a press replaced it with mode 3, the entry with mode 3 doesn't match
    // and keeps waiting.
    m_waitingAdds.removeIf([&w](const WaitingAdd& o) {
      return o.story == w.story && o.throughline == w.throughline && o.mode == w.mode;
    });
  }
  if (m_waitingAdds.isEmpty()) return true;
  // While the file is locked, the next try is tied to the moment it can be read. After other
  // failures no such callback is registered here.
  if (DbReads::instance().locked()) flushWhenReadable();
  return false;
}

void ctPOP::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placePromptButtons();
}

void ctPOP::placePromptButtons() {
  // Each prompt button stands at the right end of the top edge of the group it serves.
  if (layout()) layout()->activate();
  const std::pair<QPushButton*, QGroupBox*> pairs[] = {{btnPromptMOE, GroupBox4},
                                                       {btnPromptAlternateWorld, GroupBox2},
                                                       {btnPromptIncitingIncident, GroupBox3}};
  for (const auto& [button, group] : pairs) {
    button->adjustSize();
    const QRect box = group->geometry();
    // With a panel 758 wide the group's right edge is at 757, so a button 250 wide starts at 757 -
    // 250 - 8 = 499.
    button->move(box.right() - button->width() - 8, box.top());
    // Group and button are siblings, so the button has to be on top of the stack to be seen and
    // clicked over the frame.
    button->raise();
  }
}

// Like the next two handlers, passes no field content to SpacePrompts: what the writer typed in
// the group is not handed over for the prompt.
void ctPOP::btnPromptAlternateWorld_Pressed() {
  showFixedPage(btnPromptAlternateWorld, GroupBox2, SpacePrompts::kCaptionAlternateWorld,
                SpacePrompts::AlternateWorld());
}

void ctPOP::btnPromptIncitingIncident_Pressed() {
  showFixedPage(btnPromptIncitingIncident, GroupBox3, SpacePrompts::kCaptionIncitingIncident,
                SpacePrompts::IncitingIncident());
}

void ctPOP::btnPromptMOE_Pressed() {
  showFixedPage(btnPromptMOE, GroupBox4, SpacePrompts::kCaptionModes,
                SpacePrompts::ModesOfExpression());
}
