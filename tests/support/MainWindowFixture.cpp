#include "support/MainWindowFixture.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/app/StoryTables.h"
#include "core/model/Narvex.h"
#include "gui/mainwindow/wStart.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace MainWindowFixture {

QString emptyProjectsSql() {
  QString sql = QStringLiteral("DELETE FROM Narvex;");
  for (const QString& table : StoryTables::projectTableNames())
    if (table != QLatin1String("Narvex")) sql += QStringLiteral("DELETE FROM %1;").arg(table);
  return sql;
}

wStart* open(const QString& dbPath) {
  Globals::db = TestEnv::createFixtureDb(dbPath);
  if (!Globals::db) return nullptr;
  Globals::dbversion = TestEnv::programDbVersionText();
  // The helper operations, which the program makes before its window (the message boxes
  // of the window's buttons go through them).
  if (!Globals::mf) Globals::mf = std::make_unique<MyFunctions>();
  Globals::nx = std::make_shared<Narvex>();
  wStart* window = wStart::instance();
  window->show();
  return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

bool resizeContent(wStart* window, QSize size) {
  window->showNormal();
  QWidget* content = window->centralWidget();
  // The frame around the content (menu bar) is what the window adds to it.
  for (int round = 0; round < 3 && content->size() != size; ++round) {
    window->resize(window->size() + size - content->size());
    QApplication::processEvents();
  }
  return QTest::qWaitFor([content, size] { return content->size() == size; });
}

void showMaximized(wStart* window) {
  window->showMaximized();
  const QRect room = window->screen()->availableGeometry();
  (void)QTest::qWaitFor([window, room] { return window->frameGeometry() == room; }, 2000);
}

}  // namespace MainWindowFixture
