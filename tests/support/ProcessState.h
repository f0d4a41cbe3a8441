#pragma once

#include "core/app/EncDecDB.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class AppStatistic;
namespace Busy {
class Display;
}
class Db;
class FileDialogService;
class MessageService;
class MyFunctions;
class Narvex;
class NarvexView;

// Saves every piece of process-wide state a test can change and puts it back when it
// ends: the Globals (an object the test put in place is dropped; one that was there
// before stays, unless the test replaced it), the installed services (messages, file
// dialogs, window view, display of long work) and the handler of a project found gone,
// the Db fault hook, the clock, the operating-system text, the settings overrides
// (NARVEX_* environment variables, re-read when changed), what the database opening left
// (file name, schema version, quit request), the maintenance tool's quit handler, the
// spell checker's source of the program's own words, the folder of generated pages
// (removed when the test made it) and whatever the libraries above the core add with
// addSaver (the widget tests' support adds the act cards' shared values and the pending
// saves: what a test left unwritten is dropped, and whether a failure was told goes
// back). Make one in init() and drop it in cleanup(), for example with
// std::optional<ProcessState>::emplace() and reset(); state that initTestCase() sets up
// stays visible to every test.
class ProcessState final {
public:
  ProcessState();
  ~ProcessState();
  ProcessState(const ProcessState&) = delete;
  ProcessState& operator=(const ProcessState&) = delete;

  // Takes a piece of process-wide state when a ProcessState is made; the function it
  // returns puts that state back when the ProcessState ends. Savers run in the order
  // added, their restorers in reverse.
  using Saver = std::function<std::function<void()>()>;
  static void addSaver(Saver saver);

private:
  // The objects in place when the test began (not owned; compared only).
  const Db* m_db = nullptr;
  const MyFunctions* m_mf = nullptr;
  const Narvex* m_nx = nullptr;
  const AppStatistic* m_statistic = nullptr;
  QString m_dbversion;
  MessageService* m_messages = nullptr;
  std::function<void()> m_projectGone;
  std::function<void()> m_readLocked;
  FileDialogService* m_fileDialogs = nullptr;
  NarvexView* m_view = nullptr;
  Busy::Display* m_busy = nullptr;
  QDateTime m_clock;
  QString m_osText;
  QList<std::pair<QByteArray, std::optional<QByteArray>>> m_environment;
  EncDecDB::OpeningState m_opening;
  std::function<void()> m_maintenanceQuit;
  std::function<QStringList()> m_ownWords;
  bool m_hadPageFolder = false;
  QList<std::function<void()>> m_restorers;
};
