// Start-up benchmark: measures, in one run, the cold start of a bare Qt window and of
// the application object up to the end of its opening sequence (the start window shown).
#include "app/App.h"

#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QTextStream out(stdout);
  QElapsedTimer total;
  total.start();
  App app(argc, argv);
  const qint64 appObject = total.nsecsElapsed();

  QElapsedTimer bare;
  bare.start();
  {
    QWidget window;
    window.show();
    QCoreApplication::processEvents();
  }
  const qint64 bareWindow = bare.nsecsElapsed();

  QElapsedTimer opening;
  qint64 openingNs = 0;
  App::Steps steps = App::defaultSteps();
  auto showLogin = steps.showLogin;
  steps.showLogin = [&] {
    showLogin();
    openingNs = opening.nsecsElapsed();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
  };
  app.setSteps(steps);
  opening.start();
  app.run();

  out << "application object: " << appObject / 1000 << " us\n";
  out << "bare window shown: " << bareWindow / 1000 << " us\n";
  out << "opening sequence: " << openingNs / 1000 << " us\n";
  return 0;
}
