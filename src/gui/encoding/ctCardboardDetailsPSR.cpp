// The act card's inner perspective (a domain for the throughline, a concern for the act), its
// plot sequence, the "Set!" and reset buttons, and the prompt, explanation and help buttons.
#include "gui/encoding/ctCardboardDetails.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/document/ProjectDocument.h"
#include "core/encoding/ActCard.h"
#include "core/encoding/ActPrompts.h"
#include "core/encoding/EncodingTexts.h"
#include "core/encoding/InnerPerspectiveMenus.h"
#include "core/encoding/StoryDevelopment.h"
#include "core/model/Narvex.h"
#include "gui/controls/nxButton.h"
#include "gui/controls/nxPopupMenu.h"
#include "gui/document/OpenDocument.h"
#include "gui/encoding/ActProgressionPopover.h"
#include "gui/encoding/BSPattern.h"
#include "gui/encoding/dlgPSRHelp.h"
#include "gui/encoding/nxBtnSPPSR.h"
#include "gui/popover/PagePopover.h"
#include "gui/popover/wSPJInfo.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace IPM = InnerPerspectiveMenus;

namespace {
const QString kDomainPlaceholder = QStringLiteral("--- Please select domain ---");
const QString kConcernPlaceholder = QStringLiteral("--- Please select concern ---");

// Refills a menu with its placeholder row and the catalogue rows (caption, id as tag), without
// running its selection handler.
void fillMenu(nxPopupMenu* menu, const QString& placeholder, const IPM::Rows& rows) {
  const QSignalBlocker blocker(menu);
  menu->clear();
  menu->addItem(placeholder);
  for (const IPM::MenuRow& row : rows.rows) menu->addItem(row.caption, row.id);
}
}  // namespace

void ctCardboardDetails::attachInnerPerspectiveHandlers() {
  connect(mpopPSRDomain, &QComboBox::currentIndexChanged, this,
          &ctCardboardDetails::popPSRDomain_SelectionChanged);
  connect(mpopPSRConcern, &QComboBox::currentIndexChanged, this,
          &ctCardboardDetails::popPSRConcern_SelectionChanged);
  connect(msbtnPSR, &SegmentedButton::Pressed, this, &ctCardboardDetails::sbtnPSR_Pressed);
  connect(mbtnSetPSR, &QPushButton::clicked, this, &ctCardboardDetails::btnSetPSR_Pressed);
  connect(mbtnReset, &QPushButton::clicked, this, &ctCardboardDetails::btnReset_Pressed);
  connect(mbtnPromptAISPPS, &QPushButton::clicked, this,
          &ctCardboardDetails::btnPromptAISPPS_Pressed);
  connect(mbtnPromptSPOrder, &QPushButton::clicked, this,
          &ctCardboardDetails::btnPromptSPOrder_Pressed);
  connect(mcnvPattern, &BSPattern::MouseDown, this, &ctCardboardDetails::cnvPattern_MouseDown);
  connect(mbtnPSRHelp, &QPushButton::clicked, this, &ctCardboardDetails::btnPSRHelp_Pressed);
}

void ctCardboardDetails::popPSRDomain_Opening() {
  IPM::Rows rows;
  if (Globals::db) rows = IPM::domains(*Globals::db);
  fillMenu(mpopPSRDomain, kDomainPlaceholder, rows);
  mpopPSRDomain->setCurrentIndex(0);
}

void ctCardboardDetails::popPSRDomain_SelectionChanged(int row) {
  if (row < 0) return;
  emit DomainPressed(mpopPSRDomain->itemText(row));
  if (row == mpopPSRDomain->IdxSelected) return;
  mpopPSRDomain->IdxSelected = row;
  if (row >= 1) {
    PSRShowConcern(mpopPSRDomain->itemData(row).toLongLong(), 0);
    mpopPSRConcern->setEnabled(true);
    mbtnSetPSR->setEnabled(choiceDiffersFromStored());
  } else {
    mpopPSRConcern->setCurrentIndex(0);
    mpopPSRConcern->setEnabled(false);
    mbtnSetPSR->setEnabled(false);
  }
}

void ctCardboardDetails::PSRShowConcern(qint64 domainId, int row) {
  IPM::Rows rows;
  if (Globals::db) rows = IPM::concerns(*Globals::db, domainId);
  fillMenu(mpopPSRConcern, kConcernPlaceholder, rows);
  {
    const QSignalBlocker blocker(mpopPSRConcern);
    mpopPSRConcern->setCurrentIndex(row >= 0 && row < mpopPSRConcern->count() ? row : 0);
  }
  // The list is new: its selection counts as changed even on the row it had before.
  popPSRConcern_SelectionChanged(mpopPSRConcern->currentIndex());
}

void ctCardboardDetails::popPSRConcern_SelectionChanged(int row) {
  if (row >= 1) {
    PSRShow(mpopPSRConcern);
    emit SignpostPressed(mpopPSRConcern->itemText(row));
  } else {
    msbtnPSR->ClearCaption();
  }
  // "Set!" is armed while the menus differ from what is stored: back on the stored domain and
  // concern, nothing is left to set and the writer may leave the act.
  if (row >= 0) mbtnSetPSR->setEnabled(choiceDiffersFromStored());
}

bool ctCardboardDetails::choiceDiffersFromStored() const {
  return mpopPSRDomain->currentIndex() != m_storedDomainRow ||
         mpopPSRConcern->currentIndex() != mpopPSRConcern->IdxSelected;
}

void ctCardboardDetails::PSRShow(nxPopupMenu* menu) {
  if (!menu || menu->currentIndex() < 0) return;
  IPM::Rows rows;
  rows.ok = false;
  if (Globals::db) rows = IPM::issues(*Globals::db, menu->currentData());
  arrPSR.clear();
  for (const IPM::MenuRow& issue : rows.rows) {
    arrPSR.append(issue.caption);
    // The button has four segments; the catalogue holds four issues per concern.
    if (arrPSR.size() <= msbtnPSR->segmentCount())
      msbtnPSR->setSegmentCaption(static_cast<int>(arrPSR.size()) - 1, issue.caption);
  }
  if (!rows.ok) return;
  msbtnPSR->setEnabled(!arrPSR.isEmpty());
  mbtnPromptAISPPS->setEnabled(true);
}

void ctCardboardDetails::sbtnPSR_Pressed(int index) {
  const QString issue = EncodingTexts::signpostName(msbtnPSR->segmentCaption(index));
  const int act = static_cast<int>(midx);
  const QString page = msbtnPSR->ShowPopupInfo(issue, QStringLiteral("StoryIssue"),
                                               ActCard::actCaption(act), SGAct.value(act));
  openPagePopover<wSPJInfo>(
      msbtnPSR, PopoverPlacements::ActPlotSequence, page, [this] { ClosePrompt(); },
      inUseWhilePopoverOpen())
      ->setOpener(msbtnPSR->segmentButton(index));
  emit PSRPressed(issue);
}

void ctCardboardDetails::btnSetPSR_Pressed() {
  ProjectDocument* document = OpenDocument::document();
  if (!Globals::db || !document || midTL < 1 || midTL > 4) return;
  const int row = mpopPSRDomain->currentIndex();
  // The Domains as the project holds them, those chosen and waiting to be stored included. The
  // document has read its rows before (the board shows them): nothing is read here that another
  // program's lock could stop.
  std::array<qint64, 4> domains{};
  for (int t = 1; t <= 4; ++t) {
    // A row that cannot be read has said so: nothing is set on a guess.
    if (!document->load(t)) return;
    domains.at(static_cast<size_t>(t - 1)) =
        document->value(t, QStringLiteral("joDomainIDX")).toLongLong();
  }
  const IPM::DomainCheck check =
      IPM::checkDomain(*Globals::db, static_cast<int>(midTL), row, domains);
  switch (check.verdict) {
    case IPM::DomainCheck::Verdict::Failed:
      // The project's domains could not be read: nothing is set on a guess.
      return;
    case IPM::DomainCheck::Verdict::InUse:
      Globals::MsgBox(QStringLiteral("Domain already in use!"),
                      QStringLiteral("Please check ") + check.caption);
      return;
    case IPM::DomainCheck::Verdict::Changed: {
      MessageDialog dialog;
      // Proceeding drops the concerns chosen for the domain.
      dialog.AlternateActionButton.Destroys = true;
      const DialogButton* pressed = Globals::mf->MsgDlg(
          dialog, QStringLiteral("Cancel"), QStringLiteral("Proceed anyway"),
          QStringLiteral("You are going to change the domain."),
          QStringLiteral("If you proceed you must select the concerns for the new domain again. "
                         "Click 'Cancel' to abort."));
      if (!pressed || pressed->Caption == QLatin1String("Cancel")) return;
      // The new domain with this act's concern alone, stored at once (the question may have
      // outlived the project).
      document = OpenDocument::document();
      if (!document) return;
      const int tl = static_cast<int>(midTL);
      document->setValue(tl, QStringLiteral("joDomainIDX"), row);
      document->setValue(
          tl, QStringLiteral("joPSRPattern"),
          IPM::actOnlyPattern(static_cast<int>(midx), mpopPSRConcern->currentIndex()));
      OpenDocument::storeNow();
      emit SetPSR(row, true);
      break;
    }
    case IPM::DomainCheck::Verdict::Free: {
      // The throughline's first domain: the other acts show it too.
      emit SetPSR(row, domains.at(static_cast<size_t>(midTL - 1)) == 0);
      break;
    }
  }
  // The board may have refused the choice (a concern used twice) or failed to write it: the
  // card shows what is stored, which a later change is compared with.
  showStoredInnerPerspective();
}

void ctCardboardDetails::btnReset_Pressed() {
  msbtnSignposts->setSelectedIndex(-1);
  // The signpost and the act's concern go together, in one write.
  resetOwnConcern();
  saveSignpost();
  // The other acts' pictures of the signpost order lose this act's signpost as well.
  emit CheckSignpost();
  if (mpopPSRDomain->count() > 0) mpopPSRDomain->setCurrentIndex(0);
  mpopPSRDomain->setEnabled(false);
  if (midx >= 0 && midx < 4) spTLPattern.at(static_cast<size_t>(midx)) = 0;
  SetJourneyHeadline();
  emit SignpostPressed(QStringLiteral("StoryEncoding"));
  mbtnReset->setEnabled(false);
}

void ctCardboardDetails::resetOwnConcern() {
  ProjectDocument* document = OpenDocument::document();
  if (!document || midTL < 1 || midTL > 4 || !document->load(static_cast<int>(midTL))) return;
  const int tl = static_cast<int>(midTL);
  const StoryDevelopment::StoredInnerPerspective kept = StoryDevelopment::resetActConcern(
      document->value(tl, QStringLiteral("joDomainIDX")).toInt(),
      document->value(tl, QStringLiteral("joPSRPattern")).toString(), static_cast<int>(midx));
  document->setValue(tl, QStringLiteral("joDomainIDX"), kept.domainIdx);
  document->setValue(tl, QStringLiteral("joPSRPattern"), kept.psrPattern);
}

int ctCardboardDetails::modelDomain() const {
  if (!Globals::nx || midTL < 1 || midTL > 4) return 0;
  return static_cast<int>(Globals::nx->Q3TL.at(static_cast<size_t>(midTL - 1)).Domain);
}

void ctCardboardDetails::btnPromptAISPPS_Pressed() {
  ActPrompts::ActState act;
  act.idx = static_cast<int>(midx);
  act.throughline = static_cast<int>(midTL);
  act.actCaption = ActCard::actCaption(act.idx);
  act.actText = SGAct.value(act.idx);
  act.signposts = signpostCaptions();
  act.selectedSignpost = msbtnSignposts->selectedIndex();
  for (int i = 0; i < msbtnPSR->segmentCount(); ++i)
    act.plotSequence << msbtnPSR->segmentCaption(i);
  act.journeyLabel = mlblActDescription->text();
  const QString reminder =
      Globals::db ? ActPrompts::GetTLDomain(*Globals::db, act.throughline, modelDomain())
                  : QString();
  openPagePopover<wSPJInfo>(
      mbtnPromptAISPPS, PopoverPlacements::ActSignpostAndPlotSequence,
      ActPrompts::signpostAndPlotSequence(act, reminder), [this] { ClosePrompt(); },
      inUseWhilePopoverOpen());
}

void ctCardboardDetails::btnPromptSPOrder_Pressed() {
  openPagePopover<wSPJInfo>(mbtnPromptSPOrder, PopoverPlacements::ActSignpostOrder,
                            ActPrompts::signpostOrder(static_cast<int>(midTL), signpostCaptions()),
                            {}, inUseWhilePopoverOpen());
}

void ctCardboardDetails::cnvPattern_MouseDown(int /*x*/, int /*y*/) {
  ActProgressionPopover::show(mcnvPattern, static_cast<int>(midTL), inUseWhilePopoverOpen());
}

void ctCardboardDetails::btnPSRHelp_Pressed() {
  const int selected = msbtnSignposts->selectedIndex();
  const QString signpost =
      selected >= 0 ? EncodingTexts::signpostName(msbtnSignposts->segmentCaption(selected))
                    : QString();
  // The help speaks of the domain chosen for this act's inner perspective; before one is
  // chosen, of the throughline's own.
  const int actDomain = mpopPSRDomain->currentIndex();
  dlgPSRHelp::showFor(mbtnPSRHelp, static_cast<int>(midTL),
                      actDomain >= 1 ? actDomain : modelDomain(), signpost,
                      inUseWhilePopoverOpen());
}
