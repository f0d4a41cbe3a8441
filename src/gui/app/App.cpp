#include "gui/app/App.h"

#include "gui/app/EndSignals.h"
#include "gui/app/MainMenuBar.h"
#include "gui/app/QtFileDialogs.h"
#include "gui/app/QtMessageService.h"
#include "gui/app/wLogin.h"
#include "gui/controls/FrameStyle.h"
#include "gui/text/AltKeys.h"

#include "core/app/AppStatistic.h"
#include "core/app/AppVersion.h"
#include "core/app/Busy.h"
#include "core/app/Db.h"
#include "core/app/EncDecDB.h"
#include "core/app/ErrorReport.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/document/ProjectDocument.h"
#include "core/genre/GenreCatalogue.h"
#include "core/model/Narvex.h"
#include "core/model/PremiseItems.h"
#include "core/pages/CatalogTexts.h"
#include "core/text/SpellChecker.h"

#include <QDialog>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace {
QtMessageService g_messages;
QtFileDialogs g_fileDialogs;

[[noreturn]] void onTerminate() {
  QStringList stack = ErrorReport::currentStack(1);
  if (auto e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      stack.prepend(QString::fromLocal8Bit(ex.what()));
    } catch (...) {
    }
  }
  if (App* app = App::instance()) {
    app->Event_UnhandledException(stack);
    app->Event_Closing();
  }
  std::_Exit(EXIT_FAILURE);
}

// How often the end by a signal looks again whether the dialogs it closed have returned.
constexpr int kEndSignalRetryMs = 100;

// Closes what waits for the writer as if it was closed without a choice: every modal dialog
// (a message, a file dialog, an editor) and the open menu. The busy display cannot be closed;
// it goes when its work ends.
void closeWhatWaits() {
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  QList<QPointer<QDialog>> dialogs;
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows)
    if (auto* dialog = qobject_cast<QDialog*>(window))
      if (dialog->isVisible() && dialog->isModal()) dialogs << dialog;
  // Closing one may end another.
  for (const QPointer<QDialog>& dialog : std::as_const(dialogs))
    if (dialog && dialog->isVisible()) dialog->reject();
}
}  // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv), m_steps(defaultSteps()) {
  setApplicationName(QStringLiteral("Narvex"));
  setApplicationVersion(appVersionText());
  setApplicationDisplayName(QStringLiteral("Narvex"));
  setStyle(new FrameStyle());
  // The login's fields too: Alt with a letter that nothing answers types nothing.
  AltKeys::install();
  if (!Dialogs::service()) Dialogs::install(&g_messages);
  if (!FileDialogs::service()) FileDialogs::install(&g_fileDialogs);
  connect(this, &QCoreApplication::aboutToQuit, this, &App::Event_Closing);
  std::set_terminate(onTerminate);
  SpellChecker::setOwnWords(&App::OwnWordTexts);
}

App::~App() {
  SpellChecker::setOwnWords({});
  Event_Closing();
  MainMenuBar::destroy();
  if (Dialogs::service() == &g_messages) Dialogs::install(nullptr);
  if (FileDialogs::service() == &g_fileDialogs) FileDialogs::install(nullptr);
}

App* App::instance() { return qobject_cast<App*>(QCoreApplication::instance()); }

QString App::Version() { return appVersionText(); }

QStringList App::OwnWordTexts() {
  // "@storytitle" and the like are replaced before a writer sees the text.
  static const QRegularExpression placeholder(QStringLiteral("@\\w+"));
  QStringList texts;
  for (const QString& fixed : {PremiseItems::promptTemplate(), Narvex::throughlineNotesTemplate(),
                               GenreCatalogue::GenreTemplate(), GenreCatalogue::SubGenreTemplate()})
    texts << QString(fixed).remove(placeholder);
  if (Db* db = Globals::openDb()) texts << CatalogTexts::all(*db);
  return texts;
}

App::Steps App::defaultSteps() {
  Steps s;
  s.startUpdateCheck = [] { wLogin::startUpdateCheck(); };
  s.startDbOpening = [] { EncDecDB::startOpening(); };
  s.makeMf = [] { Globals::mf = std::make_unique<MyFunctions>(); };
  s.makeNx = [] { Globals::nx = std::make_unique<Narvex>(); };
  s.buildWindows = [] {
    // The menu bar brings the quit key to every window, the start window too.
    MainMenuBar::instance();
    wLogin::instance();
    if (App* app = App::instance()) emit app->BuildMainWindowFrame();
  };
  s.dbConnect = [] { EncDecDB::dbConnect(); };
  s.makeStatistic = [] { Globals::nxStatistic = std::make_unique<AppStatistic>(); };
  s.showLogin = [] {
    MainMenuBar::instance();
    wLogin* login = wLogin::instance();
    if (App* app = App::instance()) {
      connect(login, &wLogin::OpenMainWindow, app, &App::OpenMainWindow, Qt::UniqueConnection);
      connect(login, &wLogin::PrepareMainWindow, app, &App::PrepareMainWindow,
              Qt::UniqueConnection);
    }
    login->show();
  };
  s.closeDb = [] {
    if (Globals::db) Globals::db->close();
  };
  s.stopStatistic = [] {
    if (Globals::nxStatistic) Globals::nxStatistic->Stop();
  };
  return s;
}

int App::run() {
  const EndSignals ending(this, [this] { endBySignal(); });
  QTimer::singleShot(0, this, &App::Event_Opening);
  const int status = exec();
  // The start window outlasts the loop when it showed after the quit (the first start's error
  // quits before it shows). It goes now, and with it the update check's transfer, which would
  // otherwise run on while the process ends and take down what it reads.
  wLogin::destroy();
  // The open project's document with its writer, whose changes the closing has stored or
  // dropped.
  ProjectDocument::forget();
  // A run that the opening of the database ended (the writer has been told why) failed.
  return EncDecDB::quitRequested() ? EXIT_FAILURE : status;
}

void App::endBySignal() {
  // Nobody is left to answer: what asks from now on takes its question as unanswered.
  Dialogs::setEnding(true);
  quitAfterSignal();
}

void App::quitAfterSignal() {
  closeWhatWaits();
  // The quit comes from the program's own loop, once the loops of the dialogs closed have
  // returned and their callers have gone on as after a question left unanswered, and after
  // the work of the busy display (which runs no timers), so that nothing ends midway.
  if (QThread::currentThread()->loopLevel() > 1 || Busy::display()) {
    QTimer::singleShot(kEndSignalRetryMs, this, &App::quitAfterSignal);
    return;
  }
  // As the quit key does: the windows close first, and the main window writes what is
  // pending while it still shows.
  quit();
}

void App::Event_Opening() {
  // The update check's transfer needs nothing of the steps below: started first, its
  // time-out runs while the database opens. Its answer waits for the start window.
  m_steps.startUpdateCheck();
  // Keying the file costs more than anything else of the start: the windows are built
  // while it runs, and the database is taken where the opening always took it.
  m_steps.startDbOpening();
  m_steps.makeMf();
  m_steps.makeNx();
  m_steps.buildWindows();
  m_steps.dbConnect();
  m_steps.makeStatistic();
  m_steps.showLogin();
}

void App::Event_Closing() {
  // Runs once per process, however the run ends.
  if (m_closed) return;
  m_closed = true;
  m_steps.closeDb();
  m_steps.stopStatistic();
}

bool App::Event_UnhandledException(const QStringList& stack) {
  if (m_reporting) return true;
  m_reporting = true;
  Globals::MsgBox(ErrorReport::message(stack), ErrorReport::explanation());
  m_reporting = false;
  QCoreApplication::quit();
  return true;
}

bool App::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    QStringList stack = ErrorReport::currentStack(1);
    stack.prepend(QString::fromLocal8Bit(e.what()));
    Event_UnhandledException(stack);
  } catch (...) {
    Event_UnhandledException(ErrorReport::currentStack(1));
  }
  return false;
}
