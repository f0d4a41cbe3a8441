#include "gui/encoding/EncodingPage.h"

#include "gui/encoding/ctCardboard.h"
#include "gui/placement/TabPanel.h"
#include "gui/placement/WindowPlace.h"

#include "core/pages/HelpRequest.h"
#include "core/pages/PageNavigation.h"
#include "core/questions/ThroughlineChecks.h"

#include <QTableWidget>

using namespace WindowPlace;

EncodingPage::EncodingPage(QWidget* page) : Page(page, PageNavigation::Encoding) {
  fillParent(this, QStringLiteral("EncodingPage"));

  ctCardboard1 = new ctCardboard(this);
  place(ctCardboard1, QStringLiteral("ctCardboard1"), QRect(60, 125, 758, 815), L | T | R | B);

  connect(ctCardboard1, &ctCardboard::PSRHelptext, this, &EncodingPage::ctCardboard1_PSRHelptext);
  connect(ctCardboard1, &ctCardboard::SignpostHelptext, this,
          &EncodingPage::ctCardboard1_SignpostHelptext);
  connect(ctCardboard1, &ctCardboard::DomainHelptext, this,
          &EncodingPage::ctCardboard1_DomainHelptext);
}

void EncodingPage::ctCardboard1_PSRHelptext(const QString& text) {
  requestHelp(makeHelpRequest(QStringLiteral("Item"), QStringLiteral("StoryIssue"), text));
}

void EncodingPage::ctCardboard1_SignpostHelptext(const QString& text) {
  if (text.compare(QStringLiteral("StoryEncoding"), Qt::CaseInsensitive) == 0)
    requestHelp(knowledgeHelpRequest(text));
  else
    requestHelp(makeHelpRequest(QStringLiteral("Item"), QStringLiteral("StoryConcern"), text));
}

void EncodingPage::ctCardboard1_DomainHelptext(const QString& text) {
  requestHelp(makeHelpRequest(QStringLiteral("Item"), QStringLiteral("StoryProblemClass"), text));
}

void EncodingPage::clear(bool /*forOpen*/) { ctCardboard1->DisplayData(0); }

void EncodingPage::activated() {
  ThroughlineChecks::SDGetSignpostsJourneys();
  if (ctCardboard1->selectedRow() < 0) {
    // Rebuilt first: the emptied act cards hold no unset choice that the first act's
    // tab would have to return to.
    ctCardboard1->DisplayData(0);
    ctCardboard1->tpSPJO()->setCurrentIndex(0);
  } else {
    // What another page stored since (a headline typed on Weaving, the throughline's domain
    // changed) is shown; typing that waits for its write stays.
    ctCardboard1->refresh();
    ctCardboard1->lbSPJ()->setFocus();
  }
}
