#include "gui/projects/ReportPage.h"

#include "gui/controls/HtmlView.h"
#include "gui/controls/PendingSave.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/WindowPlace.h"
#include "gui/document/OpenDocument.h"

#include "core/app/Globals.h"
#include "core/document/ProjectDocument.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "core/report/NarvexReport.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>

using namespace WindowPlace;

ReportPage::ReportPage(QWidget* page) : Page(page, PageNavigation::Report) {
  fillParent(this, QStringLiteral("ReportPage"));

  GroupBox4 = addGroupBox(this, QStringLiteral("GroupBox4"), QStringLiteral("Your Narvex"),
                          QRect(40, 126, 798, 816), L | T | B);
  nxHTML = new HtmlView(GroupBox4);
  place(nxHTML, QStringLiteral("nxHTML"), QRect(60, 162, 758, 733), L | T | R | B);
  Button2 = addButton(GroupBox4, QStringLiteral("Button2"), QStringLiteral("Print ..."),
                      QRect(718, 907, 100, 20), R | B);

  rgNX = new RadioGroup(GroupBox4);
  place(rgNX, QStringLiteral("rgNX"), QRect(60, 907, 178, 20), L | B);
  if (auto* box = qobject_cast<QBoxLayout*>(rgNX->layout())) {
    box->setDirection(QBoxLayout::LeftToRight);
    box->setSpacing(12);
  }
  rgNX->setItems({QStringLiteral("Overview"), QStringLiteral("Details")});
  rgNX->setSelectedIndex(0);

  tabOrder({nxHTML, Button2, rgNX});

  connect(rgNX, &RadioGroup::SelectionChanged, this, &ReportPage::rgNX_SelectionChanged);
}

void ReportPage::CreateNarvexCompact() {
  if (Globals::nx) nxHTML->showPage(NarvexReport::compact(*Globals::nx));
}

void ReportPage::CreateNarvex() {
  if (!Globals::nx) return;
  // Reading the report's parts is quick; putting the writer's long texts in takes long, and is
  // done on another thread for a large report (see HtmlView::showPage).
  NarvexReport::Parts parts = NarvexReport::fullParts(*Globals::nx);
  qsizetype size = parts.html.size();
  for (const auto& [at, text] : parts.texts) size += text.size();
  if (size < HtmlView::kReadNextTurnFrom) {
    setHtml(parts.page());
    return;
  }
  mhtml.clear();
  m_parts = std::move(parts);
  nxHTML->showPage([parts = *m_parts] { return parts.page(); });
}

QString ReportPage::html() const { return m_parts ? m_parts->page() : mhtml; }

void ReportPage::rgNX_SelectionChanged(int index) {
  // The details show the characters' texts: what was typed there goes in first.
  const QString unsaved = flushShown();
  if (index == 0)
    CreateNarvexCompact();
  else if (index == 1)
    CreateNarvex();
  if (!unsaved.isEmpty()) tellUnsaved(unsaved);
}

QString ReportPage::flushShown() const {
  if (rgNX->selectedIndex() == 0) return {};
  QStringList unsaved;
  if (m_detailsPanels) unsaved << PendingSave::flushBeforeStep(m_detailsPanels);
  // The characters are the open project's document's: told only when they wait.
  if (const ProjectDocument* document = OpenDocument::document();
      document && document->charactersWait()) {
    const QString fate = PendingSave::flushBeforeStep(document);
    if (document->charactersWait()) unsaved << fate;
  }
  unsaved.removeAll(QString());
  return unsaved.join(QStringLiteral("\n\n"));
}

void ReportPage::tellUnsaved(const QString& unsaved) {
  Globals::MsgBox(QStringLiteral("The report lacks what you typed"),
                  QStringLiteral("What you typed could not be saved, so the report shows what "
                                 "was saved before.\n\n") +
                      unsaved);
}

void ReportPage::setHtml(const QString& page) {
  m_parts.reset();
  mhtml = page;
  nxHTML->showPage(page);
}

void ReportPage::refreshForHelp() {
  if (rgNX->selectedIndex() == 0)
    CreateNarvexCompact();
  else
    CreateNarvex();
}
