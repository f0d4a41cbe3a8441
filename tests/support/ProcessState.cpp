#include "support/ProcessState.h"

#include "core/app/AppConfig.h"
#include "core/app/AppStatistic.h"
#include "core/app/Busy.h"
#include "core/app/Clock.h"
#include "core/app/Db.h"
#include "core/app/DbMaintenance.h"
#include "core/app/DbReads.h"
#include "core/app/Dialogs.h"
#include "core/app/FileDialogs.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/app/OsVersion.h"
#include "core/document/ProjectDocument.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexView.h"
#include "core/pages/PageFiles.h"
#include "core/text/SpellChecker.h"

namespace {
// The environment variables that change what the program reads: every settings key and
// the resource folder.
QList<QByteArray> overrideNames() {
  QList<QByteArray> names{QByteArrayLiteral("NARVEX_RESOURCES")};
  for (const AppConfig::Entry& e : AppConfig::entries())
    names << AppConfig::environmentName(e.key).toUtf8();
  return names;
}

std::optional<QByteArray> readVariable(const QByteArray& name) {
  if (!qEnvironmentVariableIsSet(name.constData())) return std::nullopt;
  return qgetenv(name.constData());
}

// Drops the object of a Globals member that is not the one in place before the test.
template <typename Holder, typename T>
void dropIfReplaced(Holder& holder, const T* before) {
  if (holder.get() != before) holder.reset();
}

QList<ProcessState::Saver>& savers() {
  static QList<ProcessState::Saver> list;
  return list;
}
}  // namespace

void ProcessState::addSaver(Saver saver) { savers().append(std::move(saver)); }

ProcessState::ProcessState()
    : m_db(Globals::db.get()), m_mf(Globals::mf.get()), m_nx(Globals::nx.get()),
      m_statistic(Globals::nxStatistic.get()), m_dbversion(Globals::dbversion),
      m_messages(Dialogs::service()), m_projectGone(Dialogs::projectGoneHandler()),
      m_readLocked(Dialogs::readLockedHandler()), m_fileDialogs(FileDialogs::service()),
      m_view(NarvexView::current()), m_busy(Busy::display()), m_clock(Clock::fixedNow()),
      m_osText(OsVersion::textForTesting()), m_opening(EncDecDB::openingState()),
      m_maintenanceQuit(DbMaintenance::quitHandler()), m_ownWords(SpellChecker::ownWords()),
      m_hadPageFolder(PageFiles::hasFolder()) {
  for (const QByteArray& name : overrideNames()) m_environment.append({name, readVariable(name)});
  for (const Saver& save : savers()) m_restorers.prepend(save());
}

ProcessState::~ProcessState() {
  for (const auto& restore : m_restorers) restore();
  // The open project's document and its writer go with the test's project.
  ProjectDocument::forget();
  // In the order Globals::reset drops them.
  dropIfReplaced(Globals::nxStatistic, m_statistic);
  dropIfReplaced(Globals::db, m_db);
  dropIfReplaced(Globals::nx, m_nx);
  dropIfReplaced(Globals::mf, m_mf);
  Globals::dbversion = m_dbversion;
  Dialogs::install(m_messages);
  Dialogs::setProjectGoneHandler(m_projectGone);
  Dialogs::setReadLockedHandler(m_readLocked);
  DbReads::instance().reset();
  Dialogs::setEnding(false);
  FileDialogs::install(m_fileDialogs);
  NarvexView::install(m_view);
  Busy::install(m_busy);
  Db::failNthStatement(0);
  Clock::setNow(m_clock);
  OsVersion::setTextForTesting(m_osText);
  EncDecDB::restoreOpeningState(m_opening);
  DbMaintenance::setQuitHandler(m_maintenanceQuit);
  SpellChecker::setOwnWords(m_ownWords);
  // Pages written by the test go with the folder it made; a folder made before stays.
  if (!m_hadPageFolder) PageFiles::removeAll();
  bool changed = false;
  for (const auto& [name, value] : m_environment) {
    if (readVariable(name) == value) continue;
    changed = true;
    if (value)
      qputenv(name.constData(), *value);
    else
      qunsetenv(name.constData());
  }
  if (changed) AppConfig::reload();
}
