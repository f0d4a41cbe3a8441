#include "gui/app/App.h"
#include "gui/mainwindow/wStart.h"

int main(int argc, char** argv) {
  App app(argc, argv);
  // The start window hands over to the main window through the application object.
  QObject::connect(&app, &App::OpenMainWindow, &app, [] { wStart::instance()->Show(); });
  return app.run();
}
