#include "support/EventLoop.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"
#include "support/TestServers.h"

#include "gui/app/App.h"
#include "gui/app/MainMenuBar.h"
#include "gui/app/wLogin.h"
#include "gui/text/TextAreas.h"

#include "core/app/AppPaths.h"
#include "core/app/Db.h"
#include "core/app/EncDecDB.h"
#include "core/app/ErrorReport.h"
#include "core/app/Globals.h"
#include "core/app/Logos.h"
#include "core/app/UpdateCheck.h"
#include "core/model/Narvex.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QTextEdit>
#include <QTimer>
#include <optional>

#include <cstdlib>
#include <stdexcept>

class TestApp : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void openingAndClosingOrder();
  void openingGoesOnWhenTheDatabaseCannotOpen();
  void failedInstallEndsTheRunWithFailure();
  void startWindowHandsOffThroughTheApp();
  void quitWhileTheUpdateCheckWaits_data();
  void quitWhileTheUpdateCheckWaits();
  void unhandledErrorReportsAndQuits();
  void errorMessageLayout();
  void menusAsDesigned();
  void menuItems_data();
  void menuItems();
  void quitKeyFromAnyWindow();
  void editActionsWorkOnFocusedField();
  void editItemsActOnTheFieldWhileTheBarHasTheFocus();
  void editItemsTakeAHeldValueWhole();
  void logoCache();
  void fileQuitEndsTheRun();

private:
  std::optional<ProcessState> m_state;
};

namespace {
App::Steps recordingSteps(QStringList& log) {
  App::Steps s;
  s.startUpdateCheck = [&log] { log << QStringLiteral("update check"); };
  s.startDbOpening = [&log] { log << QStringLiteral("db opening"); };
  s.makeMf = [&log] { log << QStringLiteral("mf"); };
  s.makeNx = [&log] { log << QStringLiteral("nx"); };
  s.buildWindows = [&log] { log << QStringLiteral("windows"); };
  s.dbConnect = [&log] { log << QStringLiteral("db"); };
  s.makeStatistic = [&log] { log << QStringLiteral("statistic"); };
  s.showLogin = [&log] {
    log << QStringLiteral("login");
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  };
  s.closeDb = [&log] { log << QStringLiteral("close db"); };
  s.stopStatistic = [&log] { log << QStringLiteral("stop statistic"); };
  return s;
}

class Thrower : public QObject {
protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("boom");
    return QObject::event(e);
  }
};
}  // namespace

void TestApp::init() { m_state.emplace(); }

void TestApp::cleanup() { m_state.reset(); }

void TestApp::openingAndClosingOrder() {
  QStringList log;
  App* app = App::instance();
  app->setSteps(recordingSteps(log));
  app->run();
  QCOMPARE(log,
           (QStringList{QStringLiteral("update check"), QStringLiteral("db opening"),
                        QStringLiteral("mf"), QStringLiteral("nx"), QStringLiteral("windows"),
                        QStringLiteral("db"), QStringLiteral("statistic"), QStringLiteral("login"),
                        QStringLiteral("close db"), QStringLiteral("stop statistic")}));
  // The closing runs once per process.
  app->Event_Closing();
  QCOMPARE(log.count(QStringLiteral("close db")), 1);
  app->setSteps(App::defaultSteps());
}

void TestApp::openingGoesOnWhenTheDatabaseCannotOpen() {
  // The real opening steps up to the database; a file that is no database lies where the
  // local database belongs, so the connection cannot open.
  const QString path =
      AppPaths::dataDir() + QLatin1Char('/') + EncDecDB::dbNameFor(EncDecDB::Staging);
  QVERIFY(QDir().mkpath(AppPaths::dataDir()));
  {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
  }
  RecordingMessages messages;
  QStringList log;
  App::Steps steps = App::defaultSteps();
  const App::Steps recorded = recordingSteps(log);
  steps.startUpdateCheck = [] {};
  steps.makeStatistic = recorded.makeStatistic;
  steps.stopStatistic = recorded.stopStatistic;
  bool dbOpenAtLogin = true;
  qint64 modelId = -1;
  bool haveMf = false;
  steps.showLogin = [&] {
    dbOpenAtLogin = Globals::db && Globals::db->isOpen();
    modelId = Globals::nx ? Globals::nx->id : -1;
    haveMf = Globals::mf != nullptr;
    log << QStringLiteral("login");
  };
  App* app = App::instance();
  app->setSteps(steps);
  app->Event_Opening();
  app->setSteps(App::defaultSteps());

  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Can't open db!")});
  QCOMPARE(log, (QStringList{QStringLiteral("statistic"), QStringLiteral("login")}));
  QVERIFY(haveMf);
  QCOMPARE(modelId, qint64(0));
  QVERIFY(Globals::db);
  QVERIFY(!dbOpenAtLogin);
  QVERIFY(Globals::dbversion.isEmpty());
  QVERIFY(!EncDecDB::quitRequested());
  Globals::reset();
  QFile::remove(path);
}

// The first start cannot install the database (here: the shipped file is missing): the
// writer is told, and the run ends with a status that says it failed.
void TestApp::failedInstallEndsTheRunWithFailure() {
  QTemporaryDir emptyResources;
  qputenv("NARVEX_RESOURCES", emptyResources.path().toUtf8());
  RecordingMessages messages;
  QStringList log;
  App::Steps steps = recordingSteps(log);
  steps.dbConnect = App::defaultSteps().dbConnect;
  App* app = App::instance();
  app->setSteps(steps);
  const int status = app->run();
  app->setSteps(App::defaultSteps());

  QCOMPARE(messages.messages(),
           QStringList{QStringLiteral("Fresh install: Couldn't copy db-file!")});
  QVERIFY(EncDecDB::quitRequested());
  QCOMPARE(status, EXIT_FAILURE);
}

void TestApp::startWindowHandsOffThroughTheApp() {
  // The start window asks the application for the main window; its owner (main) listens
  // to the application. The update server is out of reach, so the check ends at once.
  TestServers::setSetting(AppConfig::Key::UpdateServer,
                          QStringLiteral("https://127.0.0.1:%1").arg(TestServers::deadPort()));
  RecordingMessages messages;
  QSignalSpy handOff(App::instance(), &App::OpenMainWindow);
  const App::Steps steps = App::defaultSteps();
  steps.startUpdateCheck();
  steps.showLogin();
  QPointer<wLogin> login = wLogin::instance();
  QVERIFY(handOff.wait(10000));
  QCOMPARE(handOff.size(), 1);
  QTRY_VERIFY(!login);  // closed and gone, without quitting
  QVERIFY(messages.entries().isEmpty());
}

namespace {
// How the run that the update check waits through ends.
enum class QuitWay {
  // The first start cannot install the database: its error, then the quit, and the start
  // window still shows after it, taking the transfer over.
  FirstStartError,
  // The quit key while the start window shows.
  FromTheStartWindow,
  // A quit before the start window shows, the transfer not taken over.
  BeforeTheStartWindow,
};
}  // namespace
Q_DECLARE_METATYPE(QuitWay)

void TestApp::quitWhileTheUpdateCheckWaits_data() {
  QTest::addColumn<QuitWay>("way");
  QTest::newRow("first start's error") << QuitWay::FirstStartError;
  QTest::newRow("from the start window") << QuitWay::FromTheStartWindow;
  QTest::newRow("before the start window") << QuitWay::BeforeTheStartWindow;
}

// The update server accepts and never answers, and the run quits while the update check waits
// for it: once the run has returned, its transfer has ended. A transfer left running went on
// while the process ended and read settings already taken down (a crash on the way out).
void TestApp::quitWhileTheUpdateCheckWaits() {
  QFETCH(QuitWay, way);
  // A server that accepts and never says anything, whatever the protocol.
  const TestServers::FakeStatisticServer silent(TestServers::FakeStatisticServer::Mode::Silent);
  TestServers::setSetting(AppConfig::Key::UpdateServer,
                          QStringLiteral("https://127.0.0.1:%1").arg(silent.port()));
  TestServers::setSetting(AppConfig::Key::UpdateTimeout, QStringLiteral("600"));
  QTemporaryDir emptyResources;
  if (way == QuitWay::FirstStartError) qputenv("NARVEX_RESOURCES", emptyResources.path().toUtf8());
  RecordingMessages messages;
  QStringList log;
  App::Steps steps = recordingSteps(log);
  steps.startUpdateCheck = App::defaultSteps().startUpdateCheck;
  if (way == QuitWay::FirstStartError) steps.dbConnect = App::defaultSteps().dbConnect;
  QPointer<UpdateCheckTask> transfer;
  QPointer<wLogin> login;
  bool waiting = false;
  steps.showLogin = [&] {
    if (way != QuitWay::BeforeTheStartWindow) {
      App::defaultSteps().showLogin();
      login = wLogin::instance();
    }
    transfer = login ? login->findChild<UpdateCheckTask*>() : qApp->findChild<UpdateCheckTask*>();
    waiting = transfer && !transfer->isDone();
    if (way != QuitWay::FirstStartError) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  };
  App* app = App::instance();
  app->setSteps(steps);
  const int status = app->run();
  app->setSteps(App::defaultSteps());

  QVERIFY(waiting);
  QVERIFY(!transfer);
  QVERIFY(!login);
  const bool failed = way == QuitWay::FirstStartError;
  QCOMPARE(status, failed ? EXIT_FAILURE : EXIT_SUCCESS);
  QCOMPARE(messages.messages(),
           failed ? QStringList{QStringLiteral("Fresh install: Couldn't copy db-file!")}
                  : QStringList());
}

void TestApp::unhandledErrorReportsAndQuits() {
  RecordingMessages messages;
  QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
  Thrower thrower;
  QTimer::singleShot(
      0, &thrower, [&thrower] { QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User)); });
  QVERIFY2(!EventLoop::runGuarded(3000), "the error report did not quit");
  QCOMPARE(messages.entries().size(), 1);
  const auto& e = messages.entries().first();
  QCOMPARE(e.icon, MessageDialog::Icon::Caution);
  QVERIFY(e.message.startsWith(QStringLiteral("An error occurred. Stack: boom\n")));
  QVERIFY(e.explanation.contains(QLatin1Char('@')));
  QCOMPARE(e.action, QStringLiteral("OK"));
  QCOMPARE(quitting.count(), 1);
}

void TestApp::errorMessageLayout() {
  QCOMPARE(ErrorReport::message(
               {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}),
           QStringLiteral("An error occurred. Stack: first\nsecond\nthird"));
}

void TestApp::menusAsDesigned() {
  MainMenuBar* bar = MainMenuBar::instance();
  QCOMPARE(bar, MainMenuBar::instance());
  QStringList menus;
  for (QAction* a : bar->actions()) menus << a->text();
  QCOMPARE(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"),
                               QStringLiteral("&Help")}));
  QCOMPARE(bar->FileQuit->text(), QStringLiteral("&Quit"));
  QStringList edit;
  for (QAction* a : bar->EditMenu->actions())
    edit << (a->isSeparator() ? QStringLiteral("-") : a->text());
  QCOMPARE(edit, (QStringList{QStringLiteral("&Undo"), QStringLiteral("-"), QStringLiteral("Cu&t"),
                              QStringLiteral("&Copy"), QStringLiteral("&Paste"),
                              QStringLiteral("&Delete"), QStringLiteral("-"),
                              QStringLiteral("Select &All")}));
  QVERIFY(bar->EditClear->shortcut().isEmpty());
  QVERIFY(bar->HelpMenu->actions().isEmpty());
}

void TestApp::menuItems_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QKeySequence>("shortcut");
  // "Cmd+" of the menu table is the command key: Ctrl here; Qt shows Command on macOS.
  QTest::newRow("FileQuit") << "FileQuit"
                            << "&Quit" << QKeySequence(QStringLiteral("Ctrl+Q"));
  QTest::newRow("EditUndo") << "EditUndo"
                            << "&Undo" << QKeySequence(QStringLiteral("Ctrl+Z"));
  QTest::newRow("EditCut") << "EditCut"
                           << "Cu&t" << QKeySequence(QStringLiteral("Ctrl+X"));
  QTest::newRow("EditCopy") << "EditCopy"
                            << "&Copy" << QKeySequence(QStringLiteral("Ctrl+C"));
  QTest::newRow("EditPaste") << "EditPaste"
                             << "&Paste" << QKeySequence(QStringLiteral("Ctrl+V"));
  QTest::newRow("EditClear") << "EditClear"
                             << "&Delete" << QKeySequence();
  QTest::newRow("EditSelectAll") << "EditSelectAll"
                                 << "Select &All" << QKeySequence(QStringLiteral("Ctrl+A"));
}

void TestApp::menuItems() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QFETCH(QKeySequence, shortcut);
  auto* action = MainMenuBar::instance()->findChild<QAction*>(name);
  QVERIFY(action);
  QCOMPARE(action->text(), caption);
  QCOMPARE(action->shortcut(), shortcut);
}

void TestApp::quitKeyFromAnyWindow() {
  // A window without the menu bar, as the start window is.
  QWidget window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  QTRY_VERIFY(window.isActiveWindow());
  QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
  QSignalSpy triggered(MainMenuBar::instance()->FileQuit, &QAction::triggered);
  QTimer::singleShot(0, &window,
                     [&window] { QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier); });
  const bool guardFired = EventLoop::runGuarded(5000);
  QCOMPARE(triggered.count(), 1);
  QCOMPARE(quitting.count(), 1);
  QVERIFY(!guardFired);
}

void TestApp::editActionsWorkOnFocusedField() {
  MainMenuBar* bar = MainMenuBar::instance();
  QWidget window;
  auto* line = new QLineEdit(&window);
  auto* area = new QPlainTextEdit(&window);
  area->move(0, 40);
  auto* rich = new QTextEdit(&window);
  rich->move(0, 240);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  // The items follow the focused field as the menu opens, as the writer meets them.
  const auto openMenu = [bar] {
    bar->EditMenu->popup(QPoint(0, 0));
    bar->EditMenu->hide();
  };

  line->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), line);
  line->setText(QStringLiteral("Hello world"));
  openMenu();
  QVERIFY(!bar->EditCopy->isEnabled());  // nothing selected
  QVERIFY(bar->EditSelectAll->isEnabled());
  bar->EditSelectAll->trigger();
  QCOMPARE(line->selectedText(), QStringLiteral("Hello world"));
  QVERIFY(bar->EditCut->isEnabled());
  bar->EditCopy->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Hello world"));
  bar->EditClear->trigger();
  QCOMPARE(line->text(), QString());
  bar->EditUndo->trigger();
  QCOMPARE(line->text(), QStringLiteral("Hello world"));

  line->setReadOnly(true);
  line->selectAll();
  openMenu();
  QVERIFY(!bar->EditCut->isEnabled());
  QVERIFY(!bar->EditPaste->isEnabled());
  QVERIFY(bar->EditCopy->isEnabled());

  area->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), area);
  openMenu();
  QVERIFY(bar->EditPaste->isEnabled());
  bar->EditPaste->trigger();
  QCOMPARE(area->toPlainText(), QStringLiteral("Hello world"));
  bar->EditSelectAll->trigger();
  bar->EditCut->trigger();
  QCOMPARE(area->toPlainText(), QString());

  rich->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), rich);
  openMenu();
  bar->EditPaste->trigger();
  QCOMPARE(rich->toPlainText(), QStringLiteral("Hello world"));
  bar->EditSelectAll->trigger();
  bar->EditClear->trigger();
  QCOMPARE(rich->toPlainText(), QString());
  bar->EditUndo->trigger();
  QCOMPARE(rich->toPlainText(), QStringLiteral("Hello world"));
}

// Escape in an open menu leaves the focus with the bar, for its keys; the Edit menu opened
// again, by click, still offers and acts on the field the writer was in.
void TestApp::editItemsActOnTheFieldWhileTheBarHasTheFocus() {
  MainMenuBar* bar = MainMenuBar::instance();
  QWidget window;
  window.resize(400, 200);
  bar->setParent(&window);
  auto giveBack = qScopeGuard([bar] { bar->setParent(nullptr); });
  auto* line = new QLineEdit(&window);
  line->move(0, 60);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  line->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), line);
  line->setText(QStringLiteral("Hello world"));

  const QPoint edit = bar->actionGeometry(bar->EditMenu->menuAction()).center();
  QTest::mouseClick(bar, Qt::LeftButton, {}, edit);
  QTRY_VERIFY(bar->EditMenu->isVisible());
  QTest::keyClick(bar->EditMenu, Qt::Key_Escape);
  QTRY_COMPARE(QApplication::focusWidget(), bar);
  QTest::mouseClick(bar, Qt::LeftButton, {}, edit);
  QTRY_VERIFY(bar->EditMenu->isVisible());
  QVERIFY(bar->EditSelectAll->isEnabled());
  QTest::mouseClick(bar->EditMenu, Qt::LeftButton, {},
                    bar->EditMenu->actionGeometry(bar->EditSelectAll).center());
  QCOMPARE(line->selectedText(), QStringLiteral("Hello world"));
}

// A field that holds a value longer than it takes shows only its start, read-only: Copy and Cut
// of the Edit menu take the whole value all the same, and Cut leaves the field empty.
void TestApp::editItemsTakeAHeldValueWhole() {
  MainMenuBar* bar = MainMenuBar::instance();
  QWidget window;
  auto* line = new QLineEdit(&window);
  line->resize(200, 22);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  line->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), line);
  const QString value = QString::fromUtf8("灯塔 😀 keeper ").repeated(4000);
  TextAreas::setPlainText(line, value);
  QVERIFY(TextAreas::isHeld(line));
  const auto openMenu = [bar] {
    bar->EditMenu->popup(QPoint(0, 0));
    bar->EditMenu->hide();
  };

  bar->EditSelectAll->trigger();
  openMenu();
  QVERIFY(bar->EditCopy->isEnabled());
  QVERIFY(bar->EditCut->isEnabled());
  bar->EditCopy->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), value);
  QGuiApplication::clipboard()->clear();
  bar->EditCut->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), value);
  QCOMPARE(TextAreas::plainText(line), QString());
  QVERIFY(!TextAreas::isHeld(line));
}

void TestApp::logoCache() {
  const QImage big = NarvexLogoNeu100x100();
  QCOMPARE(big.size(), QSize(100, 100));
  QCOMPARE(NarvexLogoNeu100x100().cacheKey(), big.cacheKey());
  QCOMPARE(NarvexLogoNeu050x050().size(), QSize(50, 50));
}

namespace {
// A window that notes whether the run was still going on when it was closed.
class ClosingWindow final : public QWidget {
public:
  explicit ClosingWindow(const QSignalSpy& quitting) : m_quitting(quitting) {}
  int closes = 0;
  bool closedWhileRunning = false;

protected:
  void closeEvent(QCloseEvent* event) override {
    ++closes;
    closedWhileRunning = m_quitting.isEmpty();
    QWidget::closeEvent(event);
  }

private:
  const QSignalSpy& m_quitting;
};
}  // namespace

// The run ends, and it closes every window first, while the event loop still runs: the main
// window writes what its panels hold unwritten there, while it still shows it.
void TestApp::fileQuitEndsTheRun() {
  QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
  ClosingWindow window(quitting);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTimer::singleShot(0, qApp, [] { MainMenuBar::instance()->FileQuit->trigger(); });
  const bool guardFired = EventLoop::runGuarded(5000);
  QCOMPARE(quitting.count(), 1);
  QVERIFY(!guardFired);
  QCOMPARE(window.closes, 1);
  QVERIFY(window.closedWhileRunning);
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  App app(argc, argv);
  TestApp test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
