#include "support/MainWindowFixture.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/mainwindow/wStart.h"
#include "support/TestEnv.h"

#include <QTest>

namespace MainWindowFixture {

wStart* open(const QString& dbPath) {
  Globals::db = TestEnv::createFixtureDb(dbPath);
  if (!Globals::db) return nullptr;
  Globals::dbversion = TestEnv::programDbVersionText();
  Globals::nx = std::make_shared<Narvex>();
  wStart* window = wStart::instance();
  window->show();
  return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

}  // namespace MainWindowFixture
