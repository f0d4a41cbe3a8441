#pragma once

#include "core/pages/HelpRequest.h"

#include <QString>

#include <functional>

// What the four narrative panels share: the help request of the panel, the startup guard
// and the reset. While the guard (isStartup) is raised the panel's change handlers save
// nothing; code that fills or empties controls runs under it, since the toolkit raises the
// same change events for code as for the user.
class NarrativeProtocol final {
public:
  using HelpSink = std::function<void(const HelpRequestPtr&)>;

  explicit NarrativeProtocol(QString helpKey) : m_helpKey(std::move(helpKey)) {}

  // "What" = "Knowledge", "Table" = the empty text, "FieldVal" = key.
  static HelpRequestPtr PanelHelpRequest(const QString& key);

  const QString& helpKey() const { return m_helpKey; }

  // Where help requests go (the main window's help panel); none sends nothing.
  HelpSink help;
  // Loads the panel's fields from the open project; none for a panel whose fields are
  // loaded elsewhere (the startup then only sends the help request).
  std::function<void()> load;
  // Puts every control back to its reset value.
  std::function<void()> clear;
  // Makes the panel's controls take no more changes (true) or take them again (false).
  std::function<void(bool)> lock;
  bool isStartup() const { return misStartup; }
  // True: raises the guard and sends the help request; with a loader and a saved project
  // open, loads the fields, takes back a lock after a failure and lowers the guard again.
  // False only stores.
  void setStartup(bool value);
  bool Reset() const { return mReset; }
  // True: raises the guard (help, and a load if a saved project were open), clears every
  // control under the guard, then lowers it. False only stores. Run it after the model
  // has been replaced, or the clear overwrites the loaded values on screen.
  void setReset(bool value);
  // Sends the panel's help request.
  void SendHelp() const;
  // Runs save unless the guard is raised: the body of every save-on-change handler.
  void saveIfLive(const std::function<void()>& save);
  // A save failed for a cause that lasts, and said so: the panel is locked and takes no more
  // changes until its next load or reset.
  void lockSaving() { setSavingFailed(true); }
  // The panel takes changes again: for a load or a clearing that runs outside the startup and
  // the reset, which take the lock back themselves.
  void unlockSaving() { setSavingFailed(false); }
  bool savingFailed() const { return m_saveFailed; }

private:
  void setSavingFailed(bool failed);

  QString m_helpKey;
  bool misStartup = false;
  bool mReset = false;
  bool m_saveFailed = false;
};
