#pragma once

#include "core/app/AppVersion.h"

#include <QApplication>
#include <QStringList>

#include <functional>

// The application object. Its opening fills the globals and shows the start window,
// its closing closes the database and completes the run's statistics record, and it is
// the last handler of errors nothing else caught.
class App final : public QApplication {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(App)
public:
  // The steps of the opening and closing sequences, in the order they run. The defaults
  // call the real subsystems; tests replace them with recording stand-ins.
  struct Steps {
    std::function<void()> startUpdateCheck;  // the transfer only, on a worker thread
    std::function<void()> startDbOpening;    // keying the file, on a worker thread
    std::function<void()> makeMf;            // Globals::mf
    std::function<void()> makeNx;            // Globals::nx, before the database is open
    std::function<void()> buildWindows;      // unseen and without data, while the file is keyed
    std::function<void()> dbConnect;         // Globals::db and Globals::dbversion
    std::function<void()> makeStatistic;     // Globals::nxStatistic
    std::function<void()> showLogin;         // the start window
    std::function<void()> closeDb;
    std::function<void()> stopStatistic;
  };

  App(int& argc, char** argv);
  ~App() override;

  static App* instance();

  // The application's version text, used everywhere the version is shown or compared.
  static QString Version();
  static int MajorVersion() { return AppVersion::Major; }
  static int MinorVersion() { return AppVersion::Minor; }
  static int BugVersion() { return AppVersion::Patch; }
  static QString PackageInfo() { return QStringLiteral("Narvex"); }

  static Steps defaultSteps();

  // The texts whose words the spell checker accepts as the program's own
  // (SpellChecker::setOwnWords, which the application object sets to this): the
  // catalogue's texts in the open database and the fixed parts of the texts the program
  // writes into text areas (the premise prompt, the throughlines' notes, the genre
  // explanations), without their placeholders.
  static QStringList OwnWordTexts();
  void setSteps(const Steps& steps) { m_steps = steps; }

  // Schedules the opening for the first turn of the event loop and runs the loop. The exit
  // status: EXIT_FAILURE when the opening of the database asked to quit, else the loop's.
  // While it runs, SIGTERM, SIGHUP and SIGINT end the run as File > Quit does, without waiting
  // for the writer: a dialog that stands closes unanswered, one asked for later shows nothing
  // (Dialogs::ending), and the exit status is that of the quit (endBySignal).
  int run();

  void Event_Opening();
  void Event_Closing();
  bool Event_UnhandledException(const QStringList& stack);

  bool notify(QObject* receiver, QEvent* event) override;

signals:
  // The start window's hand-off: whoever owns the main window (main) opens it.
  void OpenMainWindow();
  // The start window waits for the update check: the main window may be built meanwhile.
  void PrepareMainWindow();
  // The database file is being keyed: the main window's frame may be built meanwhile,
  // unseen and without data.
  void BuildMainWindowFrame();

private:
  // A signal asked the program to end: it ends as File > Quit does, whatever waits for the
  // writer (see quitAfterSignal).
  void endBySignal();
  // Closes the dialogs that wait, unanswered, and quits once they have returned.
  void quitAfterSignal();

  Steps m_steps;
  bool m_closed = false;
  bool m_reporting = false;
};
