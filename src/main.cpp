#include "gui/app/App.h"
#include "gui/mainwindow/wStart.h"

#include "core/app/EncDecDB.h"
#include "core/app/ProcessSetup.h"

int main(int argc, char** argv) {
  // Before anything else: no step of the program may be ended by a write the system refuses.
  ProcessSetup::prepare();
  // Keying the database file takes longer than any other step of the start: it begins
  // before the application object, whose making then runs beside it.
  EncDecDB::startOpening();
  App app(argc, argv);
  // The start window hands over to the main window through the application object; while
  // the database file is keyed and while the start window waits for the update check, the
  // main window is built unseen.
  QObject::connect(&app, &App::BuildMainWindowFrame, &app, [] { wStart::prebuild(); });
  QObject::connect(&app, &App::PrepareMainWindow, &app, [] { wStart::prepare(); });
  QObject::connect(&app, &App::OpenMainWindow, &app, [] { wStart::open(); });
  return app.run();
}
