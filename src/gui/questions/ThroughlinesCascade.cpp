// The Throughlines page's handlers: the Domain, Concern, Issue and Problem cascade, the
// throughline chooser with the replay of stored choices, the notes, the explain,
// construct and prompt buttons.
#include "gui/questions/ThroughlinesPage.h"

#include "gui/controls/AnswerKeys.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/questions/ThroughlinePromptPopover.h"
#include "gui/questions/nxBtnStoryExamples.h"
#include "gui/text/TextAreas.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexView.h"
#include "core/model/ThroughlineConstruction.h"
#include "core/model/ThroughlineLevels.h"
#include "core/pages/HelpRequest.h"
#include "core/questions/ThroughlineChecks.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <utility>

// Only the top level can be read without a parent choice. The deeper levels are filled by
// TLAction, which binds the caption chosen above them.
void ThroughlinesPage::sbtnOverall_Opening(int index) {
  if (index == 0) OSGetItem(ThroughlineConstruction::levelStatement(0), 0);
}

void ThroughlinesPage::OSGetItem(const QString& statement, int level, const QVariantList& values) {
  if (level < 0 || level > 3 || !Globals::db || !Globals::db->isOpen()) return;
  nxSBTNAnswerProblem* button = sbtnOverall[std::size_t(level)];
  // Emptied before the rows are appended, so that entry i of arrFormulation belongs to segment i.
  button->arrFormulation.clear();
  // The catalogue kept in memory: a press waits for no other program's lock.
  const CatalogueRows read = Globals::db->catalogue(statement, values);
  // A quad has four children; further rows have no segment to go to.
  for (int i = 0; i < button->segmentCount() && i < read.rows.size(); ++i) {
    button->setSegmentCaption(i, read.value(i, QStringLiteral("caption")).toString());
    button->arrFormulation << read.value(i, QStringLiteral("dictionary")).toString();
  }
  // The rows that did arrive are already on the button when the error is reported.
  if (!read.ok) Globals::MsgBox(QStringLiteral("Error: ") + read.error, {});
}

void ThroughlinesPage::ClearSBTNOverall(int first) {
  // Level 0 has no waiting state, so the loop starts at 1 at the lowest. A press on level 1 passes
  // 2 and resets levels 2 and 3; a press on level 3 passes 4, which skips the loop and only hides
  // the construct button.
  for (int k = std::max(first, 1); k <= 3; ++k) {
    nxSBTNAnswerProblem* button = sbtnOverall[std::size_t(k)];
    button->setSelectedIndex(-1);
    btnExplain[std::size_t(k)]->setVisible(false);
    button->arrFormulation.clear();
    const QStringList captions = ThroughlineLevels::waitingCaptions(k);
    for (int i = 0; i < captions.size() && i < button->segmentCount(); ++i)
      button->setSegmentCaption(i, captions.at(i));
    button->setEnabled(false);
  }
  btnConstructTL->setVisible(false);
}

void ThroughlinesPage::sbtnOverall_Pressed(int index, int /*segment*/) {
  if (index < 0 || index > 3) return;
  nxSBTNAnswerProblem* button = sbtnOverall[std::size_t(index)];
  button->setFocus();
  // This has to come before TLAction, which enables and fills the next level; in the other order
  // that level would be emptied again.
  ClearSBTNOverall(index + 1);
  // A new choice makes the stored choices below it void.
  const int row = popThroughline->currentIndex();
  if (Globals::nx && row >= 0 && row <= 3) {
    // A press on Concern (index 1) zeroes Issue and Problem but leaves Domain alone; the new
    // Concern itself is stored by TLAction. With no row selected the model is not touched.
    Throughline& tl = Globals::nx->Q3TL[std::size_t(row)];
    if (index < 1) tl.Concern = 0;
    if (index < 2) tl.Issue = 0;
    if (index < 3) tl.Problem = 0;
  }
  // Only a real press on the Main Character's Domain is checked here. A replay calls TLAction
  // directly and so does not repeat the check.
  if (row == 0 && index == 0) ThroughlineChecks::CheckMCDomain(button->selectedIndex());
  TLAction(index);
}

// Shared by presses and replays. It reads the choice from the button, so the caller must have set
// the selected segment first; without a selection nothing happens.
void ThroughlinesPage::TLAction(int level) {
  if (level < 0 || level > 3) return;
  const int row = popThroughline->currentIndex();
  nxSBTNAnswerProblem* button = sbtnOverall[std::size_t(level)];
  const int sel = button->selectedIndex();
  if (sel < 0) return;
  const QString caption = button->segmentCaption(sel);
  btnExplain[std::size_t(level)]->setVisible(true);

  auto request = makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Item")},
                                  {QStringLiteral("FieldVal"), caption},
                                  {QStringLiteral("Table"), ThroughlineLevels::table(level)}});
  Throughline* tl =
      Globals::nx && row >= 0 && row <= 3 ? &Globals::nx->Q3TL[std::size_t(row)] : nullptr;
  QString hint;
  switch (level) {
    case 0:
      // Buttons count segments from 0, the model counts positions from 1 and keeps 0 for "no
      // choice": the third segment, sel 2, is stored as 3.
      if (tl) tl->Domain = sel + 1;
      // The row's tag passed to domainHint is the one popThroughline_Opening sets, so the tags
      // must be in place before a Domain is chosen.
      if (Globals::nx)
        hint = ThroughlineLevels::domainHint(
            button->segmentCaption(int(Globals::nx->dp[std::size_t(sel)])),
            popThroughline->itemData(row, Qt::UserRole).toString());
      break;
    case 1:
      if (tl) tl->Concern = sel + 1;
      if (Globals::nx) hint = Globals::nx->nf[std::size_t(sel)];
      break;
    case 2:
      if (tl) tl->Issue = sel + 1;
      break;
    default:
      if (tl) tl->Problem = sel + 1;
      // Limited to the two rows that btnConstructTL_Pressed has a construction for.
      if (row == 0 || row == 1) btnConstructTL->setVisible(true);
      break;
  }
  if (level <= 1) {
    // The countdown starts afresh with each hint, so a new text is not hidden early by the timer
    // of the one before.
    timerHint->stop();
    if (m_holdHint)
      m_heldHint = hint;
    else
      taHint->setPlainText(hint);
    taHint->setVisible(true);
    timerHint->start();
  }
  requestHelp(request, true);
  // The children are looked up by the caption of the chosen segment. That caption must therefore
  // already be the right one, which is why levels are worked through from the top down.
  if (level < 3) {
    sbtnOverall[std::size_t(level + 1)]->setEnabled(true);
    OSGetItem(ThroughlineConstruction::levelStatement(level + 1), level + 1, {caption});
  }
  if (level == 1) ThroughlineChecks::SDSaveSignpostsTL(row);
  // All four selections are gathered, not just this level's, because the examples lookup works on
  // the whole pattern.
  std::array<int, 4> selected{};
  for (int k = 0; k < 4; ++k)
    selected[std::size_t(k)] = sbtnOverall[std::size_t(k)]->selectedIndex();
  const auto values = ThroughlineLevels::positions(selected);
  const std::array<QVariant, 4> answers{values[0], values[1], values[2], values[3]};
  btnExamplesTL->CheckPattern(answers, row);
  ++m_examplesChecks;
}

void ThroughlinesPage::popThroughline_SelectionChanged() {
  taHint->setVisible(false);
  // This call leaves level 0 out, so the Domain button and its explain button are reset separately
  // below.
  ClearSBTNOverall(1);
  sbtnOverall[0]->setSelectedIndex(-1);
  btnExplain[0]->setVisible(false);
  sbtnOverall[0]->setEnabled(true);
  const int row = popThroughline->currentIndex();
  // Remembered to compare after the replay. If the stored pattern has no Domain, TLAction never
  // runs, the count stays the same and the check at the end is made here instead.
  const int checks = m_examplesChecks;
  TLShowElements(row);
  DBShowHelpThroughline();
  // The last level replayed checked these same answers; the lookup need not run twice.
  if (m_examplesChecks != checks) return;
  std::array<QVariant, 4> answers{};
  for (int k = 0; k < 4; ++k)
    answers[std::size_t(k)] = sbtnOverall[std::size_t(k)]->selectedIndex() + 1;
  btnExamplesTL->CheckPattern(answers, row);
}

void ThroughlinesPage::TLShowElements(int row) {
  if (row >= 0 && row <= 3 && Globals::nx) {
    const QList<int> parts =
        ThroughlineLevels::patternPositions(Globals::nx->Q3TL[std::size_t(row)].Pattern());
    // Each replayed level would show its hint; the text of the last one is what stays.
    m_holdHint = true;
    // An unset value means that no replayed level gave a hint, which is different from an empty
    // hint; in that case the area keeps its text.
    m_heldHint.reset();
    // For the positions 2, 3, 0, 0 the loop selects segment 1 on Domain and segment 2 on Concern,
    // then stops. Issue is by then enabled and filled by TLAction(1), but has no selection.
    for (int k = 0; k < parts.size() && k < 4; ++k) {
      // A level without a choice has no children to offer to the levels below it.
      if (parts.at(k) == 0) break;
      // TLAction is used instead of the press handler, which would zero the stored choices below
      // this level and take the focus.
      sbtnOverall[std::size_t(k)]->setSelectedIndex(parts.at(k) - 1);
      TLAction(k);
    }
    m_holdHint = false;
    if (m_heldHint) taHint->setPlainText(*std::exchange(m_heldHint, std::nullopt));
  }
  // The labels depend on the row alone, so they are set even when there is no model.
  if (row < 0 || row > 3) return;
  for (int k = 0; k < 4; ++k)
    lblOverall[std::size_t(k)]->setText(AnswerKeys::marked(ThroughlineLevels::questionLabel(row, k),
                                                           ThroughlinesPage::answerKey(k)));
}

void ThroughlinesPage::DBShowHelpThroughline() {
  requestHelp(makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Throughline")},
                               {QStringLiteral("FieldVal"), popThroughline->currentText()}}),
              true);
}

void ThroughlinesPage::QProblemNotes_TextChanged() {
  // Slot 2 holds this page's notes; clear and load write the same slot.
  if (Globals::nx) Globals::nx->QNotes[2] = TextAreas::plainText(QProblemNotes);
}

void ThroughlinesPage::QProblemNotes_FocusReceived() { DBShowHelpThroughline(); }

// TLAction and load show this button once the level has a selection, and that selection supplies
// the caption to look up.
void ThroughlinesPage::btnExplain_Pressed(int index) {
  if (index < 0 || index > 3) return;
  const nxSBTNAnswerProblem* button = sbtnOverall[std::size_t(index)];
  requestHelp(makeHelpRequest(
      {{QStringLiteral("What"), QStringLiteral("Item")},
       {QStringLiteral("FieldVal"), button->segmentCaption(button->selectedIndex())},
       {QStringLiteral("Table"), ThroughlineLevels::table(index)}}));
}

void ThroughlinesPage::btnConstructTL_Pressed() {
  // Both answers are demanded for either construction, and nothing in the model changes until they
  // are given.
  const NarvexView* view = NarvexView::current();
  if (!view || !view->mainCharacterAnswer(0).hasSelection() ||
      !view->mainCharacterAnswer(1).hasSelection()) {
    Globals::MsgBox(QStringLiteral("Please answer the questions in 'Main Character' regarding "
                                   "'Start/Stop' and 'Change/Steadfast'"),
                    QStringLiteral("Without this information the Throughlines can't be "
                                   "constructed properly."));
    return;
  }
  if (!Globals::nx) return;
  // The rows follow the chooser's order: 0 is the Main Character, 1 the Overall Story. The other
  // two have no construction and fall through without effect.
  switch (popThroughline->currentIndex()) {
    case 0:
      Globals::nx->TLConstructMC();
      break;
    case 1:
      Globals::nx->TLConstructOS();
      break;
    default:
      break;
  }
}

void ThroughlinesPage::btnPromptTL_Pressed() { TLPrompt(btnPromptTL, {QProblemNotes}); }
