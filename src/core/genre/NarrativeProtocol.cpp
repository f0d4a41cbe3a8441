#include "core/genre/NarrativeProtocol.h"

#include "core/model/Narvex.h"

HelpRequestPtr NarrativeProtocol::PanelHelpRequest(const QString& key) {
  return knowledgeHelpRequest(key);
}

void NarrativeProtocol::SendHelp() const {
  if (help) help(PanelHelpRequest(m_helpKey));
}

void NarrativeProtocol::setStartup(bool value) {
  misStartup = value;
  if (!value) return;
  SendHelp();
  if (!load || openProjectId() < 1) return;  // no saved project: the guard stays raised
  load();
  misStartup = false;
}

void NarrativeProtocol::setReset(bool value) {
  mReset = value;
  if (!value) return;
  setStartup(true);
  misStartup = true;  // a load above would have lowered it; the clear must not save
  if (clear) clear();
  misStartup = false;
}
