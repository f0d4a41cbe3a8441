/*
 * Supplies the pages' default behaviour and sends help requests out as a signal, dropping
 * quietable ones while a count shared by all pages is above zero.
 */
#include "gui/controls/Page.h"

#include "core/pages/PageNavigation.h"

namespace {
// Two nested guards make 2; ending one leaves 1, so quiet holds.
int g_quiet = 0;
}  // namespace

Page::Page(QWidget* parent, int index) : QWidget(parent), m_index(index) {}

void Page::clear(bool /*forOpen*/) {}

// Reads nothing, so no lock can stop it: true even for a null record.
bool Page::load(const ProjectStore::ProjectRecord* /*record*/) { return true; }

void Page::activated() {}

void Page::showHelp() {
  refreshForHelp();
  requestHelp(knowledgeHelpRequest(helpKey()), true);
}

QString Page::helpKey() const { return PageNavigation::helpKey(m_index, 0); }

Page::QuietHelp::QuietHelp() { ++g_quiet; }

Page::QuietHelp::~QuietHelp() { --g_quiet; }

bool Page::DisplayHelp() { return g_quiet == 0; }

void Page::requestHelp(const HelpRequestPtr& request, bool quietable) {
  if (quietable && !DisplayHelp()) return;
  emit helpRequested(request);
}
