/*
 * Builds the four narrative panels on their tabs, gives them one shared help sink and starts a
 * panel when its tab comes to the front. A tab change first stores pending input through
 * OpenDocument::storeNow and then starts the panel now shown, so the index in the switch must
 * follow the order of the tab names. Clearing resets the panels and goes back to the first tab;
 * activation loads data only while a project is open.
 */
#include "gui/narrativespace/NarrativePage.h"

#include "gui/document/OpenDocument.h"
#include "gui/genre/ctGenre.h"
#include "gui/genre/ctNarrativeDevice.h"
#include "gui/narrativespace/ctPOP.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/placement/TabPanel.h"
#include "gui/placement/WindowPlace.h"

#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"

using namespace WindowPlace;

NarrativePage::NarrativePage(QWidget* page) : Page(page, PageNavigation::Narrative) {
  fillParent(this, QStringLiteral("NarrativePage"));

  tpNarrative = new TabPanel(this);
  place(tpNarrative, QStringLiteral("tpNarrative"), QRect(40, 120, 798, 823), L | T | B);
  tpNarrative->addPages({QStringLiteral("Genre"), QStringLiteral("Narrative Device"),
                         QStringLiteral("Narrative Space"), QStringLiteral("Point of View")});

  ctGenre1 = new ctGenre(tpNarrative->page(0));
  place(ctGenre1, QStringLiteral("ctGenre1"), QRect(60, 165, 758, 768), L | T | R | B);
  ctGenre1->setIsStartup(false);

  ctNarrativeDevice1 = new ctNarrativeDevice(tpNarrative->page(1));
  place(ctNarrativeDevice1, QStringLiteral("ctNarrativeDevice1"), QRect(60, 158, 758, 775),
        L | T | B);
  ctNarrativeDevice1->setIsStartup(false);
  ctNarrativeDevice1->setReset(false);

  ctPOP1 = new ctPOP(tpNarrative->page(2));
  place(ctPOP1, QStringLiteral("ctPOP1"), QRect(60, 166, 758, 757), L | T | B);
  ctPOP1->setReset(false);
  ctPOP1->setIsStartup(false);

  ctPOV1 = new ctPOV(tpNarrative->page(3));
  place(ctPOV1, QStringLiteral("ctPOV1"), QRect(60, 166, 758, 766), L | T | B);
  ctPOV1->setIsStartup(false);
  ctPOV1->setReset(false);

  tpNarrative->setCurrentIndex(0);
  const auto sink = [this](const HelpRequestPtr& request) { requestHelp(request); };
  ctGenre1->setHelpSink(sink);
  ctNarrativeDevice1->setHelpSink(sink);
  ctPOP1->setHelpSink(sink);
  ctPOV1->setHelpSink(sink);
  // Connected last, so that adding the pages and choosing tab 0 above cannot store input or start
  // a panel during construction.
  connect(tpNarrative, &QTabWidget::currentChanged, this, &NarrativePage::tpNarrative_PanelChanged);
}

void NarrativePage::tpNarrative_PanelChanged(int index) {
  // What was typed on the sub-page before is stored now.
  OpenDocument::storeNow();
  switch (index) {
    case 0:
      ctGenre1->setIsStartup(true);
      break;
    case 1:
      ctNarrativeDevice1->setIsStartup(true);
      break;
    case 2:
      ctPOP1->setIsStartup(true);
      break;
    case 3:
      ctPOV1->setIsStartup(true);
      break;
    default:
      break;
  }
}

void NarrativePage::clear(bool /*forOpen*/) {
  ctGenre1->ClearFields();
  ctNarrativeDevice1->setReset(true);
  ctPOP1->setReset(true);
  ctPOV1->setReset(true);
  // If another tab was shown, this emits currentChanged, so storeNow and the start of ctGenre1 run
  // after the four panels are reset. With tab 0 already shown, no signal comes and neither runs.
  tpNarrative->setCurrentIndex(0);
}

void NarrativePage::activated() {
  // Without an open project the id is below 1 and nothing is loaded.
  if (openProjectId() >= 1) {
    ctGenre1->DBLoadGenres();
    Globals::nx->Premise.dbMCCharacter();
  }
}

QString NarrativePage::helpKey() const {
  return PageNavigation::helpKey(pageIndex(), tpNarrative->currentIndex());
}
