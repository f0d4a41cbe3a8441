// The first key of a run: the start window hands over to the main window, and a writer who
// clicks into the story title as soon as the main window has the keyboard and types at once
// finds the letter there, every time. The start runs in this process as the program runs it
// (start window, update check, hand-off, main window built ahead and shown); the click and
// the key come through the X server, from the moment the server gives the main window the
// keyboard, as a quick writer's come. A window manager holds a click back until it has dealt
// with it while the keys go on, so the letter may reach the program before the click into the
// title. The click and the key on an X display only (the platform xcb); that the keys start in
// the title once the main window shows, on every platform.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/RecordingStatistic.h"
#include "support/TestEnv.h"
#include "support/TestServers.h"
#include "support/XServerInput.h"

#include "gui/app/App.h"
#include "gui/app/wLogin.h"
#include "gui/mainwindow/wStart.h"
#include "gui/text/nxTextField.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/model/Narvex.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

using K = AppConfig::Key;

namespace {
constexpr int kStarts = 16;

// The writer's hand: waits until the X server gives the window the keyboard, then clicks at
// a point of the window and types a letter after the gap, and last moves the pointer by a
// pixel, which tells the program that the server has sent everything before it.
class Hand final {
public:
  Hand(QPoint inWindow, int gapMs) : m_inWindow(inWindow), m_gapMs(gapMs) {}
  ~Hand() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
  }
  Hand(const Hand&) = delete;
  Hand& operator=(const Hand&) = delete;

  // Starts watching for the window, once it exists.
  void watch(unsigned long window) {
    m_window = window;
    m_thread = std::thread([this] { run(); });
  }
  bool done() const { return m_done; }
  bool failed() const { return m_failed; }
  // Where the pointer ended, in the server's pixels.
  QPoint last() const { return {m_lastX, m_lastY}; }

private:
  void run() {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(20);
    // The server's focus, asked for again and again: the program cannot say when the server
    // gives it, and the writer does not wait for the program.
    while (XServerInput::focusWindow() != m_window) {
      if (m_stop || steady_clock::now() > deadline) {
        m_failed = true;
        m_done = true;
        return;
      }
      std::this_thread::sleep_for(microseconds(500));
    }
    int x = 0;
    int y = 0;
    if (!XServerInput::toScreen(m_window, m_inWindow.x(), m_inWindow.y(), x, y)) {
      m_failed = true;
      m_done = true;
      return;
    }
    XServerInput::movePointer(x, y);
    XServerInput::button(1, true);
    XServerInput::button(1, false);
    XServerInput::send();
    // The writer's rhythm, not a wait for the program.
    if (m_gapMs > 0) std::this_thread::sleep_for(milliseconds(m_gapMs));
    XServerInput::typeCharacter(U'k');
    XServerInput::send();
    XServerInput::movePointer(x + 1, y);
    XServerInput::send();
    m_lastX = x + 1;
    m_lastY = y;
    m_done = true;
  }

  const QPoint m_inWindow;
  const int m_gapMs;
  std::atomic<unsigned long> m_window{0};
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_done{false};
  std::atomic<bool> m_failed{false};
  std::atomic<int> m_lastX{0};
  std::atomic<int> m_lastY{0};
  std::thread m_thread;
};

// The main window as it is, without building what it lacks (as instance() would).
wStart* mainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<wStart*>(w)) return window;
  return nullptr;
}

// What the program received of the hand: the key (and which widget took it) and the last
// pointer move.
class Received final : public QObject {
public:
  Received() { qApp->installEventFilter(this); }
  ~Received() override { qApp->removeEventFilter(this); }
  Received(const Received&) = delete;
  Received& operator=(const Received&) = delete;

  QPoint lastMove{-1, -1};
  QStringList keyTakers;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!event->spontaneous()) return false;
    if (event->type() == QEvent::MouseMove && watched->isWindowType())
      lastMove = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_K)
      keyTakers << watched->objectName() + QLatin1Char('/') + watched->metaObject()->className();
    return false;
  }
};
}  // namespace

class TestFirstKey : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();
  void keysStartInTheTitle();
  void keyAfterTheClickReachesTheTitle_data();
  void keyAfterTheClickReachesTheTitle();

private:
  // Runs the start as the program does, up to the start window, which hands over by itself.
  static void startTheProgram();
  // One start; the failure's description, empty when the letter reached the title.
  QString start(int gapMs);

  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
  // The title's centre in the main window, in the server's pixels (as the window lays it out).
  QPoint m_title;
};

void TestFirstKey::initTestCase() {
  qApp->setQuitOnLastWindowClosed(false);
  // The main window's pages read their texts from the catalogue.
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("firstkey.db")));
  QVERIFY(Globals::db);
  Globals::dbversion = TestEnv::programDbVersionText();
  // The start as the program's own: the application passes the start window's signals on
  // to the main window's owner.
  connect(App::instance(), &App::BuildMainWindowFrame, qApp, [] { wStart::prebuild(); });
  connect(App::instance(), &App::PrepareMainWindow, qApp, [] { wStart::prepare(); });
  connect(App::instance(), &App::OpenMainWindow, qApp, [] { wStart::open(); });
  if (QApplication::platformName() != QLatin1String("xcb")) return;
  QVERIFY(XServerInput::open());
  // Where the title lies in the main window once it is laid out on this screen.
  Globals::nx = std::make_shared<Narvex>();
  wStart* w = wStart::instance();
  w->Show();
  QVERIFY(QTest::qWaitForWindowExposed(w));
  const QPointF title = QPointF(w->StoryTitle->mapTo(w, w->StoryTitle->rect().center()));
  m_title = (title * w->devicePixelRatioF()).toPoint();
  delete w;
}

void TestFirstKey::init() {
  m_state.emplace();
  // The update server refuses at once, so that the start window hands over without delay.
  TestServers::setSetting(K::UpdateServer,
                          QStringLiteral("https://127.0.0.1:%1").arg(TestServers::deadPort()));
  Globals::nxStatistic = std::make_unique<RecordingStatistic>();
}

void TestFirstKey::cleanup() {
  if (wStart::exists()) delete wStart::instance();
  Globals::nxStatistic.reset();
  m_state.reset();
}

void TestFirstKey::cleanupTestCase() { Globals::reset(); }

void TestFirstKey::startTheProgram() {
  const App::Steps steps = App::defaultSteps();
  steps.startUpdateCheck();
  steps.makeMf();
  steps.buildWindows();
  steps.showLogin();
}

// The main window takes the keys in the story title from the moment it is active, before any
// click, and keeps them there while its other pages are built: a letter typed at once finds
// the title.
void TestFirstKey::keysStartInTheTitle() {
  RecordingMessages messages;
  Globals::nx = std::make_shared<Narvex>();
  QPointer<wLogin> login = wLogin::instance();
  startTheProgram();
  const auto keysIn = [] {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() + QLatin1Char('/') + focus->metaObject()->className()
                 : QStringLiteral("no widget");
  };
  QVERIFY2(QTest::qWaitFor([] { return mainWindow() && mainWindow()->isActiveWindow(); }, 20000),
           "the main window never became active");
  QVERIFY2(QApplication::focusWidget() == mainWindow()->StoryTitle,
           qPrintable(QStringLiteral("as the main window shows, the keys start in %1, not in "
                                     "the story title")
                          .arg(keysIn())));
  QVERIFY2(QTest::qWaitFor([] { return mainWindow()->pagesBuilt(); }, 60000),
           "the main window's pages were never built");
  QVERIFY2(QApplication::focusWidget() == mainWindow()->StoryTitle,
           qPrintable(QStringLiteral("once the pages are built, the keys are in %1, not in the "
                                     "story title")
                          .arg(keysIn())));
  delete mainWindow();
  QVERIFY2(QTest::qWaitFor([&] { return !login; }, 5000), "the start window stayed");
  QCOMPARE(messages.messages(), QStringList());
}

QString TestFirstKey::start(int gapMs) {
  RecordingMessages messages;
  Globals::nx = std::make_shared<Narvex>();
  Hand hand(m_title, gapMs);
  Received received;
  const QMetaObject::Connection opened =
      connect(App::instance(), &App::OpenMainWindow, qApp,
              [&hand] { hand.watch(static_cast<unsigned long>(mainWindow()->winId())); });
  // The pointer waits away from the windows, as the writer's hand does while the program starts.
  XServerInput::movePointer(0, 0);
  XServerInput::send();
  QPointer<wLogin> login = wLogin::instance();
  startTheProgram();
  const bool handled = QTest::qWaitFor(
      [&] { return hand.done() && (hand.failed() || received.lastMove == hand.last()); }, 20000);
  disconnect(opened);
  QString wrong;
  if (!hand.done())
    wrong = QStringLiteral("the main window never opened");
  else if (hand.failed())
    wrong = QStringLiteral("the main window never got the keyboard");
  else if (!handled)
    wrong = QStringLiteral("the pointer's last move never came");
  // Once the window stands whole: nothing its later pages do may take the letter away.
  else if (!QTest::qWaitFor([] { return mainWindow()->pagesBuilt(); }, 60000))
    wrong = QStringLiteral("the main window's pages were never built");
  else if (const QString title = mainWindow()->StoryTitle->text(); title != QLatin1String("k"))
    wrong = QStringLiteral("the title holds \"%1\", the key went to [%2]")
                .arg(title, received.keyTakers.join(QStringLiteral(", ")));
  if (wStart::exists()) delete wStart::instance();
  if (!QTest::qWaitFor([&] { return !login; }, 5000) && wrong.isEmpty())
    wrong = QStringLiteral("the start window stayed");
  if (!messages.messages().isEmpty() && wrong.isEmpty())
    wrong = messages.messages().join(QLatin1Char('\n'));
  return wrong;
}

void TestFirstKey::keyAfterTheClickReachesTheTitle_data() {
  QTest::addColumn<int>("gapMs");
  QTest::newRow("key 20 ms after the click") << 20;
  QTest::newRow("click and key together") << 0;
}

void TestFirstKey::keyAfterTheClickReachesTheTitle() {
  if (QApplication::platformName() != QLatin1String("xcb"))
    QSKIP("The X server's focus and input are the point: on an X display only.");
  QFETCH(int, gapMs);
  QStringList failures;
  for (int i = 0; i < kStarts; ++i)
    if (const QString wrong = start(gapMs); !wrong.isEmpty())
      failures << QStringLiteral("start %1: %2").arg(i + 1).arg(wrong);
  QVERIFY2(failures.isEmpty(), qPrintable(QStringLiteral("%1 of %2 starts lost the key:\n%3")
                                              .arg(failures.size())
                                              .arg(kStarts)
                                              .arg(failures.join(QLatin1Char('\n')))));
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  App app(argc, argv);
  TestFirstKey test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_firstkey.moc"
