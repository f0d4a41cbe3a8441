/*
 * Holds the application-wide objects as plain globals, with an accessor that treats a closed
 * database like a missing one and a teardown that empties them all.
 */
#include "core/app/Globals.h"

#include "core/app/AppStatistic.h"
#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/MyFunctions.h"

namespace Globals {
std::unique_ptr<Db> db;
std::unique_ptr<MyFunctions> mf;
std::shared_ptr<Narvex> nx;
QString dbversion;
std::unique_ptr<AppStatistic> nxStatistic;

Db* openDb() { return db && db->isOpen() ? db.get() : nullptr; }

void MsgBox(const QString& message, const QString& explanation) {
  MessageDialog dialog;
  dialog.icon = MessageDialog::Icon::Caution;
  dialog.ActionButton.Caption = QStringLiteral("OK");
  dialog.Message = message;
  dialog.Explanation = explanation;
  dialog.ShowModal();
}

void reset() {
  // Reverse of the filling order: what was built last goes first.
  nxStatistic.reset();
  db.reset();
  nx.reset();
  mf.reset();
  dbversion.clear();
}
}  // namespace Globals
