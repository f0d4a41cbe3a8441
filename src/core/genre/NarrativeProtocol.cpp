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
  setSavingFailed(false);
  misStartup = false;
}

void NarrativeProtocol::setReset(bool value) {
  mReset = value;
  if (!value) return;
  setStartup(true);
  misStartup = true;  // a load above would have lowered it; the clear must not save
  setSavingFailed(false);
  if (clear) clear();
  misStartup = false;
}

void NarrativeProtocol::saveIfLive(const std::function<void()>& save) {
  if (!misStartup) save();
}

void NarrativeProtocol::setSavingFailed(bool failed) {
  if (failed == m_saveFailed) return;
  m_saveFailed = failed;
  if (lock) lock(failed);
}
